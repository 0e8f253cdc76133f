// Times the ranking file's work at start (load) and exit (save) with a full table of 40
// entries on disk, each run in a fresh LinuxFiles as in a fresh process, so the key
// derivation is counted. Prints the best, median and worst of several runs: on a busy machine
// the best run comes closest to the cost itself.
//
// `quenbo_bench_rankings --write-full-table <folder>` only writes such a file into the folder,
// for benchmarks of the whole program.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "model/catalogue.h"
#include "files/linux_files.h"
#include "rankings/ranking_persistence.h"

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
  DateTime Now() override { return 0; }
  void Delay(int) override {}
  void SeedFromClock() override {}
  std::int32_t Draw(std::int32_t low, std::int32_t) override { return low; }
};

// The real files, with the program's folder moved to the benchmark's folder.
class FilesIn final : public Files {
 public:
  explicit FilesIn(std::filesystem::path folder) : folder_(std::move(folder)) {}
  std::filesystem::path RunDirectory() override { return folder_; }
  std::filesystem::path UserDataDirectory() override { return real_.UserDataDirectory(); }
  SealedContent ReadSealed(const std::filesystem::path& file, const Text& password) override {
    return real_.ReadSealed(file, password);
  }
  bool WriteSealed(const std::filesystem::path& file, const Text& password,
                   const std::string& plaintext) override {
    return real_.WriteSealed(file, password, plaintext);
  }
  bool CopyFile(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return real_.CopyFile(from, to);
  }
  bool DeleteFile(const std::filesystem::path& file) override { return real_.DeleteFile(file); }

 private:
  std::filesystem::path folder_;
  linux_frontend::LinuxFiles real_;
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

void FillTable(RankingTable& rankings, const Catalogue& games, std::int32_t best) {
  for (int game = 1; game <= kGameCount; ++game) {
    for (int place = 1; place <= kRankingPlaces; ++place) {
      rankings[game][place] = {"player" + std::to_string(place), best - place * 100,
                               games[game].title, games[game].rankTitles[1]};
    }
  }
}

void WriteFullTable(const std::filesystem::path& folder) {
  Program program(folder);
  FillTable(program.app.state.rankings, program.app.state.games, 5000);
  SaveRankings(program.app);
}

// A new best score in the given games: their ten records each move down one place.
void EnterNewBest(RankingTable& rankings, const Catalogue& games, int gameCount,
                  std::int32_t score) {
  for (int game = 1; game <= gameCount; ++game) {
    for (int place = kRankingPlaces; place > 1; --place) {
      rankings[game][place] = rankings[game][place - 1];
    }
    rankings[game][1] = {"newcomer", score, games[game].title, games[game].rankTitles[1]};
  }
}

double Milliseconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

void Report(const char* what, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  std::printf("%-66s best %7.2f   median %7.2f   worst %7.2f ms\n", what, times.front(),
              times[times.size() / 2], times.back());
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
  WriteFullTable(folder);

  constexpr int kRuns = 15;
  struct Exit {
    const char* what;
    int gamesWithANewBest;
    std::vector<double> save;
    std::vector<double> total;
  };
  std::vector<Exit> exits = {{"nothing changed", 0, {}, {}},
                             {"a new best in one game (10 records move)", 1, {}, {}},
                             {"a new best in every game (40 records move)", 4, {}, {}}};
  std::vector<double> load;
  for (int run = 0; run < kRuns; ++run) {
    for (Exit& exit : exits) {
      Program program(folder);  // a fresh process: no derived key yet
      const double loaded = Milliseconds([&] { LoadRankings(program.app); });
      EnterNewBest(program.app.state.rankings, program.app.state.games, exit.gamesWithANewBest,
                   6000 + run);
      const double saved = Milliseconds([&] { SaveRankings(program.app); });
      load.push_back(loaded);
      exit.save.push_back(saved);
      exit.total.push_back(loaded + saved);
    }
  }
  std::filesystem::remove_all(folder);

  std::printf("ranking file with 40 entries, %d runs each, each run a fresh LinuxFiles\n", kRuns);
  Report("LoadRankings at start (100 reads, one key derivation)", load);
  for (const Exit& exit : exits) {
    Report(("SaveRankings at exit, " + std::string(exit.what)).c_str(), exit.save);
  }
  for (const Exit& exit : exits) {
    Report(("start + exit, " + std::string(exit.what)).c_str(), exit.total);
  }
  std::printf("goal: start + exit under 50 ms\n");
  return 0;
}
