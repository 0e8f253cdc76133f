#pragma once

#include <cstdint>

#include "session/app.h"

namespace quenbo {

// Hands the state's volumes to the audio service.
void ApplyVolume(App& app);

// One step (of ten percent) down (-1) or up (+1), kept in the settings file at once. The
// player hears the change at once, with no box and no move of the focus:
// - effects: the cue "volume" at the new loudness;
// - music: in the music itself, or the cue "musicoff" when no music is playing;
// - at either end of the range, instead: "volumemin" at 0 %, "volumemax" at 100 %.
// These cues sound at the effects volume, but never below the lowest step, so they are
// heard even with the effects at 0 %.
void ChangeMusicVolume(App& app, std::int32_t steps);
void ChangeEffectsVolume(App& app, std::int32_t steps);

}  // namespace quenbo
