#pragma once

#include <algorithm>
#include <ostream>
#include <vector>

namespace quenbo::testing {

struct Cell {
  int x;
  int y;
  bool operator==(const Cell&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Cell& cell) {
  return out << "(" << cell.x << ", " << cell.y << ")";
}

// The cells in the order the field is walked: by X, then by Y.
inline std::vector<Cell> Sorted(std::vector<Cell> cells) {
  std::sort(cells.begin(), cells.end(),
            [](const Cell& a, const Cell& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  return cells;
}

// Twenty mines in an L-shaped wall (column 8 up to row 8, row 8 from column 1) that closes off
// the lower-left 7 x 7 block, and five in the upper-right corner. Digging anywhere inside
// columns 1..6, rows 1..6 opens that whole block, numbered border included.
inline const std::vector<Cell> kWallLayout = {
    {8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 6},   {8, 7},   {8, 8},   {1, 8},   {2, 8},
    {3, 8}, {4, 8}, {5, 8}, {6, 8}, {7, 8}, {12, 12}, {11, 12}, {12, 11}, {10, 12}, {12, 10}};

// Twenty mines around chosen cells: three around the corner (1, 1), five around the edge cell
// (1, 6), eight around (6, 6), and four more near two far corners. The mines around (1, 6) and
// the one at (10, 1) have no mirror image across the diagonal: swapped X and Y show.
inline const std::vector<Cell> kCountLayout = {
    {1, 2},   {2, 1},   {2, 2},                                            // around (1, 1)
    {1, 5},   {1, 7},   {2, 5},   {2, 6}, {2, 7},                          // around (1, 6)
    {5, 5},   {5, 6},   {5, 7},   {6, 5}, {6, 7}, {7, 5}, {7, 6}, {7, 7},  // around (6, 6)
    {12, 12}, {12, 11}, {11, 12}, {10, 1}};

}  // namespace quenbo::testing
