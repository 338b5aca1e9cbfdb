#include "render/scene.h"

#include <GL/gl.h>

#include "render/assembly_view.h"
#include "render/gl_guards.h"
#include "render/legend_drawing.h"
#include "render/solution_drawing.h"
#include "render/view_light.h"

namespace pelk {

std::array<float, 4> LightAmbient = DefaultLightAmbient;
std::array<float, 4> LightPosition = DefaultLightPosition;

namespace {

// The cube stands this far in front of the eye, between the near and far planes.
constexpr float SceneDepth = 15.0f;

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

    ReplayResult replay;
    {
        // A failing line unwinds these too: the next frame starts from the bare frustum with
        // colour material off, and nothing is presented.
        const ScopedMatrix frame;
        const ScopedEnable colourMaterial(GL_COLOR_MATERIAL);
        glTranslatef(0.0f, 0.0f, -SceneDepth);
        {
            const ScopedMatrix rotated;
            glRotatef(static_cast<float>(sliders.angleX), 1.0f, 0.0f, 0.0f);
            glRotatef(static_cast<float>(sliders.angleY), 0.0f, 1.0f, 0.0f);
            glRotatef(static_cast<float>(sliders.angleZ), 0.0f, 0.0f, 1.0f);
            // The pivot of the turns is where the origin stands now.
            if (view.turnAboutCentre) glTranslatef(-CubeCentre.x, -CubeCentre.y, -CubeCentre.z);
            replay = DrawSolution(list, sliders.line, showLine, view);
        }
        if (view.legend) {
            PlaceLegendLight(view);
            DrawLegend(DimmedPieces(replay, view));
        }
    }

    if (!context.IsEmpty()) context.DC->SwapBuffers();
    return replay;
}

}  // namespace pelk
