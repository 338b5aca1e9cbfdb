// pelk render: the viewer's frame for one line of a list, drawn without a screen and saved as a
// PNG picture.
#include "cli/commands/render_command.h"

#include <string>

#include "cli/commands.h"
#include "cli/commands/drawing_surface.h"
#include "cli/failures.h"
#include "cli/io/output_file.h"
#include "cli/io/png_file.h"

namespace pelk {

// The braces fill the DrawingRequest base with the options shared by the drawing commands;
// transparent is then set on top of it.
RenderRequest ReadRenderRequest(const Invocation& invocation) {
    RenderRequest request{ReadDrawingRequest(invocation, "OUT.png")};
    request.transparent = invocation.Has("transparent");
    return request;
}

// The request and the line are read before the output is opened, so a bad option or an unreadable
// line throws without reaching the file.
int RunRender(Invocation& invocation) {
    const RenderRequest request = ReadRenderRequest(invocation);
    const DrawingLine drawing = ReadDrawingLine(request);
    OutputFile output(request.output, invocation.Io(), "a PNG picture");
    std::string png;
    {
        // The surface lives only in this block: its pixels must be encoded before it goes, and
        // png, declared outside, carries the bytes on to the write.
        DrawingSurface surface(request.view.width, request.view.height);
        RedrawScene(surface.Context(), drawing.list, drawing.sliders, request.view);
        try {
            png = EncodePng(request.view.width, request.view.height, surface.Window().PresentedPixels(),
                            request.transparent);
        } catch (const PngEncodeError& e) {
            // The output is opened before drawing, so its name is at hand here, and a failed
            // encoding leaves before Write and Commit.
            throw FileError("cannot write " + output.Name() + ": " + e.what());
        }
    }
    output.Write(png);
    output.Commit();
    return ExitOk;
}

}  // namespace pelk
