#include "render/scene_framing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "render/assembly_view.h"
#include "render/drawing_position.h"
#include "render/gl_context.h"

namespace pelk {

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

// glRotatef's turn of degrees about one axis, applied to a point.
void Turn(std::array<double, 3>& p, int axis, std::int32_t degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(radians), s = std::sin(radians);
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    const double pu = p[u], pv = p[v];
    p[u] = c * pu - s * pv;
    p[v] = s * pu + c * pv;
}

}  // namespace

Framing FramingOf(const PlacedPieces& pieces, bool described, bool aboutCentre) {
    if (described) return {1.0f, aboutCentre ? CubeCentre : Vec3f{0.0f, 0.0f, 0.0f}};
    const Vec3f pivot = aboutCentre ? FigureCentre(pieces) : DrawingPosition(BoundsOf(pieces).min);
    float reach = 0.0f;
    for (const auto& cells : pieces.cells)
        for (const FigureCell& cell : cells) {
            const Vec3f at = DrawingPosition(cell);
            const float dx = std::abs(at.x - pivot.x) + 0.5f, dy = std::abs(at.y - pivot.y) + 0.5f,
                        dz = std::abs(at.z - pivot.z) + 0.5f;
            reach = std::max(reach, std::sqrt(dx * dx + dy * dy + dz * dz));
        }
    const float cubeReach = std::sqrt(3.0f) * (aboutCentre ? 1.5f : 2.5f);
    return {reach > 0.0f ? cubeReach / reach : 1.0f, pivot};
}

float ClearZoom(const ViewSettings& view) {
    constexpr float Margin = 0.005f;
    const float largest = (SceneDepth - NearPlane - Margin) / CubeReach(view);
    return std::min(view.zoom, largest);
}

std::array<double, 2> PicturePoint(const PlacedPieces& pieces, bool described, const SliderPositions& sliders,
                                   const ViewSettings& view, const Vec3f& point) {
    // The model-view matrix RedrawScene builds, applied from the innermost call outwards.
    const Framing framing = FramingOf(pieces, described, view.turnAboutCentre);
    std::array<double, 3> p = {(double(point.x) - framing.pivot.x) * framing.scale,
                               (double(point.y) - framing.pivot.y) * framing.scale,
                               (double(point.z) - framing.pivot.z) * framing.scale};
    Turn(p, 2, sliders.angleZ);
    Turn(p, 1, sliders.angleY);
    Turn(p, 0, sliders.angleX);
    const double zoom = ClearZoom(view);
    for (double& c : p) c *= zoom;
    p[2] -= SceneDepth;
    // The frustum LoadFrustum loads for the view's size, then the viewport.
    const FrustumHalves halves = FrustumHalvesFor(view.width, view.height);
    const double ndcX = NearPlane * p[0] / -p[2] / halves.across;
    const double ndcY = NearPlane * p[1] / -p[2] / halves.high;
    return {(ndcX + 1.0) / 2.0 * view.width, (1.0 - ndcY) / 2.0 * view.height};
}

PictureRayLine PictureRay(const PlacedPieces& pieces, bool described, const SliderPositions& sliders,
                          const ViewSettings& view, double x, double y) {
    // PicturePoint's steps undone in the opposite order, for the eye and for a point of the near
    // plane behind the pixel.
    const FrustumHalves halves = FrustumHalvesFor(view.width, view.height);
    const double ndcX = x / view.width * 2.0 - 1.0, ndcY = 1.0 - y / view.height * 2.0;
    const Framing framing = FramingOf(pieces, described, view.turnAboutCentre);
    const double zoom = ClearZoom(view);
    const auto undo = [&](std::array<double, 3> p) {
        p[2] += SceneDepth;
        for (double& c : p) c /= zoom;
        Turn(p, 0, -sliders.angleX);
        Turn(p, 1, -sliders.angleY);
        Turn(p, 2, -sliders.angleZ);
        return std::array<double, 3>{p[0] / framing.scale + framing.pivot.x, p[1] / framing.scale + framing.pivot.y,
                                     p[2] / framing.scale + framing.pivot.z};
    };
    const std::array<double, 3> eye = undo({0.0, 0.0, 0.0});
    const std::array<double, 3> near = undo({ndcX * halves.across, ndcY * halves.high, -double(NearPlane)});
    return {eye, {near[0] - eye[0], near[1] - eye[1], near[2] - eye[2]}};
}

std::array<double, 3> TowardsViewer(const SliderPositions& sliders) {
    std::array<double, 3> towards = {0.0, 0.0, 1.0};
    Turn(towards, 0, -sliders.angleX);
    Turn(towards, 1, -sliders.angleY);
    Turn(towards, 2, -sliders.angleZ);
    return towards;
}

}  // namespace pelk
