#pragma once

#include <cstdint>
#include <vector>

namespace quenbo {

struct MineCell {
  bool hasMine = false;
  bool flagged = false;
  std::int32_t adjacentMines = 0;  // 0 in a mine cell
  bool dug = false;
};

// A square field addressed [X][Y] from 1, X to the right and Y upward.
class MineField {
 public:
  explicit MineField(int size = 1) : size_(size), cells_(static_cast<std::size_t>(size * size)) {}

  int Size() const { return size_; }
  bool Contains(int x, int y) const { return x >= 1 && x <= size_ && y >= 1 && y <= size_; }
  MineCell& At(int x, int y) { return cells_.at(Offset(x, y)); }
  const MineCell& At(int x, int y) const { return cells_.at(Offset(x, y)); }

 private:
  std::size_t Offset(int x, int y) const {
    return static_cast<std::size_t>((x - 1) * size_ + (y - 1));
  }

  int size_;
  std::vector<MineCell> cells_;
};

}  // namespace quenbo
