// How soon a sound is heard after the game asks for it, on Windows (run under Wine by
// run-under-wine.sh): from the request to the first audible sample of the sound's stream, as
// ALSA writes it to the file that the second argument names. Side by side, in turns:
//  - a cue (shootat.wav) through WinmmAudio::PlayWave, on its own waveOut device;
//  - a target sound (target35.mp3) through WinmmAudio::PlayMp3Once, decoded once beforehand;
//  - the same target sound on an MCI DirectShow device opened and played at the request, as
//    the target sounds were played before they were decoded.
// Usage: quenbo_sound_onset_bench RUN_DIRECTORY CAPTURE_FILE
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "audio/winmm_audio.h"
#include "system/windows_api.h"
// needs windows.h first
#include <mmsystem.h>

namespace {

namespace fs = std::filesystem;
using quenbo::windows_platform::WinmmAudio;
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int kPlays = 25;
constexpr int kAudible = 64;  // about -54 dBFS

// Lets the message loop run for a moment, as the game's window does.
void PumpMessages(DWORD milliseconds) {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds, QS_ALLINPUT);
}

bool HoldsAudibleSample(const fs::path& capture) {
  std::ifstream in(capture, std::ios::binary);
  std::int16_t sample = 0;
  while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
    if (std::abs(sample) >= kAudible) return true;
  }
  return false;
}

// Milliseconds from `play` to the first audible sample, or nothing when none comes in 3 s;
// `call` is how long `play` itself took.
std::optional<double> Onset(const fs::path& capture, const std::function<void()>& play,
                            double& call) {
  std::error_code ignored;
  fs::remove(capture, ignored);
  const Clock::time_point asked = Clock::now();
  play();
  call = Milliseconds(Clock::now() - asked).count();
  while (Clock::now() - asked < std::chrono::seconds(3)) {
    if (HoldsAudibleSample(capture)) return Milliseconds(Clock::now() - asked).count();
    PumpMessages(1);
  }
  return std::nullopt;
}

// Until every stream has ended and nothing has been written for a while (or 5 s have passed).
void AwaitQuiet(WinmmAudio& audio, const fs::path& capture) {
  std::uintmax_t size = 0;
  const Clock::time_point start = Clock::now();
  Clock::time_point grown = start;
  while ((audio.SoundsPlaying() > 0 || Clock::now() - grown < std::chrono::milliseconds(400)) &&
         Clock::now() - start < std::chrono::seconds(5)) {
    std::error_code error;
    const std::uintmax_t now = fs::file_size(capture, error);
    if (!error && now != size) {
      size = now;
      grown = Clock::now();
    }
    PumpMessages(10);
  }
}

bool SendMci(const std::wstring& command) {
  return mciSendStringW(command.c_str(), nullptr, 0, nullptr) == 0;
}

struct Summary {
  double least = 0, median = 0, p90 = 0;
  int missed = 0;
};

Summary Summarise(const std::vector<std::optional<double>>& onsets) {
  Summary summary;
  std::vector<double> heard;
  for (const auto& onset : onsets) {
    if (onset) heard.push_back(*onset);
    else ++summary.missed;
  }
  if (heard.empty()) return summary;
  std::sort(heard.begin(), heard.end());
  summary.least = heard.front();
  summary.median = heard[heard.size() / 2];
  summary.p90 = heard[heard.size() * 9 / 10];
  return summary;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: quenbo_sound_onset_bench RUN_DIRECTORY CAPTURE_FILE\n");
    return 2;
  }
  const fs::path sounds = fs::path(argv[1]) / "sounds";
  const fs::path capture = argv[2];
  const fs::path cue = sounds / "shootat.wav", target = sounds / "target35.mp3";
  if (!fs::exists(cue) || !fs::exists(target)) {
    std::fprintf(stderr, "no sound set in %ls\n", argv[1]);
    return 1;
  }

  WinmmAudio audio;
  const Clock::time_point loadStart = Clock::now();
  audio.StartLoading(sounds);
  audio.WaitForSounds();
  const double loading = Milliseconds(Clock::now() - loadStart).count();

  const std::wstring alias = L"quenbo_bench_target";
  const std::function<void()> paths[] = {
      [&] { audio.PlayWave(cue); },
      [&] { audio.PlayMp3Once(target); },
      [&] {
        SendMci(L"close " + alias);
        SendMci(L"open \"" + target.wstring() + L"\" type mpegvideo alias " + alias);
        SendMci(L"play " + alias);
      },
  };
  std::vector<std::optional<double>> onsets[3], calls[3];
  for (int play = 0; play < kPlays; ++play) {
    for (int path = 0; path < 3; ++path) {
      double call = 0;
      onsets[path].push_back(Onset(capture, paths[path], call));
      calls[path].push_back(call);
      SendMci(L"close " + alias);  // an open DirectShow device goes on writing silence
      AwaitQuiet(audio, capture);
    }
  }

  const char* names[] = {"cue (WAV) on waveOut          ", "target (MP3) decoded, waveOut  ",
                         "target (MP3) on MCI DirectShow"};
  Summary summaries[3];
  std::printf("sound set decoded (%d files) in %.0f ms\n",
              static_cast<int>(std::distance(fs::directory_iterator(sounds), {})), loading);
  if (onsets[0].front()) {
    std::printf("the first cue after loading: %.1f ms\n", *onsets[0].front());
  }
  std::printf("request to first audible sample, %d plays each, in turns:\n", kPlays);
  for (int path = 0; path < 3; ++path) {
    summaries[path] = Summarise(onsets[path]);
    std::printf("  %s least %6.1f ms, median %6.1f ms, 90th %6.1f ms; the call: median %.2f ms%s\n",
                names[path], summaries[path].least, summaries[path].median, summaries[path].p90,
                Summarise(calls[path]).median, summaries[path].missed ? " (some never heard)" : "");
  }
  std::printf("  target decoded / cue: %.2f; target on MCI / cue: %.2f\n",
              summaries[1].median / summaries[0].median, summaries[2].median / summaries[0].median);
  return 0;
}
