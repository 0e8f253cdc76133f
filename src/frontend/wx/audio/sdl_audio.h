#pragma once

#include <filesystem>
#include <memory>

#include "platform/audio.h"

namespace quenbo::linux_frontend {

class SoundLibrary;

// Plays the game's sounds through SDL2_mixer: cues and target sounds mix with each other and
// with the music. Every file of the "sounds" and "music" folders under the run directory is
// decoded when the object is built, so a key press never waits for a decoder. With no sound
// device the game goes on silently, and one line on stderr says that sound is off.
//
// main() builds one for the whole run, before the window:
//   SdlAudio audio(files.RunDirectory());   // or SdlAudio audio; for the program's own folder
class SdlAudio final : public Audio {
 public:
  SdlAudio();
  explicit SdlAudio(const std::filesystem::path& runDirectory);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void PlayWave(const std::filesystem::path& file) override;
  void PlayMp3Once(const std::filesystem::path& file) override;
  void PlayMp3Looping(const std::filesystem::path& file) override;
  void StopMp3Looping() override;

 private:
  void PlayChunk(const std::filesystem::path& file);

  std::unique_ptr<SoundLibrary> sounds_;  // null while sound is off
};

}  // namespace quenbo::linux_frontend
