#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "session/app.h"

namespace quenbo::testing {

const char* ControlName(Control control);

// The whole platform in one object: records every call in one ordered log and answers
// input boxes, random draws and the clock from a script.
class FakePlatform final : public Ui,
                           public Audio,
                           public Clock,
                           public Random,
                           public Files,
                           public SealedFiles {
 public:
  struct InputAnswer {
    InputResult result = InputResult::Confirmed;
    Text text;  // for a text box, or the typed text of a number box
    std::int32_t number = 0;
  };

  // Ordered record of every call, e.g. "title Quenbo(1.1)", "disable StartButton",
  // "wav ranking", "music begin", "message ...", "timer GameTimer 500", "delay 1000".
  std::vector<std::string> log;

  // Script.
  std::deque<std::int32_t> draws;   // answers of Draw, in order; each must lie in its range
  std::deque<InputAnswer> inputs;   // answers of the input boxes, in order
  DateTime now = 0;                 // Now(); Delay() advances it
  std::function<void(const Text&)> onMessage;  // runs while a message box is open
  std::function<void()> onInput;               // runs while an input box is open
  std::function<void()> onDelay;               // runs while a wait lasts

  // What the window shows now.
  Text title;
  std::map<Control, bool> enabled;
  std::map<Control, bool> checked{{Control::MusicItem, true}};
  std::map<Timer, int> timerPeriods;
  std::map<Control, std::vector<Text>> listItems;
  Control focus = Control::StartButton;
  std::vector<Text> messages;
  std::vector<Text> inputPrompts;

  // Protected files in memory: path -> {password, plaintext}. A file under another password
  // stands for any file that cannot be read.
  std::map<std::filesystem::path, std::pair<Text, std::string>> sealedFiles;
  // Files whose sealed writes fail, and why.
  std::map<std::filesystem::path, FileFault> writeFaults;
  // Folders where no file can be made.
  std::set<std::filesystem::path> readOnlyFolders;
  // Lock files held by another program.
  std::set<std::filesystem::path> locksHeldElsewhere;
  // Plain files in memory: path -> content; their replacements fail as writeFaults says.
  std::map<std::filesystem::path, std::string> plainFiles;
  // File operations apart from the main log: "prepare P", "read P", "write P", "copy A B", "delete P",
  // "lock P", "unlock P", "rename A B", "mkdir P", "read-start P", "replace P".
  std::vector<std::string> fileLog;
  CalendarTime localTime{2024, 1, 31, 23, 59, 58};
  // The password each prepared file was prepared with.
  std::map<std::filesystem::path, Text> preparedPasswords;

  // Filters of the log.
  std::vector<std::string> Entries(const std::string& kind) const;  // texts after "kind "
  std::vector<std::string> Cues() const { return Entries("wav"); }
  // The log up to and including the first entry that starts with the prefix (all if none).
  std::vector<std::string> LogThrough(const std::string& prefix) const;
  void ClearLog() { log.clear(); messages.clear(); inputPrompts.clear(); }

  // Ui
  void SetTitle(const Text& title) override;
  void SetEnabled(Control control, bool enabled) override;
  void SetChecked(Control item, bool checked) override;
  bool IsChecked(Control item) override;
  void SetFocus(Control control) override;
  void SetTimerPeriod(Timer timer, int milliseconds) override;
  void ClearList(Control list) override;
  void AddListItem(Control list, const Text& item) override;
  void SelectListItem(Control list, int index) override;
  void ShowMessage(const Text& message) override;
  InputResult InputText(const Text& prompt, const Text& caption, Text& variable) override;
  InputResult InputInteger(const Text& prompt, const Text& caption, const Text& initialText,
                           std::int32_t& variable) override;
  // What the scripted answer of the box being shown holds.
  std::optional<Text> TextOfOpenInputBox() override { return openInputText; }
  std::optional<Text> openInputText;
  void SetLinkTarget(const std::filesystem::path& target) override;
  void OpenLinkTarget() override;

  // Audio: logged as "wav NAME", "mp3 NAME", "music NAME" (file stems), "stop music",
  // "pause music", "resume music", "music-volume PERCENT", "effects-volume PERCENT" and "wav NAME at PERCENT".
  void PlayWave(const std::filesystem::path& file) override;
  void PlayMp3Once(const std::filesystem::path& file) override;
  void PlayMp3Looping(const std::filesystem::path& file) override;
  void StopMp3Looping() override;
  void PauseMp3Looping() override;
  void ResumeMp3Looping() override;
  void SetMusicVolume(int percent) override;
  void SetEffectsVolume(int percent) override;
  void PlayWaveAtVolume(const std::filesystem::path& file, int percent) override;
  bool DeviceMissing() override { return soundDeviceMissing; }
  std::vector<std::filesystem::path> playedFiles;  // full paths, in order
  bool soundDeviceMissing = false;

  // Clock
  DateTime Now() override { return now; }
  void Delay(int milliseconds) override;
  CalendarTime LocalTime() override { return localTime; }

  // Random: logged as "seed" and "draw LOW..HIGH".
  void SeedFromClock() override;
  std::int32_t Draw(std::int32_t low, std::int32_t high) override;

  // Files
  std::filesystem::path RunDirectory() override { return "/quenbo"; }
  bool IsInstalledProgram() override { return installed; }
  bool installed = false;
  std::filesystem::path UserDataDirectory() override { return "/home/player/.local/share/quenbo"; }
  void PrepareSealed(const std::filesystem::path& file, const Text& password) override;
  FileWrite CreateFolder(const std::filesystem::path& folder) override;
  bool CanCreateFilesIn(const std::filesystem::path& folder) override;
  std::filesystem::path SpareFolder() override { return "/tmp"; }
  std::vector<std::filesystem::path> FolderNames(const std::filesystem::path& folder) override;
  unsigned long ProcessId() override { return 4242; }
  SealedContent ReadSealed(const std::filesystem::path& file, const Text& password) override;
  FileWrite WriteSealed(const std::filesystem::path& file, const Text& password,
                        const std::string& plaintext) override;
  LockAttempt LockExclusive(const std::filesystem::path& lockFile, int patience) override;
  bool RenameWithoutReplacing(const std::filesystem::path& from,
                              const std::filesystem::path& to) override;
  Text PathText(const std::filesystem::path& path) override { return path.generic_string(); }
  bool CopyFile(const std::filesystem::path& from, const std::filesystem::path& to) override;
  bool DeleteFile(const std::filesystem::path& file) override;
  FileStart ReadFileStart(const std::filesystem::path& file, std::size_t count) override;
  FileWrite ReplaceFile(const std::filesystem::path& file, const std::string& bytes) override;
};

// A fresh program on the fake platform, before its window exists.
struct FakeApp {
  FakeApp() { AllocateAppState(app.state); }
  FakePlatform platform;
  App app{platform, platform, platform, platform, platform, platform};
};

}  // namespace quenbo::testing
