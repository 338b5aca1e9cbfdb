#include "render/scene.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "render/assembly_view.h"
#include "render/drawing_position.h"
#include "render/gl_guards.h"
#include "render/legend_drawing.h"
#include "render/solution_drawing.h"
#include "render/view_light.h"

namespace pelk {

std::array<float, 4> LightAmbient = DefaultLightAmbient;
std::array<float, 4> LightPosition = DefaultLightPosition;

namespace {

// How far the drawn cube can reach from the point it turns about, in its own units: the corner
// cube's far corner (2.5 along each axis from cell 0's centre) or, turned about the centre, 1.5;
// an exploded piece moves by the factor times its centre's offset, at most the corner cell's; while
// an assembly is shown a step at a time, a piece sliding in stands up to ArrivalHeight above its
// place (counted for every step, so that the size does not jump from piece to piece).
float CubeReach(const ViewSettings& view) {
    const float sqrt3 = std::sqrt(3.0f);
    const float arrival = view.step < PieceCount || view.arriving < 1.0f ? ArrivalHeight : 0.0f;
    return sqrt3 * ((view.turnAboutCentre ? 1.5f : 2.5f) + std::max(0.0f, view.explode)) + arrival;
}

// The zoom drawn: the one asked for, made no larger than keeps every corner of the cube behind
// the near plane at every angle.
float ClearZoom(const ViewSettings& view) {
    constexpr float Margin = 0.005f;
    const float largest = (SceneDepth - NearPlane - Margin) / CubeReach(view);
    return std::min(view.zoom, largest);
}

// Where a solution turns about and how large it is drawn. A figure is scaled to reach as far from
// the point it turns about as the cube does, so that any figure fits the picture as the cube does;
// the cube of a described line is left exactly as it is.
struct Framing {
    float scale = 1.0f;
    Vec3f pivot = {0.0f, 0.0f, 0.0f};  // in drawing coordinates, cell (0, 0, 0)'s centre at the origin
};

Framing FramingOf(const DrawnSolution& solution, bool aboutCentre) {
    if (solution.described) return {1.0f, aboutCentre ? CubeCentre : Vec3f{0.0f, 0.0f, 0.0f}};
    const Vec3f pivot = aboutCentre ? FigureCentre(solution.pieces) : DrawingPosition(BoundsOf(solution.pieces).min);
    float reach = 0.0f;
    for (const auto& cells : solution.pieces.cells)
        for (const FigureCell& cell : cells) {
            const Vec3f at = DrawingPosition(cell);
            const float dx = std::abs(at.x - pivot.x) + 0.5f, dy = std::abs(at.y - pivot.y) + 0.5f,
                        dz = std::abs(at.z - pivot.z) + 0.5f;
            reach = std::max(reach, std::sqrt(dx * dx + dy * dy + dz * dz));
        }
    const float cubeReach = std::sqrt(3.0f) * (aboutCentre ? 1.5f : 2.5f);
    return {reach > 0.0f ? cubeReach / reach : 1.0f, pivot};
}

}  // namespace

ReplayResult RedrawScene(const GLContext& context, const StringList& list, const SliderPositions& sliders,
                         const ViewSettings& view, const LineObserver& showLine) {
    glViewport(0, 0, view.width, view.height);
    LoadFrustum(view.width, view.height, NearPlane, FarPlane);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    // Given while the model-view matrix is the identity, so the light's direction is fixed in
    // the cube's own axes, however the projection turns them.
    glLightfv(GL_LIGHT0, GL_AMBIENT, LightAmbient.data());
    PlaceCubeLight(view, sliders);
    glEnable(GL_LIGHT0);

    DrawnSolution solution;
    {
        // A failing line unwinds these too: the next frame starts from the bare frustum with
        // colour material off, and nothing is presented.
        const ScopedMatrix frame;
        const ScopedEnable colourMaterial(GL_COLOR_MATERIAL);
        glTranslatef(0.0f, 0.0f, -SceneDepth);
        const float zoom = ClearZoom(view);
        {
            const ScopedMatrix rotated;
            // About the point the cube turns about, so zooming keeps the cube in its place.
            if (zoom != 1.0f) glScalef(zoom, zoom, zoom);
            glRotatef(static_cast<float>(sliders.angleX), 1.0f, 0.0f, 0.0f);
            glRotatef(static_cast<float>(sliders.angleY), 0.0f, 1.0f, 0.0f);
            glRotatef(static_cast<float>(sliders.angleZ), 0.0f, 0.0f, 1.0f);
            solution = ReadSolution(list, sliders.line, showLine);
            const Framing framing = FramingOf(solution, view.turnAboutCentre);
            if (framing.scale != 1.0f) glScalef(framing.scale, framing.scale, framing.scale);
            // The pivot of the turns is where the origin stands now.
            if (framing.pivot != Vec3f{0.0f, 0.0f, 0.0f}) glTranslatef(-framing.pivot.x, -framing.pivot.y, -framing.pivot.z);
            DrawSolution(solution, view);
        }
        // An enlarged cube may come nearer than the legend; the legend stays in front of it.
        if (zoom > 1.0f) glClear(GL_DEPTH_BUFFER_BIT);
        if (view.legend) {
            PlaceLegendLight(view);
            DrawLegend(DimmedPieces(solution.order, view), ShowsAssemblySteps(view) ? &solution.order : nullptr);
        }
    }

    if (!context.IsEmpty()) context.DC->SwapBuffers();
    return solution.replay;
}

}  // namespace pelk
