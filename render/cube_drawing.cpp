#include "render/cube_drawing.h"

#include <GL/gl.h>

#include <cmath>

namespace pelk {

Vec3f FaceNormal(const Vec3f& p0, const Vec3f& p1, const Vec3f& p2) {
    // Each intermediate is worked out in double and stored as float; for the cube's corners
    // every value is exact, so the normals come out as exact unit axes.
    const Vec3f u{static_cast<float>(double(p0.x) - p1.x), static_cast<float>(double(p0.y) - p1.y),
                  static_cast<float>(double(p0.z) - p1.z)};
    const Vec3f w{static_cast<float>(double(p0.x) - p2.x), static_cast<float>(double(p0.y) - p2.y),
                  static_cast<float>(double(p0.z) - p2.z)};
    const Vec3f n{static_cast<float>(double(u.y) * w.z - double(u.z) * w.y),
                  static_cast<float>(double(u.z) * w.x - double(u.x) * w.z),
                  static_cast<float>(double(u.x) * w.y - double(u.y) * w.x)};
    const float len =
        static_cast<float>(std::sqrt(double(n.x) * n.x + double(n.y) * n.y + double(n.z) * n.z));
    if (len == 0.0f) return {0.0f, 0.0f, 0.0f};  // a degenerate triangle has no face to light
    return {n.x / len, n.y / len, n.z / len};
}

void SetFaceNormal(const Vec3f& p0, const Vec3f& p1, const Vec3f& p2) {
    const Vec3f n = FaceNormal(p0, p1, p2);
    glNormal3f(n.x, n.y, n.z);
}

namespace {

bool drawEdges = false;

// Corner pairs along x, along y and along z.
constexpr std::array<std::array<std::int16_t, 2>, 12> CubeEdges = {{
    {0, 1}, {2, 3}, {4, 5}, {6, 7},
    {0, 2}, {1, 3}, {4, 6}, {5, 7},
    {0, 4}, {1, 5}, {2, 6}, {3, 7},
}};

void DrawEdges() {
    float colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    // Off first, or the edge's colour would become the material of the faces drawn next.
    glDisable(GL_COLOR_MATERIAL);
    glColor3f(colour[0] * EdgeShare, colour[1] * EdgeShare, colour[2] * EdgeShare);
    glBegin(GL_LINES);
    for (const auto& edge : CubeEdges)
        for (const std::int16_t corner : edge) glVertex3f(CubeVertices[corner].x, CubeVertices[corner].y, CubeVertices[corner].z);
    glEnd();
    glPopAttrib();
}

}  // namespace

ScopedCubeEdges::ScopedCubeEdges(bool on) : on_(on), before_(drawEdges) {
    if (!on_) return;
    drawEdges = true;
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 1.0f);
}

ScopedCubeEdges::~ScopedCubeEdges() {
    if (!on_) return;
    drawEdges = before_;
    if (!before_) glDisable(GL_POLYGON_OFFSET_FILL);
}

void DrawCube(float dx, float dy, float dz) {
    glTranslatef(dx, dy, dz);
    for (const auto& triangle : CubeTriangles) {
        const Vec3f& p0 = CubeVertices[triangle[0]];
        const Vec3f& p1 = CubeVertices[triangle[1]];
        const Vec3f& p2 = CubeVertices[triangle[2]];
        // One begin/end pair per triangle, so that each triangle carries its own normal.
        glBegin(GL_TRIANGLES);
        SetFaceNormal(p0, p1, p2);
        glVertex3f(p0.x, p0.y, p0.z);
        glVertex3f(p1.x, p1.y, p1.z);
        glVertex3f(p2.x, p2.y, p2.z);
        glEnd();
    }
    if (drawEdges) DrawEdges();
}

void DrawPiece(std::int32_t row) {
    if (!RowExists(row)) return;
    DrawPiece(row, PieceColours[PieceOfRow(row)]);
}

void DrawPiece(std::int32_t row, const Vec3f& colour) {
    if (!RowExists(row)) return;
    glColor3f(colour.x, colour.y, colour.z);
    DrawCube(0.0f, 0.0f, 0.0f);
    const OrientationRow& steps = OrientationTable[row];
    for (const std::int32_t step : {steps.s1, steps.s2, steps.s3}) {
        const Vec3f& v = StepVectors[step];
        DrawCube(v.x, v.y, v.z);
    }
}

}  // namespace pelk
