#pragma once
// Small shapes for the tests of what is said about a figure's cells.
#include <cstddef>
#include <string>
#include <vector>

#include "model/figure.h"
#include "model/placed_pieces.h"

namespace pelk::test {

// The cells of a one-layer drawing: rows of 'x' and '.', y the row.
inline std::vector<FigureCell> Flat(const std::vector<std::string>& rows) {
    std::vector<FigureCell> cells;
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < static_cast<int>(rows[static_cast<std::size_t>(y)].size()); ++x)
            if (rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == 'x') cells.push_back({x, y, 0});
    return cells;
}

inline std::vector<FigureCell> CubeCells() {
    const Figure cube = CubeFigure();
    return {cube.cells.begin(), cube.cells.end()};
}

}  // namespace pelk::test
