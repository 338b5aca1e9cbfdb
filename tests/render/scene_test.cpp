// Whole frames of the viewer, drawn headless with real Mesa and looked at pixel by pixel.
#include <gtest/gtest.h>

#include <cstring>
#include <tuple>

#include "tests/support/headless_fixture.h"
#include "model/errors.h"
#include "render/scene.h"

namespace pelk::test {
namespace {

// Line 0 fills the cube; line 1 lacks the space after its last row; line 2 names a row past the
// table. Lines from 3 on do not exist.
const std::vector<std::string> Lines = {"1 0 2 38 34 56 82 68 ", "1 0 2 38 34 56 82 68", "1 85 2 38 34 56 82 68 "};
constexpr std::int32_t Solved = 0, Unparsable = 1, Unplaceable = 2, PastTheEnd = 3;

// The legend column starts right of this column, whatever the angles; the turned cube never
// reaches it (its corners stay within 4.4 units of the pivot at depth 15).
constexpr int LegendLeftColumn = 700;

class Scene : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        LightAmbient = DefaultLightAmbient;
        LightPosition = DefaultLightPosition;
    }

    Picture Frame(const SliderPositions& sliders) {
        RedrawScene(Context(), list_, sliders);
        return Presented();
    }
    Picture Presented() { return PresentedPicture(Window()); }

    PixelPosition At(double x, double y, double z) const { return Project(x, y, z, ViewerWidth, ViewerHeight); }

    const StringList list_{Lines};
};

// A face of the assembled cube that faces the viewer at some angles: where its centre lands and
// the colour it must show there.
struct FacingFace {
    const char* name;
    SliderPositions sliders;
    Vec3f point;  // the face centre in the viewer's frame
    int piece;
    double shade;
};

class FaceShade : public Scene, public ::testing::WithParamInterface<FacingFace> {};

TEST_P(FaceShade, IsThePieceColourTimesTheShadeOfTheFacesNormal) {
    const FacingFace& f = GetParam();
    const Picture picture = Frame(f.sliders);
    const PixelPosition p = At(f.point.x, f.point.y, f.point.z);
    const Rgb expected = Lit(PieceColours[f.piece], f.shade);
    EXPECT_TRUE(Near(picture.At(p.column, p.row), expected))
        << "at column " << p.column << ", row " << p.row << ": " << picture.At(p.column, p.row) << ", expected "
        << expected;
}

// Drawing position (i, j, k) is grid cell i + 4k + 16j; the pieces of line 0 hold cells
// 0 1 4 16 (piece 0), 2 6 10 26 (1), 8 24 25 40 (2), 5 9 17 21 (3), 18 33 34 37 (4), 22 38 41 42 (5),
// 20 32 36 (6).
INSTANTIATE_TEST_SUITE_P(
    Angles, FaceShade,
    ::testing::Values(
        // Unturned, the front (+z) faces of layer k = 2 face the viewer at depth 12.5.
        FacingFace{"FrontOfCell25", {0, 0, 0, Solved}, {1, 1, -12.5f}, 2, FrontShade},
        // Turned about z the front faces stay front faces: (i, j) goes to (-j, i).
        FacingFace{"FrontOfCell26TurnedAboutZ", {0, 0, 90, Solved}, {-1, 2, -12.5f}, 1, FrontShade},
        // 90 about x shows the top (+y) faces, here of cell 37; yellow clamps at full colour.
        FacingFace{"TopOfCell37", {90, 0, 0, Solved}, {1, -1, -12.5f}, 4, TopShade},
        FacingFace{"TopOfCell32", {90, 0, 0, Solved}, {0, 0, -12.5f}, 6, TopShade},
        // 90 about y, then 90 about x: (i, j, k) goes to (k, i, j), the top faces come to the front.
        FacingFace{"TopOfCell38TurnedAboutYThenX", {90, 90, 0, Solved}, {1, 2, -12.5f}, 5, TopShade},
        // 270 about x shows the bottom (-y) faces of layer j = 0.
        FacingFace{"BottomOfCell5", {270, 0, 0, Solved}, {1, 1, -14.5f}, 3, SideShade},
        // 90 about y shows the left (-x) faces; 270 the right (+x) ones.
        FacingFace{"LeftOfCell8", {0, 90, 0, Solved}, {2, 0, -14.5f}, 2, SideShade},
        FacingFace{"RightOfCell2", {0, 270, 0, Solved}, {0, 0, -12.5f}, 1, SideShade},
        // 180 about y shows the back (-z) faces; the cube on cell 0 is centred at (0, 0, -15).
        FacingFace{"BackOfCell0", {0, 180, 0, Solved}, {0, 0, -14.5f}, 0, SideShade}),
    [](const auto& info) { return std::string(info.param.name); });

class AnyAngles : public Scene, public ::testing::WithParamInterface<SliderPositions> {};

TEST_P(AnyAngles, EveryLitPixelIsAPieceColourAtOneOfTheThreeShades) {
    const Picture picture = Frame(GetParam());
    int lit = 0;
    for (int row = 0; row < picture.height; ++row)
        for (int column = 0; column < picture.width; ++column) {
            if (picture.IsBackground(column, row)) continue;
            ++lit;
            const Rgb c = picture.At(column, row);
            bool known = false;
            for (const Vec3f& colour : PieceColours)
                for (double shade : {TopShade, FrontShade, SideShade}) known = known || Near(c, Lit(colour, shade));
            ASSERT_TRUE(known) << c << " at column " << column << ", row " << row;
        }
    EXPECT_GT(lit, 20000);
}

INSTANTIATE_TEST_SUITE_P(Sliders, AnyAngles,
                         ::testing::Values(SliderPositions{25, 25, 0, Solved}, SliderPositions{120, 200, 75, Solved},
                                           SliderPositions{333, 17, 290, Solved}));

TEST_F(Scene, UnturnedCubeShowsItsFrontLayerAroundTheAxis) {
    const Picture picture = Frame({0, 0, 0, Solved});
    // Front layer cells (i, j) at drawing depth 2, by piece: cell 8, 9, 10 / 24, 25, 26 / 40, 41, 42.
    const int frontPieces[3][3] = {{2, 3, 1}, {2, 2, 1}, {2, 5, 5}};  // [j][i]
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const PixelPosition p = At(i, j, -12.5);
            const Rgb expected = Lit(PieceColours[frontPieces[j][i]], FrontShade);
            EXPECT_TRUE(Near(picture.At(p.column, p.row), expected))
                << "cell (" << i << ", " << j << "): " << picture.At(p.column, p.row) << ", expected " << expected;
        }
    // The block spans -0.5..2.5 on both axes: just inside it is lit, just outside is background.
    for (const auto& [x, y, inside] : std::vector<std::tuple<double, double, bool>>{
             {-0.4, 1, true}, {-0.6, 1, false}, {2.4, 1, true}, {2.6, 1, false},
             {1, -0.4, true}, {1, -0.6, false}, {1, 2.4, true}, {1, 2.6, false}}) {
        const PixelPosition p = At(x, y, -12.5);
        EXPECT_EQ(picture.IsBackground(p.column, p.row), !inside) << "at (" << x << ", " << y << ")";
    }
}

TEST_F(Scene, LegendShowsEachPieceInItsColourWhereItsFirstCubeStands) {
    for (const SliderPositions& sliders : {SliderPositions{25, 25, 0, Solved}, SliderPositions{0, 90, 180, Solved}}) {
        const Picture picture = Frame(sliders);
        for (int k = 0; k < PieceCount; ++k) {
            const PixelPosition p = At(6, 4.5 - 1.5 * k, -15);
            const Rgb c = picture.At(p.column, p.row);
            const bool pieceColour = Near(c, Lit(PieceColours[k], TopShade)) ||
                                     Near(c, Lit(PieceColours[k], FrontShade)) ||
                                     Near(c, Lit(PieceColours[k], SideShade));
            EXPECT_TRUE(pieceColour) << "piece " << k << " shows " << c;
            EXPECT_GE(p.column, LegendLeftColumn);
        }
    }
}

struct SameTurn {
    SliderPositions full, none;
};

class FullTurn : public Scene, public ::testing::WithParamInterface<SameTurn> {};

TEST_P(FullTurn, DrawsTheSamePictureAsNoTurnUpToRounding) {
    const Picture turned = Frame(GetParam().full);
    const Picture plain = Frame(GetParam().none);
    int differing = 0;
    for (int row = 0; row < plain.height; ++row)
        for (int column = 0; column < plain.width; ++column)
            differing += !Near(turned.At(column, row), plain.At(column, row));
    // Rounding may move an edge by a pixel here and there, never a face.
    EXPECT_LE(differing, 200);
}

INSTANTIATE_TEST_SUITE_P(Sliders, FullTurn,
                         ::testing::Values(SameTurn{{360, 0, 0, Solved}, {0, 0, 0, Solved}},
                                           SameTurn{{0, 360, 0, Solved}, {0, 0, 0, Solved}},
                                           SameTurn{{0, 0, 360, Solved}, {0, 0, 0, Solved}},
                                           SameTurn{{360, 360, 360, Solved}, {0, 0, 0, Solved}},
                                           SameTurn{{25, 360, 0, Solved}, {25, 0, 0, Solved}}));

TEST_F(Scene, MovingOnlyZChangesTheCubeButNotTheLegend) {
    const Picture a = Frame({25, 25, 0, Solved});
    const Picture b = Frame({25, 25, 90, Solved});
    int cubeChanges = 0, legendChanges = 0, legendLit = 0;
    for (int row = 0; row < a.height; ++row)
        for (int column = 0; column < a.width; ++column) {
            const bool same = std::memcmp(&a.rgba[(std::size_t(row) * a.width + column) * 4],
                                          &b.rgba[(std::size_t(row) * b.width + column) * 4], 4) == 0;
            if (column < LegendLeftColumn) {
                cubeChanges += !same;
            } else {
                legendChanges += !same;
                legendLit += !a.IsBackground(column, row);
            }
        }
    EXPECT_GT(cubeChanges, 1000);
    EXPECT_EQ(legendChanges, 0);
    EXPECT_GT(legendLit, 1000);
}

class RedrawOutcome : public Scene, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(RedrawOutcome, LeavesTheBareFrustumWithColourMaterialOff) {
    const auto frustum = CurrentMatrix();
    for (int repeat = 0; repeat < 3; ++repeat) {
        try {
            RedrawScene(Context(), list_, {25, 25, 0, GetParam()});
        } catch (const PelkError&) {
        }
        EXPECT_EQ(GetInteger(GL_PROJECTION_STACK_DEPTH), 1);
        EXPECT_EQ(GetInteger(GL_MATRIX_MODE), GL_PROJECTION);
        EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));
        EXPECT_EQ(CurrentMatrix(), frustum);
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, RedrawOutcome, ::testing::Values(Solved, Unparsable, Unplaceable, PastTheEnd));

struct Failure {
    const char* name;
    std::int32_t line;
    bool lineShown;
};

class FailedRedraw : public Scene, public ::testing::WithParamInterface<Failure> {};

TEST_P(FailedRedraw, PresentsNothingAndTheNextFrameIsAsIfItHadNotHappened) {
    const Picture first = Frame({25, 25, 0, Solved});
    ASSERT_EQ(Window().PresentedFrameCount(), 1);

    std::string shown;
    EXPECT_THROW(RedrawScene(Context(), list_, {90, 10, 45, GetParam().line}, ViewSettings{},
                             [&](const std::string& line) { shown = line; }),
                 PelkError);
    EXPECT_EQ(Window().PresentedFrameCount(), 1);
    EXPECT_EQ(Presented().rgba, first.rgba);
    EXPECT_EQ(shown, GetParam().lineShown ? Lines[GetParam().line] : "");

    EXPECT_EQ(Frame({25, 25, 0, Solved}).rgba, first.rgba);
}

INSTANTIATE_TEST_SUITE_P(Lines, FailedRedraw,
                         ::testing::Values(Failure{"Unparsable", Unparsable, true},
                                           Failure{"Unplaceable", Unplaceable, true},
                                           Failure{"PastTheEnd", PastTheEnd, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Scene, FailuresRaiseTheErrorOfTheirKind) {
    EXPECT_THROW(RedrawScene(Context(), list_, {25, 25, 0, Unparsable}), ConversionError);
    EXPECT_THROW(RedrawScene(Context(), list_, {25, 25, 0, Unplaceable}), ReplayError);
    EXPECT_THROW(RedrawScene(Context(), list_, {25, 25, 0, PastTheEnd}), ListIndexError);
}

TEST_F(Scene, FirstFrameThatFailsLeavesTheSurfaceBlack) {
    EXPECT_THROW(Frame({25, 25, 0, PastTheEnd}), ListIndexError);
    const Picture picture = Presented();
    EXPECT_EQ(Window().PresentedFrameCount(), 0);
    EXPECT_TRUE(std::all_of(picture.rgba.begin(), picture.rgba.end(), [](std::uint8_t b) { return b == 0; }));
}

}  // namespace
}  // namespace pelk::test
