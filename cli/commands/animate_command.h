#pragma once
// What 'pelk animate' was asked for and the frames it makes of it; apart so that tests can hold
// the GIF they read back to the frames planned.
#include <vector>

#include "cli/commands/drawing_request.h"

namespace pelk {

class Invocation;

// Its view: size, centre and light; the frames set the rest.
using AnimateRequest = DrawingRequest;

// Throws UsageError for a missing or bad operand or value.
AnimateRequest ReadAnimateRequest(const Invocation& invocation);

// One frame of the animation: what to draw and how long it stays, in hundredths of a second.
struct AnimationFrame {
    SliderPositions sliders;
    ViewSettings view;
    int delay = 0;
};

// The empty cube; the pieces sliding in one after another as the viewer plays them, 25 frames a
// second; the whole cube held; then one slow turn of it about its upright axis (the Y slider),
// ending just before the first frame's angle so that the loop goes on smoothly.
std::vector<AnimationFrame> AnimationFrames(const SliderPositions& sliders, const ViewSettings& view);

}  // namespace pelk
