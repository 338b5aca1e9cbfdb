#pragma once
// Where a cell stands in drawing coordinates: the grid's (or figure's) layer is the drawing's up
// axis, its rows run into the picture.
#include "model/cell_grid.h"
#include "model/placed_pieces.h"
#include "model/tables.h"

namespace pelk {

constexpr Vec3f DrawingPosition(const FigureCell& cell) {
    return {static_cast<float>(cell.x), static_cast<float>(cell.z), static_cast<float>(cell.y)};
}

constexpr Vec3f DrawingPosition(int gridIndex) {
    const Cell c = CellOfIndex(gridIndex);
    return DrawingPosition(FigureCell{c.x, c.y, c.z});
}

}  // namespace pelk
