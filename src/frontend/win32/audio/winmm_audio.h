#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "audio/sound_file_gate.h"
#include "platform/audio.h"

namespace quenbo::windows_frontend {

// Plays the game's sounds through winmm MCI devices: WAV cues and MP3 target sounds each on
// the next device of a small pool of their own, so that sounds overlap as they would in a
// mixer; music on a device of its own, restarted whenever it reaches its end. A file too
// large to be a sound of the game is not played. Every device is a DirectShow ("mpegvideo")
// one, whose loudness MCI sets device by device.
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
  // On a device of its own: a new one cuts the last.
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
  static void PlayOnce(DevicePool& pool, const std::filesystem::path& file, int mciVolume,
                       void* notifyWindow);

  SoundFileGate gate_;
  std::function<void()> onMusicEnd_;
  std::function<void()> onCueEnd_;
  // HWNDs of message-only windows for MM_MCINOTIFY: the music's end, and the cues' ends.
  void* notifyWindow_ = nullptr;
  void* cueNotifyWindow_ = nullptr;
  int cuesEnded_ = 0;
  // The waveaudio device has no loudness of its own: cues play on DirectShow devices too.
  DevicePool cues_{L"quenbo_cue", L"mpegvideo"};
  DevicePool targets_{L"quenbo_once", L"mpegvideo"};
  // MCI's own loudness values, 0 to 1000.
  int musicVolume_;
  int effectsVolume_;
};

}  // namespace quenbo::windows_frontend
