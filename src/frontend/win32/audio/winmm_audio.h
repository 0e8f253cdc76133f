#pragma once

#include <filesystem>
#include <string>

#include "audio/sound_file_gate.h"
#include "platform/audio.h"

namespace quenbo::windows_frontend {

// Plays the game's sounds through winmm: WAV cues with PlaySound (a new cue cuts the one
// before), MP3 through MCI devices, music restarted whenever it reaches its end. A file too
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
  // Called by the notification window when the music has played to its end.
  void OnMusicEnded();

 private:
  SoundFileGate gate_;
  void* notifyWindow_ = nullptr;  // HWND of a message-only window for MM_MCINOTIFY
  int nextOneShot_ = 0;
};

}  // namespace quenbo::windows_frontend
