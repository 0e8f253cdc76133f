#pragma once

#include <array>
#include <cstddef>

namespace quenbo {

// A fixed array indexed from 1, as the game rules count positions, places and levels.
template <typename T, std::size_t N>
class OneBased {
 public:
  T& operator[](int index) { return items_.at(static_cast<std::size_t>(index - 1)); }
  const T& operator[](int index) const { return items_.at(static_cast<std::size_t>(index - 1)); }
  static constexpr int Size() { return static_cast<int>(N); }

 private:
  std::array<T, N> items_{};
};

}  // namespace quenbo
