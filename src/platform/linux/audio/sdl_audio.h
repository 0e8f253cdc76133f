#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "ports/audio.h"

namespace quenbo::linux_platform {

class Mixer;

// Plays the game's sounds through SDL2_mixer: cues and target sounds mix with each other and
// with the music, which is streamed. Building one returns at once. Once loading starts, a
// thread of its own loads SDL2_mixer, opens the sound device, plays the music asked for
// meanwhile, opens every file of the "music" folder under the run directory and decodes every
// file of the "sounds" folder, so a key press later never waits for a decoder. A cue asked for
// before that thread has reached it waits for the device and is decoded there and then, so it
// still plays whole. With no sound device the game goes on silently, and one line on stderr
// says that sound is off.
//
// main() builds one for the whole run and lets it load once the window is up:
//   SdlAudio audio(files.RunDirectory(), SdlAudio::Loading::WhenStarted);
//   ...                                           // the window is up
//   audio.StartLoading();
class SdlAudio final : public Audio {
 public:
  enum class Loading {
    AtOnce,
    // Once StartLoading() is called or a cue is asked for: loading then leaves the processor
    // to the window while the window is being built. Until then there is no loading thread:
    // the toolkit starts measurably slower in a process with a second thread.
    WhenStarted,
  };
  explicit SdlAudio(const std::filesystem::path& runDirectory, Loading loading = Loading::AtOnce);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void PlayWave(const std::filesystem::path& file) override;
  void PlayMp3Once(const std::filesystem::path& file) override;
  // Music asked for before the device is open starts when it opens.
  void PlayMp3Looping(const std::filesystem::path& file) override;
  void StopMp3Looping() override;
  // Music still waiting for the device starts held, and goes on when resumed.
  void PauseMp3Looping() override;
  void ResumeMp3Looping() override;
  // Volumes asked for before the device is open hold from its first sound.
  void SetMusicVolume(int percent) override;
  void SetEffectsVolume(int percent) override;
  // On a channel of its own, so its loudness never touches the effects.
  void PlayWaveAtVolume(const std::filesystem::path& file, int percent) override;
  bool DeviceMissing() override;

  void StartLoading();
  // Runs told, on the loading thread, when the device turns out to be missing, or at once if it
  // is already known to be; it must only hand the news on. An empty one stops the telling.
  void WhenDeviceMissing(std::function<void()> told);
  // Waits until the device is open, or known to be missing (loading must have been started);
  // whether sound plays.
  bool WaitForDevice();
  // Waits until every sound has been decoded, or sound is known to be off.
  void WaitForSounds();

 private:
  enum class Device { Opening, Open, Off };
  class Request;

  // Starts the loading thread, once.
  void StartLoader();
  // The loading thread.
  void Load();
  void PlayChunk(const std::filesystem::path& file);

  const std::filesystem::path runDirectory_;
  // Guards everything below but the atomics and the loading thread's start, and every call
  // into SDL2_mixer, which is not made for two threads.
  std::mutex mutex_;
  std::condition_variable changed_;
  Device device_ = Device::Opening;
  std::unique_ptr<Mixer> mixer_;  // once the device is open
  // The music to start when the device opens (the last asked for, none after a stop).
  std::optional<std::filesystem::path> pendingMusic_;
  bool musicHeld_ = false;
  std::function<void()> deviceMissingTold_;
  int musicVolume_ = 100;
  int effectsVolume_ = 100;
  bool loaded_ = false;
  // Requests waiting for the lock: the loading thread lets them go before its next file.
  std::atomic<int> requestsWaiting_{0};
  std::atomic<bool> closing_{false};  // tells the loading thread to stop early
  std::once_flag loaderStarted_;
  std::thread loader_;
};

}  // namespace quenbo::linux_platform
