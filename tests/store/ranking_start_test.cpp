// The ranking file at start: its key is derived beside the window being built, at a lower
// priority, wherever the file lives, and the load that follows finds it ready.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

#include "files/linux_files.h"
#include "files/openssl_crypto.h"
#include "ranking_program.h"
#include "store/ranking_store.h"
#include "store/sealed_files.h"
#include "temporary_folder.h"

namespace quenbo {
namespace {

int NiceValueOfThisThread() { return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())); }

struct Derivation {
  std::thread::id thread;
  int niceValue;
};

// OpenSSL, noting the thread of every key derivation and the nice value it ran at.
class WatchedCrypto final : public Crypto {
 public:
  void LowerThisThreadsPriority() override { real_.LowerThisThreadsPriority(); }
  std::optional<SealKey> DeriveKey(const Text& password, const SealSalt& salt,
                                   std::uint32_t iterations) override {
    {
      const std::lock_guard lock(mutex_);
      derivations_.push_back({std::this_thread::get_id(), NiceValueOfThisThread()});
    }
    return real_.DeriveKey(password, salt, iterations);
  }
  std::optional<std::string> Seal(const SealKey& key, const SealNonce& nonce,
                                  std::string_view associated,
                                  std::string_view plaintext) override {
    return real_.Seal(key, nonce, associated, plaintext);
  }
  std::optional<std::string> Open(const SealKey& key, const SealNonce& nonce,
                                  std::string_view associated, std::string_view sealed) override {
    return real_.Open(key, nonce, associated, sealed);
  }
  bool FillRandom(unsigned char* bytes, std::size_t count) override {
    return real_.FillRandom(bytes, count);
  }
  void Wipe(void* bytes, std::size_t count) override { real_.Wipe(bytes, count); }

  std::vector<Derivation> Derivations() {
    const std::lock_guard lock(mutex_);
    return derivations_;
  }

 private:
  linux_platform::OpenSslCrypto real_;
  std::mutex mutex_;
  std::vector<Derivation> derivations_;
};

// Beside the program, and in the data folder where an installed program keeps its rankings.
TEST(RankingStart, TheKeyIsDerivedOnceAtALowerPriorityAndNeverOnTheStartingThread) {
  const int startingNiceValue = NiceValueOfThisThread();
  for (const bool inDataFolder : {false, true}) {
    SCOPED_TRACE(inDataFolder ? "in the data folder" : "beside the program");
    testing::TemporaryFolder folder;
    const std::filesystem::path dataFolder = folder / "data";
    {
      // A file put in the data folder stays in use there.
      testing::RankingProgram earlier(inDataFolder ? dataFolder : folder.path(), dataFolder);
      earlier.Place(kSwapGame, earlier.Entry(kSwapGame, "kept", 120));
      ASSERT_EQ(earlier.Save(), FileFault::None);
    }

    linux_platform::LinuxFiles files(folder.path(), dataFolder);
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
