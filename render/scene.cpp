#include "render/scene.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "render/assembly_view.h"
#include "render/cube_drawing.h"
#include "render/design_scene.h"
#include "render/drawing_position.h"
#include "render/gl_guards.h"
#include "render/legend_drawing.h"
#include "render/scene_framing.h"
#include "render/solution_drawing.h"
#include "render/view_light.h"

namespace pelk {

namespace {

// The framing put on the current matrix: after it, the pivot of the turns is where the origin
// stood.
void ApplyFraming(const Framing& framing) {
    if (framing.scale != 1.0f) glScalef(framing.scale, framing.scale, framing.scale);
    if (framing.pivot != Vec3f{0.0f, 0.0f, 0.0f}) glTranslatef(-framing.pivot.x, -framing.pivot.y, -framing.pivot.z);
}

DrawnSolution DrawFramedSolution(const StringList& list, const SliderPositions& sliders, const ViewSettings& view,
                                 const LineObserver& showLine) {
    DrawnSolution solution = ReadSolution(list, sliders.line, showLine);
    MoveToImage(solution, list, view.image);
    // A figure is framed by its shape, so that its steps and its bare shape stand still; both
    // lying as it is built while the steps show.
    ApplyFraming(FramingOf(solution.described ? ShownPieces(solution, view) : ShownShape(solution, view),
                           solution.described, view.turnAboutCentre));
    DrawSolution(solution, view);
    return solution;
}

void DrawFramedDesign(const DesignScene& design, const ViewSettings& view) {
    ApplyFraming(FramingOf(DesignShape(design), false, view.turnAboutCentre));
    DrawDesign(design);
}

}  // namespace

std::array<float, 4> LightAmbient = DefaultLightAmbient;
std::array<float, 4> LightPosition = DefaultLightPosition;

ReplayResult RedrawScene(const GLContext& context, const StringList& list, const SliderPositions& sliders,
                         const ViewSettings& view, const LineObserver& showLine,
                         const std::function<void()>& overlay) {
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
        const ScopedCubeEdges edges(view.edges);
        glTranslatef(0.0f, 0.0f, -SceneDepth);
        const float zoom = ClearZoom(view);
        {
            const ScopedMatrix rotated;
            // About the point the cube turns about, so zooming keeps the cube in its place.
            if (zoom != 1.0f) glScalef(zoom, zoom, zoom);
            glRotatef(static_cast<float>(sliders.angleX), 1.0f, 0.0f, 0.0f);
            glRotatef(static_cast<float>(sliders.angleY), 0.0f, 1.0f, 0.0f);
            glRotatef(static_cast<float>(sliders.angleZ), 0.0f, 0.0f, 1.0f);
            // A figure being made replaces the list's solution; the legend then shows every piece.
            if (view.design)
                DrawFramedDesign(*view.design, view);
            else
                solution = DrawFramedSolution(list, sliders, view, showLine);
        }
        // An enlarged cube may come nearer than the legend; the legend stays in front of it.
        if (zoom > 1.0f) glClear(GL_DEPTH_BUFFER_BIT);
        if (view.legend) {
            const ScopedMatrix column;
            PlaceLegendColumn(view.width, view.height, NearPlane, FarPlane);
            PlaceLegendLight(view);
            const PieceOrder& order = solution.build.order.pieces;
            // A figure being made has no pieces placed yet: all seven are still to come.
            if (view.design)
                DrawLegend(0, nullptr);
            else
                DrawLegend(DimmedPieces(order, view), ShowsAssemblySteps(view) ? &order : nullptr);
        }
    }

    if (overlay) overlay();
    if (!context.IsEmpty()) context.DC->SwapBuffers();
    return solution.replay;
}

}  // namespace pelk
