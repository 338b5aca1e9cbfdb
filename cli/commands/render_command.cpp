// pelk render: the viewer's frame for one line of a list, drawn without a screen and saved as a
// PNG picture.
#include "cli/commands/render_command.h"

#include <string>

#include "cli/commands.h"
#include "cli/commands/view_options.h"
#include "cli/commands/drawing_surface.h"
#include "cli/failures.h"
#include "cli/io/output_file.h"
#include "cli/io/png_file.h"

namespace pelk {

RenderRequest ReadRenderRequest(const Invocation& invocation) {
    RenderRequest request{ReadDrawingRequest(invocation, "OUT.png")};
    request.transparent = invocation.Has("transparent");
    return request;
}

namespace {

int RunRender(Invocation& invocation) {
    const RenderRequest request = ReadRenderRequest(invocation);
    const DrawingLine drawing = ReadDrawingLine(request);
    OutputFile output(request.output, invocation.Io(), "a PNG picture");
    std::string png;
    {
        DrawingSurface surface(request.view.width, request.view.height);
        RedrawScene(surface.Context(), drawing.list, drawing.sliders, request.view);
        try {
            png = EncodePng(request.view.width, request.view.height, surface.Window().PresentedPixels(),
                            request.transparent);
        } catch (const PngEncodeError& e) {
            throw FileError("cannot write " + output.Name() + ": " + e.what());
        }
    }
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
        ViewToggleOptions(RenderCommandBit),
        {{"transparent", 0, "", "keep the frame's alpha: transparent background, RGBA picture\n(default: opaque black, RGB)"}},
    }),
    .run = RunRender,
};

}  // namespace pelk
