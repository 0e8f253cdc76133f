#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

#include "audio/wave_out_sounds.h"
#include "ports/audio.h"
#include "platform/shared/sound_file_gate.h"

namespace quenbo::windows_platform {

// Plays the game's sounds through winmm: WAV cues and MP3 target sounds, decoded once, each on
// a waveOut device of its own, so that sounds overlap as they would in a mixer and start within
// milliseconds; music on an MCI device of its own, restarted whenever it reaches its end. Each
// device has its own loudness (waveOut's, or MCI's "setaudio"). A file too large to be a sound
// of the game is not played.
// Must be created and used on the thread that runs the message loop; once the window is up,
// StartLoading decodes the sound folder on a thread of its own, so that no key waits for a
// decoder (a sound asked for before that thread has reached it is decoded there and then).
class WinmmAudio final : public Audio {
 public:
  WinmmAudio();
  ~WinmmAudio() override;
  WinmmAudio(const WinmmAudio&) = delete;
  WinmmAudio& operator=(const WinmmAudio&) = delete;

  void PlayWave(const std::filesystem::path& file) override;
  void PlayMp3Once(const std::filesystem::path& file) override;
  void PlayMp3Looping(const std::filesystem::path& file) override;
  void StopMp3Looping() override;
  void PauseMp3Looping() override;
  void ResumeMp3Looping() override;
  void SetMusicVolume(int percent) override;
  void SetEffectsVolume(int percent) override;
  // A new one cuts the last.
  void PlayWaveAtVolume(const std::filesystem::path& file, int percent) override;
  // No output device for waveOut: Windows knows at once.
  bool DeviceMissing() override;

  // Loads the audio driver and decodes every file of the folder, once, on a thread of its own
  // at low priority.
  void StartLoading(const std::filesystem::path& soundFolder);
  // Waits until that thread has gone through the folder.
  void WaitForSounds();

  // What MCI reports for the music: "playing", "paused", "stopped", or empty when none is open.
  std::wstring MusicMode();
  // How many cues and target sounds are playing now, and how many have played to their end.
  int SoundsPlaying();
  int SoundsPlayedToTheEnd();
  // Called by the notification window when the music has played to its end.
  void OnMusicEnded();

 private:
  SoundFileGate gate_;
  SoundShelf shelf_;
  // MCI's waveaudio devices have no loudness of their own and DirectShow's start a sound 160 to
  // 300 ms late under Wine: cues and target sounds play on waveOut devices.
  WaveOutSounds sounds_{shelf_};
  void* notifyWindow_ = nullptr;  // HWND of a message-only window for MM_MCINOTIFY
  int musicVolume_;  // MCI's own loudness, 0 to 1000
  std::atomic<bool> closing_{false};  // tells the loading thread to stop early
  std::thread loader_;
};

}  // namespace quenbo::windows_platform
