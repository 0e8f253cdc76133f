#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/audio.h"

namespace quenbo::linux_frontend {

class Mixer;

// Plays the game's sounds through SDL2_mixer: cues and target sounds mix with each other and
// with the music. Building one returns at once: a thread of its own opens the sound device and
// every file of the "music" folder under the run directory (music is streamed), then decodes
// every file of the "sounds" folder, so a key press later never waits for a decoder. A sound
// asked for before that thread has reached it is decoded there and then, so it still plays
// whole. With no sound device the game goes on silently, and one line on stderr says that
// sound is off.
//
// main() builds one for the whole run, first of all, and lets it decode once the window is up:
//   SdlAudio audio(SdlAudio::Decoding::WhenStarted);   // the program's own folder
//   ...                                                // the window is up
//   audio.StartDecoding();
class SdlAudio final : public Audio {
 public:
  // When the thread decodes the sounds, once the device is open.
  enum class Decoding {
    AtOnce,
    // Once StartDecoding() is called, or a cue is asked for: decoding then does not compete
    // with the window for the processor while the window is being built.
    WhenStarted,
  };
  explicit SdlAudio(Decoding decoding = Decoding::AtOnce);
  explicit SdlAudio(const std::filesystem::path& runDirectory,
                    Decoding decoding = Decoding::AtOnce);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void PlayWave(const std::filesystem::path& file) override;
  void PlayMp3Once(const std::filesystem::path& file) override;
  void PlayMp3Looping(const std::filesystem::path& file) override;
  void StopMp3Looping() override;

  void StartDecoding();
  // Waits until the device is open, or known to be missing; whether sound plays.
  bool WaitForDevice();
  // Waits until every sound of the run directory has been decoded (or sound is off).
  void WaitForSounds();

 private:
  enum class Device { Opening, Open, Off };
  class Request;

  // The loading thread: opens the device, then decodes the music and the chunks.
  void Load(const std::filesystem::path& runDirectory);
  // Runs one step of the loading under the lock once no request waits for it; false when the
  // object is going away and loading should stop.
  bool LoadInTurn(const std::function<void()>& load);
  void PlayChunk(const std::filesystem::path& file);

  // Guards the library and every call into SDL2_mixer, which is not made for two threads.
  std::mutex mutex_;
  std::condition_variable changed_;
  Device device_ = Device::Opening;
  bool loaded_ = false;
  bool decodingAllowed_;
  std::unique_ptr<Mixer> mixer_;  // null until the device is open, and while sound is off
  // Requests waiting for the lock: the loading thread lets them go before its next file.
  std::atomic<int> requestsWaiting_{0};
  std::atomic<bool> closing_{false};  // tells the loading thread to stop early
  std::thread loader_;                // last: started once everything above exists
};

}  // namespace quenbo::linux_frontend
