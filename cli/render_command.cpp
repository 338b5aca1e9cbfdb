// pelk render FILE POSITION -o OUT.png [--angles X,Y,Z] [--size WxH]: the viewer's frame for one
// line of a list, drawn without a screen and saved as a picture.
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/error_report.h"
#include "cli/help_text.h"
#include "cli/list_file.h"
#include "cli/png_file.h"
#include "model/errors.h"
#include "model/int_conversion.h"
#include "render/gl_context.h"
#include "render/headless_window.h"
#include "render/scene.h"
#include "render/view_settings.h"

namespace pelk {

namespace {

// The largest frame allowed takes 8192 * 8192 * 4 = 268435456 bytes as RGBA.
constexpr int MaxSide = 8192;

// Whatever the command line leaves out keeps the default set here or in SliderPositions. The list
// position travels in sliders.line.
struct RenderRequest {
    std::string file;
    SliderPositions sliders;
    std::string output;
    int width = DefaultViewWidth;
    int height = DefaultViewHeight;
};

// A type of its own, so that RunRender can answer a badly formed command line with the help text
// and ExitUsage.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whole decimal numbers only; the list position goes through the viewer's own conversion.
std::optional<int> WholeNumber(const std::string& text) {
    // Nine digits reach at most 999999999, which fits an int, so the sum below cannot overflow.
    if (text.empty() || text.size() > 9) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    // Starting with one empty part means there is always one more part than separators: "25,,0"
    // gives three, and WholeNumber then refuses the empty middle one.
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// Reads the words from left to right, so an option given twice keeps its last value. The counts of
// operands and the presence of -o are checked after the loop, since options and operands may come
// in any order.
RenderRequest ParseRenderArguments(const std::vector<std::string>& args) {
    RenderRequest request;
    std::vector<std::string> positional;
    bool haveOutput = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool takesValue = arg == "-o" || arg == "--angles" || arg == "--size";
        // Checked before any branch steps i on to the value, which would otherwise read past the
        // end.
        if (takesValue && i + 1 >= args.size()) throw UsageError(arg + " needs a value");
        if (arg == "-o") {
            request.output = args[++i];
            // An empty name counts as no output at all, and is reported below.
            haveOutput = !request.output.empty();
        } else if (arg == "--angles") {
            const auto parts = Split(args[++i], ',');
            std::vector<int> angles;
            for (const std::string& part : parts) {
                const auto angle = WholeNumber(part);
                if (!angle || *angle > 360) throw UsageError("--angles wants three whole degrees 0..360, as 25,25,0");
                angles.push_back(*angle);
            }
            if (angles.size() != 3) throw UsageError("--angles wants three whole degrees 0..360, as 25,25,0");
            request.sliders.angleX = angles[0];
            request.sliders.angleY = angles[1];
            request.sliders.angleZ = angles[2];
        } else if (arg == "--size") {
            const auto parts = Split(args[++i], 'x');
            // "640x480" gives two parts; "640" or "1x2x3" gives another number of them, leaving
            // both sides empty and the size refused.
            const auto width = parts.size() == 2 ? WholeNumber(parts[0]) : std::nullopt;
            const auto height = parts.size() == 2 ? WholeNumber(parts[1]) : std::nullopt;
            if (!width || !height || *width < 1 || *height < 1 || *width > MaxSide || *height > MaxSide)
                throw UsageError("--size wants WIDTHxHEIGHT in pixels, each 1.." + std::to_string(MaxSide));
            request.width = *width;
            request.height = *height;
        } else if (arg.size() > 1 && arg[0] == '-' && !WholeNumber(arg.substr(1))) {
            throw UsageError("unknown option " + arg);
        } else {
            // A lone "-" and a dash with up to nine digits also land here, so a position such as
            // -5 reaches StrToInt instead of being called an unknown option.
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2) throw UsageError("wants a FILE and a POSITION");
    if (!haveOutput) throw UsageError("wants -o OUT.png");
    request.file = positional[0];
    // A position that does not convert is the viewer's own conversion error, not a usage error.
    request.sliders.line = StrToInt(positional[1]);
    return request;
}

// A headless surface bound for the lifetime of one frame.
class BoundSurface {
public:
    // The context is made from the window, so window_ has to be initialised first; the order of
    // the members below sees to that.
    BoundSurface(int width, int height) : window_(width, height), context_(InitGL(window_, NearPlane, FarPlane)) {}
    // Runs before the members are destroyed, so the window still exists while its context is taken
    // down. Copying is deleted because a copy would release the same context again.
    ~BoundSurface() { DoneGL(context_, window_); }
    BoundSurface(const BoundSurface&) = delete;
    BoundSurface& operator=(const BoundSurface&) = delete;

    HeadlessWindow& Window() { return window_; }
    const GLContext& Context() const { return context_; }

private:
    HeadlessWindow window_;
    GLContext context_;
};

}  // namespace

// Arguments and list come before the surface, so a fault in either is reported without starting
// OpenGL. The picture is written last, and each kind of failure is turned into its message and
// exit status here.
int RunRender(const std::vector<std::string>& args) {
    try {
        const RenderRequest request = ParseRenderArguments(args);
        const StringList list = LoadSolutionList(request.file);

        BoundSurface surface(request.width, request.height);
        if (surface.Context().IsEmpty()) {
            std::cerr << "pelk render: no OpenGL surface without a screen: " << surface.Window().FailureReason()
                      << "\n";
            return ExitFailed;
        }
        // The light settings live outside this function and are set before the drawing, so the
        // frame does not depend on values left there earlier.
        LightAmbient = DefaultLightAmbient;
        LightPosition = DefaultLightPosition;
        ViewSettings view;
        // The view, the surface and the picture must agree in size: WritePng throws unless it gets
        // exactly width * height * 4 bytes.
        view.width = request.width;
        view.height = request.height;
        RedrawScene(surface.Context(), list, request.sliders, view);
        WritePng(request.output, request.width, request.height, surface.Window().PresentedPixels());
        return ExitOk;
    } catch (const UsageError& e) {
        std::cerr << "pelk render: " << e.what() << "\n" << CommandHelp("render").value_or("");
        return ExitUsage;
    } catch (const PelkError& e) {
        // These messages are the viewer's own, such as the one for a missing list, so they go out
        // without the command's name in front.
        std::cerr << AsReported(e.what()) << "\n";
        return ExitFailed;
    } catch (const PngWriteError& e) {
        std::cerr << "pelk render: " << e.what() << "\n";
        return ExitFailed;
    }
}

}  // namespace pelk
