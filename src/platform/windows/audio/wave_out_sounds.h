#pragma once

#include <filesystem>
#include <list>
#include <memory>

#include "audio/sound_shelf.h"

namespace quenbo::windows_platform {

// Sounds on waveOut devices of their own, one for each sound that plays, so that sounds overlap
// as in a mixer and start within milliseconds; each device has its own loudness. The samples
// come decoded from the shelf. Files that are neither 16- or 8-bit PCM WAV nor MP3 stay silent.
// Must be created and used on the thread that runs the message loop: a message-only window
// hears when a sound has played.
class WaveOutSounds {
 public:
  explicit WaveOutSounds(SoundShelf& shelf);
  // Stops every sound.
  ~WaveOutSounds();
  WaveOutSounds(const WaveOutSounds&) = delete;
  WaveOutSounds& operator=(const WaveOutSounds&) = delete;

  // At the effects' loudness, which it follows while it plays.
  void PlayEffect(const std::filesystem::path& file);
  // At a loudness of its own, in place of the last one played so.
  void PlayAtAmplitude(const std::filesystem::path& file, double amplitude);
  // The loudness (amplitude, 0 to 1) of the effects, for the sounds that play now too.
  void SetEffectsAmplitude(double amplitude);

  // Opens a device and closes it again: the first one a process opens loads the system's
  // audio driver, a tenth of a second or more under Wine, which a sound then need not wait
  // for. Any thread may call it.
  static void LoadDriver();

  int Playing() const { return static_cast<int>(playing_.size()); }
  int PlayedToTheEnd() const { return ended_; }
  // Called by the window when a device has played its sound (or was stopped).
  void OnDone(void* device);

 private:
  struct Playback;

  Playback* Play(const std::filesystem::path& file, double amplitude);

  SoundShelf& shelf_;
  std::list<std::unique_ptr<Playback>> playing_;
  Playback* ownLoudness_ = nullptr;
  double effectsAmplitude_ = 1.0;
  int ended_ = 0;
  void* window_ = nullptr;  // HWND
};

}  // namespace quenbo::windows_platform
