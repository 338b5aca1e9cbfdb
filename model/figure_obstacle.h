#pragma once
// Why a shape of unit cubes cannot be filled by the seven pieces, where that shows without
// searching: the count of its cubes, a part that whole pieces cannot fill, or the colours of a
// chessboard in space. A shape that passes may still have no filling; only the search tells.
#include <vector>

#include "model/placed_pieces.h"

namespace pelk {

enum class FillObstacle {
    None,      // nothing found without searching
    TooFew,    // fewer than 27 cubes
    TooMany,   // more than 27
    Part,      // a face-connected part of partCells cubes takes no set of whole pieces
    TwoThrees, // two parts (of partCells and otherPartCells cubes) both need the piece of three
    Colours,   // the two chessboard colours differ by other than 1, 3 or 5
};

struct FillCheck {
    FillObstacle obstacle = FillObstacle::None;
    int cells = 0;
    // Part, TwoThrees: the sizes of the parts to blame.
    int partCells = 0, otherPartCells = 0;
    // The cubes whose x + y + z is even, and the others.
    int evenCells = 0, oddCells = 0;
};

// The sizes of the face-connected parts of cells that are sorted and distinct, in the order of
// their least cell.
std::vector<int> PartSizes(const std::vector<FigureCell>& cells);

// The first obstacle in the order above. Each piece of four covers 2 and 2 or 3 and 1 cells of
// the two colours (two of them 3 and 1), the piece of three 2 and 1, so a filled shape's colours
// differ by 1, 3 or 5. Cells given twice count once.
FillCheck CheckFillable(const std::vector<FigureCell>& cells);

}  // namespace pelk
