#include "audio/winmm_audio.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "windows_api.h"
// needs windows.h first
#include <mmsystem.h>

namespace quenbo::windows_frontend {

namespace {

constexpr wchar_t kMusicAlias[] = L"quenbo_music";
constexpr wchar_t kOwnLoudnessAlias[] = L"quenbo_own";
constexpr int kPoolDevices = 6;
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

// Wine passes no device id with a notification, so each kind of sound that asks for one has a
// window of its own. A device closed early reports MCI_NOTIFY_ABORTED: a success is an end.
LRESULT CALLBACK NotifyWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == MM_MCINOTIFY && wParam == MCI_NOTIFY_SUCCESSFUL) {
    auto* onEnd =
        reinterpret_cast<std::function<void()>*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (onEnd) (*onEnd)();
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND CreateNotifyWindow(std::function<void()>* onEnd) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = NotifyWindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kNotifyWindowClass;
  RegisterClassW(&windowClass);  // fails harmlessly when a second instance registers again
  HWND window = CreateWindowExW(0, kNotifyWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                windowClass.hInstance, nullptr);
  if (window) SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(onEnd));
  return window;
}

}  // namespace

WinmmAudio::WinmmAudio()
    : onMusicEnd_([this] { OnMusicEnded(); }),
      onCueEnd_([this] { ++cuesEnded_; }),
      notifyWindow_(CreateNotifyWindow(&onMusicEnd_)),
      cueNotifyWindow_(CreateNotifyWindow(&onCueEnd_)),
      musicVolume_(MciVolume(100)),
      effectsVolume_(MciVolume(100)) {}

WinmmAudio::~WinmmAudio() {
  SendMci(L"close all");
  for (void* window : {notifyWindow_, cueNotifyWindow_}) {
    if (window) DestroyWindow(static_cast<HWND>(window));
  }
}

void WinmmAudio::PlayOnce(DevicePool& pool, const std::filesystem::path& file, int mciVolume,
                          void* notifyWindow) {
  std::wstring alias = pool.aliasPrefix + std::to_wstring(pool.next);
  pool.next = (pool.next + 1) % kPoolDevices;
  SendMci(L"close " + alias);
  if (SendMci(OpenCommand(file, pool.deviceType, alias))) {
    SetDeviceVolume(alias, mciVolume);
    if (notifyWindow) {
      SendMci(L"play " + alias + L" notify", static_cast<HWND>(notifyWindow));
    } else {
      SendMci(L"play " + alias);
    }
  }
}

// PlaySound would be simpler, but it plays one sound at a time: a cue that follows another
// at once ("shootat" then "targetbomb") would cut it off before it is heard.
void WinmmAudio::PlayWave(const std::filesystem::path& file) {
  if (gate_.Admits(file)) PlayOnce(cues_, file, effectsVolume_, cueNotifyWindow_);
}

void WinmmAudio::PlayMp3Once(const std::filesystem::path& file) {
  if (gate_.Admits(file)) PlayOnce(targets_, file, effectsVolume_, nullptr);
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
  effectsVolume_ = MciVolume(percent);
  // Sounds that still play change too; a device that is not open ignores the command.
  for (const DevicePool* pool : {&cues_, &targets_}) {
    for (int index = 0; index < kPoolDevices; ++index) {
      SetDeviceVolume(pool->aliasPrefix + std::to_wstring(index), effectsVolume_);
    }
  }
}

void WinmmAudio::PlayWaveAtVolume(const std::filesystem::path& file, int percent) {
  if (!gate_.Admits(file)) return;
  SendMci(std::wstring(L"close ") + kOwnLoudnessAlias);
  if (SendMci(OpenCommand(file, L"mpegvideo", kOwnLoudnessAlias))) {
    SetDeviceVolume(kOwnLoudnessAlias, MciVolume(percent));
    SendMci(std::wstring(L"play ") + kOwnLoudnessAlias);
  }
}

void WinmmAudio::StopMp3Looping() { SendMci(std::wstring(L"close ") + kMusicAlias); }

std::wstring WinmmAudio::MusicMode() {
  return AskMci(std::wstring(L"status ") + kMusicAlias + L" mode");
}

int WinmmAudio::CuesPlaying() {
  int playing = 0;
  for (int index = 0; index < kPoolDevices; ++index) {
    std::wstring status = L"status " + (cues_.aliasPrefix + std::to_wstring(index));
    if (AskMci(status + L" mode") == L"playing") ++playing;
  }
  return playing;
}

int WinmmAudio::CuesPlayedToTheEnd() { return cuesEnded_; }

void WinmmAudio::OnMusicEnded() {
  // "play from 0" after the end is ignored by some MCI drivers; an explicit seek is not.
  SendMci(std::wstring(L"seek ") + kMusicAlias + L" to start");
  SendMci(std::wstring(L"play ") + kMusicAlias + L" notify", static_cast<HWND>(notifyWindow_));
}

}  // namespace quenbo::windows_frontend
