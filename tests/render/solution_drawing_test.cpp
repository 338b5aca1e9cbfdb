// A solution line drawn as the assembled cube: every piece at its anchor, or nothing at all.
#include <gtest/gtest.h>

#include "tests/support/headless_fixture.h"
#include "model/cell_grid.h"
#include "model/errors.h"
#include "render/solution_drawing.h"

namespace pelk::test {
namespace {

// Draws solution lines with DrawSolution and checks the triangles that CaptureTriangles collects,
// along with the matrix and the shared SolutionRows and CellGrid left afterwards. A good line must
// give seven pieces in placement order that fill the cube; a bad line or index must throw before
// any triangle is drawn. This line is a label followed by seven rows, and its trailing space
// matters: the same text without it is one of the failing cases.
const std::string SolvedLine = "1 0 2 38 34 56 82 68 ";

class SolutionDrawing : public HeadlessTest {};

TEST_F(SolutionDrawing, EachPieceStandsOnItsAnchor) {
    const StringList list({SolvedLine});
    const auto triangles = CaptureTriangles(ViewerWidth, ViewerHeight, [&] { DrawSolution(list, 0); });
    // Four cubes a piece at 12 triangles each make 48, so seven pieces give 336.
    ASSERT_EQ(triangles.size(), 7u * 48u);

    // The first cube of each piece, in placement order (anchors 0, 2, 5, 8, 18, 20, 22).
    const std::array<Vec3f, 7> firstCubes = {
        {{0, 0, 0}, {2, 0, 0}, {1, 0, 1}, {0, 0, 2}, {2, 1, 0}, {0, 1, 1}, {2, 1, 1}}};
    // Piece numbers by placement: piece 3 comes before 2, and 6 before 5.
    const std::array<int, 7> pieces = {0, 1, 3, 2, 4, 6, 5};
    const auto centres = CubeCentres(triangles);
    // Piece i starts at centre 4 * i and triangle 48 * i. For i = 5 that is centre 20 and triangle
    // 240, which belong to piece 6 on anchor 20.
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_TRUE(Near(centres[4 * i], firstCubes[i])) << "piece " << i << " starts at " << centres[4 * i];
        EXPECT_TRUE(Near(triangles[48 * i].colour, PieceColours[pieces[i]])) << "piece " << i;
    }

    // Together the cubes fill the 3x3x3 block at drawing positions 0..2 (piece 6 doubles one).
    int filled[3][3][3] = {};
    for (const Vec3f& c : centres) {
        const int x = static_cast<int>(std::lround(c.x)), y = static_cast<int>(std::lround(c.y)),
                  z = static_cast<int>(std::lround(c.z));
        // Must stop the test, since the values index filled next.
        ASSERT_TRUE(x >= 0 && x < 3 && y >= 0 && y < 3 && z >= 0 && z < 3) << c;
        // Marks the cell instead of counting cubes, so the 28 cubes give 27 cells.
        filled[x][y][z] = 1;
    }
    int count = 0;
    for (auto& plane : filled)
        for (auto& line : plane)
            for (int cell : line) count += cell;
    EXPECT_EQ(count, 27);
}

TEST_F(SolutionDrawing, LeavesTheOriginOnTheLastAnchorAndUpdatesTheGridAndRows) {
    const StringList list({SolvedLine});
    // Starting from the identity on a pushed level, the matrix read afterwards holds only what
    // DrawSolution did; the pop then restores the frustum.
    glPushMatrix();
    glLoadIdentity();
    const ReplayResult replay = DrawSolution(list, 0);
    // OpenGL matrices are column-major, so elements 12, 13 and 14 are the x, y and z of the
    // translation.
    const auto moved = CurrentMatrix();
    glPopMatrix();
    EXPECT_EQ(GetInteger(GL_PROJECTION_STACK_DEPTH), 1);

    // Anchor 22 is grid cell (2, 1, 1), drawn at (2, 1, 1).
    EXPECT_FLOAT_EQ(moved[12], 2);
    EXPECT_FLOAT_EQ(moved[13], 1);
    EXPECT_FLOAT_EQ(moved[14], 1);

    // The label 1 is not among the rows.
    EXPECT_EQ(SolutionRows, (Rows{0, 2, 38, 34, 56, 82, 68}));
    EXPECT_EQ(CellGrid, replay.grid);
    for (int cell = 0; cell < CellCount; ++cell) EXPECT_EQ(CellGrid[cell], 1) << "cell " << cell;
}

struct FailingLine {
    const char* name;
    std::vector<std::string> lines;
    std::int32_t index;
    bool lineShown;  // the parser saw the line before it failed
};

class FailingSolution : public HeadlessTest, public ::testing::WithParamInterface<FailingLine> {};

TEST_P(FailingSolution, DrawsNothingAndThrowsTheError) {
    const FailingLine& c = GetParam();
    const StringList list(c.lines);
    std::string shown;
    bool threw = false;
    const auto triangles = CaptureTriangles(ViewerWidth, ViewerHeight, [&] {
        // Caught inside the callback, so that CaptureTriangles can finish and return whatever was
        // drawn before the error.
        try {
            DrawSolution(list, c.index, [&](const std::string& line) { shown = line; });
        } catch (const PelkError&) {
            threw = true;
        }
    });
    EXPECT_TRUE(threw);
    EXPECT_TRUE(triangles.empty()) << triangles.size() << " triangles drawn";
    // A bad index fails before there is a line to show, so shown stays empty.
    EXPECT_EQ(!shown.empty(), c.lineShown);
    EXPECT_EQ(GetInteger(GL_PROJECTION_STACK_DEPTH), 1);
}

// The first two lines fail as text, the two index cases fail before any line is read, and the last
// two hold well-formed integers that name no row.
INSTANTIATE_TEST_SUITE_P(
    Lines, FailingSolution,
    ::testing::Values(FailingLine{"NoSpaceAfterTheLastRow", {"1 0 2 38 34 56 82 68"}, 0, true},
                      FailingLine{"LetterForLabel", {"a 0 2 38 34 56 82 68 "}, 0, true},
                      FailingLine{"IndexPastTheEnd", {SolvedLine}, 1, false},
                      FailingLine{"EmptyList", {}, 0, false},
                      FailingLine{"RowPastTheTable", {"1 85 2 38 34 56 82 68 "}, 0, true},
                      FailingLine{"NegativeRow", {"1 0 -1 38 34 56 82 68 "}, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelk::test
