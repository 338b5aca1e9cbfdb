#pragma once
// The legend: a column of the seven pieces in their colours at the right of the picture, drawn at
// half size and never turned with the cube.
#include <array>
#include <cstdint>

#include "model/tables.h"

namespace pelk {

// The first row of each piece, in piece order: one legend entry per piece.
inline constexpr std::array<std::int32_t, PieceCount> LegendRows = {0, 1, 25, 37, 49, 61, 73};

// Draws the column from the current matrix, which it leaves moved to the last entry; bit k of
// dimmed draws piece k in DimmedShare of its colour.
void DrawLegend(std::uint8_t dimmed = 0);

}  // namespace pelk
