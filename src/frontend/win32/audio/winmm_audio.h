#pragma once

#include <filesystem>
#include <string>

#include "audio/sound_file_gate.h"
#include "platform/audio.h"

namespace quenbo::windows_frontend {

// Plays the game's sounds through winmm MCI devices: WAV cues and MP3 target sounds each on
// the next device of a small pool of their own, so that sounds overlap as they would in a
// mixer; music on a device of its own, restarted whenever it reaches its end. A file too
// large to be a sound of the game is not played.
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

  // What MCI reports for the music: "playing", "stopped", or empty when none is open.
  std::wstring MusicMode();
  // Of the WAV cues still open: how many are playing, and how many have played to their end.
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
  static void PlayOnce(DevicePool& pool, const std::filesystem::path& file);

  SoundFileGate gate_;
  void* notifyWindow_ = nullptr;  // HWND of a message-only window for MM_MCINOTIFY
  DevicePool cues_{L"quenbo_cue", L"waveaudio"};
  DevicePool targets_{L"quenbo_once", L"mpegvideo"};
};

}  // namespace quenbo::windows_frontend
