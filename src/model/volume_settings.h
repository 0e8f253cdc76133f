#pragma once

#include <cstdint>

namespace quenbo {

// Loudness of the music and of the effects (cues and target sounds), in percent: 0 to 100 in
// steps of 10.
struct VolumeSettings {
  static constexpr std::int32_t kStep = 10;
  static constexpr std::int32_t kMax = 100;

  std::int32_t music = 60;
  std::int32_t effects = 100;

  bool operator==(const VolumeSettings&) const = default;
};

}  // namespace quenbo
