#pragma once

#include <filesystem>
#include <string>

#include "audio/wave_out_cues.h"
#include "ports/audio.h"
#include "session/sound_file_gate.h"

namespace quenbo::windows_platform {

// Plays the game's sounds through winmm: WAV cues on waveOut devices of their own, MP3 target
// sounds each on the next MCI device of a small pool, so that sounds overlap as they would in
// a mixer; music on an MCI device of its own, restarted whenever it reaches its end. Each
// device has its own loudness (waveOut's, or MCI's "setaudio"). A file too large to be a sound
// of the game is not played.
// Must be created and used on the thread that runs the message loop.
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
  void SetMusicVolume(int percent) override;
  void SetEffectsVolume(int percent) override;
  // A new one cuts the last.
  void PlayWaveAtVolume(const std::filesystem::path& file, int percent) override;

  // What MCI reports for the music: "playing", "stopped", or empty when none is open.
  std::wstring MusicMode();
  // How many WAV cues are playing now, and how many have played to their end so far.
  int CuesPlaying();
  int CuesPlayedToTheEnd();
  // Called by the notification window when the music has played to its end.
  void OnMusicEnded();

 private:
  // A few MCI devices of one type taken in turn: a new sound cuts only the one that started
  // that many sounds before it.
  struct DevicePool {
    const wchar_t* aliasPrefix;
    const wchar_t* deviceType;
    int next = 0;
  };
  static void PlayOnce(DevicePool& pool, const std::filesystem::path& file, int mciVolume);

  SoundFileGate gate_;
  // MCI's waveaudio devices have no loudness of their own and DirectShow's start a cue a tenth
  // of a second late or more: cues play on waveOut devices.
  WaveOutCues cues_;
  void* notifyWindow_ = nullptr;  // HWND of a message-only window for MM_MCINOTIFY
  DevicePool targets_{L"quenbo_once", L"mpegvideo"};
  // MCI's own loudness values, 0 to 1000.
  int musicVolume_;
  int effectsVolume_;
};

}  // namespace quenbo::windows_platform
