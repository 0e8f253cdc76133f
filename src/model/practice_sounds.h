#pragma once

#include <optional>
#include <vector>

#include "model/text.h"

namespace quenbo {

// One sound of a game as the sound practice lists it: the line that names it and the sound.
struct PracticeSound {
  enum class Kind { Cue, TargetSound };  // a WAV cue, or a one-shot MP3 of the shooting game
  Text line;
  Kind kind;
  Text name;  // base name in the sounds folder
};

// The sounds of a game in the order the practice lists them. None for the number puzzle: it
// has no list box to show lines in, and its three cues are among the swap game's.
std::optional<std::vector<PracticeSound>> PracticeSoundsOf(int game);

}  // namespace quenbo
