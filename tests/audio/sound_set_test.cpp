/*
 * Checks the generated sound set on its own, outside the game. Each file is decoded with SDL_mixer
 * on the dummy driver into the opened 44.1 kHz 16-bit stereo format, and its frames are measured.
 * The suite opens the mixer once for all tests and closes it at the end. Decode wraps each chunk
 * in a unique_ptr that frees it, and FramesOf views the chunk's buffer as Frames. ExpectedSounds
 * lists every cue and target file. The tests check that list against the folders, then check each
 * sound's length, start, loudness, stereo side, loop edges and peak, and that no two sounds are
 * identical.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "loudness.h"
#include "mixer_output.h"

namespace quenbo::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kSoundSet = QUENBO_SOUND_SET;
constexpr int kRate = 44100;

// Stems numbered from `from` to `to`, both included: ("trigger", 1, 5) gives trigger1 to trigger5.
std::vector<std::string> Numbered(const std::string& stem, int from, int to) {
  std::vector<std::string> names;
  for (int i = from; i <= to; ++i) names.push_back(stem + std::to_string(i));
  return names;
}

std::set<std::string> WithExtension(const std::vector<std::string>& names, const char* extension) {
  std::set<std::string> files;
  for (const std::string& name : names) files.insert(name + extension);
  return files;
}

std::set<std::string> ExpectedSounds() {
  std::vector<std::string> cues = {
      "ranking",        "congratulations", "shootat",      "targetbomb",  "shootoff",
      "nobullet",       "clipin",          "correct",      "wrong",       "play",
      "hwcwchange2",    "hwcwchange3",     "mineareastep", "cantstep",    "mineareasign",
      "mineareacancel", "cantdig",         "minebomb",     "mineremove1", "mineremove2",
      // the volume keys' own
      "volume",         "volumemax",       "volumemin",    "musicoff"};
  for (const char* stem : {"trigger", "hwcwcoin", "hwcwanswer"}) {
    // trigger runs from 1 to 5, the two bowl stems from 1 to 3.
    const auto numbered = Numbered(stem, 1, stem == std::string("trigger") ? 5 : 3);
    cues.insert(cues.end(), numbered.begin(), numbered.end());
  }
  std::vector<std::string> targets = Numbered("targetoff", 1, 5);
  for (int hardness = 1; hardness <= 5; ++hardness) {
    // target<hardness><position>, e.g. target35 for hardness 3, position 5; the five rows give 25
    // names.
    const auto row = Numbered("target" + std::to_string(hardness), 1, 5);
    targets.insert(targets.end(), row.begin(), row.end());
  }
  std::set<std::string> files = WithExtension(cues, ".wav");
  // 35 cues as .wav and 30 target sounds as .mp3, 65 names in one set.
  files.merge(WithExtension(targets, ".mp3"));
  return files;
}

std::set<std::string> FilesIn(const fs::path& folder) {
  std::set<std::string> names;
  // Only file names are kept, so the set comparison shows both missing and extra files.
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

struct FreeChunk {
  void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using Chunk = std::unique_ptr<Mix_Chunk, FreeChunk>;

std::span<const Frame> FramesOf(const Chunk& chunk) {
  // The mixer is opened as AUDIO_S16SYS with two channels, so a frame is 4 bytes; alen is in
  // bytes.
  return {reinterpret_cast<const Frame*>(chunk->abuf), chunk->alen / sizeof(Frame)};
}

// -1 all left, 0 centred, 1 all right.
double Balance(std::span<const Frame> frames) {
  const double left = Loudness(frames, true), right = Loudness(frames, false);
  // For example, left 300 and right 100 gives (100 - 300) / 400 = -0.5.
  return (right - left) / (right + left);
}

// Decodes the set the way the game does: through SDL_mixer, into its 44.1 kHz stereo mix.
class SoundSetTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0);
    Mix_Init(MIX_INIT_MP3);
    // SDL_mixer converts each loaded chunk to this opened format, so every decoded buffer is 44.1
    // kHz 16-bit stereo.
    ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 512), 0) << Mix_GetError();
  }
  static void TearDownTestSuite() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  static Chunk Decode(const fs::path& file) { return Chunk(Mix_LoadWAV(file.c_str())); }
  static double BalanceOf(const std::string& file) {
    const Chunk chunk = Decode(kSoundSet / "sounds" / file);
    if (!chunk) ADD_FAILURE() << file << " does not decode";
    // On failure 0 is returned after the failure is recorded, so the row checks can go on.
    return chunk ? Balance(FramesOf(chunk)) : 0;
  }
};

TEST_F(SoundSetTest, HoldsExactlyTheListedFiles) {
  EXPECT_EQ(FilesIn(kSoundSet / "sounds"), ExpectedSounds());
  EXPECT_EQ(FilesIn(kSoundSet / "music"),
            (std::set<std::string>{"begin.mp3", "game2.mp3", "game3.mp3", "game4.mp3"}));
}

TEST_F(SoundSetTest, EverySoundDecodesToAShortAudibleSound) {
  for (const std::string& file : ExpectedSounds()) {
    SCOPED_TRACE(file);
    const Chunk chunk = Decode(kSoundSet / "sounds" / file);
    ASSERT_TRUE(chunk) << Mix_GetError();
    const auto frames = FramesOf(chunk);
    // More than 2205 frames and fewer than three seconds; the first sound within 44 frames (1 ms);
    // RMS over 1000 in the louder channel.
    EXPECT_GT(frames.size(), kRate / 20);
    EXPECT_LT(frames.size(), 3 * kRate);
    EXPECT_LT(FirstSound(frames), kRate / 1000u) << "starts late";
    EXPECT_GT(std::max(Loudness(frames, true), Loudness(frames, false)), 1000);
  }
}

// Each piece lasts about 20 s and is sounding at both ends, so a repeat has no gap.
TEST_F(SoundSetTest, EveryPieceOfMusicIsASeamlessLoopOfAboutTwentySeconds) {
  std::set<std::size_t> lengths;
  for (const char* name : {"begin.mp3", "game2.mp3", "game3.mp3", "game4.mp3"}) {
    SCOPED_TRACE(name);
    const fs::path file = kSoundSet / "music" / name;
    // Also loaded as Mix_Music, the way music is played, before being decoded whole for measuring.
    const std::unique_ptr<Mix_Music, decltype(&Mix_FreeMusic)> music(Mix_LoadMUS(file.c_str()),
                                                                     &Mix_FreeMusic);
    ASSERT_TRUE(music) << Mix_GetError();
    const Chunk chunk = Decode(file);
    ASSERT_TRUE(chunk);
    const auto frames = FramesOf(chunk);
    EXPECT_NEAR(frames.size(), 20.0 * kRate, 0.5 * kRate);
    // 882 frames, a fiftieth of a second, at each end.
    for (const auto edge : {frames.first(kRate / 50), frames.last(kRate / 50)}) {
      EXPECT_GT(Loudness(edge, true) + Loudness(edge, false), 100);
    }
  }
}

TEST_F(SoundSetTest, PositionedSoundsLeanTheWayTheirNamesSay) {
  // Rows of one sound at positions 1 to 5, from far left to far right.
  std::vector<std::vector<std::string>> rows = {Numbered("trigger", 1, 5),
                                                Numbered("targetoff", 1, 5)};
  for (int hardness = 1; hardness <= 5; ++hardness) {
    rows.push_back(Numbered("target" + std::to_string(hardness), 1, 5));
  }
  for (const auto& row : rows) {
    SCOPED_TRACE(row.front());
    const char* extension = row.front().starts_with("trigger") ? ".wav" : ".mp3";
    std::vector<double> balances;
    for (const std::string& name : row) balances.push_back(BalanceOf(name + extension));
    EXPECT_LT(balances[0], -0.9);
    EXPECT_NEAR(balances[2], 0, 0.05);
    EXPECT_GT(balances[4], 0.9);
    // With less_equal, is_sorted fails whenever a balance is at or below the one before, so the
    // row must rise strictly.
    EXPECT_TRUE(std::is_sorted(balances.begin(), balances.end(), std::less_equal<>()))
        << "not left to right";
  }
  // The bowls: 1 the middle, 2 the left, 3 the right one.
  for (const char* stem : {"hwcwcoin", "hwcwanswer"}) {
    SCOPED_TRACE(stem);
    EXPECT_NEAR(BalanceOf(stem + std::string("1.wav")), 0, 0.05);
    EXPECT_LT(BalanceOf(stem + std::string("2.wav")), -0.5);
    EXPECT_GT(BalanceOf(stem + std::string("3.wav")), 0.5);
  }
  EXPECT_LT(BalanceOf("hwcwchange2.wav"), -0.2);
  EXPECT_GT(BalanceOf("hwcwchange3.wav"), 0.2);
}

// Through headphones no cue is a blast beside another: every cue and target sound is heard
// within 3 dB of the set's middle loudness, the music a few dB under them, and nothing reaches
// the top 1 dB of the scale, where a player's converter may clip.
TEST_F(SoundSetTest, EverySoundIsHeardAtAnEvenLoudnessWithoutClipping) {
  constexpr double kHighestPeak = -1.0;
  std::map<std::string, double> loudness;
  for (const std::string& file : ExpectedSounds()) {
    const Chunk chunk = Decode(kSoundSet / "sounds" / file);
    ASSERT_TRUE(chunk) << file;
    loudness[file] = HeardLoudness(FramesOf(chunk));
    EXPECT_LE(PeakLevel(FramesOf(chunk)), kHighestPeak) << file;
  }
  std::vector<double> levels;
  for (const auto& [file, level] : loudness) levels.push_back(level);
  // Partial sort around the median: with 65 sounds, index 32 is the exact middle.
  std::nth_element(levels.begin(), levels.begin() + levels.size() / 2, levels.end());
  const double middle = levels[levels.size() / 2];
  for (const auto& [file, level] : loudness) {
    EXPECT_NEAR(level, middle, 3.0) << file << " against the middle of the set";
  }
  for (const char* name : {"begin.mp3", "game2.mp3", "game3.mp3", "game4.mp3"}) {
    const Chunk chunk = Decode(kSoundSet / "music" / name);
    ASSERT_TRUE(chunk) << name;
    // Positive when the music is quieter than the middle of the set.
    const double under = middle - HeardLoudness(FramesOf(chunk));
    EXPECT_GE(under, 2.0) << name << " is not under the cues";
    EXPECT_LE(under, 9.0) << name << " is lost under the cues";
    EXPECT_LE(PeakLevel(FramesOf(chunk)), kHighestPeak) << name;
  }
}

TEST_F(SoundSetTest, NoTwoNamesShareOneSound) {
  std::map<std::vector<Frame>, std::string> seen;
  for (const std::string& file : ExpectedSounds()) {
    const Chunk chunk = Decode(kSoundSet / "sounds" / file);
    ASSERT_TRUE(chunk) << file;
    const auto frames = FramesOf(chunk);
    // Frame's defaulted comparison orders the vectors, so identical decoded frames land on one key
    // and try_emplace reports the earlier name.
    const auto [slot, added] = seen.try_emplace({frames.begin(), frames.end()}, file);
    EXPECT_TRUE(added) << file << " sounds the same as " << slot->second;
  }
}

}  // namespace
}  // namespace quenbo::testing
