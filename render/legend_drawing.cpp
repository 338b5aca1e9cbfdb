#include "render/legend_drawing.h"

#include <GL/gl.h>

#include <cmath>

#include "render/assembly_view.h"
#include "render/cube_drawing.h"
#include "render/gl_guards.h"
#include "render/view_settings.h"

namespace pelk {

std::optional<int> LegendPieceAtRow(double row, int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    // The legend stands where the frame does, at SceneDepth, under a frustum that is 1 across at
    // the near plane 2 and height / width as high: a row is a height in the viewer's units there.
    constexpr double depth = SceneDepth;
    const double aspect = double(height) / width;
    const double ndcY = 1.0 - 2.0 * row / height;
    const double y = ndcY * aspect * depth / NearPlane;
    const double firstCube = LegendTop * LegendScale, spacing = LegendSpacing * LegendScale;
    const double band = std::floor((firstCube + 2 * LegendScale - y) / spacing);
    if (!(band >= 0 && band < PieceCount)) return std::nullopt;
    return static_cast<int>(band);
}

void DrawLegend(std::uint8_t dimmed) {
    // Half size, in a column at the right; not rotated with the cube.
    glScalef(LegendScale, LegendScale, LegendScale);
    glTranslatef(LegendLeft, LegendTop, 0.0f);
    for (std::size_t k = 0; k < PieceFirstRow.size(); ++k) {
        if (k > 0) glTranslatef(0.0f, -LegendSpacing, 0.0f);
        const ScopedMatrix piece;
        if ((dimmed >> k) & 1u) {
            const Vec3f& c = PieceColours[k];
            DrawPiece(PieceFirstRow[k], {c.x * DimmedShare, c.y * DimmedShare, c.z * DimmedShare});
        } else {
            DrawPiece(PieceFirstRow[k]);
        }
    }
}

}  // namespace pelk
