#include "audio/winmm_audio.h"

#include "windows_api.h"
// needs windows.h first
#include <mmsystem.h>

namespace quenbo::windows_frontend {

namespace {

constexpr wchar_t kMusicAlias[] = L"quenbo_music";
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
  SendMci(L"close all");
  if (notifyWindow_) DestroyWindow(static_cast<HWND>(notifyWindow_));
}

void WinmmAudio::PlayOnce(DevicePool& pool, const std::filesystem::path& file) {
  std::wstring alias = pool.aliasPrefix + std::to_wstring(pool.next);
  pool.next = (pool.next + 1) % kPoolDevices;
  SendMci(L"close " + alias);
  if (SendMci(OpenCommand(file, pool.deviceType, alias))) SendMci(L"play " + alias);
}

// PlaySound would be simpler, but it plays one sound at a time: a cue that follows another
// at once ("shootat" then "targetbomb") would cut it off before it is heard.
void WinmmAudio::PlayWave(const std::filesystem::path& file) {
  if (gate_.Admits(file)) PlayOnce(cues_, file);
}

void WinmmAudio::PlayMp3Once(const std::filesystem::path& file) {
  if (gate_.Admits(file)) PlayOnce(targets_, file);
}

void WinmmAudio::PlayMp3Looping(const std::filesystem::path& file) {
  SendMci(std::wstring(L"close ") + kMusicAlias);
  if (gate_.Admits(file) && SendMci(OpenCommand(file, L"mpegvideo", kMusicAlias))) {
    SendMci(std::wstring(L"play ") + kMusicAlias + L" notify", static_cast<HWND>(notifyWindow_));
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

int WinmmAudio::CuesPlayedToTheEnd() {
  int ended = 0;
  for (int index = 0; index < kPoolDevices; ++index) {
    std::wstring status = L"status " + (cues_.aliasPrefix + std::to_wstring(index));
    std::wstring length = AskMci(status + L" length");
    if (AskMci(status + L" mode") == L"stopped" && !length.empty() &&
        AskMci(status + L" position") == length) {
      ++ended;
    }
  }
  return ended;
}

void WinmmAudio::OnMusicEnded() {
  // "play from 0" after the end is ignored by some MCI drivers; an explicit seek is not.
  SendMci(std::wstring(L"seek ") + kMusicAlias + L" to start");
  SendMci(std::wstring(L"play ") + kMusicAlias + L" notify", static_cast<HWND>(notifyWindow_));
}

}  // namespace quenbo::windows_frontend
