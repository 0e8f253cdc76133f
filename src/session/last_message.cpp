/*
 * Shows the last message again with the game held, or a notice when there is none.
 */
#include "session/last_message.h"

#include "session/pause.h"

namespace quenbo {

void RepeatLastMessage(App& app) {
  ShowWithGameHeld(app, app.state.lastMessage.value_or("还没有可以重听的消息。"));
}

}  // namespace quenbo
