#include "audio/winmm_audio.h"

#include <algorithm>
#include <cmath>

#include "system/message_window.h"
#include "system/windows_api.h"
// needs windows.h first
#include <mmsystem.h>

namespace quenbo::windows_platform {

namespace {

constexpr wchar_t kMusicAlias[] = L"quenbo_music";
constexpr wchar_t kNotifyWindowClass[] = L"QuenboAudioNotify";

bool SendMci(const std::wstring& command, HWND notify = nullptr) {
  return mciSendStringW(command.c_str(), nullptr, 0, notify) == 0;
}

std::wstring AskMci(const std::wstring& command) {
  wchar_t answer[64] = L"";
  if (mciSendStringW(command.c_str(), answer, 64, nullptr) != 0) return {};
  return answer;
}

std::wstring OpenCommand(const std::filesystem::path& file, const wchar_t* deviceType,
                         const std::wstring& alias) {
  return L"open \"" + file.wstring() + L"\" type " + deviceType + L" alias " + alias;
}

// MCI's loudness runs from 0 to 1000 and is heard in proportion to the amplitude (measured
// under Wine: 600 gives 0.59 of the full amplitude, 200 gives 0.21).
int MciVolume(int percent) {
  return std::clamp(static_cast<int>(std::lround(1000 * VolumeAmplitude(percent))), 0, 1000);
}

void SetDeviceVolume(const std::wstring& alias, int mciVolume) {
  SendMci(L"setaudio " + alias + L" volume to " + std::to_wstring(mciVolume));
}

LRESULT CALLBACK NotifyWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Only the music asks for notifications. Wine passes no device id in lParam, and a device
  // closed early reports MCI_NOTIFY_ABORTED, so a success is always the music's end.
  if (message == MM_MCINOTIFY && wParam == MCI_NOTIFY_SUCCESSFUL) {
    auto* audio = OwnerOfMessageWindow<WinmmAudio>(window);
    if (audio) audio->OnMusicEnded();
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

WinmmAudio::WinmmAudio()
    : notifyWindow_(CreateMessageWindow(kNotifyWindowClass, NotifyWindowProc, this)),
      musicVolume_(MciVolume(100)) {}

WinmmAudio::~WinmmAudio() {
  closing_ = true;
  if (loader_.joinable()) loader_.join();
  SendMci(L"close all");
  if (notifyWindow_) DestroyWindow(static_cast<HWND>(notifyWindow_));
}

// PlaySound would be simpler, but it plays one sound at a time: a cue that follows another
// at once ("shootat" then "targetbomb") would cut it off before it is heard.
void WinmmAudio::PlayWave(const std::filesystem::path& file) {
  if (gate_.Admits(file)) sounds_.PlayEffect(file);
}

void WinmmAudio::PlayMp3Once(const std::filesystem::path& file) {
  if (gate_.Admits(file)) sounds_.PlayEffect(file);
}

void WinmmAudio::PlayMp3Looping(const std::filesystem::path& file) {
  SendMci(std::wstring(L"close ") + kMusicAlias);
  if (gate_.Admits(file) && SendMci(OpenCommand(file, L"mpegvideo", kMusicAlias))) {
    SetDeviceVolume(kMusicAlias, musicVolume_);
    SendMci(std::wstring(L"play ") + kMusicAlias + L" notify", static_cast<HWND>(notifyWindow_));
  }
}

void WinmmAudio::SetMusicVolume(int percent) {
  musicVolume_ = MciVolume(percent);
  SetDeviceVolume(kMusicAlias, musicVolume_);
}

void WinmmAudio::SetEffectsVolume(int percent) {
  sounds_.SetEffectsAmplitude(VolumeAmplitude(percent));
}

void WinmmAudio::PlayWaveAtVolume(const std::filesystem::path& file, int percent) {
  if (gate_.Admits(file)) sounds_.PlayAtAmplitude(file, VolumeAmplitude(percent));
}

void WinmmAudio::StopMp3Looping() { SendMci(std::wstring(L"close ") + kMusicAlias); }

void WinmmAudio::PauseMp3Looping() { SendMci(std::wstring(L"pause ") + kMusicAlias); }

void WinmmAudio::ResumeMp3Looping() {
  // Play goes on from where the music was held, and asks again to hear of its end.
  if (MusicMode() != L"paused") return;
  SendMci(std::wstring(L"play ") + kMusicAlias + L" notify", static_cast<HWND>(notifyWindow_));
}

std::wstring WinmmAudio::MusicMode() {
  return AskMci(std::wstring(L"status ") + kMusicAlias + L" mode");
}

void WinmmAudio::StartLoading(const std::filesystem::path& soundFolder) {
  if (loader_.joinable()) return;
  loader_ = std::thread([this, soundFolder] {
    // The window and the player's keys come first.
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
    WaveOutSounds::LoadDriver();
    shelf_.Fill(soundFolder, closing_);
  });
}

void WinmmAudio::WaitForSounds() {
  if (loader_.joinable()) loader_.join();
}

int WinmmAudio::SoundsPlaying() { return sounds_.Playing(); }

int WinmmAudio::SoundsPlayedToTheEnd() { return sounds_.PlayedToTheEnd(); }

void WinmmAudio::OnMusicEnded() {
  // "play from 0" after the end is ignored by some MCI drivers; an explicit seek is not.
  SendMci(std::wstring(L"seek ") + kMusicAlias + L" to start");
  SendMci(std::wstring(L"play ") + kMusicAlias + L" notify", static_cast<HWND>(notifyWindow_));
}

bool WinmmAudio::DeviceMissing() { return waveOutGetNumDevs() == 0; }

}  // namespace quenbo::windows_platform
