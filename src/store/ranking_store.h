#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "model/rank_entry.h"
#include "model/text.h"
#include "ports/clock.h"
#include "ports/files.h"
#include "store/protected_file.h"
#include "store/sealed_files.h"
#include "store/unsaved_entries.h"

namespace quenbo {

// The rankings are kept in ranking.scfg beside the program, or, for an installed program and
// when no file can be made there, in the user's data folder (a file left beside the program
// is carried over by the first save). Loading and saving take a lock on ranking.scfg.lock beside the file, so that
// programs running side by side take turns. Entries a closing program could not write wait in
// side files ("ranking.scfg.unsaved-<process id>") beside the file, in the data folder or in
// the spare folder, until the next load or save merges them in.
class RankingStore {
 public:
  RankingStore(Files& files, SealedFiles& sealed, Calendar& calendar)
      : files_(files), sealed_(sealed), calendar_(calendar) {}

  // Lets the platform start the costly part of loading the rankings (deriving the file's key)
  // while the window is still being built; Load then reads them as it always does.
  void Prepare();

  // The lists in the file, with the entries of side files merged in. A file that cannot be
  // read is kept aside under a new name and the player is to be told (Notices); the next save
  // starts a new file.
  void Load(RankingTable& rankings);

  // Places an entry of this run in the game's list by the ranking rules and keeps it for the
  // next save; the place taken, or 0 when it earns none.
  int Place(RankingTable& rankings, int game, const RankEntry& entry);

  // Writes the kept entries: re-reads the lists in the file, places the entries in them by the
  // ranking rules and replaces the file once; `rankings` then holds the merged lists. Nothing
  // is written when nothing is kept. On a failure the file stays as it was, the entries stay
  // kept for the next save, and the result says why.
  FileFault Save(RankingTable& rankings);
  // The last save of a run, at the window's close or the session's end: what it cannot write
  // into the file is kept in a side file, written without the lock, for the next load or save.
  FileFault SaveAtClose(RankingTable& rankings);

  // What the player has yet to be told about the file, oldest first.
  const std::vector<Text>& Notices() const { return notices_; }
  // The oldest of them, no longer kept; none when there is nothing to tell.
  std::optional<Text> TakeOldestNotice();

  // The file in use once the first load or save has chosen it; empty before.
  const std::filesystem::path& ChosenFile() const { return file_; }
  bool HasUnsavedEntries() const { return !unsaved_.empty(); }

 private:
  enum class Purpose { Load, Save };
  struct SideFile {
    std::filesystem::path path;
    std::string id;
    std::vector<GameEntry> entries;
  };

  const std::filesystem::path& File();
  std::filesystem::path ChooseFile();
  std::optional<std::filesystem::path> FileLeftBesideTheProgram(const std::filesystem::path& file);
  Text DamagedFileNotice(const std::filesystem::path& keptAs);
  void KeepDamagedFileAside(const std::filesystem::path& file);
  std::optional<ProtectedFile> Open(const std::filesystem::path& file, Purpose purpose,
                                    bool locked);
  LockAttempt LockWithKeysReady(const std::filesystem::path& file);
  FileFault SaveWith(RankingTable& rankings, const std::vector<SideFile>& sideFiles);
  std::vector<std::filesystem::path> SideFileFolders(const std::filesystem::path& file);
  std::vector<SideFile> FindSideFiles(const std::filesystem::path& file);
  bool KeepUnsavedAside(const std::filesystem::path& file);

  Files& files_;
  SealedFiles& sealed_;
  Calendar& calendar_;
  std::filesystem::path file_;
  std::vector<GameEntry> unsaved_;  // oldest first
  std::vector<Text> notices_;
};

}  // namespace quenbo
