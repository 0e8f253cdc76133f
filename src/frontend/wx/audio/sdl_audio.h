#pragma once

#include <filesystem>

#include "platform/audio.h"

namespace quenbo::linux_frontend {

// Plays the game's sounds through SDL2_mixer.
class SdlAudio final : public Audio {
 public:
  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void PlayWave(const std::filesystem::path& file) override;
  void PlayMp3Once(const std::filesystem::path& file) override;
  void PlayMp3Looping(const std::filesystem::path& file) override;
  void StopMp3Looping() override;
};

}  // namespace quenbo::linux_frontend
