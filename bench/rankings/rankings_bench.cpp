// Times the ranking file's work at start (load) and exit (save) over a full file of 40
// entries, each run with a fresh sealed file store as in a fresh process, so the key derivation is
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

#include "files/linux_files.h"
#include "files/openssl_crypto.h"
#include "model/catalogue.h"
#include "model/ranking_record.h"
#include "store/profile_store.h"
#include "store/ranking_store.h"
#include "store/sealed_files.h"
#include "system/local_calendar.h"

namespace quenbo {
namespace {

// The rankings of one run of the program, on the real files and OpenSSL, kept in the
// benchmark's folder.
struct Program {
  explicit Program(const std::filesystem::path& folder) : files(folder, folder / "data") {
    InitCatalogue(games);
  }
  linux_platform::LinuxFiles files;
  linux_platform::OpenSslCrypto crypto;
  linux_platform::LocalCalendar calendar;
  SealedFileStore sealed{files, crypto};
  RankingStore store{files, sealed, calendar};
  Catalogue games;
  RankingTable rankings;
};

RankEntry Entry(const Program& program, int game, const Text& name, std::int32_t score) {
  const GameRecord& record = program.games[game];
  return {name, score, record.title, record.rankTitles[1]};
}

// New best scores in the given number of games: each game's ten records move down a place.
void EnterNewBests(Program& program, int gameCount, std::int32_t score) {
  for (int game = 1; game <= gameCount; ++game) {
    program.store.Place(program.rankings, game, Entry(program, game, "newcomer", score));
  }
}

// The save as the profile store alone would do it: every kept place written as its own
// sealed write, as the rankings were saved before.
void SaveRecordByRecord(Program& program, const std::filesystem::path& file) {
  for (int game = 1; game <= kGameCount; ++game) {
    for (int place = 1; place <= kRankingPlaces; ++place) {
      const RankEntry& entry = program.rankings[game][place];
      if (entry.name.empty()) continue;
      WriteProfileValue(program.files, program.sealed, file, QUENBO_RANKING_PASSWORD, "GAME",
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
      first.store.Place(first.rankings, game,
                        Entry(first, game, "player" + std::to_string(place), 5000 - place * 100));
    }
  }
  first.store.Save(first.rankings);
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
        const double loaded = Milliseconds([&] { program.store.Load(program.rankings); });
        EnterNewBests(program, exit.gamesWithANewBest, 6000 + run);
        const double saved = Milliseconds([&] {
          if (baseline) {
            SaveRecordByRecord(program, file);
          } else {
            program.store.Save(program.rankings);
          }
        });
        (baseline ? exit.baselineSave : exit.save).push_back(saved);
        (baseline ? exit.baselineTotal : exit.total).push_back(loaded + saved);
      }
    }
    const SealSalt salt{static_cast<unsigned char>(run)};
    SealKey key;
    linux_platform::OpenSslCrypto crypto;
    derivation.push_back(Milliseconds([&] { crypto.DeriveKey("qb", salt, 100000); }));
    baselineDerivation.push_back(Milliseconds([&] {
      PKCS5_PBKDF2_HMAC("qb", 2, salt.data(), static_cast<int>(salt.size()), 100000, EVP_sha256(),
                        static_cast<int>(key.size()), key.data());
    }));
  }
  std::filesystem::remove_all(folder);

  std::printf("ranking file with 40 entries, %d runs each, each run a fresh sealed file store\n", kRuns);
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
