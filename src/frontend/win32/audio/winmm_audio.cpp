#include "audio/winmm_audio.h"

#include "windows_api.h"
// needs windows.h first
#include <mmsystem.h>

namespace quenbo::windows_frontend {

namespace {

constexpr wchar_t kMusicAlias[] = L"quenbo_music";
// Target sounds overlap: each one-shot takes the next of a few MCI devices in turn.
constexpr int kOneShotDevices = 6;
constexpr wchar_t kNotifyWindowClass[] = L"QuenboAudioNotify";

bool SendMci(const std::wstring& command, HWND notify = nullptr) {
  return mciSendStringW(command.c_str(), nullptr, 0, notify) == 0;
}

std::wstring OneShotAlias(int index) { return L"quenbo_once" + std::to_wstring(index); }

std::wstring OpenCommand(const std::filesystem::path& file, const std::wstring& alias) {
  return L"open \"" + file.wstring() + L"\" type mpegvideo alias " + alias;
}

LRESULT CALLBACK NotifyWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Only the music asks for notifications. Wine passes no device id in lParam, and a device
  // closed early reports MCI_NOTIFY_ABORTED, so a success is always the music's end.
  if (message == MM_MCINOTIFY && wParam == MCI_NOTIFY_SUCCESSFUL) {
    auto* audio = reinterpret_cast<WinmmAudio*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (audio) audio->OnMusicEnded();
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND CreateNotifyWindow(WinmmAudio* audio) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = NotifyWindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kNotifyWindowClass;
  RegisterClassW(&windowClass);  // fails harmlessly when a second instance registers again
  HWND window = CreateWindowExW(0, kNotifyWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                windowClass.hInstance, nullptr);
  if (window) SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(audio));
  return window;
}

}  // namespace

WinmmAudio::WinmmAudio() : notifyWindow_(CreateNotifyWindow(this)) {}

WinmmAudio::~WinmmAudio() {
  PlaySoundW(nullptr, nullptr, 0);
  SendMci(L"close all");
  if (notifyWindow_) DestroyWindow(static_cast<HWND>(notifyWindow_));
}

void WinmmAudio::PlayWave(const std::filesystem::path& file) {
  if (!gate_.Admits(file)) return;
  PlaySoundW(file.c_str(), nullptr, SND_ASYNC | SND_FILENAME | SND_NODEFAULT);
}

void WinmmAudio::PlayMp3Once(const std::filesystem::path& file) {
  if (!gate_.Admits(file)) return;
  std::wstring alias = OneShotAlias(nextOneShot_);
  nextOneShot_ = (nextOneShot_ + 1) % kOneShotDevices;
  SendMci(L"close " + alias);
  if (SendMci(OpenCommand(file, alias))) SendMci(L"play " + alias);
}

void WinmmAudio::PlayMp3Looping(const std::filesystem::path& file) {
  SendMci(std::wstring(L"close ") + kMusicAlias);
  if (gate_.Admits(file) && SendMci(OpenCommand(file, kMusicAlias))) {
    SendMci(std::wstring(L"play ") + kMusicAlias + L" notify", static_cast<HWND>(notifyWindow_));
  }
}

void WinmmAudio::StopMp3Looping() { SendMci(std::wstring(L"close ") + kMusicAlias); }

std::wstring WinmmAudio::MusicMode() {
  wchar_t mode[64] = L"";
  std::wstring command = std::wstring(L"status ") + kMusicAlias + L" mode";
  if (mciSendStringW(command.c_str(), mode, 64, nullptr) != 0) return {};
  return mode;
}

void WinmmAudio::OnMusicEnded() {
  // "play from 0" after the end is ignored by some MCI drivers; an explicit seek is not.
  SendMci(std::wstring(L"seek ") + kMusicAlias + L" to start");
  SendMci(std::wstring(L"play ") + kMusicAlias + L" notify", static_cast<HWND>(notifyWindow_));
}

}  // namespace quenbo::windows_frontend
