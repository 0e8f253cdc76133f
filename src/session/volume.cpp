/*
 * Moves the music and effects volumes by steps of VolumeSettings::kStep within 0 to kMax. Each
 * change is pushed to the audio service, and the settings are saved only when a value actually
 * changed. A cue is played on every press, whether or not the value moved.
 */
#include "session/volume.h"

#include <algorithm>

#include "session/settings_file.h"
#include "session/sounds.h"

namespace quenbo {

namespace {

// Moves a volume by whole steps within the range; true when it changed.
bool Step(std::int32_t& percent, std::int32_t steps) {
  // For example, at kMax with steps +1, the sum clamps back to kMax: changed is false and nothing
  // is saved, but the end cue still plays.
  const std::int32_t moved =
      std::clamp(percent + steps * VolumeSettings::kStep, 0, VolumeSettings::kMax);
  const bool changed = moved != percent;
  percent = moved;
  return changed;
}

// The cue that marks an end of the range, or none inside it.
const char* EndCue(std::int32_t percent) {
  if (percent == 0) return "volumemin";
  if (percent == VolumeSettings::kMax) return "volumemax";
  return nullptr;
}

void PlayVolumeCue(App& app, const Text& name) {
  PlayCueAtVolume(app, name, std::max(app.state.volume.effects, VolumeSettings::kStep));
}

}  // namespace

void ApplyVolume(App& app) {
  app.audio.SetMusicVolume(app.state.volume.music);
  app.audio.SetEffectsVolume(app.state.volume.effects);
}

void ChangeMusicVolume(App& app, std::int32_t steps) {
  VolumeSettings& volume = app.state.volume;
  if (Step(volume.music, steps)) {
    app.audio.SetMusicVolume(volume.music);
    SaveSettings(app);
  }
  if (const char* end = EndCue(volume.music)) {
    PlayVolumeCue(app, end);
  } else if (!app.state.musicPlaying) {
    PlayVolumeCue(app, "musicoff");
  }
}

void ChangeEffectsVolume(App& app, std::int32_t steps) {
  VolumeSettings& volume = app.state.volume;
  if (Step(volume.effects, steps)) {
    app.audio.SetEffectsVolume(volume.effects);
    SaveSettings(app);
  }
  const char* end = EndCue(volume.effects);
  PlayVolumeCue(app, end ? end : "volume");
}

}  // namespace quenbo
