#pragma once

#include <SDL_mixer.h>

#include <chrono>
#include <compare>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <vector>

namespace quenbo::testing {

// One stereo sample frame of 16-bit audio.
struct Frame {
  std::int16_t left = 0;
  std::int16_t right = 0;
  auto operator<=>(const Frame&) const = default;
};

using Frames = std::vector<Frame>;

// Everything SDL_mixer mixes while this object lives, as the device would play it. Build it
// after the mixer is open and let it go before the mixer closes.
class MixerOutput {
 public:
  MixerOutput();
  ~MixerOutput();
  MixerOutput(const MixerOutput&) = delete;
  MixerOutput& operator=(const MixerOutput&) = delete;

  // Blocks until `done` holds for the frames mixed so far (asked again after every mixed
  // buffer); false when that takes longer than `limit`.
  bool WaitUntil(const std::function<bool(const Frames&)>& done,
                 std::chrono::milliseconds limit = std::chrono::seconds(30));
  // Waits until `count` more frames have been mixed than now.
  bool WaitForMore(std::size_t count);
  Frames Mixed() const;

 private:
  static void Collect(void* self, Uint8* stream, int bytes);

  mutable std::mutex mutex_;
  std::condition_variable grown_;
  Frames frames_;
};

// Measures over a stretch of frames.
double Loudness(std::span<const Frame> frames, bool left);  // RMS of one channel
// Amplitude of a sine of the given frequency in the left channel (Goertzel).
double ToneLevel(std::span<const Frame> frames, double hertz);
// Index of the first frame that is not silent, or size() when there is none.
std::size_t FirstSound(std::span<const Frame> frames);
// Whether the last `count` frames are all silent (and there are that many).
bool EndsInSilence(const Frames& frames, std::size_t count);

}  // namespace quenbo::testing
