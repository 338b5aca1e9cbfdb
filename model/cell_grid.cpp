#include "model/cell_grid.h"

namespace pelk {

Grid CellGrid{};

void ClearGrid(Grid& grid) {
    // Cells past 42 are the top border layer and the y = 3 row of the last layer; x = 3 is the
    // right border of every line.
    for (int i = 0; i < CellCount; ++i) grid[i] = (i > 42 || i % 4 == 3) ? 1 : 0;
    // The y = 3 rows of the two lower layers.
    for (int i : {12, 13, 14, 28, 29, 30}) grid[i] = 1;
}

void ClearGrid() { ClearGrid(CellGrid); }

std::string CellName(int index) {
    const Cell c = CellOfIndex(index);
    return "x " + std::to_string(c.x) + ", y " + std::to_string(c.y) + ", z " + std::to_string(c.z);
}

}  // namespace pelk
