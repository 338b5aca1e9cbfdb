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
