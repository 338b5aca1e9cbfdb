#pragma once
// Sets of cells of the padded grid as one bit per cell index. Only the 27 playable cells ever
// get a bit in a solution, so the lowest free cell is the lowest set bit, and shifting by 1, 4 or
// 16 steps to a face neighbour.
#include <cstdint>

#include "model/cell_grid.h"
#include "model/tables.h"

namespace pelk {

using CellMask = std::uint64_t;

constexpr CellMask CellBit(int cell) { return CellMask{1} << cell; }

inline constexpr CellMask AllPlayable = [] {
    CellMask mask = 0;
    for (int cell = 0; cell < CellCount; ++cell)
        if (IsPlayable(cell)) mask |= CellBit(cell);
    return mask;
}();

// Row r at anchor 0: the cells of the row at anchor a are this mask shifted by a. Piece 6's zero
// third step names its last cell twice; a mask holds it once.
constexpr CellMask RowShape(std::int32_t row) {
    const OrientationRow& r = OrientationTable[static_cast<std::size_t>(row)];
    return CellBit(0) | CellBit(r.s1) | CellBit(r.s1 + r.s2) | CellBit(r.s1 + r.s2 + r.s3);
}

}  // namespace pelk
