#pragma once
// One whole frame of the viewer: the rotated assembled cube, the legend column, the field texts.
// The window, 'pelk render' and the tests all draw through RedrawScene.
#include <array>
#include <cstdint>
#include <string>

#include "model/solution_list.h"
#include "model/solution_parser.h"
#include "render/gl_context.h"

namespace pelk {

// Light 0, set with the identity model-view matrix: a dim ambient part and a directional light.
inline constexpr std::array<float, 4> DefaultLightAmbient = {0.25f, 0.25f, 0.25f, 1.0f};
inline constexpr std::array<float, 4> DefaultLightPosition = {0.0f, 0.2f, 0.1f, 0.0f};

// Filled by the window's creation handler (and by 'pelk render') before the first redraw.
extern std::array<float, 4> LightAmbient;
extern std::array<float, 4> LightPosition;

struct SliderPositions {
    std::int32_t angleX = 25;  // degrees, 0..360
    std::int32_t angleY = 25;
    std::int32_t angleZ = 0;
    std::int32_t line = 0;  // solution line
};

// What the window writes into Edit1, Edit2, Edit3 and Edit7 after a frame is presented.
struct FieldTexts {
    std::string Edit1, Edit2, Edit3, Edit7;
};

// Draws and presents one frame on context (which must be current). A line that does not parse,
// does not exist or does not replay throws before anything is presented, after restoring the
// bare frustum and disabling GL_COLOR_MATERIAL. showLine is told the line before it is parsed.
FieldTexts RedrawScene(const GLContext& context, const StringList& list, const SliderPositions& sliders,
                       const LineObserver& showLine = {});

}  // namespace pelk
