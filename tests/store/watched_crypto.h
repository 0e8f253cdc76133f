/*
 * Wraps the OpenSSL crypto so that tests can see which thread ran each key derivation and at what
 * nice value, and can run a hook at the start of each derivation. Every other operation passes
 * straight to the real object. Records are appended under a mutex because derivations may run on
 * several threads, and Derivations returns a copy taken under the same lock.
 */
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "files/openssl_crypto.h"
#include "ports/crypto.h"

namespace quenbo::testing {

inline int NiceValueOfThisThread() {
  // On Linux, getpriority with PRIO_PROCESS and a thread id reads that one thread's nice value,
  // not the whole process's.
  return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
}

struct Derivation {
  std::thread::id thread;
  int niceValue;
};

// OpenSSL, noting the thread of every key derivation and the nice value it ran at; a test may
// also look around at each derivation's start.
class WatchedCrypto final : public Crypto {
 public:
  void LowerThisThreadsPriority() override { real_.LowerThisThreadsPriority(); }
  std::optional<SealKey> DeriveKey(const Text& password, const SealSalt& salt,
                                   std::uint32_t iterations) override {
    {
      // The lock is released before beforeDerive runs, so the hook can call Derivations without
      // deadlocking.
      const std::lock_guard lock(mutex_);
      derivations_.push_back({std::this_thread::get_id(), NiceValueOfThisThread()});
    }
    if (beforeDerive) beforeDerive();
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
    // Returns a copy, so the caller can read it while other threads keep appending.
    return derivations_;
  }

  // Runs on the deriving thread, after the record is taken and before the real derivation; an
  // empty function means no hook.
  std::function<void()> beforeDerive;

 private:
  linux_platform::OpenSslCrypto real_;
  std::mutex mutex_;
  std::vector<Derivation> derivations_;
};

}  // namespace quenbo::testing
