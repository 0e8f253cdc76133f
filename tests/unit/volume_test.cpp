/*
 * Drives the app through its window and menu handlers against a fake platform, then checks what is
 * heard, the volumes in app state and the settings file. As the cases show, each volume menu step
 * moves a level by 10 and stays within 0 to 100. A step reaches the player at once, and a step
 * that changes a level also rewrites the settings file. Some tests need the music switch or saved
 * volumes in place before the window exists, so they build a fresh FakeApp. The other tests use
 * the fixture and call StartUp.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/settings_format.h"
#include "ports/keys.h"
#include "session/lifecycle.h"
#include "session/menu_commands.h"
#include "session/window_events.h"
#include "support/fake_platform.h"
#include "support/game_end_log.h"

namespace quenbo {

// Printed in failure messages.
void PrintTo(const VolumeSettings& volume, std::ostream* out) {
  *out << "{music " << volume.music << ", effects " << volume.effects << "}";
}

namespace {

using testing::Log;

// Beside the program, whose folder can be written.
const std::filesystem::path kSettings = "/quenbo/settings.ini";
// Where the settings go when the program's own folder cannot be written, or when the program is
// installed.
const std::filesystem::path kSettingsInDataFolder = "/home/player/.local/share/quenbo/settings.ini";

// The fixture does not create the window itself, so each test decides what the fake holds before
// OnWindowCreated runs.
class Volume : public ::testing::Test {
 protected:
  // Creates the window, then empties the sound log and the file log, so expectations see only what
  // the test's own commands cause and not the start-up reads and music.
  void StartUp() {
    OnWindowCreated(app);
    fake.ClearLog();
    fake.fileLog.clear();
  }

  testing::FakeApp program;
  // These references are declared after program, so they bind to its members only once program is
  // built.
  testing::FakePlatform& fake = program.platform;
  App& app = program.app;
};

TEST_F(Volume, EachStepIsHeardAtOnceAndTheEndsHaveCuesOfTheirOwn) {
  // Each case gives the start volumes, whether the music item is checked, one command, the volumes
  // left and the log heard. At 100, music up changes nothing, so only the volumemax cue plays, at
  // the effects level of 40. When effects are 0, cues still play at 10, the lowest step.
  const struct {
    const char* what;
    VolumeSettings before;
    bool musicOn;
    MenuCommand item;
    VolumeSettings after;
    Log heard;
  } cases[] = {
      {"music down, heard in the music", {60, 100}, true, MenuCommand::MusicVolumeDownItem,
       {50, 100}, {"music-volume 50"}},
      {"music up", {60, 100}, true, MenuCommand::MusicVolumeUpItem, {70, 100},
       {"music-volume 70"}},
      {"music up to the top", {90, 40}, true, MenuCommand::MusicVolumeUpItem, {100, 40},
       {"music-volume 100", "wav volumemax at 40"}},
      {"music up at the top", {100, 40}, true, MenuCommand::MusicVolumeUpItem, {100, 40},
       {"wav volumemax at 40"}},
      {"music down to silence", {10, 100}, true, MenuCommand::MusicVolumeDownItem, {0, 100},
       {"music-volume 0", "wav volumemin at 100"}},
      {"music with the switch off", {60, 70}, false, MenuCommand::MusicVolumeUpItem, {70, 70},
       {"music-volume 70", "wav musicoff at 70"}},
      {"music with the switch off, at the end", {0, 70}, false,
       MenuCommand::MusicVolumeDownItem, {0, 70}, {"wav volumemin at 70"}},
      {"effects down, a cue at the new loudness", {60, 100}, true,
       MenuCommand::EffectsVolumeDownItem, {60, 90}, {"effects-volume 90", "wav volume at 90"}},
      {"effects up", {60, 30}, true, MenuCommand::EffectsVolumeUpItem, {60, 40},
       {"effects-volume 40", "wav volume at 40"}},
      {"effects up to the top", {60, 90}, true, MenuCommand::EffectsVolumeUpItem, {60, 100},
       {"effects-volume 100", "wav volumemax at 100"}},
      {"effects down to silence: the end is heard at the lowest step", {60, 10}, true,
       MenuCommand::EffectsVolumeDownItem, {60, 0}, {"effects-volume 0", "wav volumemin at 10"}},
      {"effects down at silence", {60, 0}, true, MenuCommand::EffectsVolumeDownItem, {60, 0},
       {"wav volumemin at 10"}},
      {"music with the effects silent: cues at the lowest step", {60, 0}, false,
       MenuCommand::MusicVolumeDownItem, {50, 0}, {"music-volume 50", "wav musicoff at 10"}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    // A fresh app per case, because the music switch and the saved volumes must be set before
    // OnWindowCreated reads them.
    testing::FakeApp fresh;
    fresh.platform.checked[Control::MusicItem] = test.musicOn;
    fresh.platform.plainFiles[kSettings] = FormatSettings(test.before);
    OnWindowCreated(fresh.app);
    fresh.platform.ClearLog();
    fresh.platform.fileLog.clear();

    OnMenuCommand(fresh.app, test.item);
    EXPECT_EQ(fresh.platform.log, test.heard);
    EXPECT_EQ(fresh.app.state.volume, test.after);
    // Only a change is written, and it is written at once.
    const bool changed = !(test.after == test.before);
    // A write is one create of the settings folder, then one replace of the file.
    const Log written{"mkdir " + kSettings.parent_path().generic_string(),
                      "replace " + kSettings.generic_string()};
    EXPECT_EQ(fresh.platform.fileLog, changed ? written : Log{});
    // When nothing changed, the file was never written. It still holds FormatSettings of the start
    // volumes, which equal the expected ones.
    EXPECT_EQ(ParseSettings(fresh.platform.plainFiles[kSettings]), test.after);
  }
}

// Cues holds only the cue sounds. The menu music plays, so a music step makes no cue. The shooting
// game has no music, so there a step cues musicoff at the effects level of 100.
TEST_F(Volume, AMusicChangeSaysSoWhenNoMusicPlays) {
  StartUp();
  OnMenuCommand(app, MenuCommand::MusicVolumeUpItem);
  EXPECT_EQ(fake.Cues(), Log{}) << "the menu music plays";

  OnMenuCommand(app, MenuCommand::ShootingItem);  // no music of its own
  fake.ClearLog();
  OnMenuCommand(app, MenuCommand::MusicVolumeUpItem);
  EXPECT_EQ(fake.Cues(), Log{"musicoff at 100"});

  fake.ClearLog();
  ToggleMusic(app);  // off
  ToggleMusic(app);  // on again: the menu music, the last one asked for
  OnMenuCommand(app, MenuCommand::MusicVolumeDownItem);
  EXPECT_EQ(fake.Cues(), Log{});
}

// Runs a shooting game with the aim moved once, then steps every volume both ways. Focus, aim and
// the 500 game timer must stay untouched.
TEST_F(Volume, ChangesDuringAGameNeitherMoveTheFocusNorOpenABox) {
  StartUp();
  OnMenuCommand(app, MenuCommand::ShootingItem);
  OnButtonClicked(app, Control::StartButton);
  OnListKey(app, Control::ShootingList, kKeyRight, 0);
  fake.ClearLog();
  for (MenuCommand item : {MenuCommand::MusicVolumeDownItem, MenuCommand::MusicVolumeUpItem,
                           MenuCommand::EffectsVolumeDownItem, MenuCommand::EffectsVolumeUpItem}) {
    OnMenuCommand(app, item);
  }
  for (const std::string& entry : fake.log) {
    // rfind with position 0 is a starts-with test.
    EXPECT_TRUE(entry.rfind("music-volume ", 0) == 0 || entry.rfind("effects-volume ", 0) == 0 ||
                entry.rfind("wav ", 0) == 0)
        << entry;
  }
  EXPECT_EQ(fake.focus, Control::ShootingList);
  EXPECT_EQ(app.state.shooting.aim, 4);
  EXPECT_EQ(fake.timerPeriods[Timer::GameTimer], 500);
}

TEST_F(Volume, TheSettingsOfTheLastRunHoldFromTheFirstSound) {
  fake.plainFiles[kSettings] = "[volume]\r\nmusic=30\r\neffects=80\r\n";
  OnWindowCreated(app);
  // The saved levels reach the player before the music begins, and the settings file is the first
  // thing read.
  EXPECT_EQ(fake.LogThrough("music begin").front(), "music-volume 30");
  EXPECT_EQ(fake.log.at(1), "effects-volume 80");
  EXPECT_EQ(fake.fileLog.front(), "read-start " + kSettings.generic_string());
}

TEST_F(Volume, AFailedWriteIsPassedOverSilently) {
  // A full disk changes neither what is heard nor the state, and no message is shown.
  fake.writeFaults[kSettings] = FileFault::DiskFull;
  StartUp();
  OnMenuCommand(app, MenuCommand::EffectsVolumeDownItem);
  EXPECT_EQ(fake.log, (Log{"effects-volume 90", "wav volume at 90"}));
  EXPECT_EQ(app.state.volume.effects, 90);
  EXPECT_TRUE(fake.messages.empty());
}

// The settings live where the rankings do: beside a program whose folder can be written,
// else in the data folder, and there always for an installed program. Settings an earlier
// version kept in the data folder are carried over.
TEST(SettingsFile, TheFolderIsTheRankingsFolder) {
  const struct {
    const char* what;
    bool installed;
    bool readOnly;
    std::filesystem::path file;
  } cases[] = {
      {"a copy in a folder it can write", false, false, kSettings},
      {"a copy in a folder it cannot write", false, true, kSettingsInDataFolder},
      {"an installed program, its folder writable (root)", true, false, kSettingsInDataFolder},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    testing::FakeApp fresh;
    fresh.platform.installed = test.installed;
    // A read-only program folder sends the settings to the data folder, as an installed program
    // does.
    if (test.readOnly) fresh.platform.readOnlyFolders.insert("/quenbo");
    // The values exist only in the data folder. In the writable copy they are carried over, so a
    // step from 30 writes 40 beside the program.
    fresh.platform.plainFiles[kSettingsInDataFolder] = "[volume]\r\nmusic=30\r\neffects=80\r\n";
    OnWindowCreated(fresh.app);
    EXPECT_EQ(fresh.app.state.volume.music, 30) << "read or carried over";
    OnMenuCommand(fresh.app, MenuCommand::MusicVolumeUpItem);
    EXPECT_EQ(ParseSettings(fresh.platform.plainFiles[test.file]).music, 40);
    EXPECT_EQ(fresh.app.rankingStore.ChosenFile().parent_path(), test.file.parent_path());
  }
}

// A bad line or value is ignored and its default of music 60, effects 100 is kept. For example,
// effects=70 alone gives {60, 70}. Values 55, 110, 40% and +50 are all rejected.
TEST(SettingsFile, WhatIsNotWrittenRightlyKeepsItsDefault) {
  const VolumeSettings defaults;
  const struct {
    const char* what;
    std::string text;
    VolumeSettings expected;
  } cases[] = {
      {"empty", "", defaults},
      {"as written by the program", FormatSettings({30, 0}), {30, 0}},
      {"line feeds, blanks, other case", "[ Volume ]\n  MUSIC = 20 \n\tEffects=50\t\n", {20, 50}},
      {"a byte order mark", "\xEF\xBB\xBF[volume]\nmusic=10\n", {10, 100}},
      {"no last line end", "[volume]\r\neffects=70", {60, 70}},
      {"comments and other sections", "; hi\n# hi\n[other]\nmusic=10\n[volume]\neffects=20\n",
       {60, 20}},
      {"keys before any section", "music=10\neffects=20\n", defaults},
      {"off the steps", "[volume]\nmusic=55\neffects=5\n", defaults},
      {"out of range", "[volume]\nmusic=110\neffects=-10\n", defaults},
      {"not numbers", "[volume]\nmusic=loud\neffects=\nmusic 40\n", defaults},
      {"numbers with more after them", "[volume]\nmusic=40%\neffects=+50\n", defaults},
      {"a number too big for any integer", "[volume]\nmusic=99999999999999999999\n", defaults},
      {"one good value among garbage", "\x01\xFF\xFE[volume\n[volume]\nmusic=90\n\x80\x81", {90, 100}},
      {"the later line wins", "[volume]\nmusic=10\nmusic=20\n", {20, 100}},
      {"leading zeros", "[volume]\nmusic=040\n", {40, 100}},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(ParseSettings(test.text), test.expected) << test.what;
  }
}

// All 121 pairs of steps must come back unchanged through FormatSettings, then ParseSettings.
TEST(SettingsFile, EveryPairOfVolumesReadsBackAsWritten) {
  for (std::int32_t music = 0; music <= 100; music += 10) {
    for (std::int32_t effects = 0; effects <= 100; effects += 10) {
      const VolumeSettings volume{music, effects};
      EXPECT_EQ(ParseSettings(FormatSettings(volume)), volume);
    }
  }
}

}  // namespace
}  // namespace quenbo
