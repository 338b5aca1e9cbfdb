// pelk render: the viewer's frame for one line of a list, drawn without a screen and saved as a
// PNG picture.
#include "cli/commands/render_command.h"

#include <string>
#include <vector>

#include "cli/commands/chosen_line.h"
#include "cli/commands.h"
#include "cli/commands/drawing_surface.h"
#include "cli/failures.h"
#include "cli/io/output_file.h"
#include "cli/io/png_file.h"
#include "cli/commands/view_options.h"
#include "model/errors.h"
#include "model/solution_list.h"
#include "model/tables.h"
#include "render/gl_context.h"
#include "render/headless_window.h"

namespace pelk {

RenderRequest ReadRenderRequest(const Invocation& invocation) {
    invocation.ExpectOperands(2, 2);
    RenderRequest request;
    request.file = invocation.Operands()[0];
    request.sliders.line = Position(invocation.Operands()[1]);
    const auto output = invocation.Value("output");
    if (!output) throw UsageError("wants -o OUT.png (- for standard output)");
    request.output = *output;

    ReadViewOptions(invocation, request.sliders, request.view);
    request.view.legend = !invocation.Has("no-legend");
    request.transparent = invocation.Has("transparent");
    return request;
}

namespace {

int RunRender(Invocation& invocation) {
    const RenderRequest request = ReadRenderRequest(invocation);
    const ChosenLine line = ReadChosenLine(request.file, request.sliders.line);
    // Said as FILE:LINE before any drawing is set up.
    ReplayChosenLine(line);

    std::string png;
    {
        DrawingSurface surface(request.view.width, request.view.height);
        // The scene draws the slider's line of the list it is given: here a list of just that line.
        SliderPositions sliders = request.sliders;
        sliders.line = 0;
        RedrawScene(surface.Context(), StringList({line.text}), sliders, request.view);
        try {
            png = EncodePng(request.view.width, request.view.height, surface.Window().PresentedPixels(),
                            request.transparent);
        } catch (const PngEncodeError& e) {
            throw FileError("cannot write " + request.output + ": " + e.what());
        }
    }
    OutputFile output(request.output, invocation.Io());
    output.Write(png);
    output.Commit();
    return ExitOk;
}

}  // namespace

const CommandSpec RenderCommand{
    .name = "render",
    .operands = "FILE POSITION",
    .summary = "save the viewer's picture of one line as a PNG (-o OUT.png)",
    .description =
        "Draws the viewer's frame for the line at POSITION (a decimal number counting from 0)\n"
        "without a screen and saves it as a PNG picture. -o is required.\n",
    .exitInvalid = "the line does not parse or replay, or POSITION is past the end of the list",
    .options = OptionRows({
        {{"output", 'o', "OUT.png", "write the picture to OUT.png (required; - is standard output)"}},
        FrameOptions(),
        PieceOptions(),
        TurnAndLightOptions(),
        {{"no-legend", 0, "", "leave out the column of the seven pieces (default: shown)"},
         {"transparent", 0, "", "keep the frame's alpha: transparent background, RGBA picture\n(default: opaque black, RGB)"}},
    }),
    .run = RunRender,
};

}  // namespace pelk
