/*
 * Draws a figure under construction and finds which cube face or floor cell lies under a point of
 * its picture. Picking turns the point into a ray, keeps the nearest shown cube it enters, and
 * then tries the floor plane. Drawing and picking take the floor from the same function and skip
 * the same layers above shownTop, so a change to either rule must reach both. Hidden cells still
 * count towards the floor's extent.
 */
#include "render/design_scene.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "render/cube_drawing.h"
#include "render/drawing_position.h"
#include "render/gl_guards.h"
#include "render/scene_framing.h"
#include "render/solution_drawing.h"

namespace pelk {

CellBounds BoundsOfCells(const std::vector<FigureCell>& cells) {
    // BoundsOf takes placed pieces, so the whole figure goes in as piece 0, however many cells it
    // has.
    PlacedPieces shape;
    shape.cells[0] = cells;
    return BoundsOf(shape);
}

DesignFloor FloorOf(const std::vector<FigureCell>& cells) {
    const CellBounds bounds = BoundsOfCells(cells);
    // Cells with x from 0 to 2 give a grid from -2 to 4.
    return {bounds.min.z, bounds.min.x - DesignFloorMargin, bounds.max.x + DesignFloorMargin,
            bounds.min.y - DesignFloorMargin, bounds.max.y + DesignFloorMargin};
}

FigureCell Beside(const FigureCell& cell, CubeFace face) {
    switch (face) {
    case CubeFace::Left: return {cell.x - 1, cell.y, cell.z};
    case CubeFace::Right: return {cell.x + 1, cell.y, cell.z};
    case CubeFace::Back: return {cell.x, cell.y - 1, cell.z};
    case CubeFace::Front: return {cell.x, cell.y + 1, cell.z};
    case CubeFace::Bottom: return {cell.x, cell.y, cell.z - 1};
    case CubeFace::Top: return {cell.x, cell.y, cell.z + 1};
    }
    // Reached only by a value outside the enumeration; the cell then comes back unmoved.
    return cell;
}

PlacedPieces DesignShape(const DesignScene& design) {
    PlacedPieces shape;
    shape.cells[0] = design.cells;
    return shape;
}

namespace {

// The faces met on leaving a cube the wrong way along each drawing axis, and the right way:
// drawing x is the row's x, drawing y the height, drawing z the row (towards the front).
constexpr std::array<std::array<CubeFace, 2>, 3> FacesOfAxis = {{
    {CubeFace::Left, CubeFace::Right},
    {CubeFace::Bottom, CubeFace::Top},
    {CubeFace::Back, CubeFace::Front},
}};

}  // namespace

DesignHit DesignPick(const DesignScene& design, const SliderPositions& sliders, const ViewSettings& view, double x,
                     double y) {
    DesignHit hit;
    if (design.cells.empty()) return hit;
    const PictureRayLine ray = PictureRay(DesignShape(design), false, sliders, view, x, y);
    double nearest = std::numeric_limits<double>::infinity();
    for (const FigureCell& cell : design.cells) {
        if (cell.z > design.shownTop) continue;
        const Vec3f at = DrawingPosition(cell);
        const std::array<double, 3> centre = {at.x, at.y, at.z};
        // The ray enters the cube where the last of the three slabs begins.
        double enter = -std::numeric_limits<double>::infinity(), leave = std::numeric_limits<double>::infinity();
        int enterAxis = 0;
        bool misses = false;
        for (int axis = 0; axis < 3 && !misses; ++axis) {
            const double o = ray.origin[axis] - centre[axis], d = ray.direction[axis];
            // A ray parallel to the slab stays inside or outside it for its whole length, so the
            // offset alone decides, and the division by zero below is avoided.
            if (d == 0.0) {
                misses = std::abs(o) > 0.5;
                continue;
            }
            // The crossings of the slab's two sides. From height 5 straight down onto a cube at
            // height 0 they are 5.5 and 4.5, swapped so that t0 is the entry: enter becomes 4.5,
            // leave 5.5.
            double t0 = (-0.5 - o) / d, t1 = (0.5 - o) / d;
            if (t0 > t1) std::swap(t0, t1);
            if (t0 > enter) {
                enter = t0;
                enterAxis = axis;
            }
            leave = std::min(leave, t1);
        }
        // When enter exceeds leave, the ray is out of one slab before it is in another. A cube
        // that begins at or behind the ray's origin is skipped too, and of two equally near cubes
        // the earlier in the list stays.
        if (misses || enter > leave || enter <= 0.0 || enter >= nearest) continue;
        nearest = enter;
        hit.kind = DesignHit::Kind::Cube;
        hit.cell = cell;
        // A ray running towards smaller values comes in through the face on the larger side: going
        // down, axis 1 with a negative direction gives Top.
        hit.face = FacesOfAxis[enterAxis][ray.direction[enterAxis] < 0.0 ? 1 : 0];
    }
    const DesignFloor floor = FloorOf(design.cells);
    // Cubes are centred on whole coordinates, so the underside of the lowest layer lies half a
    // unit below its centre.
    const double height = floor.z - 0.5;
    // The grid is taken from above only: from below the cubes are seen through it.
    if (ray.direction[1] < 0.0) {
        const double t = (height - ray.origin[1]) / ray.direction[1];
        const double fx = ray.origin[0] + t * ray.direction[0], fy = ray.origin[2] + t * ray.direction[2];
        // Cell c spans c - 0.5 to c + 0.5, so rounding gives the cell: 1.3 falls in cell 1.
        const int cx = static_cast<int>(std::lround(fx)), cy = static_cast<int>(std::lround(fy));
        // The t of the floor and of the cubes are measured along the same ray and can be compared
        // directly.
        if (t > 0.0 && t < nearest && cx >= floor.minX && cx <= floor.maxX && cy >= floor.minY && cy <= floor.maxY) {
            const FigureCell cell{cx, cy, floor.z};
            // Under a hidden cube the floor is no place to add one.
            if (std::find(design.cells.begin(), design.cells.end(), cell) == design.cells.end()) {
                hit.kind = DesignHit::Kind::Floor;
                hit.cell = cell;
            }
        }
    }
    return hit;
}

namespace {

void DrawFloor(const DesignFloor& floor) {
    glColor3f(DesignFloorColour.x, DesignFloorColour.y, DesignFloorColour.z);
    const float height = static_cast<float>(floor.z) - 0.5f;
    const float left = floor.minX - 0.5f, right = floor.maxX + 0.5f, back = floor.minY - 0.5f, front = floor.maxY + 0.5f;
    glBegin(GL_LINES);
    // One line more than there are cells, to close the last one: cells -2 to 4 take eight lines,
    // from -2.5 to 4.5.
    for (int x = floor.minX; x <= floor.maxX + 1; ++x) {
        glVertex3f(x - 0.5f, height, back);
        glVertex3f(x - 0.5f, height, front);
    }
    for (int y = floor.minY; y <= floor.maxY + 1; ++y) {
        glVertex3f(left, height, y - 0.5f);
        glVertex3f(right, height, y - 0.5f);
    }
    glEnd();
}

void DrawCubeAt(const FigureCell& cell) {
    // DrawCube moves the matrix for good; without this guard each cube would be placed relative to
    // the one before.
    const ScopedMatrix cube;
    const Vec3f at = DrawingPosition(cell);
    DrawCube(at.x, at.y, at.z);
}

}  // namespace

void DrawDesign(const DesignScene& design) {
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT | GL_LINE_BIT);
    {
        // The inner block ends the edges before the floor and the ghost are drawn, so the ghost
        // gets none.
        const ScopedCubeEdges edges(true);
        for (const FigureCell& cell : design.cells) {
            if (cell.z > design.shownTop) continue;
            // An empty highlighted equals no cell, so no separate test is needed.
            const Vec3f& colour = cell == design.highlighted ? DesignHighlightColour : ShapeColour;
            glColor3f(colour.x, colour.y, colour.z);
            DrawCubeAt(cell);
        }
    }
    // The grid lines set no normals, so lighting would shade them by whichever normal was set
    // last.
    glDisable(GL_LIGHTING);
    DrawFloor(FloorOf(design.cells));
    glEnable(GL_LIGHTING);
    // Drawn last, because blending mixes the ghost with what is already in the picture. It is not
    // held to shownTop.
    if (design.ghost) {
        // Seen through, and hiding nothing behind it.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glColor4f(DesignGhostColour.x, DesignGhostColour.y, DesignGhostColour.z, 0.5f);
        DrawCubeAt(*design.ghost);
    }
    // Also brings back the depth mask and blend function, so that later drawing writes depth as
    // before.
    glPopAttrib();
}

}  // namespace pelk
