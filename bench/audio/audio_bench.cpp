// Measures, with SDL's real-time dummy device (or the device SDL_AUDIODRIVER names):
//  - the time from a cue request to the first mixed buffer that holds it, through SdlAudio and
//    through a bare Mix_PlayChannel of the same cue, taken in turns in the same run;
//  - the time SdlAudio takes to open the device and load the whole sound set.
// Usage: quenbo_bench_audio [RUN_DIRECTORY]   (the folder holding sounds/ and music/)

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "audio/sdl_audio.h"

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int kPlays = 250;
constexpr int kLoads = 10;

// Watches the mixed output: counts buffers and notes when sound first appears after a request.
class Watch {
 public:
  Watch() { Mix_SetPostMix(&Watch::Mixed, this); }
  ~Watch() { Mix_SetPostMix(nullptr, nullptr); }

  // Waits for the next mixed buffer, then for silence, so the next request starts clean.
  void AwaitQuietBuffer() {
    std::unique_lock lock(mutex_);
    const long seen = buffers_;
    changed_.wait(lock, [&] { return buffers_ > seen && lastWasSilent_; });
  }
  void Arm() {
    std::lock_guard lock(mutex_);
    heard_.reset();
  }
  Clock::time_point AwaitSound() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return heard_.has_value(); });
    return *heard_;
  }

 private:
  static void Mixed(void* self, Uint8* stream, int bytes) {
    const Clock::time_point now = Clock::now();
    auto& watch = *static_cast<Watch*>(self);
    const bool silent = std::all_of(stream, stream + bytes, [](Uint8 b) { return b == 0; });
    {
      std::lock_guard lock(watch.mutex_);
      ++watch.buffers_;
      watch.lastWasSilent_ = silent;
      if (!silent && !watch.heard_) watch.heard_ = now;
    }
    watch.changed_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  long buffers_ = 0;
  bool lastWasSilent_ = false;
  std::optional<Clock::time_point> heard_;
};

struct Summary {
  double median, p90;
};

Summary Summarise(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return {values[values.size() / 2], values[values.size() * 9 / 10]};
}

double ProcessCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  using quenbo::linux_platform::SdlAudio;
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const std::filesystem::path run = argc > 1 ? argv[1] : QUENBO_SOUND_SET;
  const std::filesystem::path cue = run / "sounds" / "shootat.wav";

  // Wall time, and the processor time it takes, which a busy machine cannot inflate.
  std::vector<double> loads, loadCpu;
  for (int i = 0; i < kLoads; ++i) {
    const Clock::time_point start = Clock::now();
    const double cpuStart = ProcessCpuMs();
    SdlAudio audio(run);
    audio.WaitForSounds();
    loadCpu.push_back(ProcessCpuMs() - cpuStart);
    loads.push_back(Milliseconds(Clock::now() - start).count());
  }

  SdlAudio audio(run);
  audio.WaitForSounds();
  Mix_Chunk* bare = Mix_LoadWAV(cue.c_str());
  if (!bare) {
    std::fprintf(stderr, "cannot load %s: %s\n", cue.c_str(), Mix_GetError());
    return 1;
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  const double bufferMs = 512 * 1000.0 / rate;

  // Each pair of plays, ours and bare, starts at the same random point of the mixing period,
  // so both see the same spread of waits for the next buffer.
  std::mt19937 draw(42);
  std::uniform_real_distribution<double> offset(0, bufferMs);
  std::vector<double> ours, plain, difference, requestCost;
  Watch watch;
  for (int i = 0; i < kPlays; ++i) {
    const Milliseconds wait(offset(draw));
    double pair[2];
    for (int path = 0; path < 2; ++path) {
      Mix_HaltChannel(-1);
      watch.AwaitQuietBuffer();
      std::this_thread::sleep_for(wait);
      watch.Arm();
      const Clock::time_point asked = Clock::now();
      if (path == 0) {
        audio.PlayWave(cue);
        requestCost.push_back(Milliseconds(Clock::now() - asked).count());
      } else {
        Mix_PlayChannel(-1, bare, 0);
      }
      pair[path] = Milliseconds(watch.AwaitSound() - asked).count();
    }
    ours.push_back(pair[0]);
    plain.push_back(pair[1]);
    difference.push_back(pair[0] - pair[1]);
  }
  Mix_HaltChannel(-1);
  Mix_FreeChunk(bare);

  const Summary load = Summarise(loads), loadOnCpu = Summarise(loadCpu), mine = Summarise(ours),
                base = Summarise(plain), gap = Summarise(difference), cost = Summarise(requestCost);
  std::printf("driver %s, %d Hz, 512-frame buffers (%.1f ms)\n", SDL_GetCurrentAudioDriver(), rate,
              bufferMs);
  std::printf(
      "sound set load (device open + every file decoded), %d runs: first %.1f ms, "
      "median %.1f ms, 90th %.1f ms\n",
      kLoads, loads.front(), load.median, load.p90);
  std::printf("  processor time of the whole program meanwhile: median %.1f ms, 90th %.1f ms\n",
              loadOnCpu.median, loadOnCpu.p90);
  std::printf("cue request to first mixed sample, %d plays each:\n", kPlays);
  std::printf("  SdlAudio::PlayWave   median %.2f ms, 90th %.2f ms\n", mine.median, mine.p90);
  std::printf("  bare Mix_PlayChannel median %.2f ms, 90th %.2f ms\n", base.median, base.p90);
  std::printf("  paired difference    median %+.3f ms, 90th %+.3f ms\n", gap.median, gap.p90);
  std::printf("  PlayWave call itself median %.4f ms, 90th %.4f ms\n", cost.median, cost.p90);
  return 0;
}
