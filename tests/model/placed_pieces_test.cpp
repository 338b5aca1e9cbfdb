/*
 * Follows lines of rows through ReplaySolution and PlacedPiecesOfReplay to IsCompleteSolution.
 * PlacedPieces keeps cells by piece number and order by place in the line, so a row's cells are
 * found through order. Lines from the solver must pass, while a repeated piece or a shared cell
 * must fail.
 */
#include "model/placed_pieces.h"

#include <gtest/gtest.h>

#include <set>

#include "model/solver.h"

namespace pelk {
namespace {

TEST(PlacedPieces, EverySolvedLineGivesTheSevenPiecesOnTheTwentySevenCellsInTheLinesOrder) {
    for (const Rows& rows : SolveAll()) {
        const ReplayResult replay = ReplaySolution(rows);
        const PlacedPieces pieces = PlacedPiecesOfReplay(replay);
        ASSERT_TRUE(IsCompleteSolution(pieces));
        std::set<FigureCell> all;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(pieces.order[i], PieceOfRow(rows[i]));
            for (const FigureCell& c : pieces.cells[static_cast<std::size_t>(pieces.order[i])]) {
                EXPECT_TRUE(c.x >= 0 && c.x < 3 && c.y >= 0 && c.y < 3 && c.z >= 0 && c.z < 3);
                all.insert(c);
            }
        }
        // The 3 x 3 x 3 range checked above holds 27 cells, so 27 distinct ones leave none empty.
        EXPECT_EQ(all.size(), 27u);
        const CellBounds bounds = BoundsOf(pieces);
        EXPECT_EQ(bounds.min, (FigureCell{0, 0, 0}));
        EXPECT_EQ(bounds.max, (FigureCell{2, 2, 2}));
    }
}

TEST(PlacedPieces, ALineThatNamesAPieceTwiceIsNotACompleteSolution) {
    // Two rows of piece 1: the second placement of piece 1 is dropped and piece 6 is missing.
    const ReplayResult replay = ReplaySolution({0, 1, 1, 25, 37, 49, 61});
    const PlacedPieces pieces = PlacedPiecesOfReplay(replay);
    EXPECT_FALSE(IsCompleteSolution(pieces));
    EXPECT_TRUE(pieces.cells[6].empty());
    // Even with piece 6 missing, order names seven different pieces, not piece 1 twice.
    std::set<int> order(pieces.order.begin(), pieces.order.end());
    EXPECT_EQ(order.size(), 7u);
}

TEST(PlacedPieces, OverlappingPiecesAreNotACompleteSolution) {
    PlacedPieces pieces = PlacedPiecesOfReplay(ReplaySolution(SolveAll().front()));
    ASSERT_TRUE(IsCompleteSolution(pieces));
    // Piece 1 keeps its number of cells, but now shares one with piece 0.
    pieces.cells[1][0] = pieces.cells[0][0];
    EXPECT_FALSE(IsCompleteSolution(pieces));
}

}  // namespace
}  // namespace pelk
