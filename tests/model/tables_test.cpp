// The orientation and step tables must agree with each other and describe the seven pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "model/cell_grid.h"
#include "model/replay.h"
#include "model/tables.h"

namespace pelk {
namespace {

// Grid z becomes the drawing's y, so the two coordinates trade places here. The step vectors are
// in drawing order and can be compared with the result directly.
Vec3f DrawingPosition(int cell) {
    const Cell c = CellOfIndex(cell);
    return {static_cast<float>(c.x), static_cast<float>(c.z), static_cast<float>(c.y)};
}

bool AllPlayable(const Placement& placement) {
    return std::all_of(placement.cells.begin(), placement.cells.end(), IsPlayable);
}

// Every anchor at which all of row's cells are playable.
std::vector<int> PlayableAnchors(std::int32_t row) {
    // Anchors are collected in rising order, so front() is the lowest. An anchor where PlaceRow
    // throws is skipped like one that covers an unplayable cell.
    std::vector<int> anchors;
    for (int anchor = 0; anchor < CellCount; ++anchor) {
        try {
            if (AllPlayable(PlaceRow(row, anchor))) anchors.push_back(anchor);
        } catch (const std::exception&) {
            // Reaching past the grid is no fit.
        }
    }
    return anchors;
}

TEST(OrientationTable, ChainedStepVectorsStandOnTheMarkedCellsForEveryRowAndAnchor) {
    for (std::int32_t row = 0; row < RowCount; ++row) {
        const std::vector<int> anchors = PlayableAnchors(row);
        // A row without anchors would skip the loop below and pass unchecked, so it has to fail
        // here.
        EXPECT_FALSE(anchors.empty()) << "row " << row << " fits nowhere";
        const OrientationRow& r = OrientationTable[row];
        const std::array<std::int32_t, 3> steps = {r.s1, r.s2, r.s3};
        for (int anchor : anchors) {
            const Placement placement = PlaceRow(row, anchor);
            Vec3f cube = DrawingPosition(anchor);
            EXPECT_EQ(cube, DrawingPosition(placement.cells[0]));
            for (int k = 0; k < 3; ++k) {
                // The same number serves twice: PlaceRow adds it to a cell index, and here it
                // picks a vector. The test holds the two meanings together. Exact comparison of
                // floats works because cell coordinates are small whole numbers.
                const Vec3f step = StepVectors[steps[k]];
                cube = {cube.x + step.x, cube.y + step.y, cube.z + step.z};
                const Vec3f cell = DrawingPosition(placement.cells[k + 1]);
                EXPECT_EQ(cube, cell) << "row " << row << " anchor " << anchor << " cube " << k + 1
                                      << " drawn at (" << cube.x << "," << cube.y << "," << cube.z
                                      << "), cell at (" << cell.x << "," << cell.y << "," << cell.z << ")";
            }
        }
    }
}

TEST(OrientationTable, EveryRowStartsOnItsLowestCell) {
    // The placement rule puts a row's first cell on the lowest free cell, so the cells must rise.
    for (std::int32_t row = 0; row < RowCount; ++row) {
        const OrientationRow& r = OrientationTable[row];
        EXPECT_GT(r.s1, 0) << "row " << row;
        EXPECT_GT(r.s2, 0) << "row " << row;
        // Piece 6 has three cubes; its zero step makes the fourth cell repeat the third.
        if (PieceOfRow(row) == 6)
            EXPECT_EQ(r.s3, 0) << "row " << row;
        else
            EXPECT_GT(r.s3, 0) << "row " << row;
    }
}

TEST(PieceRanges, AreContiguousAndCoverTheTable) {
    const std::array<int, PieceCount> expectedCounts = {1, 24, 12, 12, 12, 12, 12};
    std::int32_t next = 0;
    // Each piece must start where the one before ended, so a gap or overlap shows at once. The
    // counts add up to 1 + 24 + 5 * 12 = 85 rows.
    for (int piece = 0; piece < PieceCount; ++piece) {
        EXPECT_EQ(PieceFirstRow[piece], next) << "piece " << piece;
        EXPECT_EQ(PieceLastRow[piece] - PieceFirstRow[piece] + 1, expectedCounts[piece]) << "piece " << piece;
        next = PieceLastRow[piece] + 1;
    }
    EXPECT_EQ(next, RowCount);
}

// Shapes as sets of grid offsets, moved so that their smallest coordinates are 0.
using Shape = std::vector<std::array<int, 3>>;

// Needs at least one cell, because the first one seeds the minimum. For example (2,0,0), (1,0,0),
// (1,0,0) becomes (0,0,0), (1,0,0).
Shape Normalised(Shape shape) {
    std::array<int, 3> low = shape.front();
    for (const auto& p : shape)
        for (int a = 0; a < 3; ++a) low[a] = std::min(low[a], p[a]);
    for (auto& p : shape)
        for (int a = 0; a < 3; ++a) p[a] -= low[a];
    // Sorting makes equal shapes compare equal whatever order their cells came in, and it puts
    // repeats side by side, where unique can find them.
    std::sort(shape.begin(), shape.end());
    shape.erase(std::unique(shape.begin(), shape.end()), shape.end());
    return shape;
}

// Any fitting anchor would give the same result, since Normalised removes the position. A row that
// fits nowhere gives an empty shape and must not reach Normalised.
Shape ShapeOfRow(std::int32_t row) {
    const std::vector<int> anchors = PlayableAnchors(row);
    if (anchors.empty()) return {};
    Shape shape;
    for (int cell : PlaceRow(row, anchors.front()).cells) {
        const Cell c = CellOfIndex(cell);
        shape.push_back({c.x, c.y, c.z});
    }
    return Normalised(shape);
}

// The 24 proper rotations: every signed permutation matrix with determinant +1.
std::vector<Shape> Rotations(const Shape& shape) {
    std::vector<Shape> result;
    // The axes must start in ascending order: next_permutation returns false on wrapping back to
    // it, so another start would miss some permutations.
    std::array<int, 3> axes = {0, 1, 2};
    do {
        // An odd number of inversions means the permutation has determinant -1, and each negated
        // axis flips the sign again. An even total therefore means +1, which keeps 24 of the 6 * 8
        // = 48 combinations.
        const int inversions = (axes[0] > axes[1]) + (axes[0] > axes[2]) + (axes[1] > axes[2]);
        for (int signs = 0; signs < 8; ++signs) {
            const int negatives = (signs & 1) + (signs >> 1 & 1) + (signs >> 2 & 1);
            if ((inversions + negatives) % 2 != 0) continue;  // a mirror image, not a rotation
            Shape turned;
            for (const auto& p : shape) {
                std::array<int, 3> q{};
                // Bit a of signs negates output axis a. With axes 1, 0, 2 and signs 1, the point
                // (2,1,0) turns into (-1,2,0).
                for (int a = 0; a < 3; ++a) q[a] = (signs >> a & 1 ? -1 : 1) * p[axes[a]];
                turned.push_back(q);
            }
            // A symmetric shape gives the same result more than once. The list keeps the repeats,
            // and callers take a minimum or build a set.
            result.push_back(Normalised(turned));
        }
    } while (std::next_permutation(axes.begin(), axes.end()));
    return result;
}

// Two shapes have the same smallest turn exactly when one can be rotated into the other, so this
// form identifies a piece whatever its orientation. Mirror images that no rotation joins stay
// different.
Shape Canonical(const Shape& shape) {
    const std::vector<Shape> all = Rotations(shape);
    return *std::min_element(all.begin(), all.end());
}

TEST(OrientationTable, RowsOfAPieceAreDistinctOrientationsOfOneShape) {
    std::set<Shape> pieceShapes;
    for (int piece = 0; piece < PieceCount; ++piece) {
        const Shape first = ShapeOfRow(PieceFirstRow[piece]);
        ASSERT_FALSE(first.empty()) << "piece " << piece;
        const Shape canonical = Canonical(first);
        pieceShapes.insert(canonical);

        std::set<Shape> orientations;
        for (std::int32_t row = PieceFirstRow[piece]; row <= PieceLastRow[piece]; ++row) {
            const Shape shape = ShapeOfRow(row);
            EXPECT_EQ(Canonical(shape), canonical) << "row " << row << " is not a turn of piece " << piece;
            EXPECT_TRUE(orientations.insert(shape).second) << "row " << row << " repeats an orientation";
        }
        // Piece 0 keeps one orientation on purpose; every other piece has all of its turns.
        if (piece != 0) {
            // The set reduces the 24 turns to the distinct ones. A piece with 12 rows must
            // therefore look the same after half of them.
            const std::vector<Shape> turns = Rotations(first);
            EXPECT_EQ(orientations, std::set<Shape>(turns.begin(), turns.end())) << "piece " << piece;
        }
    }
    EXPECT_EQ(pieceShapes.size(), static_cast<std::size_t>(PieceCount)) << "two pieces share a shape";
}

// Both ends of each range are tried, where an off-by-one would show. As rows outside the table
// also give 0, that answer alone does not prove a row valid.
TEST(PieceOfRow, FindsTheOwningPieceAndFallsBackToZero) {
    struct Case {
        std::int32_t row;
        int piece;
    };
    const Case cases[] = {
        {0, 0},  {1, 1},  {24, 1},  {25, 2},  {36, 2},   {37, 3},          {48, 3},
        {49, 4}, {60, 4}, {61, 5},  {72, 5},  {73, 6},   {84, 6},          {-1, 0},
        {85, 0}, {1000, 0}, {INT32_MIN, 0}, {INT32_MAX, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(PieceOfRow(c.row), c.piece) << "row " << c.row;
}

// The steps 1, 1, 14 lead through offsets 0, 1, 2 and 16. Step 14 goes back two in x and up one in
// the drawing's y, from (2,0,0) to (0,1,0).
TEST(StepVectors, ChainForRowOneGivesAnLOnTheFloor) {
    const OrientationRow& r = OrientationTable[1];
    ASSERT_EQ((std::array<std::int32_t, 3>{r.s1, r.s2, r.s3}), (std::array<std::int32_t, 3>{1, 1, 14}));
    const std::array<Vec3f, 4> expected = {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}}};
    Vec3f cube{0, 0, 0};
    EXPECT_EQ(cube, expected[0]);
    const std::array<std::int32_t, 3> steps = {r.s1, r.s2, r.s3};
    for (int k = 0; k < 3; ++k) {
        const Vec3f step = StepVectors[steps[k]];
        cube = {cube.x + step.x, cube.y + step.y, cube.z + step.z};
        EXPECT_EQ(cube, expected[k + 1]) << "cube " << k + 1;
    }
    EXPECT_EQ(PlaceRow(1, 0).cells, (std::array<int, 4>{0, 1, 2, 16}));
}

}  // namespace
}  // namespace pelk
