/*
 * Drives SdlAudio on SDL's dummy driver and checks what it mixes, frame by frame, through a
 * MixerOutput capture. Each test builds its own run directory of sound and music files. Most cues
 * are steady: every frame has one constant value, so a cue can be counted exactly in the mix. Tone
 * fixtures are measured with ToneLevel instead. Playing opens the audio, waits for the device and
 * only then starts the capture. The tests then ask for sounds and block on the capture with
 * predicates such as SoundedAndEnded. They cover volume, loading order, loop seams, stereo
 * placement, and the one-line messages on standard error for unusable files or a missing device.
 */
#include "audio/sdl_audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "mixer_output.h"
#include "wave_file.h"

namespace quenbo::linux_platform {
namespace {

namespace fs = std::filesystem;
using quenbo::testing::EndsInSilence;
using quenbo::testing::FirstSound;
using quenbo::testing::Frame;
using quenbo::testing::Frames;
using quenbo::testing::Loudness;
using quenbo::testing::MixerOutput;
using quenbo::testing::Steady;
using quenbo::testing::ToneLevel;
using quenbo::testing::WriteWave;

// Frames per second at the mix rate, used to size cues and waits: kSecond / 10 is 4410 frames.
constexpr std::size_t kSecond = 44100;
// Frames in one mixed buffer; four of them, 2048 frames, is the trailing silence SoundedAndEnded
// asks for.
constexpr std::size_t kBuffer = 512;
// Both paths come from macros set at build time: one holds the tone fixtures, the other the
// generated set with its sounds and music folders.
const fs::path kFixtures = QUENBO_AUDIO_FIXTURES;
const fs::path kSoundSet = QUENBO_SOUND_SET;

// Waits until the device is open: a capture of the mix needs it.
struct DeviceOpened {
  // EXPECT rather than ASSERT, since this runs in a constructor; a failed wait is recorded and the
  // test goes on.
  explicit DeviceOpened(SdlAudio& audio) { EXPECT_TRUE(audio.WaitForDevice()); }
};

// The mixer as the game has it, with everything it mixes captured from the moment the device
// is open, while the sounds may still be being decoded.
struct Playing {
  // Members are built in declaration order, so the capture starts only once the device is open.
  // They are destroyed in reverse, so the capture ends before the audio closes the mixer.
  explicit Playing(const fs::path& runDirectory) : audio(runDirectory) {}
  SdlAudio audio;
  DeviceOpened opened{audio};
  MixerOutput output;
};

// Each steady cue holds one frame value, so counting exact matches tells how many frames of a cue,
// or of a given sum of cues, reached the mix.
std::size_t CountOf(const Frames& frames, Frame value) {
  return std::count(frames.begin(), frames.end(), value);
}

// Whether anything but silence was mixed from frame `start` on.
bool SoundedSince(const Frames& frames, std::size_t start) {
  // The size check keeps subspan in range. FirstSound returns the subspan's size when all of it is
  // silent, so any smaller index means a sound was found.
  return frames.size() > start &&
         FirstSound(std::span(frames).subspan(start)) < frames.size() - start;
}

// A cue that has sounded and ended: something was mixed, then a stretch of silence.
bool SoundedAndEnded(const Frames& frames) {
  // True only after some sound and then 2048 silent frames at the very end.
  return SoundedSince(frames, 0) && EndsInSilence(frames, 4 * kBuffer);
}

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The dummy driver gives a device with no hardware behind it. AUDIODEV is cleared because the
    // no-device test sets it.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("AUDIODEV");
    // The name holds the process id and the test's name, so concurrent runs and different tests
    // never share files; remove_all clears anything a crashed earlier run left behind.
    run = fs::path(::testing::TempDir()) /
          ("quenbo-audio-" + std::to_string(getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(run);
    fs::create_directories(run / "sounds");
    fs::create_directories(run / "music");
  }
  void TearDown() override {
    unsetenv("AUDIODEV");
    fs::remove_all(run);
  }

  // Writes the frames as a WAV under sounds/, named after the cue's stem.
  fs::path Cue(const std::string& name, const Frames& frames) {
    const fs::path file = run / "sounds" / (name + ".wav");
    WriteWave(file, frames);
    return file;
  }
  fs::path Copy(const fs::path& from, const std::string& folder) {
    const fs::path file = run / folder / from.filename();
    fs::copy_file(from, file);
    return file;
  }
  // Copies the fixture tone<hertz>.mp3 into the given folder of the run directory.
  fs::path Tone(int hertz, const std::string& folder) {
    return Copy(kFixtures / ("tone" + std::to_string(hertz) + ".mp3"), folder);
  }
  // A text file under a sound's name, which no decoder can read.
  fs::path Broken(const std::string& name) {
    const fs::path file = run / "sounds" / name;
    std::ofstream(file) << "not a sound at all";
    return file;
  }

  fs::path run;
};

TEST_F(SdlAudioTest, ACueIsMixedExactlyOnceAndWhole) {
  const Frame value{1200, 700};
  // A steady cue of a tenth of a second: 4410 frames of `value`.
  const fs::path cue = Cue("shootat", Steady(value, kSecond / 10));
  Playing playing(run);
  playing.audio.PlayWave(cue);

  ASSERT_TRUE(playing.output.WaitUntil(SoundedAndEnded));
  const Frames mixed = playing.output.Mixed();
  // Exactly 4410 frames of the value means the cue was neither cut short nor repeated.
  EXPECT_EQ(CountOf(mixed, value), kSecond / 10);
  EXPECT_EQ(CountOf(mixed, Frame{}) + kSecond / 10, mixed.size()) << "nothing else was mixed";
}

TEST_F(SdlAudioTest, CuesRequestedTogetherSoundTogether) {
  const Frame first{1000, 1000}, second{2000, 500}, both{3000, 1500};
  // The long cue lasts a second and the short one half. Overlapping, they sum to {3000, 1500} for
  // half a second, and the long one then plays its last half second alone.
  const fs::path longCue = Cue("shootat", Steady(first, kSecond));
  const fs::path shortCue = Cue("targetbomb", Steady(second, kSecond / 2));
  Playing playing(run);
  playing.audio.PlayWave(longCue);
  playing.audio.PlayWave(shortCue);

  ASSERT_TRUE(playing.output.WaitUntil(SoundedAndEnded));
  const Frames mixed = playing.output.Mixed();
  // Both counts come out at kSecond / 2 only if the second cue started beside the first instead of
  // replacing it.
  EXPECT_EQ(CountOf(mixed, both), kSecond / 2) << "the second cue cut the first one off";
  EXPECT_EQ(CountOf(mixed, first), kSecond / 2);
}

TEST_F(SdlAudioTest, ManyCuesAtOnceAllSound) {
  constexpr int kCues = 20;
  const fs::path cue = Cue("mineareastep", Steady({100, 50}, kSecond / 2));
  Playing playing(run);
  for (int i = 0; i < kCues; ++i) playing.audio.PlayWave(cue);

  ASSERT_TRUE(playing.output.WaitUntil(SoundedAndEnded));
  // Twenty copies summed give {2000, 1000}. More than a quarter second of exactly that frame means
  // all twenty played at the same time.
  EXPECT_GT(CountOf(playing.output.Mixed(), Frame{100 * kCues, 50 * kCues}), kSecond / 4);
}

// Loudness goes with the square of the percentage: half is a quarter of the amplitude.
TEST_F(SdlAudioTest, TheEffectsVolumeScalesEveryCueAndTargetSound) {
  // The heard values equal the sample times n / 128, with n the squared percentage scaled to 128
  // and rounded. For 50: 2500 × 128 / 10000 = 32, so 12800 becomes 3200. For 90: 103.68 rounds to
  // 104, giving 10400. For 10: 1.28 rounds to 1, giving 100.
  const struct {
    int percent;
    Frame heard;  // what a cue of {12800, -6400} comes out as
  } cases[] = {{100, {12800, -6400}}, {90, {10400, -5200}}, {50, {3200, -1600}},
               {10, {100, -50}},      {0, {0, 0}}};
  const fs::path cue = Cue("clipin", Steady({12800, -6400}, kSecond / 10));
  Playing playing(run);
  for (const auto& test : cases) {
    SCOPED_TRACE(test.percent);
    playing.audio.SetEffectsVolume(test.percent);
    for (const bool asTargetSound : {false, true}) {
      // Each round looks only at frames mixed after its own request, so earlier rounds are not
      // counted.
      const std::size_t start = playing.output.Mixed().size();
      asTargetSound ? playing.audio.PlayMp3Once(cue) : playing.audio.PlayWave(cue);
      // A quarter second holds the 4410-frame cue with room to spare.
      ASSERT_TRUE(playing.output.WaitForMore(kSecond / 4));
      const Frames mixed = playing.output.Mixed();
      const Frames after(mixed.begin() + start, mixed.end());
      // At zero the cue must leave no sound at all, so the check looks for any non-silent frame
      // instead of counting a value.
      if (test.percent > 0) {
        EXPECT_EQ(CountOf(after, test.heard), kSecond / 10);
      } else {
        EXPECT_EQ(FirstSound(after), after.size());
      }
    }
  }
}

TEST_F(SdlAudioTest, AVolumeChangeReachesASoundThatIsPlaying) {
  const fs::path cue = Cue("correct", Steady({12800, 12800}, kSecond));
  Playing playing(run);
  playing.audio.PlayWave(cue);
  // The volume changes only once the cue is sounding, so the change has to reach a channel that is
  // already playing.
  ASSERT_TRUE(playing.output.WaitUntil([](const Frames& f) { return SoundedSince(f, 0); }));
  playing.audio.SetEffectsVolume(50);
  ASSERT_TRUE(playing.output.WaitUntil(SoundedAndEnded));
  const Frames mixed = playing.output.Mixed();
  // 12800 at 50% is 3200. More than half a second at the new level shows the change came early.
  // The two counts summing to kSecond show that no frame was lost and no other value was mixed
  // across the change.
  EXPECT_GT(CountOf(mixed, {3200, 3200}), kSecond / 2);
  EXPECT_EQ(CountOf(mixed, {3200, 3200}) + CountOf(mixed, {12800, 12800}), kSecond);
}

TEST_F(SdlAudioTest, TheMusicVolumeScalesTheMusicOldAndNew) {
  const fs::path low = Tone(440, "music");
  const fs::path high = Tone(1320, "music");
  Playing playing(run);
  // Waits a fifth of a second past now and measures the tone in the second tenth of that stretch,
  // skipping the first tenth, where a change may still be arriving.
  const auto levelOfLastTenth = [&](double hertz) {
    const std::size_t start = playing.output.Mixed().size();
    EXPECT_TRUE(playing.output.WaitForMore(kSecond / 5));
    const Frames mixed = playing.output.Mixed();
    return ToneLevel(std::span(mixed).subspan(start + kSecond / 10, kSecond / 10), hertz);
  };
  playing.audio.PlayMp3Looping(low);
  ASSERT_TRUE(playing.output.WaitUntil([](const Frames& f) { return SoundedSince(f, 0); }));
  const double full = levelOfLastTenth(440);
  // 8000 is the level the tests treat as a clearly audible tone.
  ASSERT_GT(full, 8000);

  playing.audio.SetMusicVolume(50);
  // At 50% music, like effects, drops to a quarter of the amplitude, so the ratio to the full
  // level is 0.25.
  EXPECT_NEAR(levelOfLastTenth(440) / full, 0.25, 0.02);
  // The next music keeps the loudness.
  playing.audio.PlayMp3Looping(high);
  EXPECT_NEAR(levelOfLastTenth(1320) / full, 0.25, 0.02);
  playing.audio.SetMusicVolume(0);
  // A fifth of a second of silence proves the music is muted before the volume goes back to 100.
  ASSERT_TRUE(playing.output.WaitUntil([](const Frames& f) { return EndsInSilence(f, kSecond / 5); }));
  playing.audio.SetMusicVolume(100);
  EXPECT_NEAR(levelOfLastTenth(1320) / full, 1.0, 0.05);
}

// A pause holds the music in silence, cues still sounding, and it goes on after.
TEST_F(SdlAudioTest, HeldMusicIsSilentUntilResumed) {
  const fs::path music = Tone(440, "music");
  Playing playing(run);
  playing.audio.PlayMp3Looping(music);
  ASSERT_TRUE(playing.output.WaitUntil([](const Frames& f) { return SoundedSince(f, 0); }));

  playing.audio.PauseMp3Looping();
  // Half a second of trailing silence shows the music is held, not merely between two buffers.
  ASSERT_TRUE(playing.output.WaitUntil([](const Frames& f) { return EndsInSilence(f, kSecond / 2); }));
  const std::size_t resumedAt = playing.output.Mixed().size();
  playing.audio.ResumeMp3Looping();
  ASSERT_TRUE(playing.output.WaitForMore(kSecond / 2));
  const Frames mixed = playing.output.Mixed();
  // The tone is measured for a tenth of a second, starting a quarter second after the resume.
  EXPECT_GT(ToneLevel(std::span(mixed).subspan(resumedAt + kSecond / 4, kSecond / 10), 440), 8000);
}

// The volume keys' own cues are heard even with the effects silenced, and leave them silent.
TEST_F(SdlAudioTest, ACueAtItsOwnLoudnessIgnoresTheEffectsVolume) {
  const fs::path own = Cue("volumemin", Steady({12800, -12800}, kSecond / 10));
  const fs::path effect = Cue("cantstep", Steady({1280, 1280}, kSecond / 10));
  Playing playing(run);
  playing.audio.SetEffectsVolume(0);
  // At its own volume of 50 the cue ignores the effects volume of 0: {12800, -12800} comes out as
  // {3200, -3200}.
  playing.audio.PlayWaveAtVolume(own, 50);
  playing.audio.PlayWave(effect);
  ASSERT_TRUE(playing.output.WaitUntil(SoundedAndEnded));
  const Frames mixed = playing.output.Mixed();
  EXPECT_EQ(CountOf(mixed, {3200, -3200}), kSecond / 10);
  // Every other frame being silent means the effect played at the effects volume of 0.
  EXPECT_EQ(CountOf(mixed, Frame{}) + kSecond / 10, mixed.size()) << "the effect was heard";

  const std::size_t start = mixed.size();
  playing.audio.PlayWave(effect);
  ASSERT_TRUE(playing.output.WaitForMore(kSecond / 4));
  // Playing a cue at its own volume must not have raised the effects volume.
  EXPECT_FALSE(SoundedSince(playing.output.Mixed(), start)) << "the effects got louder";
}

// Volumes asked for while the device is not open yet hold from its first sound.
TEST_F(SdlAudioTest, VolumesAskedForBeforeTheDeviceOpensHoldFromItsFirstSound) {
  const fs::path cue = Cue("clipin", Steady({12800, -6400}, kSecond / 10));
  // The volume is set before StartLoading, while no device is open. 50% must still turn {12800,
  // -6400} into {3200, -1600}.
  SdlAudio audio(run, SdlAudio::Loading::WhenStarted);
  audio.SetEffectsVolume(50);
  audio.StartLoading();
  ASSERT_TRUE(audio.WaitForDevice());
  // Built only after WaitForDevice, because MixerOutput needs an open mixer.
  MixerOutput output;
  audio.PlayWave(cue);
  ASSERT_TRUE(output.WaitUntil(SoundedAndEnded));
  EXPECT_EQ(CountOf(output.Mixed(), {3200, -1600}), kSecond / 10);
}

// Nothing runs beside the window while it is being built: volumes and music asked for meanwhile
// wait without a loading thread.
TEST_F(SdlAudioTest, NoLoadingThreadRunsUntilLoadingStarts) {
  const auto threads = [] {
    // Each entry of /proc/self/task is one thread of this process, so the count rises if SdlAudio
    // starts any thread.
    return std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator());
  };
  const auto before = threads();
  SdlAudio audio(run, SdlAudio::Loading::WhenStarted);
  audio.SetMusicVolume(50);
  audio.PlayMp3Looping(Tone(440, "music"));
  EXPECT_EQ(threads(), before);
}

// Decoded before they are asked for: at once, or once loading is started by the window or by
// a first cue; a file that goes away after that still plays.
TEST_F(SdlAudioTest, SoundsAreDecodedBeforeTheyAreAskedFor) {
  const Frame value{-800, 800};
  // Used only to start loading by a first request; being silent, it cannot add to the counted
  // frames.
  const fs::path first = Cue("clipin", Steady({}, kSecond / 20));  // silent: mixes with nothing
  const struct {
    const char* how;
    SdlAudio::Loading loading;
    std::function<void(SdlAudio&)> start;
  } cases[] = {
      {"at once", SdlAudio::Loading::AtOnce, [](SdlAudio&) {}},
      {"started", SdlAudio::Loading::WhenStarted, [](SdlAudio& audio) { audio.StartLoading(); }},
      {"by a first cue", SdlAudio::Loading::WhenStarted,
       [&](SdlAudio& audio) { audio.PlayWave(first); }},
  };
  for (const auto& loading : cases) {
    SCOPED_TRACE(loading.how);
    // Written anew each round, because the previous round removed it.
    const fs::path cue = Cue("correct", Steady(value, kSecond / 10));
    SdlAudio audio(run, loading.loading);
    loading.start(audio);
    // Once the set is decoded the file is removed, so the later request can only be played from
    // what was already decoded.
    audio.WaitForSounds();
    fs::remove(cue);
    MixerOutput output;
    audio.PlayWave(cue);
    ASSERT_TRUE(output.WaitUntil(SoundedAndEnded));
    EXPECT_EQ(CountOf(output.Mixed(), value), kSecond / 10);
  }
}

// Music asked for while the device is not open yet starts when it opens, unless stopped or
// replaced meanwhile.
TEST_F(SdlAudioTest, MusicAskedForBeforeTheDeviceOpensStartsWithIt) {
  const fs::path low = Tone(440, "music");
  const fs::path high = Tone(1320, "music");
  const struct {
    const char* what;
    std::function<void(SdlAudio&)> ask;
    double heard;  // the tone heard once the device is open, 0 for silence
  } cases[] = {
      {"asked", [&](SdlAudio& audio) { audio.PlayMp3Looping(low); }, 440},
      {"replaced",
       [&](SdlAudio& audio) {
         audio.PlayMp3Looping(low);
         audio.PlayMp3Looping(high);
       },
       1320},
      {"stopped",
       [&](SdlAudio& audio) {
         audio.PlayMp3Looping(low);
         audio.StopMp3Looping();
       },
       0},
  };
  for (const auto& music : cases) {
    SCOPED_TRACE(music.what);
    SdlAudio audio(run, SdlAudio::Loading::WhenStarted);
    music.ask(audio);
    audio.StartLoading();
    ASSERT_TRUE(audio.WaitForDevice());
    MixerOutput output;
    // Half a second after the device opens, the last quarter second shows what the requests left
    // playing: silence when stopped, otherwise the last tone asked for.
    ASSERT_TRUE(output.WaitForMore(kSecond / 2));
    const Frames mixed = output.Mixed();
    const std::span<const Frame> last = std::span(mixed).last(kSecond / 4);
    if (music.heard == 0) {
      EXPECT_EQ(FirstSound(last), last.size());
    } else {
      EXPECT_GT(ToneLevel(last, music.heard), 8000);
    }
  }
}

// The set is decoded on a thread of its own after start: a sound asked for before that thread
// reaches it still plays, whole and once. Long sounds decoded first (the set goes in name order)
// keep that thread busy while the request comes.
TEST_F(SdlAudioTest, ASoundAskedForRightAfterStartPlaysWhole) {
  // Four copies of a long piece of music, named to sort first, so that the loading thread is busy
  // decoding them when the request comes.
  for (const char* slow : {"a1.mp3", "a2.mp3", "a3.mp3", "a4.mp3"}) {
    fs::copy_file(kSoundSet / "music" / "begin.mp3", run / "sounds" / slow);
  }
  const Frame value{900, -900};
  // "zz-last" sorts after every other file in sounds/, so it is decoded last.
  const fs::path cue = Cue("zz-last", Steady(value, kSecond / 10));
  const fs::path target = Tone(1320, "sounds");
  const fs::path music = Tone(440, "music");
  const struct {
    const char* what;
    std::function<void(SdlAudio&)> ask;
    std::function<bool(const Frames&)> heard;
  } cases[] = {
      {"a cue", [&](SdlAudio& audio) { audio.PlayWave(cue); },
       [&](const Frames& frames) {
         // Played once and whole: exactly 4410 frames of the value, and silence everywhere else.
         return SoundedAndEnded(frames) && CountOf(frames, value) == kSecond / 10 &&
                CountOf(frames, Frame{}) + kSecond / 10 == frames.size();
       }},
      {"a target sound", [&](SdlAudio& audio) { audio.PlayMp3Once(target); },
       [](const Frames& frames) {
         const std::size_t first = FirstSound(frames);
         // The tone must be loud over kSecond / 2 - kBuffer frames from its first sound; the guard
         // keeps that subspan in range.
         return SoundedAndEnded(frames) && first + kSecond / 2 <= frames.size() &&
                ToneLevel(std::span(frames).subspan(first, kSecond / 2 - kBuffer), 1320) > 8000;
       }},
      {"the music", [&](SdlAudio& audio) { audio.PlayMp3Looping(music); },
       [](const Frames& frames) {
         const std::size_t first = FirstSound(frames);
         // The music must sound for a whole second from its first sound.
         return first + kSecond < frames.size() &&
                ToneLevel(std::span(frames).subspan(first, kSecond), 440) > 8000;
       }},
  };
  for (const auto& request : cases) {
    SCOPED_TRACE(request.what);
    // A fresh Playing for each case, so each request comes right after construction, while the
    // long files may still be decoding.
    Playing playing(run);
    request.ask(playing.audio);
    EXPECT_TRUE(playing.output.WaitUntil(request.heard));
  }
}

TEST_F(SdlAudioTest, MissingOrBrokenFilesAreSilentAndHarmless) {
  const Frame value{321, 123};
  const fs::path good = Cue("correct", Steady(value, kSecond / 10));
  const fs::path brokenWave = Broken("wrong.wav");
  const fs::path brokenMp3 = Broken("target11.mp3");
  Playing playing(run);
  // Every request names a file that is missing or unreadable. The looping request is stopped as
  // well.
  playing.audio.PlayWave(run / "sounds" / "missing.wav");
  playing.audio.PlayWave(brokenWave);
  playing.audio.PlayMp3Once(run / "sounds" / "missing.mp3");
  playing.audio.PlayMp3Once(brokenMp3);
  playing.audio.PlayMp3Looping(run / "music" / "missing.mp3");
  playing.audio.PlayMp3Looping(brokenMp3);
  playing.audio.StopMp3Looping();
  ASSERT_TRUE(playing.output.WaitForMore(kSecond / 4));
  // A quarter second of pure silence shows that none of the requests produced sound.
  EXPECT_EQ(FirstSound(playing.output.Mixed()), playing.output.Mixed().size());

  // A good cue afterwards still plays whole, so the failed requests left the mixer usable.
  playing.audio.PlayWave(good);
  ASSERT_TRUE(playing.output.WaitUntil(SoundedAndEnded));
  EXPECT_EQ(CountOf(playing.output.Mixed(), value), kSecond / 10);
}

// A file the mixer cannot use (a header without samples, as a cut copy leaves, or no sound at
// all) is named once on standard error and passed over; the sounds that follow play, and the
// mixer closes cleanly.
TEST_F(SdlAudioTest, SoundsTheMixerCannotUseAreSkippedWithOneLineEach) {
  const fs::path headerOnly = run / "sounds" / "correct.wav";
  {
    std::ifstream in(kSoundSet / "sounds" / "correct.wav", std::ios::binary);
    // 44 bytes is the size of a plain WAV header, so this copy ends before the first sample.
    std::string header(44, '\0');
    in.read(header.data(), header.size());
    std::ofstream(headerOnly, std::ios::binary) << header;
  }
  // A WAV with no frames.
  const fs::path noFrames = Cue("noframes", {});
  const fs::path notASound = Broken("wrong.wav");
  const Frame value{321, 123};
  const fs::path good = Cue("good", Steady(value, kSecond / 10));

  ::testing::internal::CaptureStderr();
  {
    Playing playing(run);
    // Each file is asked for twice, as a cue and as a target sound, yet only one line per file is
    // expected.
    for (const fs::path& file : {headerOnly, noFrames, notASound}) {
      playing.audio.PlayWave(file);
      playing.audio.PlayMp3Once(file);
    }
    playing.audio.PlayWave(good);
    ASSERT_TRUE(playing.output.WaitUntil(SoundedAndEnded));
    EXPECT_EQ(CountOf(playing.output.Mixed(), value), kSecond / 10);
  }
  const std::string said = ::testing::internal::GetCapturedStderr();
  // Three newlines for three files: one line each, and nothing else.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 3) << said;
  for (const fs::path& file : {headerOnly, noFrames, notASound}) {
    const std::string line = "quenbo: " + file.string() + " is not a sound that can be played";
    EXPECT_NE(said.find(line), std::string::npos) << said;
  }
}

// The generated set through the mixer: each placed sound comes out on its side.
// A player decodes a sound whole into memory: a file beyond any sound of the game is passed
// over, with one line that names it.
TEST_F(SdlAudioTest, ASoundFileLargerThan16MiBIsSkippedWithOneLine) {
  const Frame value{777, 777};
  // A 16-bit stereo frame is 4 bytes, so 16 MiB / 4 = 4,194,304 frames. With its header the file
  // is just over 16 MiB.
  const std::size_t framesIn16MiB = 16 * 1024 * 1024 / 4;
  const fs::path huge = Cue("huge", Steady(value, framesIn16MiB));  // plus its 44-byte header
  // Eleven fewer frames is 44 bytes less, which the header makes up again. The ASSERTs confirm
  // that the two files fall on either side of the limit.
  const fs::path largest = Cue("largest", Steady(value, framesIn16MiB - 11));
  ASSERT_GT(fs::file_size(huge), 16u * 1024 * 1024);
  ASSERT_LE(fs::file_size(largest), 16u * 1024 * 1024);

  ::testing::internal::CaptureStderr();
  {
    Playing playing(run);
    playing.audio.PlayWave(huge);
    // Asked for twice, yet the expected output below is a single line.
    playing.audio.PlayMp3Once(huge);
    ASSERT_TRUE(playing.output.WaitForMore(kSecond / 4));
    EXPECT_EQ(FirstSound(playing.output.Mixed()), playing.output.Mixed().size());
    const std::size_t before = playing.output.Mixed().size();
    playing.audio.PlayWave(largest);
    // The largest file must still play; the wait only needs it to start sounding.
    ASSERT_TRUE(playing.output.WaitUntil(
        [&](const Frames& frames) { return SoundedSince(frames, before); }));
  }
  const std::string said = ::testing::internal::GetCapturedStderr();
  // All of standard error must be this one line, so the largest file gave no message.
  EXPECT_EQ(said, "quenbo: " + huge.string() + " is larger than 16 MiB and is not played\n");
}

TEST_F(SdlAudioTest, PlacedSoundsComeOutOnTheirSide) {
  enum class Side { Left, Centre, Right };
  const struct {
    const char* file;
    bool mp3;
    Side side;
  } cases[] = {
      {"trigger1.wav", false, Side::Left},      {"trigger3.wav", false, Side::Centre},
      {"trigger5.wav", false, Side::Right},     {"target21.mp3", true, Side::Left},
      {"targetoff5.mp3", true, Side::Right},    {"hwcwanswer2.wav", false, Side::Left},
      {"hwcwanswer1.wav", false, Side::Centre}, {"hwcwcoin3.wav", false, Side::Right},
  };
  // The run directory is the generated set itself, so these are the real placed sounds.
  Playing playing(kSoundSet);
  for (const auto& sound : cases) {
    SCOPED_TRACE(sound.file);
    const std::size_t start = playing.output.Mixed().size();
    const fs::path file = kSoundSet / "sounds" / sound.file;
    sound.mp3 ? playing.audio.PlayMp3Once(file) : playing.audio.PlayWave(file);
    ASSERT_TRUE(playing.output.WaitUntil([start](const Frames& frames) {
      // Waits for sound after this request's start, followed by 2048 trailing silent frames, i.e.
      // until this sound has ended.
      return SoundedSince(frames, start) && EndsInSilence(frames, 4 * kBuffer);
    }));
    const Frames mixed = playing.output.Mixed();
    const std::span<const Frame> heard(mixed.begin() + start, mixed.end());
    const double left = Loudness(heard, true), right = Loudness(heard, false);
    switch (sound.side) {
      case Side::Left:
        // A sound counts as left or right when that channel's RMS is over four times the other's;
        // centre needs a ratio within 5% of one.
        EXPECT_GT(left, 4 * right);
        break;
      case Side::Right:
        EXPECT_GT(right, 4 * left);
        break;
      case Side::Centre:
        EXPECT_NEAR(left / right, 1.0, 0.05);
        break;
    }
  }
}

TEST_F(SdlAudioTest, MusicRepeatsWithoutAGap) {
  const fs::path music = Tone(440, "music");
  Playing playing(run);
  playing.audio.PlayMp3Looping(music);

  // Four times the half-second tone.
  ASSERT_TRUE(playing.output.WaitUntil([](const Frames& frames) {
    const std::size_t first = FirstSound(frames);
    // More than two seconds past the first sound is more than four plays of the half-second tone,
    // so at least three seams fall inside the capture.
    return first < frames.size() && frames.size() - first > 2 * kSecond + kBuffer;
  }));
  const Frames mixed = playing.output.Mixed();
  const std::span<const Frame> heard(mixed.begin() + FirstSound(mixed), mixed.end());
  std::size_t quietRun = 0, longestQuietRun = 0;
  for (const Frame& frame : heard) {
    // Counts consecutive frames with the left sample under 64. A loud 440 Hz tone is that quiet
    // only for a frame or two at a zero crossing, so eight frames in a row mean a gap.
    quietRun = std::abs(frame.left) < 64 ? quietRun + 1 : 0;
    longestQuietRun = std::max(longestQuietRun, quietRun);
  }
  EXPECT_LT(longestQuietRun, 8u) << "the loop has a gap";
  // Every full tenth of a second after the first sound must carry the tone, so no stretch was
  // dropped or turned quiet.
  for (std::size_t at = 0; at + kSecond / 10 <= heard.size(); at += kSecond / 10) {
    EXPECT_GT(ToneLevel(heard.subspan(at, kSecond / 10), 440), 8000) << "at frame " << at;
  }
}

TEST_F(SdlAudioTest, NewMusicTakesThePlaceOfTheOld) {
  const fs::path low = Tone(440, "music");
  const fs::path high = Tone(1320, "music");
  Playing playing(run);
  // The size check keeps last() in range.
  const auto lastTenth = [](const Frames& frames, double hertz) {
    return frames.size() >= kSecond / 10 &&
           ToneLevel(std::span(frames).last(kSecond / 10), hertz) > 8000;
  };
  playing.audio.PlayMp3Looping(low);
  ASSERT_TRUE(playing.output.WaitUntil([&](const Frames& f) { return lastTenth(f, 440); }));

  playing.audio.PlayMp3Looping(high);
  ASSERT_TRUE(playing.output.WaitUntil([&](const Frames& f) { return lastTenth(f, 1320); }));
  // From the point the new tone is heard, the next second must carry it and hold the old tone
  // below 100.
  const std::size_t switched = playing.output.Mixed().size();
  ASSERT_TRUE(playing.output.WaitForMore(kSecond));
  const Frames mixed = playing.output.Mixed();
  const std::span<const Frame> after(mixed.begin() + switched, mixed.end());
  EXPECT_GT(ToneLevel(after, 1320), 8000);
  EXPECT_LT(ToneLevel(after, 440), 100) << "the old music still plays";
}

TEST_F(SdlAudioTest, TargetSoundsMixWithTheMusic) {
  const fs::path music = Tone(440, "music");
  const fs::path target = Tone(1320, "sounds");
  Playing playing(run);
  playing.audio.PlayMp3Looping(music);
  ASSERT_TRUE(
      playing.output.WaitUntil([](const Frames& frames) { return SoundedSince(frames, 0); }));
  playing.audio.PlayMp3Once(target);

  // The target sound plays once for half a second; the music goes on.
  const auto window = [](const Frames& frames, std::size_t end) {
    // The kSecond / 20 frames (2205) that end at `end`; callers keep `end` at least that large.
    return std::span(frames).subspan(end - kSecond / 20, kSecond / 20);
  };
  std::size_t together = 0;
  ASSERT_TRUE(playing.output.WaitUntil([&](const Frames& frames) {
    if (frames.size() < kSecond / 20) return false;
    // Holds the latest frame count at which the target tone was loud in the window; it moves
    // forward while the target sounds.
    if (ToneLevel(window(frames, frames.size()), 1320) > 8000) together = frames.size();
    // Stops a second after the target was last heard, long enough for a repeat to show.
    return together != 0 && frames.size() > together + kSecond;
  }));
  const Frames mixed = playing.output.Mixed();
  // At the last moment the target was heard, the music tone was loud in the same window, so the
  // two were mixed together.
  EXPECT_GT(ToneLevel(window(mixed, together), 440), 8000) << "the music stopped for the target";
  EXPECT_LT(ToneLevel(window(mixed, mixed.size()), 1320), 100) << "the target sound repeated";
  EXPECT_GT(ToneLevel(window(mixed, mixed.size()), 440), 8000);
}

// Stopping, and a request for music that cannot be played, both end the music that plays.
TEST_F(SdlAudioTest, MusicEndsOnStopAndOnAnUnplayableRequest) {
  const fs::path music = Tone(440, "music");
  const fs::path broken = Broken("broken.mp3");
  const struct {
    const char* how;
    std::function<void(SdlAudio&)> end;
  } cases[] = {
      {"stop", [](SdlAudio& audio) { audio.StopMp3Looping(); }},
      {"missing", [&](SdlAudio& audio) { audio.PlayMp3Looping(run / "music" / "none.mp3"); }},
      {"broken", [&](SdlAudio& audio) { audio.PlayMp3Looping(broken); }},
  };
  Playing playing(run);
  for (const auto& ending : cases) {
    SCOPED_TRACE(ending.how);
    // One Playing serves every case, so each case looks only at frames mixed after its own start.
    const std::size_t start = playing.output.Mixed().size();
    playing.audio.PlayMp3Looping(music);
    ASSERT_TRUE(playing.output.WaitUntil(
        [start](const Frames& frames) { return SoundedSince(frames, start); }));
    ending.end(playing.audio);
    ASSERT_TRUE(playing.output.WaitUntil(
        [](const Frames& frames) { return EndsInSilence(frames, 4 * kBuffer); }));
    const std::size_t silent = playing.output.Mixed().size();
    ASSERT_TRUE(playing.output.WaitForMore(kSecond));
    // Everything mixed after `silent`, a full second, must be silent, so the music did not come
    // back.
    EXPECT_TRUE(EndsInSilence(playing.output.Mixed(), playing.output.Mixed().size() - silent))
        << "the music came back";
  }
}

// Without a sound device the game goes on in silence, with one line on stderr that says so,
// and none of the audio library's own complaints.
TEST_F(SdlAudioTest, WithoutADeviceEverythingIsSilentAndOneLineSaysSo) {
  const struct {
    const char* driver;
    const char* device;
  } cases[] = {{"no-such-driver", nullptr}, {"alsa", "quenbo-no-such-device"}};
  const fs::path cue = Cue("ranking", Steady({1, 1}, kSecond / 10));
  for (const auto& machine : cases) {
    SCOPED_TRACE(machine.driver);
    setenv("SDL_AUDIODRIVER", machine.driver, 1);
    // SetUp resets the driver for each test and TearDown unsets AUDIODEV, so these settings stay
    // within this test.
    if (machine.device) setenv("AUDIODEV", machine.device, 1);
    ::testing::internal::CaptureStderr();
    {
      // There is no capture here: with no device there is no mix to capture, and the requests only
      // must not print more.
      SdlAudio audio(run);
      audio.PlayWave(cue);
      audio.PlayMp3Once(cue);
      audio.PlayMp3Looping(cue);
      audio.StopMp3Looping();
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    // rfind from position 0 only matches at the start, so the one line must begin with this text.
    EXPECT_EQ(said.rfind("quenbo: sound is off", 0), 0u) << said;
  }
}

}  // namespace
}  // namespace quenbo::linux_platform
