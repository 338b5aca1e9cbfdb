#include "render/view_light.h"

#include <GL/gl.h>

#include <cmath>
#include <numbers>

namespace pelk {

namespace {

using Matrix3 = std::array<std::array<double, 3>, 3>;

// glRotatef's matrix for a turn of degrees about one of the three axes.
Matrix3 Rotation(int axis, std::int32_t degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(radians), s = std::sin(radians);
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    Matrix3 m{};
    m[axis][axis] = 1.0;
    m[u][u] = c, m[u][v] = -s;
    m[v][u] = s, m[v][v] = c;
    return m;
}

Matrix3 operator*(const Matrix3& a, const Matrix3& b) {
    Matrix3 m{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) m[i][j] += a[i][k] * b[k][j];
    return m;
}

}  // namespace

std::array<float, 4> ViewerLightInCubeAxes(const SliderPositions& sliders) {
    const Matrix3 turn = Rotation(0, sliders.angleX) * Rotation(1, sliders.angleY) * Rotation(2, sliders.angleZ);
    // The turn is orthonormal: its inverse is its transpose, whose third column is its third row.
    return {static_cast<float>(turn[2][0]), static_cast<float>(turn[2][1]), static_cast<float>(turn[2][2]), 0.0f};
}

void PlaceCubeLight(const ViewSettings& view, const SliderPositions& sliders) {
    const std::array<float, 4> position = view.lightFromViewer ? ViewerLightInCubeAxes(sliders) : LightPosition;
    glLightfv(GL_LIGHT0, GL_POSITION, position.data());
}

void PlaceLegendLight(const ViewSettings& view) {
    if (view.lightFromViewer) glLightfv(GL_LIGHT0, GL_POSITION, ViewerLight.data());
}

}  // namespace pelk
