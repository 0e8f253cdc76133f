#include "store/ranking_store.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "model/catalogue.h"
#include "model/ranking_record.h"
#include "model/top_ten.h"
#include "store/profile_store.h"
#include "store/program_files.h"
#include "store/sealed_header.h"

namespace quenbo {

namespace {

const Text kRankingSection = "GAME";
const Text kRankingPassword = QUENBO_RANKING_PASSWORD;
const std::filesystem::path kRankingFileName = "ranking.scfg";
// Another program holds the lock only for the few milliseconds of its own load or save.
constexpr int kLockPatience = 500;
// Names tried for a damaged file within one second before giving up.
constexpr int kDamagedNameTries = 10;
// Times the lock is let go to derive a key that the file changed to meanwhile: another
// program made the file or replaced it with a new one.
constexpr int kKeyRounds = 3;
// Names tried for a side file of this process.
constexpr int kSideFileNameTries = 10;
const std::string kSideFilePrefix = "ranking.scfg.unsaved-";
// The ids of the side files whose entries the file holds, as "ids:<id> <id> ...".
const Text kMergedSection = "MERGED";
const Text kMergedKey = "sidefiles";
const std::string kMergedPrefix = "ids:";

std::filesystem::path WithSuffix(std::filesystem::path path, const std::string& suffix) {
  path += suffix;
  return path;
}

std::filesystem::path LockFileOf(const std::filesystem::path& file) {
  return WithSuffix(file, ".lock");
}

// "20240131-235959"
std::string TimeStamp(const CalendarTime& time) {
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", time.year, time.month, time.day,
                time.hour, time.minute, time.second);
  return stamp;
}

// "ranking.scfg.damaged-20240131-235959", or with "-2", "-3" ... when that name is taken.
std::filesystem::path DamagedName(const std::filesystem::path& file, const CalendarTime& time,
                                  int attempt) {
  std::string suffix = ".damaged-" + TimeStamp(time);
  if (attempt > 1) suffix.append("-").append(std::to_string(attempt));
  return WithSuffix(file, suffix);
}

using GameLists = OneBased<RankRow, kGameCount>;

RankEntry ReadEntry(ProtectedFile& store, int slot) {
  return ParseRankRecord(ReadProfileValue(store, kRankingSection, std::to_string(slot)));
}

// Each game's list in the file, tidied; `linedSlots` gets the slots the file has a line for.
GameLists ReadLists(ProtectedFile& store, std::set<int>& linedSlots) {
  GameLists lists;
  for (int game = 1; game <= kGameCount; ++game) {
    for (int place = 1; place <= kRankingPlaces; ++place) {
      const int slot = SlotOf({game, place});
      const Text record = ReadProfileValue(store, kRankingSection, std::to_string(slot));
      if (!record.empty()) linedSlots.insert(slot);
      lists[game][place] = ParseRankRecord(record);
    }
    TidyReadRow(lists[game]);
  }
  return lists;
}

Text MergedSideFilesRecord(const std::vector<std::string>& ids) {
  Text record = kMergedPrefix;
  for (const std::string& id : ids) {
    if (record.size() > kMergedPrefix.size()) record += ' ';
    record += id;
  }
  return record;
}

std::set<std::string> MergedSideFiles(ProtectedFile& store) {
  const Text value = ReadProfileValue(store, kMergedSection, kMergedKey);
  std::set<std::string> ids;
  if (!value.starts_with(kMergedPrefix)) return ids;
  for (std::size_t at = kMergedPrefix.size(); at < value.size();) {
    const std::size_t end = std::min(value.find(' ', at), value.size());
    if (end > at) ids.insert(value.substr(at, end - at));
    at = end + 1;
  }
  return ids;
}

std::string PathBytes(const std::filesystem::path& path) {
  const std::u8string bytes = path.u8string();
  return {bytes.begin(), bytes.end()};
}

void PlaceIn(GameLists& lists, const GameEntry& added) {
  if (added.game < 1 || added.game > kGameCount) return;
  RankRow& row = lists[added.game];
  if (const int place = PlaceEarned(row, added.entry.score); place != 0) {
    InsertAtPlace(row, place, added.entry);
  }
}

// A free place writes a line only over a line of the file, which would otherwise bring an
// entry back that has moved or gone; rows without a game are never saved.
void WriteLists(ProtectedFile& store, const GameLists& lists, const std::set<int>& linedSlots) {
  for (int game = 1; game <= kGameCount; ++game) {
    for (int place = 1; place <= kRankingPlaces; ++place) {
      const RankEntry& entry = lists[game][place];
      const int slot = SlotOf({game, place});
      if (entry.name.empty() && !linedSlots.contains(slot)) continue;
      WriteProfileValue(store, kRankingSection, std::to_string(slot), FormatRankRecord(entry));
    }
  }
}

}  // namespace

// Beside a program whose folder can be written, whatever the data folder holds (it may be the
// file of an installed copy); else in the user's data folder.
std::filesystem::path RankingStore::ChooseFile() {
  const std::filesystem::path folder = ProgramFilesFolder(files_);
  if (folder == files_.UserDataDirectory()) files_.CreateFolder(folder);
  return folder / kRankingFileName;
}

const std::filesystem::path& RankingStore::File() {
  if (file_.empty()) file_ = ChooseFile();
  return file_;
}

// The file beside the program when the rankings live in the data folder instead.
std::optional<std::filesystem::path> RankingStore::FileLeftBesideTheProgram(
    const std::filesystem::path& file) {
  const std::filesystem::path besideTheProgram = files_.RunDirectory() / kRankingFileName;
  if (besideTheProgram == file) return std::nullopt;
  return besideTheProgram;
}

Text RankingStore::DamagedFileNotice(const std::filesystem::path& keptAs) {
  return "排行榜文件无法读取，可能已经损坏。\r\n原来的文件已原样保留为：\r\n" +
         files_.PathText(keptAs) + "\r\n新的成绩会记入新的排行榜文件。";
}

// Moves the unreadable file out of the way under a name of its own, which nothing ever
// replaces, so that a new file can be started; the player is to be told where it went.
void RankingStore::KeepDamagedFileAside(const std::filesystem::path& file) {
  const CalendarTime now = calendar_.LocalTime();
  for (int attempt = 1; attempt <= kDamagedNameTries; ++attempt) {
    const std::filesystem::path keptAs = DamagedName(file, now, attempt);
    if (files_.RenameWithoutReplacing(file, keptAs)) {
      notices_.push_back(DamagedFileNotice(keptAs));
      return;
    }
  }
  notices_.push_back(DamagedFileNotice(file));
}

// The ranking file as it stands, open for reading and, for a save, for writing. Must be
// called under the file's lock when a damaged file may be moved aside. A missing file in the
// data folder starts with the content of the file beside the program, if it has one.
std::optional<ProtectedFile> RankingStore::Open(const std::filesystem::path& file,
                                                Purpose purpose, bool locked) {
  SealedContent::Status found = SealedContent::Status::Missing;
  std::optional<ProtectedFile> store =
      ProtectedFile::Open(sealed_, file, OpenMode::ReadWrite, kRankingPassword, &found);
  if (found == SealedContent::Status::Unreadable) {
    if (!locked) return std::nullopt;  // the next save, under the lock, deals with it
    KeepDamagedFileAside(file);
    store = ProtectedFile::Open(sealed_, file, OpenMode::ReadWrite, kRankingPassword, &found);
  }
  if (!store || found != SealedContent::Status::Missing) return store;

  if (const auto legacy = FileLeftBesideTheProgram(file)) {
    const SealedContent carried = sealed_.ReadSealed(*legacy, kRankingPassword);
    if (carried.status == SealedContent::Status::Opened) {
      store->Write(carried.plaintext);
    } else if (carried.status == SealedContent::Status::Unreadable && purpose == Purpose::Load) {
      // It cannot be moved from a folder nothing can be written to: it stays where it is.
      notices_.push_back(DamagedFileNotice(*legacy));
    }
  }
  return store;
}

void RankingStore::Prepare() { sealed_.PrepareSealed(File(), kRankingPassword); }

void RankingStore::Load(RankingTable& rankings) {
  const std::filesystem::path file = File();
  // Saves replace the file whole, so it reads whole without the lock; only a file that
  // cannot be read needs the lock, to be moved aside.
  std::optional<ProtectedFile> store = Open(file, Purpose::Load, false);
  if (!store) {
    const LockAttempt lock = files_.LockExclusive(LockFileOf(file), kLockPatience);
    if (lock.lock) store = Open(file, Purpose::Load, true);
  }
  for (int slot = 1; slot <= kRankingSlots; ++slot) {
    const RankingPlace where = PlaceOfSlot(slot);
    rankings[where.game][where.place] = store ? ReadEntry(*store, slot) : RankEntry{};
  }
  for (int game = 1; game <= kGameCount; ++game) TidyReadRow(rankings[game]);
  // Entries a closing program left aside go into the file now; when that cannot be done yet,
  // they are shown all the same and merged by the next save.
  const std::vector<SideFile> sideFiles = FindSideFiles(file);
  if (sideFiles.empty() || SaveWith(rankings, sideFiles) == FileFault::None) return;
  const std::set<std::string> mergedBefore = store ? MergedSideFiles(*store) : std::set<std::string>{};
  GameLists lists;
  for (int game = 1; game <= kGameCount; ++game) lists[game] = rankings[game];
  for (const SideFile& side : sideFiles) {
    if (mergedBefore.contains(side.id)) continue;
    for (const GameEntry& added : side.entries) PlaceIn(lists, added);
  }
  for (int game = 1; game <= kGameCount; ++game) rankings[game] = lists[game];
}

int RankingStore::Place(RankingTable& rankings, int game, const RankEntry& entry) {
  const int place = PlaceEarned(rankings[game], entry.score);
  if (place == 0) return 0;
  InsertAtPlace(rankings[game], place, entry);
  unsaved_.push_back({game, entry});
  return place;
}

// Takes the file's lock once every key the file needs is derived: a derivation is slow on a
// busy machine, and another program may be waiting for the lock.
LockAttempt RankingStore::LockWithKeysReady(const std::filesystem::path& file) {
  const std::optional<std::filesystem::path> legacy = FileLeftBesideTheProgram(file);
  for (int round = 1;; ++round) {
    sealed_.ReadyKeys(file, kRankingPassword);
    if (legacy && files_.ReadFileStart(file, 0).status == FileStart::Status::Missing) {
      sealed_.ReadyKeys(*legacy, kRankingPassword);
    }
    LockAttempt lock = files_.LockExclusive(LockFileOf(file), kLockPatience);
    if (!lock.lock || round == kKeyRounds || sealed_.KeysReady(file, kRankingPassword)) {
      return lock;
    }
  }
}

FileFault RankingStore::Save(RankingTable& rankings) {
  return SaveWith(rankings, FindSideFiles(File()));
}

FileFault RankingStore::SaveWith(RankingTable& rankings, const std::vector<SideFile>& sideFiles) {
  if (unsaved_.empty() && sideFiles.empty()) return FileFault::None;
  const std::filesystem::path file = File();
  const LockAttempt lock = LockWithKeysReady(file);
  if (!lock.lock) {
    // No lock file where no folder could be made: the folder's reason is the one to tell.
    const FileWrite folder = files_.CreateFolder(file.parent_path());
    return folder ? lock.fault : folder.fault;
  }
  std::optional<ProtectedFile> store = Open(file, Purpose::Save, true);
  if (!store) return FileFault::Other;

  std::set<int> linedSlots;
  GameLists lists = ReadLists(*store, linedSlots);
  // A side file that is gone was merged by another program since it was read; one whose id
  // the file records was merged by a program that died before it could delete it. The record
  // keeps the ids of the side files still there.
  const std::set<std::string> mergedBefore = MergedSideFiles(*store);
  std::vector<std::string> mergedIds;
  std::vector<std::filesystem::path> merged;
  for (const SideFile& side : sideFiles) {
    if (files_.ReadFileStart(side.path, 0).status != FileStart::Status::Read) continue;
    if (side.id.empty() || !mergedBefore.contains(side.id)) {
      for (const GameEntry& added : side.entries) PlaceIn(lists, added);
    }
    if (!side.id.empty()) mergedIds.push_back(side.id);
    merged.push_back(side.path);
  }
  for (const GameEntry& added : unsaved_) PlaceIn(lists, added);
  const bool recorded = !mergedBefore.empty() || !mergedIds.empty();
  const auto writeAll = [&](const std::set<int>& lined) {
    WriteLists(*store, lists, lined);
    if (recorded) {
      WriteProfileValue(*store, kMergedSection, kMergedKey, MergedSideFilesRecord(mergedIds));
    }
  };
  writeAll(linedSlots);
  // Lines the program does not know (another program's, an older version's) are kept while
  // they fit; a file that has grown to the limit with them loses them rather than refuse
  // every save from now on.
  if (!FitsSealedFile(store->Length())) {
    store->SetPosition(0);
    store->Delete(store->Length());
    writeAll({});
  }
  if (!store->Close()) return store->WriteFault();

  for (const std::filesystem::path& side : merged) files_.DeleteFile(side);
  for (int game = 1; game <= kGameCount; ++game) rankings[game] = lists[game];
  unsaved_.clear();
  return FileFault::None;
}

FileFault RankingStore::SaveAtClose(RankingTable& rankings) {
  const FileFault fault = Save(rankings);
  if (fault != FileFault::None && KeepUnsavedAside(File())) unsaved_.clear();
  return fault;
}

// Beside the file first; the data folder and the spare folder when the file's folder cannot
// be written or its disk is full.
std::vector<std::filesystem::path> RankingStore::SideFileFolders(const std::filesystem::path& file) {
  std::vector<std::filesystem::path> folders;
  for (const std::filesystem::path& folder :
       {file.parent_path(), files_.UserDataDirectory(), files_.SpareFolder()}) {
    if (folder.empty() || std::find(folders.begin(), folders.end(), folder) != folders.end()) {
      continue;
    }
    folders.push_back(folder);
  }
  return folders;
}

// The side files left for this ranking file, read without the lock: reading one derives its
// key.
std::vector<RankingStore::SideFile> RankingStore::FindSideFiles(const std::filesystem::path& file) {
  std::vector<SideFile> found;
  const std::string ownFile = PathBytes(file);
  for (const std::filesystem::path& folder : SideFileFolders(file)) {
    for (const std::filesystem::path& name : files_.FolderNames(folder)) {
      const std::string text = name.string();
      if (!text.starts_with(kSideFilePrefix) || text.find(".tmp") != std::string::npos) continue;
      const SealedContent content = sealed_.ReadSealed(folder / name, kRankingPassword);
      if (content.status != SealedContent::Status::Opened) continue;
      std::optional<UnsavedEntries> unsaved = ParseUnsavedEntries(content.plaintext);
      if (!unsaved || unsaved->rankingFile != ownFile) continue;
      found.push_back({folder / name, std::move(unsaved->id), std::move(unsaved->entries)});
    }
  }
  return found;
}

// Writes this run's unsaved entries to a side file of a name no other file has, in the first
// folder that takes it; false when none does.
bool RankingStore::KeepUnsavedAside(const std::filesystem::path& file) {
  if (unsaved_.empty()) return true;
  // No other process has this id now, and this one writes one side file.
  const std::string id =
      std::to_string(files_.ProcessId()) + "-" + TimeStamp(calendar_.LocalTime());
  const std::string content = FormatUnsavedEntries({PathBytes(file), id, unsaved_});
  const std::string name = kSideFilePrefix + std::to_string(files_.ProcessId());
  for (const std::filesystem::path& folder : SideFileFolders(file)) {
    files_.CreateFolder(folder);
    for (int attempt = 1; attempt <= kSideFileNameTries; ++attempt) {
      const std::filesystem::path side =
          folder / (attempt == 1 ? name : name + "-" + std::to_string(attempt));
      if (files_.ReadFileStart(side, 0).status != FileStart::Status::Missing) continue;
      if (sealed_.WriteSealed(side, kRankingPassword, content)) return true;
      break;  // this folder takes no file: the next one may
    }
  }
  return false;
}

std::optional<Text> RankingStore::TakeOldestNotice() {
  if (notices_.empty()) return std::nullopt;
  Text oldest = notices_.front();
  notices_.erase(notices_.begin());
  return oldest;
}

}  // namespace quenbo
