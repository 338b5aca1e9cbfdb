#pragma once
// What the commands that draw (render, animate) share: the list, the position and the output
// read from the command line; the chosen line read and replayed before any drawing is set up;
// and the output opened before the drawing, so that one that cannot be written is said at once.
#include <string>
#include <string_view>

#include "cli/commands/chosen_line.h"
#include "model/solution_list.h"
#include "render/scene.h"
#include "render/view_settings.h"

namespace pelk {

class Invocation;

struct DrawingRequest {
    std::string file;
    std::string output;
    SliderPositions sliders;  // line is the position in the list
    ViewSettings view;
};

// Reads FILE POSITION, -o (required; its value named as outputName in the message when missing,
// and refused unless it is - or ends as outputName does)
// and the view options the command has. Throws UsageError.
DrawingRequest ReadDrawingRequest(const Invocation& invocation, std::string_view outputName);

// The chosen line, as the scene draws it: a list of just that line, and the sliders pointing at it.
struct DrawingLine {
    ChosenLine line;
    StringList list;
    SliderPositions sliders;
};

// Reads the list up to the chosen line and replays it; throws as ReadChosenLine and
// ReplayChosenLine do, so that a bad line is said as FILE:LINE before any drawing is set up.
DrawingLine ReadDrawingLine(const DrawingRequest& request);

}  // namespace pelk
