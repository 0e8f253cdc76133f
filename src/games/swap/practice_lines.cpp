/*
 * Lists the swap game's sounds for the sound practice, each a spoken line, a cue kind and a cue
 * name.
 */
#include "games/swap/swap_game.h"

namespace quenbo {

namespace {

using Kind = PracticeSound::Kind;

}  // namespace

std::vector<PracticeSound> SwapPracticeSounds() {
  // The digit ending each bowl cue is its BowlPosition: 1 middle, 2 left, 3 right.
  return {
      {"新一轮开始", Kind::Cue, "play"},
      {"硬币在左边的碗下", Kind::Cue, "hwcwcoin2"},
      {"硬币在中间的碗下，每轮开始时硬币也这样落下", Kind::Cue, "hwcwcoin1"},
      {"硬币在右边的碗下", Kind::Cue, "hwcwcoin3"},
      {"左边和中间的碗换位", Kind::Cue, "hwcwchange2"},
      {"右边和中间的碗换位", Kind::Cue, "hwcwchange3"},
      {"你选左边的碗", Kind::Cue, "hwcwanswer2"},
      {"你选中间的碗", Kind::Cue, "hwcwanswer1"},
      {"你选右边的碗", Kind::Cue, "hwcwanswer3"},
      {"答对了", Kind::Cue, "correct"},
      {"答错了", Kind::Cue, "wrong"},
      {"通过第十关", Kind::Cue, "congratulations"},
      {"打开排行榜", Kind::Cue, "ranking"},
  };
}

}  // namespace quenbo
