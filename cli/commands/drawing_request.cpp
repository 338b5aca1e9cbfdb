#include "cli/commands/drawing_request.h"

#include <cstdint>

#include "cli/commands/view_options.h"
#include "cli/failures.h"
#include "cli/io/output_file.h"
#include "cli/pelk_command_line.h"
#include "model/figure_solution_list.h"

namespace pelk {

namespace {

// Sets the sliders' angles and the view options the invocation gives. Throws UsageError for a
// bad value.
void ReadViewOptions(const Invocation& invocation, SliderPositions& sliders, ViewSettings& view) {
    if (const auto angles = invocation.Value("angles")) {
        const auto degrees = WholeNumbers(*angles, ',', 3, "--angles", 0, 360, "three whole degrees 0..360, as 25,25,0");
        sliders.angleX = static_cast<std::int32_t>(degrees[0]);
        sliders.angleY = static_cast<std::int32_t>(degrees[1]);
        sliders.angleZ = static_cast<std::int32_t>(degrees[2]);
    }
    ReadViewChoices(invocation, view);
}

}  // namespace

DrawingRequest ReadDrawingRequest(const Invocation& invocation, std::string_view outputName) {
    invocation.ExpectOperands(2, 2);
    DrawingRequest request;
    request.file = invocation.Operands()[0];
    request.sliders.line = Position(invocation.Operands()[1]);
    const auto output = invocation.Value("output");
    if (!output) throw UsageError("wants -o " + std::string(outputName) + " (- for standard output)");
    request.output = *output;
    // A picture saved under another format's ending would be opened as that format, and fail.
    const std::string_view ending = outputName.substr(outputName.rfind('.'));
    if (request.output != "-" && !HasEnding(request.output, ending))
        throw UsageError("-o wants a file name ending in " + std::string(ending) + ", not '" + request.output + "'");
    ReadViewOptions(invocation, request.sliders, request.view);
    return request;
}

DrawingLine ReadDrawingLine(const DrawingRequest& request) {
    DrawingLine drawing{ReadChosenLine(request.file, request.sliders.line), {}, request.sliders};
    std::vector<std::string> lines;
    if (drawing.line.figures) {
        FigureSolutionOfChosenLine(drawing.line);
        // The scene needs the figure with the filling: its header and the one line.
        lines = StringList::SplitLines(FigureListHeader(drawing.line.figures->GetFigure()));
    } else {
        ReplayChosenLine(drawing.line);
    }
    lines.push_back(drawing.line.text);
    drawing.list = StringList(std::move(lines));
    drawing.sliders.line = 0;
    return drawing;
}

}  // namespace pelk
