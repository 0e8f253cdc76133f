#pragma once

#include <filesystem>
#include <string>

#include "session/app.h"
#include "model/catalogue.h"
#include "files/linux_files.h"
#include "model/rank_entry.h"

namespace quenbo::testing {

// The parts of the platform that the ranking file never touches, and a fixed calendar.
class QuietPlatform final : public Ui, public Audio, public Clock, public Random {
 public:
  void SetTitle(const Text&) override {}
  void SetEnabled(Control, bool) override {}
  void SetChecked(Control, bool) override {}
  bool IsChecked(Control) override { return false; }
  void SetFocus(Control) override {}
  void SetTimerPeriod(Timer, int) override {}
  void ClearList(Control) override {}
  void AddListItem(Control, const Text&) override {}
  void SelectListItem(Control, int) override {}
  void ShowMessage(const Text&) override {}
  InputResult InputText(const Text&, const Text&, Text&) override { return InputResult::Cancelled; }
  InputResult InputInteger(const Text&, const Text&, const Text&, std::int32_t&) override {
    return InputResult::Cancelled;
  }
  void SetLinkTarget(const std::filesystem::path&) override {}
  void OpenLinkTarget() override {}
  void PlayWave(const std::filesystem::path&) override {}
  void PlayMp3Once(const std::filesystem::path&) override {}
  void PlayMp3Looping(const std::filesystem::path&) override {}
  void StopMp3Looping() override {}
  void SetMusicVolume(int) override {}
  void SetEffectsVolume(int) override {}
  void PlayWaveAtVolume(const std::filesystem::path&, int) override {}
  DateTime Now() override { return 0; }
  void Delay(int) override {}
  CalendarTime LocalTime() override { return {2024, 5, 6, 7, 8, 9}; }
  void SeedFromClock() override {}
  std::int32_t Draw(std::int32_t low, std::int32_t) override { return low; }
};

// The real Linux files, with the program's folder and the user's data folder moved to test
// folders.
class FilesIn final : public Files {
 public:
  FilesIn(std::filesystem::path folder, std::filesystem::path dataFolder)
      : folder_(std::move(folder)), dataFolder_(std::move(dataFolder)) {}
  std::filesystem::path RunDirectory() override { return folder_; }
  std::filesystem::path UserDataDirectory() override { return dataFolder_; }
  bool CreateFolder(const std::filesystem::path& folder) override {
    return real.CreateFolder(folder);
  }
  bool CanCreateFilesIn(const std::filesystem::path& folder) override {
    return real.CanCreateFilesIn(folder);
  }
  SealedContent ReadSealed(const std::filesystem::path& file, const Text& password) override {
    return real.ReadSealed(file, password);
  }
  FileWrite WriteSealed(const std::filesystem::path& file, const Text& password,
                        const std::string& plaintext) override {
    return real.WriteSealed(file, password, plaintext);
  }
  LockAttempt LockExclusive(const std::filesystem::path& lockFile, int patience) override {
    return real.LockExclusive(lockFile, patience);
  }
  bool RenameWithoutReplacing(const std::filesystem::path& from,
                              const std::filesystem::path& to) override {
    return real.RenameWithoutReplacing(from, to);
  }
  Text PathText(const std::filesystem::path& path) override { return real.PathText(path); }
  bool CopyFile(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return real.CopyFile(from, to);
  }
  bool DeleteFile(const std::filesystem::path& file) override { return real.DeleteFile(file); }
  std::optional<std::string> ReadPlainFile(const std::filesystem::path& file) override {
    return real.ReadPlainFile(file);
  }
  FileWrite WritePlainFile(const std::filesystem::path& file, const std::string& bytes) override {
    return real.WritePlainFile(file, bytes);
  }

  linux_platform::LinuxFiles real;

 private:
  std::filesystem::path folder_;
  std::filesystem::path dataFolder_;
};

// A program whose rankings live in the folder, on real files: each one is a fresh process as
// far as the files know (no derived key kept). Its user's data folder is "data" in the folder
// unless given.
struct RankingProgram {
  explicit RankingProgram(const std::filesystem::path& folder,
                          const std::filesystem::path& dataFolder = {})
      : files(folder, dataFolder.empty() ? folder / "data" : dataFolder) {
    AllocateAppState(app.state);
    InitCatalogue(app.state.games);
  }
  RankEntry Entry(int game, const Text& name, std::int32_t score) const {
    return {name, score, app.state.games[game].title, app.state.games[game].rankTitles[1]};
  }

  QuietPlatform platform;
  FilesIn files;
  App app{platform, platform, platform, platform, files};
};

}  // namespace quenbo::testing
