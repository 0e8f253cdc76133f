// Decoding the sound files for waveOut, MP3 through the system's own codec.
#include "audio/pcm_sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace quenbo::windows_platform {
namespace {

namespace fs = std::filesystem;

// The short sounds that the test area generates, in a folder named by QUENBO_TEST_SOUNDS.
fs::path TestSound(const char* name) {
  const char* folder = std::getenv("QUENBO_TEST_SOUNDS");
  return folder ? (fs::path(folder) / name).make_preferred() : fs::path();
}

std::vector<std::int16_t> Samples(const PcmSound& sound) {
  std::vector<std::int16_t> samples(sound.samples.size() / 2);
  std::memcpy(samples.data(), sound.samples.data(), samples.size() * 2);
  return samples;
}

// Root mean square of every `step`-th sample from `first`: one side of a stereo sound.
double Rms(const std::vector<std::int16_t>& samples, std::size_t first = 0, std::size_t step = 1) {
  double energy = 0;
  std::size_t count = 0;
  for (std::size_t i = first; i < samples.size(); i += step, ++count) {
    energy += static_cast<double>(samples[i]) * samples[i];
  }
  return count ? std::sqrt(energy / count) : 0;
}

// How far `decoded`, moved by `shift` samples, is from `expected`: the RMS of the difference
// over that of `expected`, away from the ends.
double Mismatch(const std::vector<std::int16_t>& expected, const std::vector<std::int16_t>& decoded,
                int shift) {
  constexpr std::size_t kMargin = 64;
  double difference = 0, energy = 0;
  for (std::size_t i = kMargin; i + kMargin < expected.size(); ++i) {
    const double error = decoded[i + shift] - expected[i];
    difference += error * error;
    energy += static_cast<double>(expected[i]) * expected[i];
  }
  return std::sqrt(difference / energy);
}

// The encoder and the decoder add silence before the sound; left in, it would make a target
// sound start tens of milliseconds late. Decoded, the sound is as long as the WAV it was
// encoded from and lines up with it sample for sample: any shift matches it worse.
TEST(PcmSoundTest, AnMp3DecodesToTheSamplesItWasEncodedFromWithNothingBefore) {
  const auto wave = DecodeSoundFile(TestSound("tone.wav"));
  const auto mp3 = DecodeSoundFile(TestSound("tone.mp3"));
  ASSERT_TRUE(wave) << "no test sounds in QUENBO_TEST_SOUNDS";
  ASSERT_TRUE(mp3);
  EXPECT_EQ(mp3->format.wFormatTag, WAVE_FORMAT_PCM);
  EXPECT_EQ(mp3->format.nSamplesPerSec, 44100u);
  EXPECT_EQ(mp3->format.nChannels, 1);
  EXPECT_EQ(mp3->format.wBitsPerSample, 16);
  const std::vector<std::int16_t> expected = Samples(*wave), decoded = Samples(*mp3);
  ASSERT_EQ(decoded.size(), expected.size());
  const double aligned = Mismatch(expected, decoded, 0);
  EXPECT_LT(aligned, 0.1) << "not the sound that was encoded";
  for (int shift = -40; shift <= 40; ++shift) {
    if (shift != 0) {
      EXPECT_GT(Mismatch(expected, decoded, shift), aligned) << "shift " << shift;
    }
  }
}

TEST(PcmSoundTest, AStereoMp3KeepsItsSides) {
  const auto mp3 = DecodeSoundFile(TestSound("left.mp3"));
  ASSERT_TRUE(mp3);
  ASSERT_EQ(mp3->format.nChannels, 2);
  EXPECT_EQ(mp3->format.nBlockAlign, 4);
  const std::vector<std::int16_t> samples = Samples(*mp3);
  EXPECT_GT(Rms(samples, 0, 2), 10000);
  EXPECT_LT(Rms(samples, 1, 2), 100);
}

TEST(PcmSoundTest, WhatIsNotAWholeSoundGivesNothing) {
  for (const char* name : {"missing.mp3", "text.mp3", "cut.mp3", "empty.mp3", "missing.wav",
                           "header.wav", "halfframe.wav", "empty.wav"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(DecodeSoundFile(TestSound(name)));
  }
}

}  // namespace
}  // namespace quenbo::windows_platform
