#pragma once

#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace quenbo::windows_platform {

// WAV cues on waveOut devices of their own, one for each cue that plays, so that cues overlap
// as in a mixer and start within milliseconds; each device has its own loudness. A cue's
// samples are read once and kept. Files that are not 16- or 8-bit PCM WAV stay silent.
// Must be created and used on the thread that runs the message loop: a message-only window
// hears when a cue has played.
class WaveOutCues {
 public:
  WaveOutCues();
  // Stops every cue.
  ~WaveOutCues();
  WaveOutCues(const WaveOutCues&) = delete;
  WaveOutCues& operator=(const WaveOutCues&) = delete;

  // At the effects' loudness, which it follows while it plays.
  void PlayEffect(const std::filesystem::path& file);
  // At a loudness of its own, in place of the last one played so.
  void PlayAtAmplitude(const std::filesystem::path& file, double amplitude);
  // The loudness (amplitude, 0 to 1) of the effects, for the cues that play now too.
  void SetEffectsAmplitude(double amplitude);

  int Playing() const { return static_cast<int>(playing_.size()); }
  int PlayedToTheEnd() const { return ended_; }
  // Called by the window when a device has played its cue (or was stopped).
  void OnDone(void* device);

 private:
  struct Sound;
  struct Playback;

  const Sound* Load(const std::filesystem::path& file);
  Playback* Play(const std::filesystem::path& file, double amplitude);

  std::map<std::filesystem::path, std::shared_ptr<const Sound>> sounds_;  // null: unplayable
  std::list<std::unique_ptr<Playback>> playing_;
  Playback* ownLoudness_ = nullptr;
  double effectsAmplitude_ = 1.0;
  int ended_ = 0;
  void* window_ = nullptr;  // HWND
};

}  // namespace quenbo::windows_platform
