#include "games/last_level.h"

#include "app/completion.h"
#include "audio/sounds.h"

namespace quenbo {

void FinishAfterLastLevel(App& app) {
  PlayCue(app, "congratulations");
  app.ui.ShowMessage("祝贺你，你通过了所有关卡！\r\n只有笑到最后的，才是笑得最开心的！");
  FinishGame(app);
}

}  // namespace quenbo
