// Zoom: the cube grows and shrinks about the point it turns about, the legend keeps its size and
// stays in front, and however large the zoom asked for, no corner of the cube is cut off by the
// near plane.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "model/solution_list.h"
#include "render/scene.h"
#include "render/view_settings.h"
#include "tests/support/headless_fixture.h"

namespace pelk::test {
namespace {

const StringList Solved({"1 0 2 38 34 56 82 68 "});

class Zoom : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        LightAmbient = DefaultLightAmbient;
        LightPosition = DefaultLightPosition;
    }

    Picture Frame(float zoom, const SliderPositions& sliders) {
        ViewSettings view;
        view.zoom = zoom;
        RedrawScene(Context(), Solved, sliders, view);
        return {ViewerWidth, ViewerHeight, Window().PresentedPixels()};
    }
    PixelPosition At(double x, double y, double z) const { return Project(x, y, z, ViewerWidth, ViewerHeight); }
};

constexpr SliderPositions Unturned{0, 0, 0, 0};

// Unturned, the front layer of the cube spans x from -0.5 to 2.5 about the pivot at depth 15;
// zoom z moves its front face to depth 15 - 2.5 z and its edges to -0.5 z and 2.5 z.
TEST_F(Zoom, ScalesTheCubeAboutThePointItTurnsAbout) {
    const Picture normal = Frame(1.0f, Unturned);
    const Picture twice = Frame(2.0f, Unturned);
    const Picture half = Frame(0.5f, Unturned);
    struct Spot {
        double x, y, z;
        bool normal, twice, half;
    };
    const Spot spots[] = {
        {-0.9, 0.2, -10.0, false, true, false},   // left of the normal cube, inside the doubled one
        {3.5, 0.2, -10.0, false, true, false},    // right of it, left of the legend
        {2.2, 2.2, -12.5, true, true, false},     // inside the normal cube, outside the halved one
        {1.1, 1.1, -13.75, true, true, true},     // inside all three
        {0.0, -0.9, -13.75, false, true, false},  // below the normal cube
    };
    for (const Spot& s : spots) {
        const PixelPosition p = At(s.x, s.y, s.z);
        EXPECT_EQ(!normal.IsBackground(p.column, p.row), s.normal) << s.x << ", " << s.y;
        EXPECT_EQ(!twice.IsBackground(p.column, p.row), s.twice) << s.x << ", " << s.y;
        EXPECT_EQ(!half.IsBackground(p.column, p.row), s.half) << s.x << ", " << s.y;
    }
    // The pivot stays where it was: the middle of the picture, inside the front face.
    const PixelPosition pivot = At(0.1, 0.1, -15.0);
    EXPECT_FALSE(half.IsBackground(pivot.column, pivot.row));
}

// The legend's pixels are the same at every zoom, also where an enlarged cube reaches behind it.
TEST_F(Zoom, LeavesTheLegendAsItIs) {
    const Picture normal = Frame(1.0f, Unturned);
    constexpr int LegendLeft = 700;
    for (float zoom : {0.5f, 1.5f, 3.0f}) {
        const Picture zoomed = Frame(zoom, Unturned);
        int legendPixels = 0;
        for (int row = 0; row < ViewerHeight; ++row) {
            for (int column = LegendLeft; column < ViewerWidth; ++column) {
                if (normal.IsBackground(column, row)) continue;
                ++legendPixels;
                ASSERT_TRUE(Near(zoomed.At(column, row), normal.At(column, row), 0))
                    << "zoom " << zoom << " at " << column << ", " << row;
            }
        }
        EXPECT_GT(legendPixels, 2000);
    }
}

// The cube's far corner (2.5, 2.5, 2.5 from the pivot) turned straight towards the eye by
// 35° about X after 315° about Y: the three faces of the corner cube (piece 5 of this line) meet
// in the middle of the picture. A zoom that let the near plane cut the corner off would show
// the cube's inside there instead.
TEST_F(Zoom, NeverLetsTheNearPlaneCutTheCube) {
    const SliderPositions cornerTowardsTheEye{35, 315, 0, 0};
    const Vec3f cyan = PieceColours[5];
    const std::set<std::tuple<int, int, int>> faces = {
        {Lit(cyan, TopShade).r, Lit(cyan, TopShade).g, Lit(cyan, TopShade).b},
        {Lit(cyan, FrontShade).r, Lit(cyan, FrontShade).g, Lit(cyan, FrontShade).b},
        {Lit(cyan, SideShade).r, Lit(cyan, SideShade).g, Lit(cyan, SideShade).b},
    };
    for (float zoom : {1.0f, 3.0f, 3.5f, 10.0f}) {
        const Picture picture = Frame(zoom, cornerTowardsTheEye);
        // Where the corner lands, a little above the middle: turned, (2.5, 2.5, 2.5) points along
        // (0, 0.0046, 1). A zoom beyond 3 is drawn at about 3.
        const double reach = 2.5 * std::sqrt(3.0) * std::min(zoom, 3.0f);
        const PixelPosition corner = At(0.0, 0.0046 * reach, -15.0 + reach);
        std::set<std::tuple<int, int, int>> seen;
        for (int row = corner.row - 12; row <= corner.row + 12; ++row) {
            for (int column = corner.column - 12; column <= corner.column + 12; ++column) {
                const Rgb c = picture.At(column, row);
                seen.insert({c.r, c.g, c.b});
            }
        }
        EXPECT_EQ(seen, faces) << "zoom " << zoom;
    }
}

}  // namespace
}  // namespace pelk::test
