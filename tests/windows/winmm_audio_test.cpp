#include "audio/winmm_audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "system/windows_api.h"

namespace quenbo::windows_platform {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The short sounds that the test area generates (ctest fixture), in a folder named by
// QUENBO_TEST_SOUNDS: tone.wav, tone.mp3 (0.4 s), other.mp3 and long.wav (1 s).
fs::path TestSound(const char* name) {
  const char* folder = std::getenv("QUENBO_TEST_SOUNDS");
  if (!folder) return {};
  return (fs::path(folder) / name).make_preferred();
}

// Runs the message loop for a while, as the game's window would, so MCI can report back.
void PumpMessagesFor(std::chrono::milliseconds time) {
  auto end = Clock::now() + time;
  while (Clock::now() < end) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
}

// Runs the message loop until the condition holds; false if it still fails after the time.
template <typename Condition>
bool PumpMessagesUntil(Condition condition, std::chrono::seconds time) {
  auto end = Clock::now() + time;
  while (!condition()) {
    if (Clock::now() >= end) return false;
    PumpMessagesFor(std::chrono::milliseconds(20));
  }
  return true;
}

class WinmmAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(TestSound("tone.mp3"))) GTEST_FAIL() << "no test sounds in QUENBO_TEST_SOUNDS";
  }
  // The music is playing, or starts again soon: between its end and the restart it stops.
  bool MusicPlaysOn() {
    return PumpMessagesUntil([&] { return audio.MusicMode() == L"playing"; },
                             std::chrono::seconds(5));
  }
  WinmmAudio audio;
};

TEST_F(WinmmAudioTest, MissingFilesAreSilentAndReturnAtOnce) {
  auto start = Clock::now();
  audio.PlayWave(TestSound("none.wav"));
  audio.PlayMp3Once(TestSound("none.mp3"));
  audio.PlayMp3Looping(TestSound("none.mp3"));
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(audio.MusicMode(), L"");
}

TEST_F(WinmmAudioTest, MusicRepeatsUntilStopped) {
  audio.PlayMp3Looping(TestSound("tone.mp3"));
  EXPECT_EQ(audio.MusicMode(), L"playing");
  // Several times the length of the sound: it must have started again each time it ended.
  PumpMessagesFor(std::chrono::milliseconds(2000));
  EXPECT_TRUE(MusicPlaysOn());
  audio.StopMp3Looping();
  EXPECT_EQ(audio.MusicMode(), L"");
}

TEST_F(WinmmAudioTest, HeldMusicWaitsUntilResumed) {
  audio.PlayMp3Looping(TestSound("tone.mp3"));
  audio.PauseMp3Looping();
  EXPECT_EQ(audio.MusicMode(), L"paused");
  PumpMessagesFor(std::chrono::milliseconds(1000));
  EXPECT_EQ(audio.MusicMode(), L"paused") << "held music neither ends nor starts again";
  audio.ResumeMp3Looping();
  EXPECT_EQ(audio.MusicMode(), L"playing");
  PumpMessagesFor(std::chrono::milliseconds(2000));
  EXPECT_TRUE(MusicPlaysOn());
  audio.StopMp3Looping();
  audio.ResumeMp3Looping();  // nothing to resume
  EXPECT_EQ(audio.MusicMode(), L"");
}

TEST_F(WinmmAudioTest, NewMusicReplacesTheOldAndCuesPlayAlongside) {
  audio.PlayMp3Looping(TestSound("tone.mp3"));
  audio.PlayMp3Looping(TestSound("other.mp3"));
  EXPECT_EQ(audio.MusicMode(), L"playing");
  auto start = Clock::now();
  for (int i = 0; i < 10; ++i) audio.PlayMp3Once(TestSound("tone.mp3"));
  audio.PlayWave(TestSound("tone.wav"));
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(2)) << "every play returns at once";
  PumpMessagesFor(std::chrono::milliseconds(1000));
  EXPECT_TRUE(MusicPlaysOn());
  audio.StopMp3Looping();
  EXPECT_EQ(audio.MusicMode(), L"");
}

TEST_F(WinmmAudioTest, CuesStartedBackToBackBothPlayToTheirEnd) {
  // As "targetbomb" follows "shootat": the second cue must not cut the first one off.
  audio.PlayWave(TestSound("long.wav"));
  audio.PlayWave(TestSound("tone.wav"));
  auto cuesEnded = [&] { return audio.SoundsPlaying() == 0; };
  ASSERT_TRUE(PumpMessagesUntil(cuesEnded, std::chrono::seconds(20)));
  EXPECT_EQ(audio.SoundsPlayedToTheEnd(), 2);
}

// Target sounds are decoded and played on waveOut devices of their own, as the cues are, so
// they start as soon: two targets and a cue sound together, and each plays to its end.
TEST_F(WinmmAudioTest, TargetSoundsPlayBesideCuesOnDevicesOfTheirOwn) {
  audio.StartLoading(TestSound(""));
  audio.WaitForSounds();
  audio.PlayMp3Once(TestSound("tone.mp3"));
  audio.PlayMp3Once(TestSound("other.mp3"));
  audio.PlayWave(TestSound("tone.wav"));
  EXPECT_EQ(audio.SoundsPlaying(), 3);
  auto soundsEnded = [&] { return audio.SoundsPlaying() == 0; };
  ASSERT_TRUE(PumpMessagesUntil(soundsEnded, std::chrono::seconds(20)));
  EXPECT_EQ(audio.SoundsPlayedToTheEnd(), 3);
}

}  // namespace
}  // namespace quenbo::windows_platform
