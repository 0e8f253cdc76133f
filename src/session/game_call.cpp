/*
 * Runs one game call with a context that routes cues, target sounds and kept messages into the
 * App, then completes the game if the call reported an end score.
 */
#include "session/game_call.h"

#include "session/completion.h"
#include "session/sounds.h"

namespace quenbo {

namespace {

class ProgramContext final : public GameContext {
 public:
  explicit ProgramContext(App& app) : GameContext(app.ui, app.clock, app.random), app_(app) {}

  void PlayCue(const Text& name) override { quenbo::PlayCue(app_, name); }
  void PlayTargetSound(const Text& name) override { quenbo::PlayTargetSound(app_, name); }

 protected:
  void KeepAsLastMessage(const Text& message) override { app_.state.lastMessage = message; }

 private:
  App& app_;
};

}  // namespace

void CallGame(App& app, const std::function<void(GameContext&)>& call) {
  ProgramContext context(app);
  call(context);
  // Any score the call set ends the game, including 0, because only an empty optional means play
  // goes on.
  if (const std::optional<std::int32_t> score = context.EndScore()) {
    app.state.score = *score;
    FinishGame(app);
  }
}

}  // namespace quenbo
