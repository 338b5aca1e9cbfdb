#include "render/scene.h"

#include <GL/gl.h>

#include "render/cube_drawing.h"
#include "render/solution_drawing.h"

namespace pelk {

std::array<float, 4> LightAmbient = DefaultLightAmbient;
std::array<float, 4> LightPosition = DefaultLightPosition;

namespace {

// The first row of each piece, in piece order: one legend entry per piece.
constexpr std::array<std::int32_t, PieceCount> LegendRows = {0, 1, 25, 37, 49, 61, 73};

void DrawLegend() {
    // Half size, in a column at the right; not rotated with the cube.
    glScalef(0.5f, 0.5f, 0.5f);
    glTranslatef(12.0f, 9.0f, 0.0f);
    for (std::size_t k = 0; k < LegendRows.size(); ++k) {
        if (k > 0) glTranslatef(0.0f, -3.0f, 0.0f);
        glPushMatrix();
        DrawPiece(LegendRows[k]);
        glPopMatrix();
    }
}

}  // namespace

FieldTexts RedrawScene(const GLContext& context, const StringList& list, const SliderPositions& sliders,
                       const LineObserver& showLine) {
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    // Given while the model-view matrix is the identity, so the light's direction is fixed in
    // the cube's own axes, however the projection turns them.
    glLightfv(GL_LIGHT0, GL_AMBIENT, LightAmbient.data());
    glLightfv(GL_LIGHT0, GL_POSITION, LightPosition.data());
    glEnable(GL_LIGHT0);

    glPushMatrix();  // the frame level
    glEnable(GL_COLOR_MATERIAL);
    glTranslatef(0.0f, 0.0f, -15.0f);
    glPushMatrix();  // the rotated level
    glRotatef(static_cast<float>(sliders.angleX), 1.0f, 0.0f, 0.0f);
    glRotatef(static_cast<float>(sliders.angleY), 0.0f, 1.0f, 0.0f);
    glRotatef(static_cast<float>(sliders.angleZ), 0.0f, 0.0f, 1.0f);
    try {
        DrawSolution(list, sliders.line, showLine);
    } catch (...) {
        // Back to the bare frustum with colour material off, so that a failure neither turns
        // the next frame nor deepens the stack; nothing is presented.
        glPopMatrix();
        glPopMatrix();
        glDisable(GL_COLOR_MATERIAL);
        throw;
    }
    glPopMatrix();

    DrawLegend();

    FieldTexts texts;
    texts.Edit1 = std::to_string(sliders.angleX);
    texts.Edit2 = std::to_string(sliders.angleY);
    texts.Edit3 = std::to_string(sliders.angleZ);
    texts.Edit7 = list.Line(sliders.line);

    glDisable(GL_COLOR_MATERIAL);
    glPopMatrix();  // the bare frustum again

    if (!context.IsEmpty()) context.DC->SwapBuffers();
    return texts;
}

}  // namespace pelk
