// pelk render's words and help, which pelk shows and checks before it hands the command to
// pelk-draw; its run is in render_command.cpp.
#include "cli/commands.h"
#include "cli/commands/view_options.h"

namespace pelk {

const CommandEntry RenderCommand{
    .name = "render",
    .operands = "FILE POSITION",
    .summary = "save the viewer's picture of one line as a PNG (-o OUT.png)",
    .description =
        "Draws the viewer's frame for the line at POSITION (a decimal number counting from 0)\n"
        "without a screen and saves it as a PNG picture. -o is required.\n",
    .exitInvalid = "the line does not parse or replay, or POSITION is past the end of the list",
    .options = OptionRows({
        {{"output", 'o', "OUT.png", "write the picture to OUT.png (required; - is standard output)"}},
        AngleOptions(),
        ViewOptions(RenderCommandBit),
        {{"transparent", 0, "", "keep the frame's alpha: transparent background, RGBA picture\n(default: opaque black, RGB)"}},
    }),
};

}  // namespace pelk
