#include "render/legend_drawing.h"

#include <GL/gl.h>

#include "render/assembly_view.h"
#include "render/cube_drawing.h"
#include "render/gl_guards.h"

namespace pelk {

void DrawLegend(std::uint8_t dimmed) {
    // Half size, in a column at the right; not rotated with the cube.
    glScalef(0.5f, 0.5f, 0.5f);
    glTranslatef(12.0f, 9.0f, 0.0f);
    for (std::size_t k = 0; k < LegendRows.size(); ++k) {
        if (k > 0) glTranslatef(0.0f, -3.0f, 0.0f);
        const ScopedMatrix piece;
        if ((dimmed >> k) & 1u) {
            const Vec3f& c = PieceColours[k];
            DrawPiece(LegendRows[k], {c.x * DimmedShare, c.y * DimmedShare, c.z * DimmedShare});
        } else {
            DrawPiece(LegendRows[k]);
        }
    }
}

}  // namespace pelk
