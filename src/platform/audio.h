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
};

}  // namespace quenbo
