// pelk instructions's words and help, which pelk shows and checks before it hands the command to
// pelk-draw; its run is in instructions_command.cpp.
#include "cli/commands.h"

namespace pelk {

const CommandEntry InstructionsCommand{
    .name = "instructions",
    .operands = "FILE [POSITION]",
    .summary = "print building sheets of a line, or of every line, as a PDF (-o FILE.pdf)",
    .description =
        "Writes a building sheet for the line at POSITION (a decimal number counting from 0) as\n"
        "two A4 pages of a PDF document: a title naming the list and the line (\"linje N\",\n"
        "counting from 1 as 'pelk check' does), the seven pieces each drawn alone in its\n"
        "colour, then \"Trin 1\" to \"Trin 7\" in the build order (as 'pelk show' prints it). Each\n"
        "step is a picture of the pieces in so far, drawn as the viewer draws them, with an\n"
        "arrow coming down onto the new piece, seen from the one of four corners above from\n"
        "which the most of it shows; for the cube the step says the layers the piece goes into\n"
        "(\"lag 1\" is the bottom). A figure that would leave a piece in the air on its own\n"
        "bottom is built upside down or lying on a side, as 'pelk show' says: the pictures show\n"
        "it standing so, and a line under the title says how to lay it and that it is turned\n"
        "back at the end. The texts on the sheets are Danish, as the viewer's are.\n"
        "\n"
        "Without POSITION, writes a booklet of every line of FILE, each starting on a new page,\n"
        "after a first page that says what the booklet holds. A figure solution list's lines are\n"
        "drawn the same way. -o is required; - writes the PDF to standard output.\n",
    .exitInvalid = "a line does not parse, replay or place all seven pieces, or POSITION is past the\nend of the list",
    .options = {
        {"output", 'o', "FILE.pdf", "write the PDF to FILE.pdf (required; - is standard output)"},
    },
};

}  // namespace pelk
