#pragma once
// A real Mesa context with no screen, for tests that look at what OpenGL was told or drew, and
// the pictures they look at: presented frames and PNG files, as RGBA pixels.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "model/solution_list.h"
#include "model/tables.h"
#include "render/gl_context.h"
#include "render/headless_window.h"
#include "render/scene.h"
#include "render/view_settings.h"

namespace pelk::test {

// Binds a headless context of the viewer's client size (or another) the way the window's
// creation handler does: InitGL with the near and far planes 2 and 30.
class HeadlessTest : public ::testing::Test {
protected:
    static constexpr int ViewerWidth = DefaultViewWidth;
    static constexpr int ViewerHeight = DefaultViewHeight;

    void SetUp() override { Bind(ViewerWidth, ViewerHeight); }
    void TearDown() override {
        if (window_) DoneGL(context_, *window_);
    }

    void Bind(int width, int height) {
        if (window_) DoneGL(context_, *window_);
        window_ = std::make_unique<HeadlessWindow>(width, height);
        context_ = InitGL(*window_, NearPlane, FarPlane);
        if (context_.IsEmpty()) GTEST_SKIP() << "no headless OpenGL here: " << window_->FailureReason();
    }

    HeadlessWindow& Window() { return *window_; }
    const GLContext& Context() const { return context_; }

    std::unique_ptr<HeadlessWindow> window_;
    GLContext context_;
};

inline std::array<float, 16> CurrentMatrix(GLenum which = GL_PROJECTION_MATRIX) {
    std::array<float, 16> m{};
    glGetFloatv(which, m.data());
    return m;
}

inline GLint GetInteger(GLenum name) {
    GLint value = -1;
    glGetIntegerv(name, &value);
    return value;
}

struct Rgb {
    int r, g, b;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline bool Near(const Rgb& a, const Rgb& b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// A face of colour c lit by light 0 along (0, 0.2, 0.1) with OpenGL's default ambient terms:
// c * (0.45 + max(0, n . l)), clamped.
inline const double TopShade = 0.45 + 2.0 / std::sqrt(5.0);    // normal +y
inline const double FrontShade = 0.45 + 1.0 / std::sqrt(5.0);  // normal +z
inline const double SideShade = 0.45;                          // the other four

inline Rgb Lit(const Vec3f& colour, double shade) {
    auto channel = [shade](float c) { return static_cast<int>(std::lround(std::min(1.0, c * shade) * 255.0)); };
    return {channel(colour.x), channel(colour.y), channel(colour.z)};
}

// RGBA pixels, top row first, as the headless window hands them out.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    Rgb At(int column, int row) const {
        const std::size_t i = (static_cast<std::size_t>(row) * width + column) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    bool IsBackground(int column, int row) const {
        const Rgb c = At(column, row);
        return c.r == 0 && c.g == 0 && c.b == 0;
    }
};

// The window's last presented frame; empty (0 x 0) before the first.
Picture PresentedPicture(const HeadlessWindow& window);

// The pixels of a PNG held in bytes, as RGBA whatever the file's own format; hadAlpha, when
// given, says whether the file itself has an alpha channel. A failure of the calling test (and an
// empty picture) when the bytes are no PNG.
Picture ReadPng(std::string_view bytes, bool* hadAlpha = nullptr);
// The same for a PNG file.
Picture ReadPngFile(const std::string& path, bool* hadAlpha = nullptr);

// The frame RedrawScene presents for list and sliders with these view settings, on a headless
// surface of the view's size, the light at its defaults; empty (0 x 0) without OpenGL.
Picture SceneFrame(const StringList& list, const SliderPositions& sliders, const ViewSettings& view = {});

// Pixels whose red, green or blue differ between two pictures of one size (alpha not counted).
int DifferingPixels(const Picture& a, const Picture& b);

struct PixelPosition {
    int column, row;  // row counted from the top
};

// Where a point of the viewer's frame (in front of the eye, z < 0) lands on a client area of
// width x height under glFrustum(-1, 1, -a, a, 2, 30), a = height / width.
inline PixelPosition Project(double x, double y, double z, int width, int height) {
    const double a = double(height) / width;
    const double ndcX = 2.0 * x / -z;
    const double ndcY = 2.0 * y / (a * -z);
    const double windowX = (ndcX + 1.0) / 2.0 * width;
    const double windowY = (ndcY + 1.0) / 2.0 * height;  // from the bottom
    return {static_cast<int>(std::floor(windowX)), height - 1 - static_cast<int>(std::floor(windowY))};
}

// A triangle as OpenGL's feedback mode reports it, mapped back from window coordinates into the
// frame the drawing call was given.
struct Triangle {
    std::array<Vec3f, 3> corners;
    Vec3f colour;
};

// Runs draw with the projection replaced by a plain scale of 0.1 (so everything within +-10
// stays unclipped), lighting off (so the colour is the one set), and collects the triangles.
std::vector<Triangle> CaptureTriangles(int width, int height, const std::function<void()>& draw);

// The centre of each run of twelve triangles (one unit cube): the mean of its 36 corners.
std::vector<Vec3f> CubeCentres(const std::vector<Triangle>& triangles);

inline bool Near(const Vec3f& a, const Vec3f& b, float tolerance = 1e-3f) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
           std::fabs(a.z - b.z) <= tolerance;
}

}  // namespace pelk::test

namespace pelk {
inline std::ostream& operator<<(std::ostream& out, const Vec3f& v) {
    return out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace pelk
