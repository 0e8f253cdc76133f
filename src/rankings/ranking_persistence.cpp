/*
 * Reads and writes the ranking table as a sealed profile file beside the executable, with one
 * value per slot under one section. PlaceOfSlot and SlotOf map each slot to a game and a place.
 * PrepareRankings may run first, so that the key is ready when LoadRankings reads.
 */
#include "rankings/ranking_persistence.h"

#include <filesystem>
#include <string>

#include "model/catalogue.h"
#include "rankings/profile_store.h"
#include "rankings/ranking_record.h"

namespace quenbo {

namespace {

const Text kRankingSection = "GAME";
const Text kRankingPassword = QUENBO_RANKING_PASSWORD;

std::filesystem::path RankingFile(App& app) { return app.files.RunDirectory() / "ranking.scfg"; }

}  // namespace

void PrepareRankings(App& app) { app.files.PrepareSealed(RankingFile(app), kRankingPassword); }

void LoadRankings(App& app) {
  const std::filesystem::path file = RankingFile(app);
  // Every slot is read, so each place the slots cover is overwritten from the file, whatever the
  // table held before.
  for (int slot = 1; slot <= kRankingSlots; ++slot) {
    const Text record =
        ReadProfileValue(app.files, file, kRankingPassword, kRankingSection, std::to_string(slot));
    const RankingPlace where = PlaceOfSlot(slot);
    app.state.rankings[where.game][where.place] = ParseRankRecord(record);
  }
}

// Free places write nothing, so their old lines stay; rows without a game are never saved.
void SaveRankings(App& app) {
  const std::filesystem::path file = RankingFile(app);
  ChangeProfilePassword(app.files, file, kRankingPassword, kRankingPassword);
  for (int game = 1; game <= kGameCount; ++game) {
    for (int place = 1; place <= kRankingPlaces; ++place) {
      const RankEntry& entry = app.state.rankings[game][place];
      if (entry.name.empty()) continue;
      WriteProfileValue(app.files, file, kRankingPassword, kRankingSection,
                        std::to_string(SlotOf({game, place})), FormatRankRecord(entry));
    }
  }
}

}  // namespace quenbo
