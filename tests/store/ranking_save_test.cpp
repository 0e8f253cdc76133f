// The ranking file on real files with real processes: saves killed part way, two programs
// saving at once, damaged files, a full disk and a read-only program folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "model/ranking_record.h"
#include "ranking_program.h"
#include "store/sealed_header.h"
#include "temporary_folder.h"
#include "watched_crypto.h"

namespace quenbo {
namespace {

using testing::RankingProgram;
using Lists = std::vector<std::vector<std::pair<Text, std::int32_t>>>;  // games 1-4

std::vector<std::string> SideFilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> found;
  if (!std::filesystem::is_directory(folder)) return found;
  for (const std::string& name : testing::TemporaryFolder::NamesIn(folder)) {
    if (name.rfind("ranking.scfg.unsaved-", 0) == 0) found.push_back(name);
  }
  return found;
}

std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

Lists ListsOf(const RankingTable& rankings) {
  Lists lists(kGameCount);
  for (int game = 1; game <= kGameCount; ++game) {
    for (int place = 1; place <= kRankingPlaces; ++place) {
      const RankEntry& entry = rankings[game][place];
      if (!entry.name.empty()) lists[game - 1].emplace_back(entry.name, entry.score);
    }
  }
  return lists;
}

// What a program starting now finds in the folder.
Lists ListsInFolder(const std::filesystem::path& folder,
                    const std::filesystem::path& dataFolder = {},
                    const std::filesystem::path& spareFolder = {}) {
  RankingProgram program(folder, dataFolder, spareFolder);
  program.Load();
  EXPECT_TRUE(program.store.Notices().empty()) << "the file could not be read";
  return ListsOf(program.rankings);
}

// Fills every game's list with ten entries.
void WriteFullFile(const std::filesystem::path& folder) {
  RankingProgram program(folder);
  for (int game = 1; game <= kGameCount; ++game) {
    for (int place = 1; place <= kRankingPlaces; ++place) {
      program.Place(game,
                    program.Entry(game, "old" + std::to_string(place), 5000 - place * 100));
    }
  }
  ASSERT_EQ(program.Save(), FileFault::None);
}

// A child process: one byte on the pipe before its save begins and one when it is done.
class SavingChild {
 public:
  template <typename Save>
  explicit SavingChild(Save&& save) {
    int ends[2];
    if (pipe(ends) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ends[0]);
      save([&] { (void)!write(ends[1], "s", 1); });
      (void)!write(ends[1], "d", 1);
      _exit(0);
    }
    close(ends[1]);
    pipe_ = ends[0];
  }
  ~SavingChild() {
    if (pipe_ >= 0) close(pipe_);
  }
  bool Started() const { return pid_ > 0; }
  // Waits for the next byte; false when the child ended first.
  bool AwaitByte() {
    char byte = 0;
    return read(pipe_, &byte, 1) == 1;
  }
  void Kill() { kill(pid_, SIGKILL); }
  void Signal(int number) { kill(pid_, number); }
  // Waits until the child has stopped itself; false when it ended instead.
  bool AwaitStop() {
    int status = 0;
    return waitpid(pid_, &status, WUNTRACED) == pid_ && WIFSTOPPED(status);
  }
  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    return status;
  }

 private:
  pid_t pid_ = -1;
  int pipe_ = -1;
};

class RankingSave : public ::testing::Test {
 protected:
  testing::TemporaryFolder folder;
  std::filesystem::path file = folder / "ranking.scfg";
};

TEST_F(RankingSave, ASaveKilledAtAnyMomentLeavesTheOldListsOrTheNewNeverAMix) {
  WriteFullFile(folder.path());
  const std::string oldFile = Contents(file);
  const Lists oldLists = ListsInFolder(folder.path());

  // The save being killed: new bests in all four games, forty records moved. The first run
  // also reports the moment the new file is complete and about to replace the old one.
  bool reportReplace = true;
  const auto saveNewBests = [&](const std::function<void()>& report) {
    RankingProgram program(folder.path());
    program.Load();
    for (int game = 1; game <= kGameCount; ++game) {
      program.Place(game, program.Entry(game, "new", 9000));
    }
    if (reportReplace) program.disk.files.SetBeforeReplaceHook(report);
    report();
    program.Save();
  };
  // Saves left to finish show the new lists, and when a save here replaces the file: the
  // quickest of three, as the kills must not all come too late.
  using Clock = std::chrono::steady_clock;
  Clock::duration untilReplace = Clock::duration::max();
  Clock::duration saveTime = Clock::duration::max();
  for (int calibration = 0; calibration < 3; ++calibration) {
    Put(file, oldFile);
    SavingChild child(saveNewBests);
    ASSERT_TRUE(child.Started());
    ASSERT_TRUE(child.AwaitByte());
    const auto saving = Clock::now();
    ASSERT_TRUE(child.AwaitByte());
    untilReplace = std::min(untilReplace, Clock::now() - saving);
    ASSERT_TRUE(child.AwaitByte());
    saveTime = std::min(saveTime, Clock::now() - saving);
    ASSERT_EQ(child.Wait(), 0);
  }
  reportReplace = false;
  const Lists newLists = ListsInFolder(folder.path());
  ASSERT_NE(newLists, oldLists);

  // Half the kills fall before the replacement is due, half anywhere up to the save's end.
  constexpr int kKills = 40;
  std::mt19937 random(20240131);
  const auto micros = [](Clock::duration d) {
    return std::max<long>(std::chrono::duration_cast<std::chrono::microseconds>(d).count(), 1);
  };
  std::uniform_int_distribution<long> early(0, micros(untilReplace));
  std::uniform_int_distribution<long> anywhere(0, micros(saveTime) * 3 / 2);
  int foundOld = 0;
  int foundNew = 0;
  int foundOther = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE(kill);
    Put(file, oldFile);
    SavingChild child(saveNewBests);
    ASSERT_TRUE(child.Started());
    ASSERT_TRUE(child.AwaitByte());
    std::this_thread::sleep_for(
        std::chrono::microseconds(kill % 2 == 0 ? early(random) : anywhere(random)));
    child.Kill();
    child.Wait();

    const Lists found = ListsInFolder(folder.path());
    EXPECT_TRUE(found == oldLists || found == newLists) << "a mix of the old and new lists";
    (found == oldLists ? foundOld : found == newLists ? foundNew : foundOther) += 1;
    for (const std::string& name : folder.Names()) {
      EXPECT_TRUE(name == "ranking.scfg" || name == "ranking.scfg.lock" ||
                  name.rfind("ranking.scfg.tmp-", 0) == 0)
          << name;
    }
  }
  std::printf(
      "killed %d saves (here a save replaces the file after %.1f ms and ends after %.1f ms): "
      "%d left the old lists, %d the new, %d anything else\n",
      kKills, std::chrono::duration<double, std::milli>(untilReplace).count(),
      std::chrono::duration<double, std::milli>(saveTime).count(), foundOld, foundNew, foundOther);
  EXPECT_GT(foundOld, 0) << "no kill came before the file was replaced";
}

TEST_F(RankingSave, TwoProgramsSavingAtOnceKeepEveryEntryOfBoth) {
  constexpr int kRounds = 20;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    std::filesystem::remove(file);
    // Both read the empty file, then each earns entries the other never sees.
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    const auto player = [&](const Text& name, std::vector<std::int32_t> scores) {
      return [&, name, scores](const std::function<void()>& ready) {
        RankingProgram program(folder.path());
        program.Load();
        for (std::int32_t score : scores) {
          program.Place(kSwapGame, program.Entry(kSwapGame, name, score));
        }
        ready();
        char byte = 0;
        (void)!read(go[0], &byte, 1);  // both start their saves together
        if (program.Save() != FileFault::None) _exit(1);
      };
    };
    SavingChild first(player("first", {100, 80, 60}));
    SavingChild second(player("second", {90, 70, 50}));
    ASSERT_TRUE(first.Started() && second.Started());
    ASSERT_TRUE(first.AwaitByte());
    ASSERT_TRUE(second.AwaitByte());
    ASSERT_EQ(write(go[1], "gg", 2), 2);
    close(go[0]);
    close(go[1]);
    EXPECT_EQ(first.Wait(), 0);
    EXPECT_EQ(second.Wait(), 0);

    const Lists found = ListsInFolder(folder.path());
    EXPECT_EQ(found[kSwapGame - 1],
              (std::vector<std::pair<Text, std::int32_t>>{{"first", 100},
                                                           {"second", 90},
                                                           {"first", 80},
                                                           {"second", 70},
                                                           {"first", 60},
                                                           {"second", 50}}));
  }
}

TEST_F(RankingSave, ASaveWaitsForTheLockAndGivesUpWhenItStaysTaken) {
  linux_platform::LinuxFiles other;
  LockAttempt held = other.LockExclusive(folder / "ranking.scfg.lock", 0);
  ASSERT_NE(held.lock, nullptr);

  RankingProgram program(folder.path());
  program.Load();
  program.Place(kMineGame, program.Entry(kMineGame, "waiting", 10));
  EXPECT_EQ(program.Save(), FileFault::Busy);
  EXPECT_FALSE(std::filesystem::exists(file));

  held.lock.reset();
  EXPECT_EQ(program.Save(), FileFault::None);
  EXPECT_EQ(ListsInFolder(folder.path())[kMineGame - 1].size(), 1u);
}

TEST_F(RankingSave, ADamagedFileIsKeptAsideByteForByteAndANewFileStarted) {
  WriteFullFile(folder.path());
  const std::string good = Contents(file);
  std::string hugeCount = good;
  hugeCount[8] = '\x41';  // 1,000,001 rounds of key derivation
  hugeCount[9] = '\x42';
  hugeCount[10] = '\x0f';
  hugeCount[11] = '\x00';
  std::string flipped = good;
  flipped[good.size() / 2] ^= 0x20;
  struct Case {
    const char* what;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"cut short", good.substr(0, good.size() - 1)},
      {"one byte flipped", flipped},
      {"no bytes at all", ""},
      {"plain text", "[GAME]\r\n1=someone\r\n"},
      {"more rounds of key derivation than allowed", hugeCount},
      {"larger than 1 MiB", good + std::string(1024 * 1024, 'x')},
  };
  const std::filesystem::path keptAs = folder / "ranking.scfg.damaged-20240506-070809";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put(file, c.bytes);
    RankingProgram program(folder.path());
    program.Load();

    EXPECT_EQ(Contents(keptAs), c.bytes);
    ASSERT_EQ(program.store.Notices().size(), 1u);
    EXPECT_NE(program.store.Notices()[0].find(keptAs.string()), Text::npos);
    EXPECT_FALSE(std::filesystem::exists(file));
    program.Place(kShootingGame, program.Entry(kShootingGame, "after", 1));
    EXPECT_EQ(program.Save(), FileFault::None);
    EXPECT_EQ(ListsInFolder(folder.path())[kShootingGame - 1].size(), 1u);
    EXPECT_EQ(Contents(keptAs), c.bytes) << "the kept file is never touched again";
    std::filesystem::remove(keptAs);
  }
}

TEST_F(RankingSave, AFolderInThePlaceOfTheFileAndAFileUnderAnotherPasswordAreKeptAsideToo) {
  const std::filesystem::path keptAs = folder / "ranking.scfg.damaged-20240506-070809";
  std::filesystem::create_directory(file);
  Put(file / "inside", "x");
  {
    RankingProgram program(folder.path());
    program.Load();
    EXPECT_EQ(Contents(keptAs / "inside"), "x");
  }
  std::filesystem::remove_all(keptAs);

  testing::SealedOnDisk files;
  ASSERT_TRUE(files.WriteSealed(file, "zz", "[GAME]\r\n1=precious\r\n"));
  const std::string sealed = Contents(file);
  RankingProgram program(folder.path());
  program.Load();
  EXPECT_EQ(Contents(keptAs), sealed);
  EXPECT_EQ(files.ReadSealed(keptAs, "zz").plaintext, "[GAME]\r\n1=precious\r\n");
}

// A small file system of its own in a private mount namespace, when this process may make one.
class ScratchFileSystem {
 public:
  explicit ScratchFileSystem(const std::filesystem::path& where, const char* options) {
    static const bool privateMounts =
        unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    mounted_ = privateMounts && mount("quenbo-test", where.c_str(), "tmpfs", 0, options) == 0;
    if (mounted_) where_ = where;
  }
  ~ScratchFileSystem() {
    if (mounted_) umount2(where_.c_str(), MNT_DETACH);
  }
  bool Mounted() const { return mounted_; }
  bool MakeReadOnly() {
    return mount(nullptr, where_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }

 private:
  bool mounted_ = false;
  std::filesystem::path where_;
};

// Writes until the file system has no room left.
void FillUp(const std::filesystem::path& filler) {
  const int descriptor = open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const std::string chunk(4096, 'f');
  while (write(descriptor, chunk.data(), chunk.size()) > 0) {
  }
  while (write(descriptor, chunk.data(), 1) > 0) {
  }
  close(descriptor);
}

TEST_F(RankingSave, AFullDiskFailsTheSaveWithTheOldFileWholeAndTheNextSaveSucceeds) {
  const std::filesystem::path disk = folder / "disk";
  std::filesystem::create_directory(disk);
  ScratchFileSystem scratch(disk, "size=256k");
  const std::filesystem::path rankings = disk / "ranking.scfg";
  WriteFullFile(disk);
  const std::string before = Contents(rankings);

  RankingProgram program(disk);
  program.Load();
  program.Place(kNumberGame, program.Entry(kNumberGame, "new", 9000));
  if (scratch.Mounted()) {
    FillUp(disk / "filler");
    EXPECT_EQ(program.Save(), FileFault::DiskFull);
    std::filesystem::remove(disk / "filler");
  } else {
    // No file system of its own here: a child limited to tiny files meets the same end.
    std::printf("no private tmpfs here: the disk is full for a child by RLIMIT_FSIZE\n");
    const pid_t child = fork();
    if (child == 0) {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit tiny{64, 64};
      setrlimit(RLIMIT_FSIZE, &tiny);
      _exit(static_cast<int>(program.Save()));
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(FileFault::DiskFull));
  }
  EXPECT_EQ(Contents(rankings), before);
  for (const std::string& name : testing::TemporaryFolder::NamesIn(disk)) {
    EXPECT_EQ(name.find(".tmp-"), std::string::npos) << "a failed write leaves no temporary file";
  }

  EXPECT_EQ(program.Save(), FileFault::None);
  EXPECT_EQ(ListsInFolder(disk)[kNumberGame - 1].front(),
            (std::pair<Text, std::int32_t>{"new", 9000}));
}

// The file's key, the key of a file another program made meanwhile, of the new file that
// replaces a damaged one and of a side file: all derived before the lock is taken, since a
// derivation is slow on a busy machine and every other program waits for the lock meanwhile.
TEST_F(RankingSave, NoKeyIsDerivedWhileTheLockIsHeld) {
  linux_platform::LinuxFiles files(folder.path(), folder / "data", folder / "spare");
  testing::WatchedCrypto crypto;
  std::atomic<int> derived = 0;
  std::atomic<int> derivedUnderLock = 0;
  crypto.beforeDerive = [&] {
    ++derived;
    linux_platform::LinuxFiles probe;
    if (!probe.LockExclusive(folder / "ranking.scfg.lock", 0).lock) ++derivedUnderLock;
  };
  SealedFileStore sealed(files, crypto);
  testing::FixedCalendar calendar;
  RankingStore store(files, sealed, calendar);
  RankingProgram names(folder.path());
  RankingTable rankings;
  store.Load(rankings);
  const auto saveNew = [&](const Text& name, std::int32_t score) {
    store.Place(rankings, kSwapGame, names.Entry(kSwapGame, name, score));
    EXPECT_EQ(store.Save(rankings), FileFault::None) << name;
  };

  saveNew("first file", 10);
  {
    std::filesystem::remove(file);
    RankingProgram other(folder.path());
    other.Place(kSwapGame, other.Entry(kSwapGame, "other's file", 20));
    ASSERT_EQ(other.Save(), FileFault::None);
  }
  saveNew("after other", 30);
  Put(file, "no file of ours");
  saveNew("after damage", 40);
  {
    RankingProgram closing(folder.path());
    closing.Load();
    closing.Place(kSwapGame, closing.Entry(kSwapGame, "set aside", 50));
    linux_platform::LinuxFiles frozen;
    const LockAttempt held = frozen.LockExclusive(folder / "ranking.scfg.lock", 0);
    ASSERT_NE(held.lock, nullptr);
    EXPECT_EQ(closing.SaveAtClose(), FileFault::Busy);
  }
  saveNew("after side file", 60);

  EXPECT_GE(derived.load(), 4);
  EXPECT_EQ(derivedUnderLock.load(), 0);
  EXPECT_EQ(ListsInFolder(folder.path())[kSwapGame - 1],
            (std::vector<std::pair<Text, std::int32_t>>{
                {"after side file", 60}, {"set aside", 50}, {"after damage", 40}}));
}

// Another window frozen while it holds the lock (stopped by SIGSTOP): the closing window
// gives up on the lock and leaves its entry in a side file. Once the frozen window is gone,
// the next start, or the next save of a window that was running all along, merges it in.
TEST_F(RankingSave, AClosingSaveThatMeetsAFrozenLockHolderLosesNothing) {
  constexpr int kCloses = 10;
  std::vector<std::pair<Text, std::int32_t>> expected;
  for (int close = 0; close < kCloses; ++close) {
    SCOPED_TRACE(close);
    const bool nextStart = close % 2 == 0;
    RankingProgram runningAllAlong(folder.path());
    runningAllAlong.Load();

    SavingChild frozen([&](const std::function<void()>& ready) {
      linux_platform::LinuxFiles files;
      const LockAttempt held = files.LockExclusive(folder / "ranking.scfg.lock", 0);
      if (!held.lock) _exit(1);
      ready();
      raise(SIGSTOP);
    });
    ASSERT_TRUE(frozen.Started());
    ASSERT_TRUE(frozen.AwaitByte());
    ASSERT_TRUE(frozen.AwaitStop());

    const Text name = "closed" + std::to_string(close);
    const std::int32_t score = 100 + close;
    SavingChild closing([&](const std::function<void()>& ready) {
      RankingProgram program(folder.path());
      program.Load();
      program.Place(kNumberGame, program.Entry(kNumberGame, name, score));
      ready();
      _exit(static_cast<int>(program.SaveAtClose()));
    });
    ASSERT_TRUE(closing.Started());
    ASSERT_TRUE(closing.AwaitByte());
    const int closed = closing.Wait();
    EXPECT_TRUE(WIFEXITED(closed));
    EXPECT_EQ(WEXITSTATUS(closed), static_cast<int>(FileFault::Busy));
    EXPECT_EQ(SideFilesIn(folder.path()).size(), 1u);

    frozen.Signal(SIGCONT);
    frozen.Wait();
    expected.insert(expected.begin(), {name, score});
    if (nextStart) {
      RankingProgram next(folder.path());
      next.Load();
      EXPECT_EQ(ListsOf(next.rankings)[kNumberGame - 1], expected);
    } else {
      runningAllAlong.Place(kMineGame, runningAllAlong.Entry(kMineGame, "mines", close));
      EXPECT_EQ(runningAllAlong.Save(), FileFault::None);
      EXPECT_EQ(ListsOf(runningAllAlong.rankings)[kNumberGame - 1], expected);
    }
    EXPECT_TRUE(SideFilesIn(folder.path()).empty()) << "the side file is merged and gone";
    EXPECT_EQ(ListsInFolder(folder.path(), {}, folder / "no-spare")[kNumberGame - 1], expected);
  }
  std::printf("%d closes met a frozen lock holder: %zu entries kept\n", kCloses,
              expected.size());
}

// The disk is full at the close: the side file goes to a folder on another disk, and the
// entry reaches the file at the first start after space is freed.
TEST_F(RankingSave, AClosingSaveOnAFullDiskLosesNothing) {
  const std::filesystem::path disk = folder / "disk";
  const std::filesystem::path spare = folder / "spare";
  std::filesystem::create_directory(disk);
  ScratchFileSystem scratch(disk, "size=256k");
  if (!scratch.Mounted()) GTEST_SKIP() << "no private tmpfs here to fill";
  WriteFullFile(disk);

  SavingChild closing([&](const std::function<void()>& ready) {
    RankingProgram program(disk, disk / "data", spare);
    program.Load();
    program.Place(kShootingGame, program.Entry(kShootingGame, "full disk", 9000));
    FillUp(disk / "filler");
    ready();
    _exit(static_cast<int>(program.SaveAtClose()));
  });
  ASSERT_TRUE(closing.Started());
  ASSERT_TRUE(closing.AwaitByte());
  const int closed = closing.Wait();
  EXPECT_EQ(WEXITSTATUS(closed), static_cast<int>(FileFault::DiskFull));
  EXPECT_EQ(SideFilesIn(spare).size(), 1u);
  const std::pair<Text, std::int32_t> entry{"full disk", 9000};
  {
    RankingProgram stillFull(disk, disk / "data", spare);
    stillFull.Load();
    EXPECT_EQ(ListsOf(stillFull.rankings)[kShootingGame - 1].front(), entry)
        << "shown while the disk is still full";
  }
  EXPECT_EQ(SideFilesIn(spare).size(), 1u);

  std::filesystem::remove(disk / "filler");
  {
    RankingProgram next(disk, disk / "data", spare);
    next.Load();
    EXPECT_EQ(ListsOf(next.rankings)[kShootingGame - 1].front(), entry);
  }
  EXPECT_TRUE(SideFilesIn(spare).empty());
  EXPECT_EQ(ListsInFolder(disk, disk / "data", folder / "no-spare")[kShootingGame - 1].front(),
            entry);
}

// The sealed files of a program that dies (SIGKILL) the moment its ranking file is replaced:
// after the merge of a side file is written, before the side file is deleted.
class DiesOnceTheFileIsWritten final : public SealedFiles {
 public:
  explicit DiesOnceTheFileIsWritten(SealedFiles& real) : real_(real) {}
  void ReadyKeys(const std::filesystem::path& file, const Text& password) override {
    real_.ReadyKeys(file, password);
  }
  bool KeysReady(const std::filesystem::path& file, const Text& password) override {
    return real_.KeysReady(file, password);
  }
  SealedContent ReadSealed(const std::filesystem::path& file, const Text& password) override {
    return real_.ReadSealed(file, password);
  }
  FileWrite WriteSealed(const std::filesystem::path& file, const Text& password,
                        const std::string& plaintext) override {
    const FileWrite written = real_.WriteSealed(file, password, plaintext);
    if (written && file.filename() == "ranking.scfg") raise(SIGKILL);
    return written;
  }

 private:
  SealedFiles& real_;
};

// A start that merges a side file and dies before deleting it: the next start finds the side
// file again and merges nothing twice.
TEST_F(RankingSave, ASideFileMergedByAProgramKilledBeforeDeletingItIsNeverMergedTwice) {
  constexpr int kRounds = 5;
  std::vector<std::pair<Text, std::int32_t>> expected;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    const Text name = "aside" + std::to_string(round);
    const std::int32_t score = 100 + round;
    {
      linux_platform::LinuxFiles files;
      const LockAttempt held = files.LockExclusive(folder / "ranking.scfg.lock", 0);
      ASSERT_TRUE(held.lock);
      SavingChild closing([&](const std::function<void()>& ready) {
        RankingProgram program(folder.path());
        program.Place(kSwapGame, program.Entry(kSwapGame, name, score));
        ready();
        _exit(static_cast<int>(program.SaveAtClose()));
      });
      ASSERT_TRUE(closing.Started());
      ASSERT_TRUE(closing.AwaitByte());
      EXPECT_EQ(WEXITSTATUS(closing.Wait()), static_cast<int>(FileFault::Busy));
    }
    ASSERT_EQ(SideFilesIn(folder.path()).size(), 1u);

    SavingChild merging([&](const std::function<void()>& ready) {
      RankingProgram program(folder.path());
      DiesOnceTheFileIsWritten dying(program.disk);
      RankingStore store(program.disk.files, dying, program.calendar);
      ready();
      store.Load(program.rankings);
      _exit(0);
    });
    ASSERT_TRUE(merging.Started());
    ASSERT_TRUE(merging.AwaitByte());
    const int status = merging.Wait();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(SideFilesIn(folder.path()).size(), 1u) << "killed before deleting it";

    expected.insert(expected.begin(), {name, score});
    RankingProgram next(folder.path());
    next.Load();
    EXPECT_EQ(ListsOf(next.rankings)[kSwapGame - 1], expected);
    EXPECT_TRUE(SideFilesIn(folder.path()).empty());
    EXPECT_EQ(ListsInFolder(folder.path())[kSwapGame - 1], expected);
  }
}

// A copy of the program in a folder it can write keeps its rankings beside itself, whatever
// the data folder holds (there, the file of an installed copy); an installed program keeps
// them in the data folder, even when it could write its own folder (run by root).
TEST_F(RankingSave, TheFileBesideAPortableCopyIsItsFileAndAnInstalledProgramUsesTheDataFolder) {
  const std::filesystem::path programFolder = folder / "program";
  const std::filesystem::path dataFolder = folder / "data" / "quenbo";
  std::filesystem::create_directories(programFolder);
  std::filesystem::create_directories(dataFolder);
  const auto write = [&](const std::filesystem::path& where, const Text& name, int score) {
    RankingProgram program(where, dataFolder);
    program.Place(kShootingGame, program.Entry(kShootingGame, name, score));
    ASSERT_EQ(program.Save(), FileFault::None);
    ASSERT_EQ(program.store.ChosenFile(), where / "ranking.scfg");
  };
  write(dataFolder, "elsewhere", 300);
  write(programFolder, "beside", 400);
  const std::string inDataFolder = Contents(dataFolder / "ranking.scfg");
  using Row = std::vector<std::pair<Text, std::int32_t>>;

  RankingProgram portable(programFolder, dataFolder);
  portable.Load();
  EXPECT_EQ(ListsOf(portable.rankings)[kShootingGame - 1], (Row{{"beside", 400}}));
  portable.Place(kShootingGame, portable.Entry(kShootingGame, "new", 500));
  EXPECT_EQ(portable.Save(), FileFault::None);
  EXPECT_EQ(portable.store.ChosenFile(), programFolder / "ranking.scfg");
  EXPECT_EQ(ListsInFolder(programFolder, dataFolder)[kShootingGame - 1],
            (Row{{"new", 500}, {"beside", 400}}));
  EXPECT_EQ(Contents(dataFolder / "ranking.scfg"), inDataFolder);

  RankingProgram installed(programFolder, dataFolder);
  installed.disk.files.SetInstalled(true);
  installed.Load();
  EXPECT_EQ(installed.store.ChosenFile(), dataFolder / "ranking.scfg");
  EXPECT_EQ(ListsOf(installed.rankings)[kShootingGame - 1], (Row{{"elsewhere", 300}}));
}

// Players keep the file in a synced folder and link it beside the program: a save writes the
// link's target and leaves the link.
TEST_F(RankingSave, ASaveThroughALinkWritesItsTargetAndKeepsTheLink) {
  const std::filesystem::path synced = folder / "synced";
  std::filesystem::create_directory(synced);
  WriteFullFile(synced);
  std::filesystem::create_symlink(synced / "ranking.scfg", file);
  for (const int score : {9000, 9100}) {
    RankingProgram program(folder.path());
    program.Load();
    program.Place(kSwapGame, program.Entry(kSwapGame, "linked", score));
    ASSERT_EQ(program.Save(), FileFault::None);
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_EQ(ListsInFolder(synced)[kSwapGame - 1].front(),
              (std::pair<Text, std::int32_t>{"linked", score}));
  }
}

// A FIFO of the file's name would block a plain open for ever: the start goes on at once and
// the player is told once, as for a damaged file.
TEST_F(RankingSave, AFifoInThePlaceOfTheFileNeitherHangsTheStartNorTheSave) {
  ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
  SavingChild starting([&](const std::function<void()>& ready) {
    alarm(5);  // a hang ends the child, and the test fails
    ready();
    RankingProgram program(folder.path());
    program.Load();
    if (program.store.Notices().size() != 1) _exit(2);
    program.Place(kSwapGame, program.Entry(kSwapGame, "after fifo", 10));
    _exit(program.Save() == FileFault::None ? 0 : 3);
  });
  ASSERT_TRUE(starting.Started());
  ASSERT_TRUE(starting.AwaitByte());
  const int status = starting.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << "the start hung";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ListsInFolder(folder.path())[kSwapGame - 1].size(), 1u);
}

// Another program's lines in the file are kept while they fit; a file grown near the size
// limit with them loses them rather than refuse this save and every one after it.
TEST_F(RankingSave, LinesOfAnotherProgramGiveWayWhenTheFileWouldPassTheSizeLimit) {
  const std::string known = "[GAME]\r\n1=" + FormatRankRecord({"old", 100, "快枪射击", "菜鸟"}) +
                            "\r\n";
  const std::size_t room = kSealedFileLimit - kSealedOverhead - known.size();
  for (const bool nearTheLimit : {false, true}) {
    SCOPED_TRACE(nearTheLimit ? "near the limit" : "small");
    std::string foreign = "[OTHER]\r\n";
    while (foreign.size() + 1002 < (nearTheLimit ? room - 10 : 3000)) {
      foreign += "note=" + std::string(995, 'x') + "\r\n";
    }
    if (nearTheLimit) foreign += "last=" + std::string(room - 10 - foreign.size() - 7, 'x') + "\r\n";
    const std::string plaintext = known + foreign;
    ASSERT_TRUE(FitsSealedFile(plaintext.size()));
    ASSERT_TRUE(testing::SealedOnDisk().WriteSealed(file, QUENBO_RANKING_PASSWORD, plaintext));

    for (const int score : {200, 300}) {  // the save after a trimmed one too
      RankingProgram program(folder.path());
      program.Load();
      program.Place(kShootingGame, program.Entry(kShootingGame, "new", score));
      ASSERT_EQ(program.Save(), FileFault::None);
    }
    const Lists lists = ListsInFolder(folder.path());
    EXPECT_EQ(lists[kShootingGame - 1], (std::vector<std::pair<Text, std::int32_t>>{
                                            {"new", 300}, {"new", 200}, {"old", 100}}));
    const SealedContent now = testing::SealedOnDisk().ReadSealed(file, QUENBO_RANKING_PASSWORD);
    EXPECT_EQ(now.plaintext.find(foreign) != std::string::npos, !nearTheLimit);
    EXPECT_LE(std::filesystem::file_size(file), kSealedFileLimit);
  }
}

// Lists written by another program: each loads best first from place 1, at most ten, names
// with control characters shown with spaces, and a place earned and saved since comes back
// once, with no entry of the file lost or doubled.
TEST_F(RankingSave, AListWrittenByAnotherProgramLoadsBestFirstAndSavesWithoutDoubles) {
  using Row = std::vector<std::pair<Text, std::int32_t>>;
  const auto line = [](int slot, const Text& name, std::int32_t score) {
    return std::to_string(slot) + "=" + FormatRankRecord({name, score, "t", "h"}) + "\r\n";
  };
  const struct {
    const char* what;
    std::string lines;
    Row loaded;
  } cases[] = {
      {"scores out of order", line(1, "c", 100) + line(2, "a", 300) + line(3, "b", 200),
       {{"a", 300}, {"b", 200}, {"c", 100}}},
      {"equal scores keep their order", line(3, "second", 50) + line(2, "first", 50),
       {{"first", 50}, {"second", 50}}},
      {"gaps", line(1, "a", 300) + line(5, "b", 200) + line(10, "c", 100),
       {{"a", 300}, {"b", 200}, {"c", 100}}},
      {"a blank name in the middle",
       line(1, "a", 300) + line(2, "   ", 250) + line(3, "\xA1\xA1", 240) + line(4, "b", 200),
       {{"a", 300}, {"b", 200}}},
      {"control characters in names", line(1, "a\tb\x01" "c\x7F", 300),
       {{"a b c ", 300}}},
      {"two lines for one place", line(1, "a", 300) + line(1, "b", 400), {{"a", 300}}},
      {"a place of another row", line(11, "other game", 900) + line(41, "no game", 900),
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(testing::SealedOnDisk().WriteSealed(file, QUENBO_RANKING_PASSWORD,
                                                    "[GAME]\r\n" + c.lines));
    EXPECT_EQ(ListsInFolder(folder.path())[kShootingGame - 1], c.loaded);

    RankingProgram program(folder.path());
    program.Load();
    program.Place(kShootingGame, program.Entry(kShootingGame, "new", 150));
    ASSERT_EQ(program.Save(), FileFault::None);
    Row expected = c.loaded;
    const auto below = std::find_if(expected.begin(), expected.end(),
                                    [](const auto& entry) { return entry.second < 150; });
    expected.insert(below, {"new", 150});
    EXPECT_EQ(ListsOf(program.rankings)[kShootingGame - 1], expected);
    EXPECT_EQ(ListsInFolder(folder.path())[kShootingGame - 1], expected);
    std::filesystem::remove(file);
  }
}

// A save that fails says why, as the system told it: a folder that cannot be made or written
// for want of permission, a read-only disk (a full disk and another window holding the lock
// have tests of their own).
TEST_F(RankingSave, AFailedSaveNamesItsCause) {
  const std::filesystem::path disk = folder / "disk";
  const std::filesystem::path closed = folder / "closed";
  std::filesystem::create_directory(disk);
  std::filesystem::create_directories(closed / "data");
  ScratchFileSystem scratch(disk, "size=256k");
  if (!scratch.Mounted()) GTEST_SKIP() << "no private mount here for a read-only disk";
  std::filesystem::create_directories(disk / "closed" / "data");
  ASSERT_TRUE(scratch.MakeReadOnly());
  std::filesystem::permissions(folder.path(), std::filesystem::perms::others_exec,
                               std::filesystem::perm_options::add);
  const struct {
    const char* what;
    std::filesystem::path programFolder;
    std::filesystem::path dataFolder;
    bool asPlayer;  // on a player's own account: root may write anywhere
    FileFault fault;
  } cases[] = {
      {"a data folder that cannot be made", closed, closed / "new" / "quenbo", true,
       FileFault::NoPermission},
      {"a data folder that cannot be written", closed, closed / "data", true,
       FileFault::NoPermission},
      {"a data folder that cannot be made on a read-only disk", disk / "closed",
       disk / "closed" / "new" / "quenbo", false, FileFault::ReadOnly},
      {"a data folder on a read-only disk", disk / "closed", disk / "closed" / "data", false,
       FileFault::ReadOnly},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SavingChild saving([&](const std::function<void()>& ready) {
      ready();
      if (c.asPlayer && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
      RankingProgram program(c.programFolder, c.dataFolder);
      program.Place(kSwapGame, program.Entry(kSwapGame, "lost?", 10));
      _exit(static_cast<int>(program.Save()));
    });
    ASSERT_TRUE(saving.Started());
    ASSERT_TRUE(saving.AwaitByte());
    const int status = saving.Wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(c.fault));
  }
}

TEST_F(RankingSave, AReadOnlyProgramFolderKeepsTheRankingsInTheDataFolder) {
  const std::filesystem::path programFolder = folder / "program";
  const std::filesystem::path dataFolder = folder / "data" / "quenbo";
  std::filesystem::create_directory(programFolder);
  ScratchFileSystem scratch(programFolder, "size=256k");
  WriteFullFile(programFolder);
  const std::string besideTheProgram = Contents(programFolder / "ranking.scfg");
  if (scratch.Mounted()) {
    ASSERT_TRUE(scratch.MakeReadOnly());
  } else if (geteuid() != 0) {
    std::filesystem::permissions(programFolder, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
  } else {
    GTEST_SKIP() << "running as root without a private mount: no folder here is read-only";
  }

  const Lists carried = ListsInFolder(programFolder, dataFolder);
  RankingProgram program(programFolder, dataFolder);
  program.Load();
  EXPECT_EQ(ListsOf(program.rankings), carried);
  program.Place(kMineGame, program.Entry(kMineGame, "new", 9000));
  EXPECT_EQ(program.Save(), FileFault::None);

  EXPECT_EQ(program.store.ChosenFile(), dataFolder / "ranking.scfg");
  EXPECT_EQ(Contents(programFolder / "ranking.scfg"), besideTheProgram);
  const Lists now = ListsInFolder(programFolder, dataFolder);
  EXPECT_EQ(now[kMineGame - 1].front(), (std::pair<Text, std::int32_t>{"new", 9000}));
  EXPECT_EQ(now[kShootingGame - 1], carried[kShootingGame - 1]);
  std::error_code ignored;
  std::filesystem::permissions(programFolder, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add, ignored);
}

}  // namespace
}  // namespace quenbo
