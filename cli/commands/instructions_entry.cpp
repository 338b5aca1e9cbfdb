// pelk instructions's words and help, which pelk shows and checks before it hands the command to
// pelk-draw; its run is in instructions_command.cpp.
#include "cli/commands.h"
#include "cli/commands/view_options.h"
#include "render/view_options_table.h"

namespace pelk {

// The option names must match the strings that RunInstructions and ReadSheetView ask the
// invocation for. One operand gives the booklet and two give a single sheet, as ExpectOperands(1,
// 2) there allows. The numbers in the help are typed by hand: a change to DefaultSheetView, to
// MaxPictureSide or to the 0..360 range in ReadSheetView has to be carried over here. --edges
// changes nothing when given alone, since ReadSheetView sets the edges from --no-edges; it is
// looked at only to refuse the two together.
const CommandEntry InstructionsCommand{
    .name = "instructions",
    .operands = "FILE [POSITION]",
    .summary = "print building sheets of a line, or of every line, as a PDF (-o FILE.pdf)",
    .description =
        "Writes a building sheet for the line at POSITION (a decimal number counting from 0) as\n"
        "two A4 pages of a PDF document: a title naming the list's file and the line (\"linje N\",\n"
        "counting from 1 as 'pelk check' does), for a figure its name and its bare shape in\n"
        "greys, the seven pieces each drawn alone and named as 'pelk show' and the 3MF objects\n"
        "name them (\"0 hjørne (rød)\"), then \"Trin 1\" to \"Trin 7\" in the build order (as\n"
        "'pelk show' prints it). Every step is seen from one corner above, the one of four from\n"
        "which the most of the pieces shows over the whole build, so the picture stays put; it\n"
        "shows the floor and the whole figure's outline faintly, the pieces in so far with their\n"
        "cubes' edges, the new piece ringed in black with the earlier pieces lighter (so that a\n"
        "print in greys tells it), and an arrow coming down onto it; for the cube the step says\n"
        "the layers the piece goes into (\"lag 1\" is the bottom). A figure that would leave a\n"
        "piece in the air on its own bottom is built upside down or lying on a side, as 'pelk\n"
        "show' says: the pictures show it standing so, and a line under the title says how to lay\n"
        "it and that it is turned back at the end. The texts on the sheets are Danish, as the\n"
        "viewer's are.\n"
        "\n"
        "Without POSITION, writes a booklet of every line of FILE after a first page that says\n"
        "what it holds (\"de 240 forskellige løsninger af terningen\"); each solution starts on\n"
        "an odd page, so that printed on both sides it is one sheet of paper, and has a bookmark\n"
        "in the PDF's outline. A figure solution list's lines are drawn the same way. -o is\n"
        "required; - writes the PDF to standard output.\n",
    .exitInvalid = "a line does not parse, replay or place all seven pieces, or POSITION is past the\nend of the list",
    .options = OptionRows({
        {{"output", 'o', "FILE.pdf", "write the PDF to FILE.pdf (required; - is standard output)"}},
        FrameOptions("each step's picture in pixels, each side 1..8192, set to fit its place\n(default: 516x491)",
                     "the three angle sliders in whole degrees, each 0..360, for every step\n(default: the sheet's corner)"),
        ViewOptions(InstructionsCommandBit),
        {{"edges", 0, "", "draw the edges of the unit cubes, as render and animate do with --edges\n(the sheets' default)"},
         {"no-edges", 0, "", "leave out the edges of the unit cubes (default: drawn)"}},
    }),
};

}  // namespace pelk
