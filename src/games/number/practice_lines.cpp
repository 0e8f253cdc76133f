#include "games/number/number_puzzle.h"

namespace quenbo {

namespace {

using Kind = PracticeSound::Kind;

}  // namespace

std::vector<PracticeSound> NumberPracticeSounds() {
  // The score box has no sound of its own.
  return {
      {"答对了", Kind::Cue, "correct"},
      {"答错了", Kind::Cue, "wrong"},
      {"通过第十关", Kind::Cue, "congratulations"},
      {"打开排行榜", Kind::Cue, "ranking"},
  };
}

}  // namespace quenbo
