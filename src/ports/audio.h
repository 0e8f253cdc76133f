#pragma once

#include <filesystem>

namespace quenbo {

// Sound playback; every call returns at once and a missing or broken file is silent.
class Audio {
 public:
  virtual ~Audio() = default;

  virtual void PlayWave(const std::filesystem::path& file) = 0;
  virtual void PlayMp3Once(const std::filesystem::path& file) = 0;
  // Repeats endlessly, in place of the music that is playing.
  virtual void PlayMp3Looping(const std::filesystem::path& file) = 0;
  virtual void StopMp3Looping() = 0;
  // Holds the music where it is, and lets it go on from there.
  virtual void PauseMp3Looping() = 0;
  virtual void ResumeMp3Looping() = 0;

  // Loudness in percent, 0 to 100, of the music and of the effects (every WAV and one-shot
  // MP3). A sound that is playing changes at once. The amplitude is VolumeAmplitude(percent).
  virtual void SetMusicVolume(int percent) = 0;
  virtual void SetEffectsVolume(int percent) = 0;
  // A WAV file at a loudness of its own, whatever the effects volume.
  virtual void PlayWaveAtVolume(const std::filesystem::path& file, int percent) = 0;

  // True once it is known that no sound device could be opened: nothing is heard, and the
  // playing calls above do nothing. False while that is not known yet.
  virtual bool DeviceMissing() = 0;
};

// The amplitude factor, 0 to 1, of a loudness in percent. Squared, so that each step of ten
// sounds about as big as the last: a straight line would crowd the audible change at the top.
constexpr double VolumeAmplitude(int percent) {
  const double share = percent <= 0 ? 0.0 : percent >= 100 ? 1.0 : percent / 100.0;
  return share * share;
}

}  // namespace quenbo
