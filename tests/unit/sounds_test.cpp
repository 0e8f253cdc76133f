/*
 * Checks that the sound helpers send each kind of sound to its folder and file type: cues are WAV
 * files under sounds, target sounds are MP3 files under sounds, and music is MP3 under music. Cues
 * are requested one after another, in the order asked.
 */
#include <gtest/gtest.h>

#include "session/sounds.h"
#include "support/fake_platform.h"

namespace quenbo {
namespace {

TEST(Sounds, EveryKindOfSoundHasItsOwnFolderAndExtension) {
  testing::FakeApp program;
  App& app = program.app;
  PlayCue(app, "trigger1");
  PlayTargetSound(app, "target35");
  PlayMusic(app, "game4");
  StopMusic(app);

  const std::vector<std::filesystem::path> expected = {
      "/quenbo/sounds/trigger1.wav", "/quenbo/sounds/target35.mp3", "/quenbo/music/game4.mp3"};
  EXPECT_EQ(program.platform.playedFiles, expected);
  EXPECT_EQ(program.platform.log,
            (std::vector<std::string>{"wav trigger1", "mp3 target35", "music game4", "stop music"}));
}

TEST(Sounds, MusicRequestedWhileTheSwitchIsOffIsRememberedNotPlayed) {
  testing::FakeApp program;
  // With the music switch unchecked, PlayMusic only stores the name in musicName.
  program.platform.checked[Control::MusicItem] = false;
  PlayMusic(program.app, "game3");
  EXPECT_TRUE(program.platform.log.empty());
  EXPECT_EQ(program.app.state.musicName, "game3");
}

TEST(Sounds, CuesAreRequestedInTheOrderAskedWithoutPause) {
  testing::FakeApp program;
  PlayCue(program.app, "shootat");
  PlayCue(program.app, "targetbomb");
  EXPECT_EQ(program.platform.log, (std::vector<std::string>{"wav shootat", "wav targetbomb"}));
}

}  // namespace
}  // namespace quenbo
