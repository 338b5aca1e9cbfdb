// pelk animate's words and help, which pelk shows and checks before it hands the command to
// pelk-draw; its run is in animate_command.cpp.
#include "cli/commands.h"
#include "cli/commands/view_options.h"

namespace pelk {

const CommandEntry AnimateCommand{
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
        AngleOptions(),
        ViewOptions(AnimateCommandBit),
    }),
};

}  // namespace pelk
