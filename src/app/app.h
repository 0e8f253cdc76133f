#pragma once

#include "app/app_state.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/ui.h"

namespace quenbo {

// The state of the program together with the platform it runs on. A front end owns one.
struct App {
  App(Ui& ui, Audio& audio, Clock& clock, Random& random, Files& files)
      : ui(ui), audio(audio), clock(clock), random(random), files(files) {}

  AppState state;
  Ui& ui;
  Audio& audio;
  Clock& clock;
  Random& random;
  Files& files;
};

}  // namespace quenbo
