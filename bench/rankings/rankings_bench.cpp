// Times the ranking file's work at start (load) and exit (save) over a full file of 40
// entries, each run in a fresh LinuxFiles as in a fresh process, so the key derivation is
// counted. Side by side with a baseline: the save done the way the profile store offers it,
// one sealed write per record, and OpenSSL's own key derivation. Prints the best, median and
// worst of the runs and the ratio of the medians; on a busy machine the best run comes
// closest to the cost itself.
//
// `quenbo_bench_rankings --write-full-table <folder>` only writes such a file into the folder,
// for benchmarks of the whole program.
#include <openssl/evp.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "session/app.h"
#include "model/catalogue.h"
#include "files/linux_files.h"
#include "files/sealed_format.h"
#include "store/profile_store.h"
#include "store/ranking_persistence.h"
#include "model/ranking_record.h"
#include "session/ranking_table.h"

namespace quenbo {
namespace {

// The parts of the platform that loading and saving never touch.
class SilentPlatform final : public Ui, public Audio, public Clock, public Random {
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
  CalendarTime LocalTime() override { return {}; }
  void SeedFromClock() override {}
  std::int32_t Draw(std::int32_t low, std::int32_t) override { return low; }
};

// The real files, with the program's folder and the user's data folder moved to the
// benchmark's folder.
class FilesIn final : public Files {
 public:
  explicit FilesIn(std::filesystem::path folder) : folder_(std::move(folder)) {}
  std::filesystem::path RunDirectory() override { return folder_; }
  std::filesystem::path UserDataDirectory() override { return folder_ / "data"; }
  bool CreateFolder(const std::filesystem::path& folder) override {
    return real_.CreateFolder(folder);
  }
  bool CanCreateFilesIn(const std::filesystem::path& folder) override {
    return real_.CanCreateFilesIn(folder);
  }
  SealedContent ReadSealed(const std::filesystem::path& file, const Text& password) override {
    return real_.ReadSealed(file, password);
  }
  FileWrite WriteSealed(const std::filesystem::path& file, const Text& password,
                        const std::string& plaintext) override {
    return real_.WriteSealed(file, password, plaintext);
  }
  LockAttempt LockExclusive(const std::filesystem::path& lockFile, int patience) override {
    return real_.LockExclusive(lockFile, patience);
  }
  bool RenameWithoutReplacing(const std::filesystem::path& from,
                              const std::filesystem::path& to) override {
    return real_.RenameWithoutReplacing(from, to);
  }
  Text PathText(const std::filesystem::path& path) override { return real_.PathText(path); }
  bool CopyFile(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return real_.CopyFile(from, to);
  }
  bool DeleteFile(const std::filesystem::path& file) override { return real_.DeleteFile(file); }
  std::optional<std::string> ReadPlainFile(const std::filesystem::path& file) override {
    return real_.ReadPlainFile(file);
  }
  FileWrite WritePlainFile(const std::filesystem::path& file, const std::string& bytes) override {
    return real_.WritePlainFile(file, bytes);
  }

 private:
  std::filesystem::path folder_;
  linux_platform::LinuxFiles real_;
};

struct Program {
  explicit Program(const std::filesystem::path& folder) : files(folder) {
    AllocateAppState(app.state);
    InitCatalogue(app.state.games);
  }
  SilentPlatform platform;
  FilesIn files;
  App app{platform, platform, platform, platform, files};
};

RankEntry Entry(const Program& program, int game, const Text& name, std::int32_t score) {
  const GameRecord& record = program.app.state.games[game];
  return {name, score, record.title, record.rankTitles[1]};
}

// New best scores in the given number of games: each game's ten records move down a place.
void EnterNewBests(Program& program, int gameCount, std::int32_t score) {
  for (int game = 1; game <= gameCount; ++game) {
    PlaceNewEntry(program.app, game, Entry(program, game, "newcomer", score));
  }
}

// The save as the profile store alone would do it: every kept place written as its own
// sealed write, as the rankings were saved before.
void SaveRecordByRecord(Program& program, const std::filesystem::path& file) {
  for (int game = 1; game <= kGameCount; ++game) {
    for (int place = 1; place <= kRankingPlaces; ++place) {
      const RankEntry& entry = program.app.state.rankings[game][place];
      if (entry.name.empty()) continue;
      WriteProfileValue(program.files, file, QUENBO_RANKING_PASSWORD, "GAME",
                        std::to_string(SlotOf({game, place})), FormatRankRecord(entry));
    }
  }
}

double Milliseconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

void Report(const std::string& what, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  std::printf("  %-60s best %7.2f   median %7.2f   worst %7.2f ms\n", what.c_str(), times.front(),
              times[times.size() / 2], times.back());
}

void Compare(const std::string& what, const std::vector<double>& ours,
             const std::vector<double>& baseline) {
  std::printf("%s\n", what.c_str());
  Report("ours", ours);
  Report("baseline", baseline);
  std::printf("  ours / baseline (medians): %.2f\n", Median(ours) / Median(baseline));
}

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A full ranking file of 40 entries in the folder.
void WriteFullTable(const std::filesystem::path& folder) {
  Program first(folder);
  for (int game = 1; game <= kGameCount; ++game) {
    for (int place = 1; place <= kRankingPlaces; ++place) {
      PlaceNewEntry(first.app, game,
                    Entry(first, game, "player" + std::to_string(place), 5000 - place * 100));
    }
  }
  SaveRankings(first.app);
}

}  // namespace
}  // namespace quenbo

int main(int argc, char** argv) {
  using namespace quenbo;
  if (argc == 3 && std::string(argv[1]) == "--write-full-table") {
    WriteFullTable(argv[2]);
    return 0;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "quenbo-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  const std::filesystem::path folder = pattern;
  const std::filesystem::path file = folder / "ranking.scfg";
  WriteFullTable(folder);
  const std::string fullFile = Bytes(file);

  constexpr int kRuns = 21;
  struct Exit {
    const char* what;
    int gamesWithANewBest;
    std::vector<double> total;
    std::vector<double> baselineTotal;
    std::vector<double> save;
    std::vector<double> baselineSave;
  };
  std::vector<Exit> exits = {{"nothing new", 0, {}, {}, {}, {}},
                             {"a new best in one game (10 records move)", 1, {}, {}, {}, {}},
                             {"new bests in all four games (40 records move)", 4, {}, {}, {}, {}}};
  std::vector<double> derivation;
  std::vector<double> baselineDerivation;
  for (int run = 0; run < kRuns; ++run) {
    for (Exit& exit : exits) {
      for (bool baseline : {false, true}) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << fullFile;
        Program program(folder);  // a fresh process: no derived key yet
        const double loaded = Milliseconds([&] { LoadRankings(program.app); });
        EnterNewBests(program, exit.gamesWithANewBest, 6000 + run);
        const double saved = Milliseconds([&] {
          if (baseline) {
            SaveRecordByRecord(program, file);
          } else {
            SaveRankings(program.app);
          }
        });
        (baseline ? exit.baselineSave : exit.save).push_back(saved);
        (baseline ? exit.baselineTotal : exit.total).push_back(loaded + saved);
      }
    }
    const SealSalt salt{static_cast<unsigned char>(run)};
    SealKey key;
    derivation.push_back(Milliseconds([&] { linux_platform::DeriveSealKey("qb", salt, 100000); }));
    baselineDerivation.push_back(Milliseconds([&] {
      PKCS5_PBKDF2_HMAC("qb", 2, salt.data(), static_cast<int>(salt.size()), 100000, EVP_sha256(),
                        static_cast<int>(key.size()), key.data());
    }));
  }
  std::filesystem::remove_all(folder);

  std::printf("ranking file with 40 entries, %d runs each, each run a fresh LinuxFiles\n", kRuns);
  std::printf("baseline: one sealed write per record, and PKCS5_PBKDF2_HMAC\n\n");
  Compare("key derivation, 100,000 rounds of PBKDF2-HMAC-SHA256", derivation, baselineDerivation);
  for (const Exit& exit : exits) {
    Compare(std::string("save at exit, ") + exit.what, exit.save, exit.baselineSave);
  }
  for (const Exit& exit : exits) {
    Compare(std::string("start + exit, ") + exit.what, exit.total, exit.baselineTotal);
  }
  std::printf("\ngoal: start + exit with new bests in all four games, median under 25 ms\n");
  return 0;
}
