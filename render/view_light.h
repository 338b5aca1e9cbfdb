#pragma once
// Where light 0 shines from. By default its direction is fixed in the cube's own axes; lit from
// the viewer, it shines along the line of sight whatever the angles.
//
// Every transform of the scene sits on the projection matrix and the model-view matrix stays the
// identity, so OpenGL lights in the frame the pieces are drawn in: normals count as DrawCube gives
// them, in the cube's axes, and a light position as it is given. A light along the viewer's
// (0, 0, 1) is therefore given turned back by the cube's rotation; for the legend, which is not
// turned, the viewer's frame and the drawing frame agree.
#include <array>
#include <cstdint>

#include "render/scene.h"
#include "render/view_settings.h"

namespace pelk {

// A directional light along the line of sight, towards the viewer, in the viewer's frame.
inline constexpr std::array<float, 4> ViewerLight = {0.0f, 0.0f, 1.0f, 0.0f};

// ViewerLight in the axes of a cube turned by glRotatef about x, then y, then z by the slider
// angles, as the scene turns it: R^T (0, 0, 1) with R = Rx Ry Rz.
std::array<float, 4> ViewerLightInCubeAxes(const SliderPositions& sliders);

// Sets light 0's position for the turned cube: LightPosition, or the line of sight.
void PlaceCubeLight(const ViewSettings& view, const SliderPositions& sliders);

// Sets light 0's position for the legend column; leaves the cube's light when it is not from
// the viewer.
void PlaceLegendLight(const ViewSettings& view);

}  // namespace pelk
