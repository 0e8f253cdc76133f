#pragma once

#include <cstdint>
#include <filesystem>
#include <map>

namespace quenbo {

// Keeps oversized files away from the sound players: the game's sounds are a few hundred
// kilobytes, and a player decodes a file whole into memory, so a huge file put in the sound
// folders by mistake (or on purpose) would eat memory and delay the start.
class SoundFileGate {
 public:
  static constexpr std::uintmax_t kLargestSoundFile = 16 * 1024 * 1024;

  // False for a file larger than the limit, which is then named in one line on standard
  // error, once. A file that cannot be measured (missing) is let through for the player to
  // pass over.
  bool Admits(const std::filesystem::path& file);

 private:
  std::map<std::filesystem::path, bool> verdicts_;
};

}  // namespace quenbo
