#pragma once
// What 'pelk render' was asked to draw, read from its command line; apart so that tests can see
// that every option reaches the view settings.
#include <cstdint>
#include <string>

#include "render/scene.h"
#include "render/view_settings.h"

namespace pelk {

class Invocation;

struct RenderRequest {
    std::string file;
    std::string output;
    SliderPositions sliders;  // line is the position in the list
    ViewSettings view;
    bool transparent = false;  // the PNG keeps the frame's alpha
};

// Throws UsageError for a missing or bad operand or value.
RenderRequest ReadRenderRequest(const Invocation& invocation);

}  // namespace pelk
