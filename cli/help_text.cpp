/*
 * Holds the help texts and hands them out, the program's through ProgramHelp and a single
 * command's through CommandHelp. The macro PELK_HAVE_RENDER guards three places that belong
 * together: the render text, its entry in the program's help and its lookup by name. They must
 * change together, or one help would mention a command the other does not know.
 */
#include "cli/help_text.h"

namespace pelk {

namespace {

// The counts are plain text and do not follow the tables: 1440 - 1282 = 158 fills use row 42, and
// a change to the orientations means changing them by hand.
constexpr const char* SolveHelp =
    "usage: pelk solve [-o FILE] [--without-row-42]\n"
    "Writes every way to fill the cube with the seven pieces, each put with its first cell on\n"
    "the lowest free cell, as a solution list: one line per fill, a label counting from 1, then\n"
    "the seven orientation rows in placement order, each field followed by one space.\n"
    "  -o FILE            write to FILE instead of standard output\n"
    "  --without-row-42   leave out row 42, the zigzag orientation the first table lacked\n"
    "                     (1282 fills instead of 1440)\n";

// The statuses repeat ExitOk, ExitInvalid and ExitTrouble of cli/failures.h in words, so a change
// there must be made here too. LINE counts from 1, unlike the POSITION of show.
constexpr const char* CheckHelp =
    "usage: pelk check FILE\n"
    "Parses and replays every line of FILE as the viewer does and reports what keeps a line\n"
    "from being a complete solution as FILE:LINE: message on standard error (LINE counts from\n"
    "1; a line with several faults gets a message for each kind), then a summary on standard\n"
    "output.\n"
    "Exit status: 0 every line is a solution, 1 some are not, 2 FILE cannot be read or the\n"
    "arguments are wrong.\n";

constexpr const char* ShowHelp =
    "usage: pelk show FILE POSITION\n"
    "Replays the line at the solution slider's POSITION (counting from 0) and prints each piece\n"
    "as 'piece K row R anchor A cells C1 C2 C3 C4' in placement order (piece 6 names its last\n"
    "cell twice), a blank line, then the layers z = 0, 1, 2 as grids of piece digits: rows y,\n"
    "columns x, '.' for an empty cell, a blank line between layers.\n"
    "Errors are the viewer's messages, with exit status 1.\n";

#ifdef PELK_HAVE_RENDER
// Inside the same condition as its use in CommandHelp, so a build without it has no unused
// constant.
constexpr const char* RenderHelp =
    "usage: pelk render FILE POSITION -o OUT.png [--angles X,Y,Z] [--size WxH]\n"
    "Draws the viewer's frame for the line at POSITION (counting from 0) without a screen and\n"
    "saves it as a PNG picture.\n"
    "  --angles X,Y,Z   the three angle sliders in degrees, 0..360\n"
    "  --size WxH       the drawing area in pixels\n";
#endif

}  // namespace

std::string ProgramHelp() {
    std::string help =
        "usage: pelk COMMAND [ARGUMENTS]\n"
        "The solution lists of the seven-piece cube, without the viewer's window.\n"
        "\n"
        "Commands:\n"
        "  solve [-o FILE]      write every solution of the cube as a solution list\n"
        "  check FILE           report the lines of a list that are not complete solutions\n"
        "  show FILE POSITION   print how one line of a list fills the cube\n";
#ifdef PELK_HAVE_RENDER
    // Added between the other commands and the closing line, so the order of the text is the same
    // with or without it.
    help += "  render FILE POSITION -o OUT.png [--angles X,Y,Z] [--size WxH]\n"
            "                       save the viewer's picture of one line as a PNG\n";
#endif
    help += "\nRun 'pelk COMMAND --help' for more about one command, 'pelk --version' for the version.\n";
    return help;
}

// Names must match exactly, case included; an empty name gives nullopt. The constant is copied
// into the returned string, so the caller owns its text.
std::optional<std::string> CommandHelp(std::string_view command) {
    if (command == "solve") return SolveHelp;
    if (command == "check") return CheckHelp;
    if (command == "show") return ShowHelp;
#ifdef PELK_HAVE_RENDER
    if (command == "render") return RenderHelp;
#endif
    return std::nullopt;
}

}  // namespace pelk
