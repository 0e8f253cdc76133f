// The ranking file at start: its key is derived beside the window being built, at a lower
// priority, wherever the file lives, and the load that follows finds it ready.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "files/linux_files.h"
#include "files/openssl_crypto.h"
#include "ranking_program.h"
#include "store/ranking_store.h"
#include "store/sealed_files.h"
#include "temporary_folder.h"
#include "watched_crypto.h"

namespace quenbo {
namespace {

using testing::Derivation;
using testing::NiceValueOfThisThread;
using testing::WatchedCrypto;

// Beside the program, and in the data folder where an installed program keeps its rankings.
TEST(RankingStart, TheKeyIsDerivedOnceAtALowerPriorityAndNeverOnTheStartingThread) {
  const int startingNiceValue = NiceValueOfThisThread();
  for (const bool inDataFolder : {false, true}) {
    SCOPED_TRACE(inDataFolder ? "in the data folder" : "beside the program");
    testing::TemporaryFolder folder;
    const std::filesystem::path dataFolder = folder / "data";
    {
      testing::RankingProgram earlier(inDataFolder ? dataFolder : folder.path(), dataFolder);
      earlier.Place(kSwapGame, earlier.Entry(kSwapGame, "kept", 120));
      ASSERT_EQ(earlier.Save(), FileFault::None);
    }

    linux_platform::LinuxFiles files(folder.path(), dataFolder);
    files.SetInstalled(inDataFolder);
    WatchedCrypto crypto;
    SealedFileStore sealed(files, crypto);
    testing::FixedCalendar calendar;
    RankingStore store(files, sealed, calendar);
    store.Prepare();
    RankingTable rankings;
    store.Load(rankings);

    EXPECT_EQ(store.ChosenFile().parent_path(), inDataFolder ? dataFolder : folder.path());
    EXPECT_EQ(rankings[kSwapGame][1].name, "kept");
    const std::vector<Derivation> derivations = crypto.Derivations();
    ASSERT_EQ(derivations.size(), 1u) << "one derivation serves the whole start";
    EXPECT_NE(derivations.front().thread, std::this_thread::get_id());
    EXPECT_EQ(derivations.front().niceValue, std::min(startingNiceValue + 10, 19));
    EXPECT_EQ(NiceValueOfThisThread(), startingNiceValue) << "the starting thread keeps its own";
  }
}

}  // namespace
}  // namespace quenbo
