#pragma once

#include <cstdint>

#include "model/text.h"
#include "session/app.h"

namespace quenbo {

// WAV cue by base name, from the sounds folder.
void PlayCue(App& app, const Text& name);
// A WAV cue at a loudness of its own (percent), whatever the effects volume.
void PlayCueAtVolume(App& app, const Text& name, std::int32_t percent);
// Remembers the name; plays the music in a loop only while the music switch is on.
void PlayMusic(App& app, const Text& name);
void StopMusic(App& app);
// One-shot MP3 from the sounds folder (the shooting targets).
void PlayTargetSound(App& app, const Text& name);
// TellIfSoundDeviceMissing is in the session's face (front_end.h).

}  // namespace quenbo
