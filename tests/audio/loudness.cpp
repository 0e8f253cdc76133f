/*
 * Measures test audio in the manner of EBU R128 loudness and finds its peak. Each frame is scaled
 * to full scale 1, passed per side through a high-pass and a high-shelf Biquad, and the squared
 * outputs of both sides summed. HeardLoudness averages that power over overlapping blocks by
 * prefix sums, then averages the blocks twice: first those above -70 dB, then those above a gate
 * 10 dB under that first mean.
 */
#include "loudness.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <vector>

namespace quenbo::testing {
namespace {

constexpr double kRate = 44100;
constexpr std::size_t kBlock = 17640;  // 400 ms
constexpr std::size_t kHop = 4410;     // 100 ms
constexpr double kAbsoluteGate = -70;
constexpr double kRelativeGate = -10;

// A second-order filter from the Audio EQ Cookbook, run over one side at a time.
class Biquad {
 public:
  // Cookbook coefficients; the constructor divides all of them by a0, so operator() runs as if a0
  // were 1.
  static Biquad HighPass(double hertz, double q) {
    const double w = 2 * std::numbers::pi * hertz / kRate, cosine = std::cos(w);
    const double alpha = std::sin(w) / (2 * q);
    return Biquad((1 + cosine) / 2, -(1 + cosine), (1 + cosine) / 2, 1 + alpha, -2 * cosine,
                  1 - alpha);
  }
  static Biquad HighShelf(double hertz, double gainDb, double slope) {
    const double a = std::pow(10, gainDb / 40), w = 2 * std::numbers::pi * hertz / kRate;
    const double cosine = std::cos(w);
    const double alpha = std::sin(w) / 2 * std::sqrt((a + 1 / a) * (1 / slope - 1) + 2);
    const double root = 2 * std::sqrt(a) * alpha;
    return Biquad(a * ((a + 1) + (a - 1) * cosine + root), -2 * a * ((a - 1) + (a + 1) * cosine),
                  a * ((a + 1) + (a - 1) * cosine - root), (a + 1) - (a - 1) * cosine + root,
                  2 * ((a - 1) - (a + 1) * cosine), (a + 1) - (a - 1) * cosine - root);
  }

  // Keeps the last two inputs and outputs, so each instance must see one side's samples in order
  // and no others.
  double operator()(double in) {
    const double out = b0_ * in + b1_ * in1_ + b2_ * in2_ - a1_ * out1_ - a2_ * out2_;
    in2_ = in1_;
    in1_ = in;
    out2_ = out1_;
    out1_ = out;
    return out;
  }

 private:
  Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
      : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}
  double b0_, b1_, b2_, a1_, a2_;
  double in1_ = 0, in2_ = 0, out1_ = 0, out2_ = 0;
};

// The weighted power of each frame, both sides added, at full scale 1.
std::vector<double> WeightedPower(std::span<const Frame> frames) {
  const Biquad highPass = Biquad::HighPass(38, std::numbers::sqrt2 / 2);
  const Biquad shelf = Biquad::HighShelf(1500, 4, 0.5);
  // Copies of the two prototypes, so left and right keep separate filter states.
  Biquad sides[2][2] = {{highPass, shelf}, {highPass, shelf}};
  std::vector<double> power;
  power.reserve(frames.size());
  for (const Frame& frame : frames) {
    double sum = 0;
    for (int side = 0; side < 2; ++side) {
      const double sample = (side == 0 ? frame.left : frame.right) / 32768.0;
      const double weighted = sides[side][1](sides[side][0](sample));
      sum += weighted * weighted;
    }
    power.push_back(sum);
  }
  return power;
}

double Decibels(double power) {
  // Power 0 gives -inf, so silent blocks fall under every gate.
  return power > 0 ? -0.691 + 10 * std::log10(power) : -std::numeric_limits<double>::infinity();
}

double MeanOver(const std::vector<double>& blocks, double gate) {
  double sum = 0;
  int kept = 0;
  for (double block : blocks) {
    if (Decibels(block) > gate) {
      sum += block;
      ++kept;
    }
  }
  return kept == 0 ? 0 : sum / kept;
}

}  // namespace

double HeardLoudness(std::span<const Frame> frames) {
  const std::vector<double> power = WeightedPower(frames);
  // Example at 44100 frames: blocks start at 0, 4410, ... 26460, the last ending at 26460 + 17640
  // = 44100, so seven blocks; 10000 frames give one block of 10000.
  const std::size_t length = std::min(kBlock, power.size());
  if (length == 0) return Decibels(0);
  std::vector<double> sums(power.size() + 1, 0.0);
  for (std::size_t i = 0; i < power.size(); ++i) sums[i + 1] = sums[i] + power[i];
  std::vector<double> blocks;
  for (std::size_t start = 0; start + length <= power.size(); start += kHop) {
    blocks.push_back((sums[start + length] - sums[start]) / static_cast<double>(length));
  }
  // When no block passes -70 dB the first mean is 0 and this gate -inf; max lifts it to -70, and
  // the result is -inf.
  const double gate = Decibels(MeanOver(blocks, kAbsoluteGate)) + kRelativeGate;
  return Decibels(MeanOver(blocks, std::max(gate, kAbsoluteGate)));
}

double PeakLevel(std::span<const Frame> frames) {
  int top = 0;
  for (const Frame& frame : frames) {
    top = std::max({top, std::abs(int{frame.left}), std::abs(int{frame.right})});
  }
  // A sample of -32768 gives 0 dB; all-zero frames give -inf.
  return 20 * std::log10(top / 32768.0);
}

}  // namespace quenbo::testing
