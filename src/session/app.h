#pragma once

#include <optional>

#include "ports/audio.h"
#include "ports/clock.h"
#include "ports/files.h"
#include "ports/random.h"
#include "ports/ui.h"
#include "session/app_state.h"
#include "session/closing.h"
#include "store/ranking_store.h"
#include "store/sealed_files.h"

namespace quenbo {

struct App;
void RequestClose(App& app);
bool IsClosing(const App& app);
bool InputPassedOver(const App& app);

// The state of the program together with the platform it runs on. A front end owns one, and
// sees it only through the session's face (front_end.h).
struct App {
  App(Ui& ui, Audio& audio, Clock& clock, Random& random, Files& files, SealedFiles& sealedFiles)
      : rankingStore(files, sealedFiles, clock),
        closingUi_(ui, closing, state.lastMessage),
        closingClock_(clock, closing, waitsRunning),
        ui(closingUi_),
        audio(audio),
        clock(closingClock_),
        random(random),
        files(files) {}
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  AppState state;
  RankingStore rankingStore;
  // A place the finished game earned, while the player is asked for the name to put there.
  std::optional<GameEntry> placeAwaitingName;

 private:
  friend void RequestClose(App& app);
  friend bool IsClosing(const App& app);
  friend bool InputPassedOver(const App& app);

  // Set once the window has been asked to close; never cleared.
  bool closing = false;
  // The games' waits under way: the window's input is not for the core meanwhile.
  int waitsRunning = 0;
  ClosingAwareUi closingUi_;
  ClosingAwareClock closingClock_;

 public:
  Ui& ui;
  Audio& audio;
  Clock& clock;
  Random& random;
  Files& files;
};

}  // namespace quenbo
