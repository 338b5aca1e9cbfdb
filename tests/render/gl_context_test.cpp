// The drawing surface: what InitGL leaves bound and set, and what an empty context tolerates.
#include <gtest/gtest.h>

#include "tests/support/headless_fixture.h"
#include "model/solution_list.h"
#include "render/scene.h"

namespace pelk::test {
namespace {

// Reads back the state a bound window leaves in OpenGL, then follows a context through release,
// binding again and failure to get a surface. The fixture's tests share context_ and Window(), so
// the test that releases the context binds a new one before it ends. The last two tests bring
// their own windows and expect InitGL to return an empty context, which DoneGL must accept.
class DrawingSurface : public HeadlessTest {};

TEST_F(DrawingSurface, TwoToOneWindowGetsTheFrustumOnTheProjectionStackAlone) {
    Bind(400, 200);
    EXPECT_EQ(GetInteger(GL_MATRIX_MODE), GL_PROJECTION);
    EXPECT_EQ(GetInteger(GL_PROJECTION_STACK_DEPTH), 1);

    // Wider than the viewer's shape, the frustum keeps its height share h = 570 / 801 and widens to
    // twice that across: glFrustum(-2h, 2h, -h, h, 2, 30), column by column.
    const float n = 2, f = 30, h = 570.0f / 801.0f;
    // With h about 0.7116 the two scales are 1.4053 across and 2.8105 up, one half of the other
    // because the window is twice as wide as high. The depth terms are -32/28 and -120/28.
    const std::array<float, 16> frustum = {n / (2 * h), 0, 0, 0,   0, n / h, 0, 0,
                                           0, 0, -(f + n) / (f - n), -1,   0, 0, -2 * f * n / (f - n), 0};
    const auto projection = CurrentMatrix();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(projection[i], frustum[i], 1e-5) << "element " << i;

    const auto modelView = CurrentMatrix(GL_MODELVIEW_MATRIX);
    // Indices 0, 5, 10 and 15 are the diagonal, so this is the identity: the frustum must not end
    // up in the model-view matrix.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(modelView[i], i % 5 == 0 ? 1.0f : 0.0f) << "element " << i;
}

TEST_F(DrawingSurface, ViewportIsTheWholeClientArea) {
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    EXPECT_EQ(viewport, (std::array<GLint, 4>{0, 0, ViewerWidth, ViewerHeight}));
}

TEST_F(DrawingSurface, BackBufferIsRgbaWithThirtyTwoBitDepthAndNoStencil) {
    EXPECT_EQ(GetInteger(GL_RED_BITS), 8);
    EXPECT_EQ(GetInteger(GL_GREEN_BITS), 8);
    EXPECT_EQ(GetInteger(GL_BLUE_BITS), 8);
    EXPECT_EQ(GetInteger(GL_ALPHA_BITS), 8);
    EXPECT_EQ(GetInteger(GL_DEPTH_BITS), 32);
    EXPECT_EQ(GetInteger(GL_STENCIL_BITS), 0);
}

TEST_F(DrawingSurface, ProjectionStackHoldsARedrawsFourLevels) {
    // A minimum rather than an exact depth, because OpenGL itself guarantees only two levels on
    // this stack.
    EXPECT_GE(GetInteger(GL_MAX_PROJECTION_STACK_DEPTH), 4);
}

TEST_F(DrawingSurface, NothingIsPresentedBeforeTheFirstFrame) {
    const auto pixels = Window().PresentedPixels();
    // Four bytes a pixel. The size has to be asserted first, since all_of is true for an empty
    // range and the check for zeros would then prove nothing.
    ASSERT_EQ(pixels.size(), std::size_t{ViewerWidth} * ViewerHeight * 4);
    EXPECT_EQ(Window().PresentedFrameCount(), 0);
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST_F(DrawingSurface, DoneGLReleasesSoThatTheWindowCanBindAgain) {
    DoneGL(context_, Window());
    EXPECT_TRUE(context_.IsEmpty());
    EXPECT_TRUE(Window().PresentedPixels().empty());
    DoneGL(context_, Window());  // a second release is harmless

    // Stored in the fixture's own context_, so that the fixture again holds a live context when
    // the test ends.
    context_ = InitGL(Window(), 2.0f, 30.0f);
    ASSERT_FALSE(context_.IsEmpty()) << Window().FailureReason();
    EXPECT_EQ(GetInteger(GL_PROJECTION_STACK_DEPTH), 1);
}

// A window whose surface cannot be made.
class WindowWithoutSurface : public GLWindow {
public:
    int ClientWidth() const override { return 801; }
    int ClientHeight() const override { return 570; }
    // Returns an empty context to stand for failure, and counts the call so the test can tell that
    // InitGL asked exactly once.
    GLContext AcquireContext() override {
        ++acquired;
        return {};
    }
    void ReleaseContext(GLContext&) override { ++released; }
    int acquired = 0, released = 0;
};

TEST(FailedInitGL, LeavesAnEmptyContextThatPresentingAndDoneGLTolerate) {
    WindowWithoutSurface window;
    GLContext context = InitGL(window, 2.0f, 30.0f);
    EXPECT_EQ(window.acquired, 1);
    EXPECT_TRUE(context.IsEmpty());

    // With no context current, the redraw's OpenGL calls go nowhere; only the model's work shows.
    const StringList list({"1 0 2 38 34 56 82 68 "});
    const ReplayResult replay = RedrawScene(context, list, SliderPositions{});
    // Index 6 is the last of the seven pieces, so the replay ran to its end although nothing could
    // be drawn.
    EXPECT_EQ(replay.placements[6].anchor, 22);

    DoneGL(context, window);
    EXPECT_TRUE(context.IsEmpty());
    // Nothing was acquired, so DoneGL must not hand the empty context back to the window.
    EXPECT_EQ(window.released, 0);
}

TEST(HeadlessWindowAlone, EmptyClientAreaGivesAnEmptyContextWithAReason) {
    // One zero side is enough to leave no area, even with a normal height.
    HeadlessWindow window(0, 570);
    GLContext context = InitGL(window, 2.0f, 30.0f);
    EXPECT_TRUE(context.IsEmpty());
    EXPECT_FALSE(window.FailureReason().empty());
    DoneGL(context, window);
}

}  // namespace
}  // namespace pelk::test
