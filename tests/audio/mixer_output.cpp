/*
 * Records what SDL_mixer mixes into frames_ through its post-mix hook, guarded by mutex_, and lets
 * a test thread wait on grown_ until the recording meets a condition. The constructor installs the
 * hook and the destructor removes it. The free functions measure recorded frames.
 */
#include "mixer_output.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace quenbo::testing {

MixerOutput::MixerOutput() { Mix_SetPostMix(&MixerOutput::Collect, this); }

MixerOutput::~MixerOutput() { Mix_SetPostMix(nullptr, nullptr); }

void MixerOutput::Collect(void* self, Uint8* stream, int bytes) {
  auto& output = *static_cast<MixerOutput*>(self);
  // A trailing partial frame is dropped; copying before locking keeps the lock to the append
  // alone.
  std::vector<Frame> buffer(bytes / sizeof(Frame));
  std::memcpy(buffer.data(), stream, buffer.size() * sizeof(Frame));
  {
    std::lock_guard lock(output.mutex_);
    output.frames_.insert(output.frames_.end(), buffer.begin(), buffer.end());
  }
  output.grown_.notify_all();
}

bool MixerOutput::WaitUntil(const std::function<bool(const Frames&)>& done,
                            std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  // done is checked under the lock at each wakeup; false when it still fails at the limit.
  return grown_.wait_for(lock, limit, [&] { return done(frames_); });
}

bool MixerOutput::WaitForMore(std::size_t count) {
  // The target counts from the frames present now, so frames arriving before the wait starts still
  // count.
  const std::size_t target = Mixed().size() + count;
  return WaitUntil([target](const Frames& frames) { return frames.size() >= target; });
}

Frames MixerOutput::Mixed() const {
  std::lock_guard lock(mutex_);
  return frames_;
}

double Loudness(std::span<const Frame> frames, bool left) {
  if (frames.empty()) return 0;
  double sum = 0;
  for (const Frame& frame : frames) {
    const double sample = left ? frame.left : frame.right;
    sum += sample * sample;
  }
  return std::sqrt(sum / frames.size());
}

double ToneLevel(std::span<const Frame> frames, double hertz) {
  if (frames.empty()) return 0;
  // A Goertzel filter over the left side only, at 44100 frames a second; the result approximates
  // the tone's amplitude in sample units.
  const double coefficient = 2 * std::cos(2 * std::numbers::pi * hertz / 44100);
  double previous = 0, beforePrevious = 0;
  for (const Frame& frame : frames) {
    const double current = frame.left + coefficient * previous - beforePrevious;
    beforePrevious = previous;
    previous = current;
  }
  const double power = previous * previous + beforePrevious * beforePrevious -
                       coefficient * previous * beforePrevious;
  return 2 * std::sqrt(std::max(power, 0.0)) / frames.size();
}

std::size_t FirstSound(std::span<const Frame> frames) {
  const auto found = std::find_if(frames.begin(), frames.end(),
                                  [](const Frame& frame) { return frame != Frame{}; });
  return found - frames.begin();
}

bool EndsInSilence(const Frames& frames, std::size_t count) {
  // False when fewer than count frames exist; a count of 0 gives true.
  return frames.size() >= count && std::all_of(frames.end() - count, frames.end(),
                                               [](const Frame& frame) { return frame == Frame{}; });
}

}  // namespace quenbo::testing
