#pragma once

#include <cstdint>
#include <optional>

#include "model/text.h"
#include "ports/clock.h"
#include "ports/random.h"
#include "ports/ui.h"

namespace quenbo {

// The program as a game sees it: the window, the clock, the random draws and its sounds. A game
// does not complete itself: it reports its end here, and its caller completes it once the
// game's call has returned.
class GameContext {
 public:
  GameContext(Ui& ui, Clock& clock, Random& random) : ui(ui), clock(clock), random(random) {}
  virtual ~GameContext() = default;

  // WAV cue by base name.
  virtual void PlayCue(const Text& name) = 0;
  // One-shot MP3 by base name (the shooting targets).
  virtual void PlayTargetSound(const Text& name) = 0;

  // A status line the player asked for: the list's one line, selected and focused so that a
  // screen reader reads it, and kept as the last message.
  void ShowStatusLine(Control list, const Text& line) {
    ui.ClearList(list);
    ui.AddListItem(list, line);
    ui.SelectListItem(list, 0);
    ui.SetFocus(list);
    KeepAsLastMessage(line);
  }

  // The game is over with this score; it does nothing more in the current call.
  void ReportEnd(std::int32_t score) { endScore_ = score; }
  std::optional<std::int32_t> EndScore() const { return endScore_; }

  Ui& ui;
  Clock& clock;
  Random& random;

 protected:
  virtual void KeepAsLastMessage(const Text& message) = 0;

 private:
  std::optional<std::int32_t> endScore_;
};

}  // namespace quenbo
