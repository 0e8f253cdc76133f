#pragma once

#include "model/text.h"

namespace quenbo {

// One sound of a game as the sound practice lists it: the line that names it and the sound.
struct PracticeSound {
  enum class Kind { Cue, TargetSound };  // a WAV cue, or a one-shot MP3 of the shooting game
  Text line;
  Kind kind;
  Text name;  // base name in the sounds folder
};

}  // namespace quenbo
