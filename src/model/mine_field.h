#pragma once

#include <cstdint>
#include <functional>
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

// A uniform draw from the inclusive range [low, high].
using DrawNumber = std::function<std::int32_t(std::int32_t low, std::int32_t high)>;

// Lays `count` mines on distinct cells, drawing X before Y for each; a taken cell is drawn
// again. Then every free cell learns how many mines touch it.
void LayMines(MineField& field, std::int32_t count, const DrawNumber& draw);

// The mines in the 3 x 3 block around (x, y), that cell included.
std::int32_t CountAdjacentMines(const MineField& field, std::int32_t x, std::int32_t y);

// Digs (x, y); from a cell with no mine around it, digs on into every free neighbour, so a
// region of such cells opens whole with its numbered border. Flags do not stop it.
void RevealFrom(MineField& field, std::int32_t x, std::int32_t y);

std::int32_t CountDugCells(const MineField& field);

// A win (every mine flagged) loses one point a second, counting at most the first twenty
// minutes; otherwise the flagged mines count, and none gives nothing.
std::int32_t MineScore(std::int32_t minesFlagged, std::int32_t mineCount, std::int32_t seconds);

}  // namespace quenbo
