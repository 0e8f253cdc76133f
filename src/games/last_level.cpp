/*
 * Plays the congratulations cue, shows the closing message, and then records the score as the
 * game's end.
 */
#include "games/last_level.h"

namespace quenbo {

void FinishAfterLastLevel(GameContext& context, std::int32_t score) {
  context.PlayCue("congratulations");
  context.ui.ShowMessage("祝贺你，你通过了所有关卡！\r\n只有笑到最后的，才是笑得最开心的！");
  context.ReportEnd(score);
}

}  // namespace quenbo
