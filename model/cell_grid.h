#pragma once
// The 3x3x3 cube inside a border of always-blocked cells: 4x4x4 cells, index x + 4y + 16z.
#include <array>
#include <cstdint>
#include <string>

namespace pelk {

inline constexpr int CellCount = 64;
inline constexpr int PlayableCellCount = 27;

using Grid = std::array<std::int32_t, CellCount>;  // 0 free, 1 occupied or blocked

// The one grid the viewer replays into; every redraw resets and fills it.
extern Grid CellGrid;

struct Cell {
    int x, y, z;
    friend constexpr bool operator==(const Cell&, const Cell&) = default;
};

constexpr int CellIndex(int x, int y, int z) { return x + 4 * y + 16 * z; }
constexpr Cell CellOfIndex(int index) { return {index % 4, (index % 16) / 4, index / 16}; }
constexpr bool IsPlayable(int index) {
    if (index < 0 || index >= CellCount) return false;
    const Cell c = CellOfIndex(index);
    return c.x < 3 && c.y < 3 && c.z < 3;
}

// A cell as messages name it, as a reader finds it in the cube: "x 2, y 0, z 1", each 0..2 from
// the corner at the origin.
std::string CellName(int index);

// The 27 playable cells free, every sentinel blocked.
void ClearGrid(Grid& grid);
void ClearGrid();

}  // namespace pelk
