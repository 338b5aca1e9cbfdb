// The frame's size and the scoped state a redraw must undo, on every path.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "model/solution_list.h"
#include "render/gl_guards.h"
#include "render/scene.h"
#include "render/view_settings.h"
#include "tests/support/headless_fixture.h"

namespace pelk::test {
namespace {

// Checks that the scoped guards undo their OpenGL state when an exception leaves the scope, and
// that RedrawScene fits its viewport, frustum and legend to the ViewSettings it is given. The
// frame tests redraw this one good line, then read back either the matrix left current or the
// presented pixels. Bind comes before a redraw at another size, so that surface and view agree.
const StringList Solved({"1 0 2 38 34 56 82 68 "});

class ScopedState : public HeadlessTest {};

TEST_F(ScopedState, AMatrixPushedInAScopeIsPoppedWhenTheScopeThrows) {
    const auto frustum = CurrentMatrix();
    try {
        const ScopedMatrix level;
        // Alters the pushed matrix, so the comparison after the catch shows that the old matrix is
        // back, not just the old depth.
        glTranslatef(1.0f, 2.0f, 3.0f);
        EXPECT_EQ(GetInteger(GL_PROJECTION_STACK_DEPTH), 2);
        throw std::runtime_error("abandoned");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(GetInteger(GL_PROJECTION_STACK_DEPTH), 1);
    EXPECT_EQ(CurrentMatrix(), frustum);
}

TEST_F(ScopedState, ACapabilityEnabledInAScopeIsDisabledWhenTheScopeThrows) {
    try {
        // The guard needs a name: an unnamed temporary would be destroyed at the end of this
        // statement, before the check below.
        const ScopedEnable colourMaterial(GL_COLOR_MATERIAL);
        EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
        throw std::runtime_error("abandoned");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));
}

class FrameSize : public HeadlessTest {};

TEST_F(FrameSize, TheViewportAndTheFrustumFollowTheViewsSize) {
    Bind(400, 200);
    ViewSettings view;
    view.width = 400;
    view.height = 200;
    RedrawScene(Context(), Solved, SliderPositions{}, view);

    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    EXPECT_EQ(viewport, (std::array<GLint, 4>{0, 0, 400, 200}));
    // Wider than the viewer: the height keeps the viewer's share h = 570 / 801 and the width
    // follows the shape, glFrustum(-2h, 2h, -h, h, 2, 30).
    const float h = 570.0f / 801.0f;
    const auto projection = CurrentMatrix();
    // For a symmetric frustum, element 0 is near / right and element 5 is near / top. With h about
    // 0.7116 they are about 1.405 and 2.811, in the ratio 1 to 2 because the frame is twice as
    // wide as it is high.
    EXPECT_NEAR(projection[0], NearPlane / (2 * h), 1e-5);
    EXPECT_NEAR(projection[5], NearPlane / h, 1e-5);
    EXPECT_EQ(GetInteger(GL_PROJECTION_STACK_DEPTH), 1);

    // Narrower than the viewer: the width stays ±1 and the height follows the shape.
    Bind(200, 400);
    view.width = 200;
    view.height = 400;
    RedrawScene(Context(), Solved, SliderPositions{}, view);
    const auto tall = CurrentMatrix();
    // Here right is 1 and top is 400 / 200 = 2, so the elements are 2 / 1 = 2 and 2 / 2 = 1.
    EXPECT_NEAR(tall[0], NearPlane, 1e-5);
    EXPECT_NEAR(tall[5], NearPlane / 2.0f, 1e-5);
}

TEST_F(FrameSize, TheDefaultViewDrawsTheSameFrameAsAViewOfTheViewersSize) {
    RedrawScene(Context(), Solved, SliderPositions{});
    const auto byDefault = Window().PresentedPixels();
    ViewSettings view;
    view.width = ViewerWidth;
    view.height = ViewerHeight;
    RedrawScene(Context(), Solved, SliderPositions{}, view);
    EXPECT_EQ(Window().PresentedPixels(), byDefault);
}

TEST_F(FrameSize, WithoutTheLegendItsColumnStaysBlack) {
    ViewSettings view;
    view.legend = false;
    RedrawScene(Context(), Solved, SliderPositions{}, view);
    // Read before the next redraw presents a new frame in the same window.
    const Picture bare = PresentedPicture(Window());
    RedrawScene(Context(), Solved, SliderPositions{});
    const Picture full = PresentedPicture(Window());
    int legendLit = 0, bareLit = 0;
    for (int row = 0; row < ViewerHeight; ++row)
        for (int column = 700; column < ViewerWidth; ++column) {
            legendLit += !full.IsBackground(column, row);
            bareLit += !bare.IsBackground(column, row);
        }
    // Shows that the legend really lies in the columns counted; without this, a bare count of zero
    // would prove nothing.
    EXPECT_GT(legendLit, 1000);
    EXPECT_EQ(bareLit, 0);
}

}  // namespace
}  // namespace pelk::test
