// pelk animate: the assembly of one line as an animated GIF, drawn without a screen: the pieces
// slide in one after another, then the finished cube makes one slow turn; the GIF loops.
#include "cli/commands/animate_command.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/commands/view_options.h"
#include "cli/commands/drawing_surface.h"
#include "cli/io/gif_animation.h"
#include "cli/failures.h"
#include "cli/io/output_file.h"
#include "cli/io/progress_line.h"
#include "render/assembly_playback.h"

namespace pelk {

namespace {

// Hundredths of a second a frame: 25 frames a second while the pieces slide in.
constexpr int SlideDelay = 4;
// The empty cube before the first piece, and the whole cube after the last and after the turn.
constexpr int EmptyHold = 40;
constexpr int WholeHold = 100;
// One turn in this many frames of TurnDelay: 3 degrees a frame, six seconds a turn.
constexpr int TurnFrames = 120;
constexpr int TurnDelay = 5;

}  // namespace

AnimateRequest ReadAnimateRequest(const Invocation& invocation) { return ReadDrawingRequest(invocation, "OUT.gif"); }

std::vector<AnimationFrame> AnimationFrames(const SliderPositions& sliders, const ViewSettings& view) {
    std::vector<AnimationFrame> frames;
    auto add = [&](const SliderPositions& at, int step, float arriving, int delay) {
        ViewSettings v = view;
        v.step = step;
        v.arriving = arriving;
        frames.push_back({at, v, delay});
    };
    add(sliders, 0, 1.0f, EmptyHold);
    // The viewer's own playback, sampled: each piece takes ArrivalSeconds.
    const int slideFrames = static_cast<int>(std::lround(AssemblySeconds * 100.0 / SlideDelay));
    for (int frame = 0; frame < slideFrames; ++frame) {
        const AssemblyMoment moment = AssemblyAt(frame * SlideDelay / 100.0);
        add(sliders, moment.step, moment.arriving, SlideDelay);
    }
    add(sliders, PieceCount, 1.0f, WholeHold);
    for (int frame = 1; frame <= TurnFrames; ++frame) {
        SliderPositions turned = sliders;
        turned.angleY = (sliders.angleY + frame * 360 / TurnFrames) % 360;
        add(turned, PieceCount, 1.0f, frame == TurnFrames ? WholeHold : TurnDelay);
    }
    return frames;
}

namespace {

int RunAnimate(Invocation& invocation) {
    const AnimateRequest request = ReadAnimateRequest(invocation);
    const DrawingLine drawing = ReadDrawingLine(request);
    OutputFile output(request.output, invocation.Io(), "an animated GIF");
    DrawingSurface surface(request.view.width, request.view.height);
    std::vector<std::uint8_t> gif;
    try {
        GifAnimation animation(request.view.width, request.view.height);
        const std::vector<AnimationFrame> frames = AnimationFrames(drawing.sliders, request.view);
        ProgressLine progress(invocation.Io(), "frames", static_cast<long>(frames.size()));
        for (std::size_t done = 0; done < frames.size(); ++done) {
            const AnimationFrame& frame = frames[done];
            RedrawScene(surface.Context(), drawing.list, frame.sliders, frame.view);
            animation.AddFrame(surface.Window().PresentedPixels(), frame.delay);
            progress.Done(static_cast<long>(done + 1));
        }
        gif = animation.Finish();
    } catch (const GifWriteError& e) {
        throw FileError("cannot write " + output.Name() + ": " + e.what());
    }
    output.Write({reinterpret_cast<const char*>(gif.data()), gif.size()});
    output.Commit();
    return ExitOk;
}

}  // namespace

const CommandSpec AnimateCommand{
    .name = "animate",
    .operands = "FILE POSITION",
    .summary = "save the assembly of one line as an animated GIF (-o OUT.gif)",
    .description =
        "Draws the assembly of the line at POSITION (a decimal number counting from 0) without\n"
        "a screen: from the empty cube the pieces come down from above one after another in\n"
        "the build order (as 'pelk show' prints it; a figure built upside down or lying on a\n"
        "side comes together lying so), then the finished cube, on its own bottom, makes one\n"
        "slow full turn about its upright axis. The GIF loops. -o is required.\n",
    .exitInvalid = "the line does not parse or replay, or POSITION is past the end of the list",
    .options = OptionRows({
        {{"output", 'o', "OUT.gif", "write the animation to OUT.gif (required; - is standard output)"}},
        FrameOptions(),
        ViewToggleOptions(AnimateCommandBit),
    }),
    .run = RunAnimate,
};

}  // namespace pelk
