#include "store/ranking_persistence.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "model/catalogue.h"
#include "store/profile_store.h"
#include "store/protected_file.h"
#include "model/ranking_record.h"
#include "session/ranking_table.h"

namespace quenbo {

namespace {

const Text kRankingSection = "GAME";
const Text kRankingPassword = QUENBO_RANKING_PASSWORD;
const std::filesystem::path kRankingFileName = "ranking.scfg";
// Another program holds the lock only for the few milliseconds of its own load or save.
constexpr int kLockPatience = 500;
// Names tried for a damaged file within one second before giving up.
constexpr int kDamagedNameTries = 10;

std::filesystem::path WithSuffix(std::filesystem::path path, const std::string& suffix) {
  path += suffix;
  return path;
}

std::filesystem::path LockFileOf(const std::filesystem::path& file) {
  return WithSuffix(file, ".lock");
}

// Beside the program, unless no file can be made there (a read-only medium, a folder the
// player may not write): then in the user's data folder, and there from then on, also once the
// program's folder can be written (its file there would be older).
std::filesystem::path ChooseRankingFile(App& app) {
  const std::filesystem::path runDirectory = app.files.RunDirectory();
  const std::filesystem::path dataDirectory = app.files.UserDataDirectory();
  const std::filesystem::path inDataFolder = dataDirectory / kRankingFileName;
  const bool keptInDataFolder =
      app.files.ReadSealed(inDataFolder, kRankingPassword).status != SealedContent::Status::Missing;
  if (!keptInDataFolder && app.files.CanCreateFilesIn(runDirectory)) {
    return runDirectory / kRankingFileName;
  }
  app.files.CreateFolder(dataDirectory);
  return inDataFolder;
}

std::filesystem::path RankingFile(App& app) {
  if (app.rankingFile.file.empty()) app.rankingFile.file = ChooseRankingFile(app);
  return app.rankingFile.file;
}

// The file beside the program when the rankings live in the data folder instead.
std::optional<std::filesystem::path> FileLeftBesideTheProgram(App& app,
                                                              const std::filesystem::path& file) {
  const std::filesystem::path besideTheProgram = app.files.RunDirectory() / kRankingFileName;
  if (besideTheProgram == file) return std::nullopt;
  return besideTheProgram;
}

// "ranking.scfg.damaged-20240131-235959", or with "-2", "-3" ... when that name is taken.
std::filesystem::path DamagedName(const std::filesystem::path& file, const CalendarTime& time,
                                  int attempt) {
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, ".damaged-%04d%02d%02d-%02d%02d%02d", time.year, time.month,
                time.day, time.hour, time.minute, time.second);
  std::string suffix = stamp;
  if (attempt > 1) suffix += "-" + std::to_string(attempt);
  return WithSuffix(file, suffix);
}

Text DamagedFileNotice(App& app, const std::filesystem::path& keptAs) {
  return "排行榜文件无法读取，可能已经损坏。\r\n原来的文件已原样保留为：\r\n" +
         app.files.PathText(keptAs) + "\r\n新的成绩会记入新的排行榜文件。";
}

// Moves the unreadable file out of the way under a name of its own, which nothing ever
// replaces, so that a new file can be started; the player is to be told where it went.
void KeepDamagedFileAside(App& app, const std::filesystem::path& file) {
  const CalendarTime now = app.clock.LocalTime();
  for (int attempt = 1; attempt <= kDamagedNameTries; ++attempt) {
    const std::filesystem::path keptAs = DamagedName(file, now, attempt);
    if (app.files.RenameWithoutReplacing(file, keptAs)) {
      app.rankingFile.notices.push_back(DamagedFileNotice(app, keptAs));
      return;
    }
  }
  app.rankingFile.notices.push_back(DamagedFileNotice(app, file));
}

enum class Purpose { Load, Save };

// The ranking store as it stands, open for reading and, for a save, for writing. Must be
// called under the file's lock when a damaged file may be moved aside. A missing file in the
// data folder starts with the content of the file beside the program, if it has one.
std::optional<ProtectedFile> OpenRankingStore(App& app, const std::filesystem::path& file,
                                              Purpose purpose, bool locked) {
  SealedContent::Status found = SealedContent::Status::Missing;
  std::optional<ProtectedFile> store =
      ProtectedFile::Open(app.files, file, OpenMode::ReadWrite, kRankingPassword, &found);
  if (found == SealedContent::Status::Unreadable) {
    if (!locked) return std::nullopt;  // the next save, under the lock, deals with it
    KeepDamagedFileAside(app, file);
    store = ProtectedFile::Open(app.files, file, OpenMode::ReadWrite, kRankingPassword, &found);
  }
  if (!store || found != SealedContent::Status::Missing) return store;

  if (const auto legacy = FileLeftBesideTheProgram(app, file)) {
    const SealedContent carried = app.files.ReadSealed(*legacy, kRankingPassword);
    if (carried.status == SealedContent::Status::Opened) {
      store->Write(carried.plaintext);
    } else if (carried.status == SealedContent::Status::Unreadable && purpose == Purpose::Load) {
      // It cannot be moved from a folder nothing can be written to: it stays where it is.
      app.rankingFile.notices.push_back(DamagedFileNotice(app, *legacy));
    }
  }
  return store;
}

RankEntry ReadEntry(ProtectedFile& store, int slot) {
  return ParseRankRecord(ReadProfileValue(store, kRankingSection, std::to_string(slot)));
}

Text FaultReason(FileFault fault) {
  switch (fault) {
    case FileFault::DiskFull: return "磁盘空间已满";
    case FileFault::NoPermission: return "没有写入排行榜文件夹的权限";
    case FileFault::ReadOnly: return "排行榜所在的磁盘是只读的";
    case FileFault::Busy: return "另一个 Quenbo 窗口正在保存排行榜";
    case FileFault::None:
    case FileFault::Other: break;
  }
  return "系统拒绝写入排行榜文件";
}

}  // namespace

void PrepareRankings(App& app) { app.files.PrepareSealed(RankingFile(app), kRankingPassword); }

void LoadRankings(App& app) {
  const std::filesystem::path file = RankingFile(app);
  // Saves replace the file whole, so it reads whole without the lock; only a file that
  // cannot be read needs the lock, to be moved aside.
  std::optional<ProtectedFile> store = OpenRankingStore(app, file, Purpose::Load, false);
  if (!store) {
    const LockAttempt lock = app.files.LockExclusive(LockFileOf(file), kLockPatience);
    if (lock.lock) store = OpenRankingStore(app, file, Purpose::Load, true);
  }
  for (int slot = 1; slot <= kRankingSlots; ++slot) {
    const RankingPlace where = PlaceOfSlot(slot);
    app.state.rankings[where.game][where.place] = store ? ReadEntry(*store, slot) : RankEntry{};
  }
}

// Free places write nothing, so their old lines stay; rows without a game are never saved.
FileFault SaveRankings(App& app) {
  RankingFileState& kept = app.rankingFile;
  if (kept.unsaved.empty()) return FileFault::None;
  const std::filesystem::path file = RankingFile(app);
  const LockAttempt lock = app.files.LockExclusive(LockFileOf(file), kLockPatience);
  if (!lock.lock) return lock.fault;
  std::optional<ProtectedFile> store = OpenRankingStore(app, file, Purpose::Save, true);
  if (!store) return FileFault::Other;

  OneBased<RankRow, kGameCount> lists;
  for (int game = 1; game <= kGameCount; ++game) {
    for (int place = 1; place <= kRankingPlaces; ++place) {
      lists[game][place] = ReadEntry(*store, SlotOf({game, place}));
    }
  }
  for (const NewRankEntry& added : kept.unsaved) {
    RankRow& row = lists[added.game];
    if (const int place = PlaceEarned(row, added.entry.score); place != 0) {
      InsertAtPlace(row, place, added.entry);
    }
  }
  for (int game = 1; game <= kGameCount; ++game) {
    for (int place = 1; place <= kRankingPlaces; ++place) {
      const RankEntry& entry = lists[game][place];
      if (entry.name.empty()) continue;
      WriteProfileValue(*store, kRankingSection, std::to_string(SlotOf({game, place})),
                        FormatRankRecord(entry));
    }
  }
  if (!store->Close()) return store->WriteFault();

  for (int game = 1; game <= kGameCount; ++game) app.state.rankings[game] = lists[game];
  kept.unsaved.clear();
  return FileFault::None;
}

void TellRankingNotices(App& app) {
  while (!app.rankingFile.notices.empty()) {
    const Text notice = app.rankingFile.notices.front();
    app.rankingFile.notices.erase(app.rankingFile.notices.begin());
    app.ui.ShowMessage(notice);
  }
}

Text UnsavedRankingsNotice(FileFault fault) {
  return "排行榜未能保存：" + FaultReason(fault) +
         "。\r\n原来的排行榜文件完好无损，下次保存时会再试一次。";
}

}  // namespace quenbo
