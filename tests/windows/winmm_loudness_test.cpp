// How loud the sounds come out of winmm at each volume, measured on what Wine hands to ALSA:
// the test's ALSA configuration writes each sound stream to the file QUENBO_MIX_CAPTURE (raw
// 16-bit stereo, 44.1 kHz). Every stream starts the file afresh and an open MCI device keeps
// its stream, so each measure plays one sound alone, on devices opened for it alone. A cue's or
// target sound's waveOut device closes its stream once the sound has played.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "audio/winmm_audio.h"
#include "system/windows_api.h"

namespace quenbo::windows_platform {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::uintmax_t kFrameBytes = 4;
constexpr std::uintmax_t kSecond = 44100;

fs::path FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value ? fs::path(value).make_preferred() : fs::path();
}

fs::path Sound(const char* name) { return FromEnvironment("QUENBO_TEST_SOUNDS") / name; }

class WinmmLoudnessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(Sound("tone.mp3"))) GTEST_FAIL() << "no test sounds in QUENBO_TEST_SOUNDS";
    if (capture_.empty()) GTEST_FAIL() << "QUENBO_MIX_CAPTURE names no file";
  }

  std::uintmax_t Frames() {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(capture_, error);
    return error ? 0 : size / kFrameBytes;
  }

  // Runs the message loop, as the game's window does, until the condition holds.
  void PumpUntil(const std::function<bool()>& condition) {
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (!condition()) {
      ASSERT_LT(Clock::now(), deadline) << "timed out";
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
  }

  // How loud the stream was from frame `from` to `to`: the RMS of its sounding samples, so that
  // a moment the busy machine left silent does not count.
  double Heard(std::uintmax_t from, std::uintmax_t to) {
    std::ifstream raw(capture_, std::ios::binary);
    raw.seekg(static_cast<std::streamoff>(from * kFrameBytes));
    std::vector<std::int16_t> samples((to - from) * 2);
    raw.read(reinterpret_cast<char*>(samples.data()),
             static_cast<std::streamsize>(samples.size() * sizeof(std::int16_t)));
    double energy = 0;
    std::size_t sounding = 0;
    for (std::int16_t sample : samples) {
      energy += static_cast<double>(sample) * sample;
      if (sample != 0) ++sounding;
    }
    return sounding == 0 ? 0.0 : std::sqrt(energy / static_cast<double>(sounding));
  }

  // A sound of at most a second, played alone at the effects volume, heard whole: once no cue
  // plays and either its stream has not grown for a while or a second and a half is mixed.
  double HeardAlone(int effectsPercent, const std::function<void(WinmmAudio&)>& play) {
    fs::remove(capture_);
    std::uintmax_t frames = 0;
    {
      WinmmAudio alone;
      alone.SetEffectsVolume(effectsPercent);
      play(alone);
      PumpUntil([&] {
        frames = Frames();
        return alone.SoundsPlaying() == 0 && frames > 0;
      });
      auto grown = Clock::now();
      PumpUntil([&] {
        if (const std::uintmax_t now = Frames(); now != frames) {
          frames = now;
          grown = Clock::now();
        }
        return frames > kSecond + kSecond / 2 ||
               Clock::now() - grown > std::chrono::milliseconds(300);
      });
    }
    return Heard(0, frames);
  }

  fs::path capture_ = FromEnvironment("QUENBO_MIX_CAPTURE");
  WinmmAudio audio;
};

// Half the volume is a quarter of the amplitude, for cues and target sounds alike.
TEST_F(WinmmLoudnessTest, TheEffectsVolumeScalesCuesAndTargetSounds) {
  const struct {
    const char* what;
    std::function<void(WinmmAudio&)> play;
  } sounds[] = {
      {"cue", [](WinmmAudio& audio) { audio.PlayWave(Sound("long.wav")); }},
      {"target sound", [](WinmmAudio& audio) { audio.PlayMp3Once(Sound("tone.mp3")); }},
  };
  for (const auto& sound : sounds) {
    SCOPED_TRACE(sound.what);
    const double full = HeardAlone(100, sound.play);
    ASSERT_GT(full, 1000);
    EXPECT_NEAR(HeardAlone(50, sound.play) / full, 0.25, 0.04);
    EXPECT_LT(HeardAlone(0, sound.play) / full, 0.01);
  }
}

TEST_F(WinmmLoudnessTest, TheMusicVolumeScalesTheMusicThatPlays) {
  fs::remove(capture_);
  audio.PlayMp3Looping(Sound("tone.mp3"));
  PumpUntil([&] { return Frames() > kSecond; });
  std::uintmax_t start = Frames();
  PumpUntil([&] { return Frames() > start + 2 * kSecond; });
  const double full = Heard(start, start + 2 * kSecond);
  ASSERT_GT(full, 1000);

  audio.SetMusicVolume(50);
  start = Frames() + kSecond / 2;
  PumpUntil([&] { return Frames() > start + 2 * kSecond; });
  EXPECT_NEAR(Heard(start, start + 2 * kSecond) / full, 0.25, 0.04);
  audio.StopMp3Looping();
}

// The volume keys' own cues are heard with the effects silenced, and leave them silent.
TEST_F(WinmmLoudnessTest, ACueAtItsOwnLoudnessIgnoresTheEffectsVolume) {
  const auto own = [](int percent) {
    return [percent](WinmmAudio& audio) { audio.PlayWaveAtVolume(Sound("long.wav"), percent); };
  };
  const double full = HeardAlone(100, own(100));
  ASSERT_GT(full, 1000);
  EXPECT_NEAR(HeardAlone(0, own(50)) / full, 0.25, 0.04);
  EXPECT_NEAR(HeardAlone(0, own(100)) / full, 1.0, 0.04);
}

}  // namespace
}  // namespace quenbo::windows_platform
