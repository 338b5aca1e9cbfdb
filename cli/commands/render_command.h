#pragma once
// What 'pelk render' was asked to draw, read from its command line; apart so that tests can see
// that every option reaches the view settings.
#include "cli/commands/drawing_request.h"

namespace pelk {

class Invocation;

struct RenderRequest : DrawingRequest {
    bool transparent = false;  // the PNG keeps the frame's alpha
};

// Throws UsageError for a missing or bad operand or value.
RenderRequest ReadRenderRequest(const Invocation& invocation);

}  // namespace pelk
