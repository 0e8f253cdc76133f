/*
 * Lists the minesweeper's sounds for the sound practice. Each entry pairs a Chinese description
 * with a cue base name, covering the cues heard in play plus the ranking cue.
 */
#include "games/mines/minesweeper.h"

namespace quenbo {

namespace {

using Kind = PracticeSound::Kind;

}  // namespace

std::vector<PracticeSound> MinesPracticeSounds() {
  return {
      {"走一步", Kind::Cue, "mineareastep"},
      {"走不过去，到边了", Kind::Cue, "cantstep"},
      {"做上地雷标记", Kind::Cue, "mineareasign"},
      {"取消地雷标记", Kind::Cue, "mineareacancel"},
      {"挖开，周围没有地雷", Kind::Cue, "mineremove2"},
      {"挖开，周围有地雷", Kind::Cue, "mineremove1"},
      {"这里已经挖过了", Kind::Cue, "cantdig"},
      {"挖到地雷，爆炸", Kind::Cue, "minebomb"},
      {"全部地雷都已标出", Kind::Cue, "congratulations"},
      {"打开排行榜", Kind::Cue, "ranking"},
  };
}

}  // namespace quenbo
