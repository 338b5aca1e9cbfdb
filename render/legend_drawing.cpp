#include "render/legend_drawing.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "render/assembly_view.h"
#include "render/cube_drawing.h"
#include "render/gl_context.h"
#include "render/gl_guards.h"
#include "render/view_settings.h"

namespace pelk {

std::optional<int> LegendPieceAtRow(double row, int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    // The legend stands where the frame does, at SceneDepth, under a frustum that is 1 across at
    // the near plane 2 and height / width as high: a row is a height in the viewer's units there.
    constexpr double depth = SceneDepth;
    const double high = FrustumHalvesFor(width, height).high;
    const double ndcY = 1.0 - 2.0 * row / height;
    const double y = ndcY * high * depth / NearPlane;
    const double firstCube = LegendTop * LegendScale, spacing = LegendSpacing * LegendScale;
    const double band = std::floor((firstCube + 2 * LegendScale - y) / spacing);
    if (!(band >= 0 && band < PieceCount)) return std::nullopt;
    return static_cast<int>(band);
}

double LegendColumnLeft(int width, int height) {
    if (width <= 0 || height <= 0) return 0.0;
    // PlaceLegendColumn squeezes the viewer's frame into the rightmost 1 / across of the picture.
    return width * (1.0 - (1.0 - LegendColumnShare) / FrustumHalvesFor(width, height).across);
}

namespace {

// A digit as seven bars: a, b, c, d, e, f, g as on a display, bit 0 for a.
constexpr std::array<std::uint8_t, 10> DigitBars = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};

// Draws digit d, 1.2 high and 0.7 wide, centred on the current origin, flat and unlit.
void DrawDigit(int d) {
    constexpr float w = 0.35f, h = 0.6f, t = 0.08f;
    // Each bar as x0, y0, x1, y1.
    constexpr std::array<std::array<float, 4>, 7> bars = {{
        {-w, h - t, w, h},     // a
        {w - t, 0, w, h},      // b
        {w - t, -h, w, 0},     // c
        {-w, -h, w, -h + t},   // d
        {-w, -h, -w + t, 0},   // e
        {-w, 0, -w + t, h},    // f
        {-w, -t / 2, w, t / 2},  // g
    }};
    glBegin(GL_QUADS);
    glNormal3f(0.0f, 0.0f, 1.0f);
    for (std::size_t bar = 0; bar < bars.size(); ++bar) {
        if (!((DigitBars[static_cast<std::size_t>(d)] >> bar) & 1u)) continue;
        const auto& b = bars[bar];
        glVertex3f(b[0], b[1], 0.0f);
        glVertex3f(b[2], b[1], 0.0f);
        glVertex3f(b[2], b[3], 0.0f);
        glVertex3f(b[0], b[3], 0.0f);
    }
    glEnd();
}

// The number stands this far left of the entry's first cube, in legend units.
constexpr float NumberLeft = 1.6f;

}  // namespace

void PlaceLegendColumn(int width, int height, float zNear, float zFar) {
    const FrustumHalves halves = FrustumHalvesFor(width, height);
    if (halves.across == 1.0) return;
    // The viewer's frustum, ±1 across, squeezed into the rightmost 1 / across of the picture: its
    // right edge stays the picture's, and a unit is as large as it is for the cube.
    glLoadIdentity();
    glFrustum(1.0 - 2.0 * halves.across, 1.0, -halves.high, halves.high, zNear, zFar);
    glTranslatef(0.0f, 0.0f, -SceneDepth);
}

void DrawLegend(std::uint8_t dimmed, const PieceOrder* numbered) {
    // Half size, in a column at the right; not rotated with the cube.
    glScalef(LegendScale, LegendScale, LegendScale);
    glTranslatef(LegendLeft, LegendTop, 0.0f);
    for (std::size_t k = 0; k < PieceFirstRow.size(); ++k) {
        if (k > 0) glTranslatef(0.0f, -LegendSpacing, 0.0f);
        const ScopedMatrix piece;
        if (numbered) {
            const auto place = std::find(numbered->begin(), numbered->end(), static_cast<std::int8_t>(k));
            if (place != numbered->end()) {
                const ScopedMatrix number;
                glTranslatef(-NumberLeft, 0.0f, 0.0f);
                glDisable(GL_LIGHTING);
                glColor3f(1.0f, 1.0f, 1.0f);
                // The piece's own number, the one its name on the sheets and in the 3MF file begins with.
                DrawDigit(static_cast<int>(k));
                glEnable(GL_LIGHTING);
            }
        }
        if ((dimmed >> k) & 1u) {
            const Vec3f& c = PieceColours[k];
            DrawPiece(PieceFirstRow[k], {c.x * DimmedShare, c.y * DimmedShare, c.z * DimmedShare});
        } else {
            DrawPiece(PieceFirstRow[k]);
        }
    }
}

}  // namespace pelk
