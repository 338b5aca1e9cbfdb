#pragma once
// The legend: a column of the seven pieces in their colours at the right of the picture, drawn at
// half size and never turned with the cube.
#include <array>
#include <cstdint>
#include <optional>

#include "model/build_order.h"
#include "model/tables.h"

namespace pelk {

// One entry per piece, in piece order, each drawn in the piece's first row (PieceFirstRow).

// The column's layout, in the units of the frame it is drawn in: scaled by LegendScale, its first
// entry's first cube at (LegendLeft, LegendTop), each entry LegendSpacing below the one before.
inline constexpr float LegendScale = 0.5f;
inline constexpr float LegendLeft = 12.0f;
inline constexpr float LegendTop = 9.0f;
inline constexpr float LegendSpacing = 3.0f;

// The piece whose legend entry is drawn across picture row row (pixels from the top) of a view of
// width x height pixels, of any shape: each entry owns the band from half a cube width below its
// first cube to a cube width above it, in the viewer's units. None above the first entry or below
// the last.
std::optional<int> LegendPieceAtRow(double row, int width, int height);

// The share of the viewer's frame, from its left edge, that lies left of the legend column.
inline constexpr double LegendColumnShare = 0.86;

// Where the legend column begins, in pixels from the left of a picture of width x height of any
// shape: LegendColumnShare of the width in the viewer's shape or a narrower one; in a wider one,
// where the column has moved against the right edge, as far from it as the column is wide at the
// picture's scale. 0 for a picture with no size.
double LegendColumnLeft(int width, int height);

// Within a pushed matrix, where the scene has its frame (SceneDepth away): in a picture wider than
// the viewer's shape, moves the column against the picture's right edge, where it stands in the
// viewer's frame, at the picture's scale; in any other picture it is there already and nothing
// changes.
void PlaceLegendColumn(int width, int height, float zNear, float zFar);

// Draws the column from the current matrix, which it leaves moved to the last entry; bit k of
// dimmed draws piece k in DimmedShare of its colour. Given an order, each entry in it gets a small
// number at its left: the piece's own number, as its name begins.
void DrawLegend(std::uint8_t dimmed = 0, const PieceOrder* numbered = nullptr);

}  // namespace pelk
