// The unit cube and the pieces, as OpenGL receives them.
#include <gtest/gtest.h>

#include "tests/support/headless_fixture.h"
#include "render/cube_drawing.h"

namespace pelk::test {
namespace {

// Checks the drawing by two routes: some tests call a function and read OpenGL's state back,
// others let CaptureTriangles collect the triangles a callback draws and compare them with
// expected geometry. OutwardNormals and CubeTriangles are read with the same index, so their
// orders must agree. DrawCube and DrawPiece leave the matrix moved, so tests that read it start
// from the identity and pop afterwards.
class CubeDrawing : public HeadlessTest {};

// The outward normal of each of the cube's twelve triangles, in drawing order.
constexpr std::array<Vec3f, 12> OutwardNormals = {{
    {0, 0, -1}, {0, 0, -1}, {0, 0, 1}, {0, 0, 1}, {0, -1, 0}, {0, -1, 0},
    {1, 0, 0},  {1, 0, 0},  {0, 1, 0}, {0, 1, 0}, {-1, 0, 0}, {-1, 0, 0},
}};

TEST_F(CubeDrawing, SetFaceNormalMakesEachTrianglesOutwardNormalCurrent) {
    for (std::size_t t = 0; t < CubeTriangles.size(); ++t) {
        const auto& tri = CubeTriangles[t];
        // The current normal persists between calls. Triangles 0 and 1 both expect (0, 0, -1), so
        // without this reset the second would pass on the value left by the first.
        glNormal3f(7, 7, 7);  // something no face has
        SetFaceNormal(CubeVertices[tri[0]], CubeVertices[tri[1]], CubeVertices[tri[2]]);
        Vec3f current{};
        // OpenGL writes three floats from this address, so x, y and z of Vec3f must lie next to
        // each other in that order.
        glGetFloatv(GL_CURRENT_NORMAL, &current.x);
        EXPECT_EQ(current, OutwardNormals[t]) << "triangle " << t;
    }
}

TEST(FaceNormal, IsUnitLengthForATriangleOfAnySize) {
    const Vec3f n = FaceNormal({0, 0, 0}, {3, 0, 0}, {0, 4, 0});
    // (p0 - p1) x (p0 - p2) = (-3, 0, 0) x (0, -4, 0) = (0, 0, 12), normalised.
    EXPECT_EQ(n, (Vec3f{0, 0, 1}));
    // Here the cross product is (1, -1, 0) x (1, 0, -1) = (1, 1, 1), of length sqrt(3), so each
    // component comes to about 0.577.
    const Vec3f slanted = FaceNormal({1, 0, 0}, {0, 1, 0}, {0, 0, 1});
    EXPECT_NEAR(slanted.x * slanted.x + slanted.y * slanted.y + slanted.z * slanted.z, 1.0, 1e-6);
    EXPECT_NEAR(slanted.x, 1 / std::sqrt(3.0), 1e-6);
}

TEST_F(CubeDrawing, DrawCubeMovesTheMatrixForGoodAndDrawsTwelveOutwardTriangles) {
    glPushMatrix();
    glLoadIdentity();
    DrawCube(1, 2, 3);
    // Read before the pop, which brings back the saved matrix. The layout is column by column, so
    // elements 12 to 14 hold the translation.
    const auto moved = CurrentMatrix();
    glPopMatrix();
    EXPECT_FLOAT_EQ(moved[12], 1);
    EXPECT_FLOAT_EQ(moved[13], 2);
    EXPECT_FLOAT_EQ(moved[14], 3);

    const auto triangles = CaptureTriangles(ViewerWidth, ViewerHeight, [] { DrawCube(1, 2, 3); });
    ASSERT_EQ(triangles.size(), 12u);
    for (std::size_t t = 0; t < 12; ++t) {
        const auto& tri = CubeTriangles[t];
        for (int c = 0; c < 3; ++c) {
            const Vec3f& v = CubeVertices[tri[c]];
            EXPECT_TRUE(Near(triangles[t].corners[c], Vec3f{v.x + 1, v.y + 2, v.z + 3}))
                << "triangle " << t << " corner " << c << " at " << triangles[t].corners[c];
        }
        // The corners are given counter-clockwise seen from outside.
        const Vec3f n = FaceNormal(triangles[t].corners[0], triangles[t].corners[1], triangles[t].corners[2]);
        // Swapping two corners would negate the normal, so this checks the winding as well as the
        // plane.
        EXPECT_TRUE(Near(n, OutwardNormals[t], 1e-4f)) << "triangle " << t;
    }
}

// The centres stand in drawing order, since the test compares them index by index.
struct PieceCase {
    std::int32_t row;
    Vec3f colour;
    std::array<Vec3f, 4> cubes;
};

class PieceDrawing : public HeadlessTest, public ::testing::WithParamInterface<PieceCase> {};

TEST_P(PieceDrawing, DrawsFourCubesOfItsColourAlongTheSteps) {
    const PieceCase& c = GetParam();
    const auto triangles = CaptureTriangles(ViewerWidth, ViewerHeight, [&] { DrawPiece(c.row); });
    // Four cubes of twelve triangles each; a piece with a cube drawn twice still gives 48.
    ASSERT_EQ(triangles.size(), 48u);
    const auto centres = CubeCentres(triangles);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(centres[i], c.cubes[i])) << "cube " << i << " at " << centres[i];
    for (const Triangle& t : triangles) EXPECT_TRUE(Near(t.colour, c.colour)) << t.colour;
}

// The centres are positions reached, not steps: in row 0 the third cube follows from (1, 0, 0) to
// (0, 0, 1), a step of (-1, 0, 1).
INSTANTIATE_TEST_SUITE_P(
    Rows, PieceDrawing,
    ::testing::Values(PieceCase{0, {1, 0, 0}, {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}}}},
                      PieceCase{1, {0, 1, 0}, {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}}}},
                      // steps 16, 4, 4: up, then twice towards the viewer
                      PieceCase{24, {0, 1, 0}, {{{0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 1, 2}}}},
                      PieceCase{25, {0, 0.5f, 1}, {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 1, 0}}}},
                      // the three-cube piece draws its last cube twice
                      PieceCase{73, {0.5f, 0, 0.5f}, {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 1, 0}}}}));

TEST_F(CubeDrawing, DrawPieceLeavesTheMatrixOnItsLastCube) {
    glPushMatrix();
    glLoadIdentity();
    DrawPiece(0);
    const auto moved = CurrentMatrix();
    glPopMatrix();
    // The last column is (0, 1, 0, 1), the centre of row 0's fourth cube. Whole-number
    // translations are exact in float, so plain equality will do.
    const std::array<float, 16> translation = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1};
    EXPECT_EQ(moved, translation);
}

TEST_F(CubeDrawing, RowOutsideTheTableDrawsNothing) {
    // The two values just outside the range: one below row 0, and the count itself, one past the
    // last row.
    for (std::int32_t row : {-1, RowCount}) {
        const auto triangles = CaptureTriangles(ViewerWidth, ViewerHeight, [&] { DrawPiece(row); });
        EXPECT_TRUE(triangles.empty()) << "row " << row;
    }
}

}  // namespace
}  // namespace pelk::test
