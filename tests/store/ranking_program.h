#pragma once

#include <filesystem>

#include "model/catalogue.h"
#include "model/rank_entry.h"
#include "ports/clock.h"
#include "sealed_on_disk.h"
#include "store/ranking_store.h"

namespace quenbo::testing {

// A fixed calendar, for the names damaged files are kept under.
struct FixedCalendar final : Calendar {
  CalendarTime LocalTime() override { return {2024, 5, 6, 7, 8, 9}; }
};

// A program whose rankings live in the folder, on real files: each one is a fresh process as
// far as the files know (no derived key kept). Its user's data folder is "data" in the folder
// and its spare folder "spare", unless given.
struct RankingProgram {
  explicit RankingProgram(const std::filesystem::path& folder,
                          const std::filesystem::path& dataFolder = {},
                          const std::filesystem::path& spareFolder = {})
      : disk(folder, dataFolder.empty() ? folder / "data" : dataFolder,
             spareFolder.empty() ? folder / "spare" : spareFolder) {
    InitCatalogue(games);
  }
  RankEntry Entry(int game, const Text& name, std::int32_t score) const {
    return {name, score, games[game].title, games[game].rankTitles[1]};
  }
  void Load() { store.Load(rankings); }
  int Place(int game, const RankEntry& entry) { return store.Place(rankings, game, entry); }
  FileFault Save() { return store.Save(rankings); }
  FileFault SaveAtClose() { return store.SaveAtClose(rankings); }

  Catalogue games;
  FixedCalendar calendar;
  SealedOnDisk disk;
  RankingStore store{disk.files, disk, calendar};
  RankingTable rankings;
};

}  // namespace quenbo::testing
