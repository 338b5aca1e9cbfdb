#pragma once
// One whole frame of the viewer: the rotated assembled cube and the legend column.
// The window, 'pelk render' and the tests all draw through RedrawScene.
#include <array>
#include <cstdint>
#include <functional>

#include "model/replay.h"
#include "model/solution_list.h"
#include "model/solution_parser.h"
#include "render/gl_context.h"
#include "render/view_settings.h"

namespace pelk {

// Light 0, set with the identity model-view matrix: a dim ambient part and a directional light.
inline constexpr std::array<float, 4> DefaultLightAmbient = {0.25f, 0.25f, 0.25f, 1.0f};
inline constexpr std::array<float, 4> DefaultLightPosition = {0.0f, 0.2f, 0.1f, 0.0f};

// Filled by the window's creation handler (and by 'pelk render') before the first redraw.
extern std::array<float, 4> LightAmbient;
extern std::array<float, 4> LightPosition;

struct SliderPositions {
    std::int32_t angleX = DefaultAngleX;  // degrees, 0..360
    std::int32_t angleY = DefaultAngleY;
    std::int32_t angleZ = DefaultAngleZ;
    std::int32_t line = 0;  // solution line
};

// Draws and presents one frame on context (which must be current), in a viewport of the view's
// size with the frustum following its shape. A line that does not parse, does not exist or does
// not replay throws before anything is presented, leaving the bare frustum and GL_COLOR_MATERIAL
// off as a completed frame does. showLine is told the line before it is parsed; overlay, when
// set, draws over the finished frame just before it is presented.
ReplayResult RedrawScene(const GLContext& context, const StringList& list, const SliderPositions& sliders,
                         const ViewSettings& view = {}, const LineObserver& showLine = {},
                         const std::function<void()>& overlay = {});

}  // namespace pelk
