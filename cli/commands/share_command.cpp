// pelk share: a figure and its solutions as a web page to turn and build in a browser, or as a
// glTF model with the build as its animation.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "cli/commands/chosen_line.h"
#include "cli/commands/figure_files.h"
#include "cli/failures.h"
#include "cli/io/console.h"
#include "cli/io/gltf_file.h"
#include "cli/io/html_page.h"
#include "cli/io/line_reader.h"
#include "cli/io/output_file.h"
#include "cli/io/shared_figure.h"
#include "model/errors.h"
#include "model/figure.h"
#include "model/figure_classes.h"
#include "model/figure_drawing.h"
#include "model/figure_solution_list.h"
#include "model/figure_solver.h"
#include "model/solution_classes.h"

namespace pelk {

namespace {

// Every line of a page with --all is data the browser holds at once; above this a page is no
// longer a thing to send.
constexpr long MaxSharedLines = 20000;

// What the described cube is called on the page.
constexpr std::string_view CubeName = "terning";

enum class Choice { One, Distinct, All };

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// How the step view builds them: the chosen build of a complete solution; anything else stands
// upright and goes in in its own order.
Build BuildOf(const PlacedPieces& pieces) {
    if (IsCompleteSolution(pieces)) return ChooseBuild(pieces);
    Build build;
    build.standing = pieces;
    build.order.pieces = pieces.order;
    return build;
}

SharedSolution Shared(long label, PlacedPieces pieces) {
    SharedSolution s;
    s.label = label;
    s.build = BuildOf(pieces);
    s.pieces = std::move(pieces);
    return s;
}

void CheckCount(const std::string& file, long count) {
    if (count > MaxSharedLines)
        throw CommandFailure(ExitInvalid, file + ": " + std::to_string(count) + " solutions are too many for one page (at most " +
                                              std::to_string(MaxSharedLines) + "); choose --distinct or one POSITION");
}

// A file of one figure, in any figure format: its fillings, solved here.
SharedFigure FromFigureFile(Console& console, const std::string& name, Choice choice, std::int32_t position) {
    SharedFigure shared;
    shared.described = false;
    const Figure figure = ReadOneFigure(console, name, shared.name,
                                        "share shows the solutions of one (write each to a file of its own with"
                                        " 'pelk convert FILE -o FOLDER/')");
    const std::string shown = name == "-" ? "(standard input)" : name;
    const std::vector<FigureSolution> fillings = choice == Choice::Distinct ? SolveFigureDistinct(figure) : SolveFigure(figure);
    if (fillings.empty()) throw CommandFailure(ExitInvalid, shown + ": the figure has no solution to show");
    if (choice == Choice::One) {
        if (position >= static_cast<std::int32_t>(fillings.size()))
            throw CommandFailure(ExitInvalid, shown + ": position " + std::to_string(position) + " is past its " +
                                                  std::to_string(fillings.size()) + " solutions (0 to " +
                                                  std::to_string(fillings.size() - 1) + ")");
        shared.solutions.push_back(Shared(position + 1, PlacedPiecesOf(figure, fillings[static_cast<std::size_t>(position)])));
        return shared;
    }
    if (choice == Choice::All) CheckCount(shown, static_cast<long>(fillings.size()));
    long label = 0;
    for (const FigureSolution& filling : fillings) shared.solutions.push_back(Shared(++label, PlacedPiecesOf(figure, filling)));
    return shared;
}

// Whether the operand names a file of figures rather than a solution list: a .soma figure file,
// or a file the figure reader tells by its content as another format (the collectors' notation,
// plain or in a web page, or a puzzle), as the viewer tells them; a solution list, also a .txt,
// is none of those. Standard input is a list.
bool IsFigureOperand(const std::string& name) {
    if (EndsWith(name, ".soma")) return true;
    std::error_code error;
    if (name == "-" || !std::filesystem::is_regular_file(name, error) ||
        std::filesystem::file_size(name, error) > MaxFigureFileBytes || error)
        return false;
    std::ifstream in(name, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return FormatOfFigureFile(bytes, name) != FigureFormat::Soma;
}

std::string StemOf(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    std::string stem = slash == std::string::npos ? file : file.substr(slash + 1);
    const std::size_t dot = stem.rfind('.');
    if (dot != std::string::npos && dot > 0) stem.erase(dot);
    return stem;
}

// A list of either kind: the chosen line, or its distinct lines, or all of them. A line that
// cannot be shown ends the command as show would end it.
SharedFigure FromList(const std::string& name, Choice choice, std::int32_t position) {
    std::vector<ListLine> lines;
    const LineVisitor keep = [&](const ListLine& line) { lines.push_back(line); };
    const ChosenLine chosen = choice == Choice::One ? ReadChosenLine(name, position) : ReadChosenLine(name, 0, keep);
    SharedFigure shared;
    shared.described = !chosen.figures;
    shared.name = chosen.figures ? (chosen.figures->Name().empty() ? StemOf(chosen.file) : chosen.figures->Name())
                                 : std::string(CubeName);
    if (choice == Choice::One) {
        shared.solutions.push_back(Shared(chosen.LineNumber(), PiecesOfChosenLine(chosen)));
        return shared;
    }
    if (chosen.figures) {
        const FigureSolutionList& list = *chosen.figures;
        if (choice == Choice::All) CheckCount(chosen.file, list.Count());
        std::optional<FigureClassifier> classes;
        if (choice == Choice::Distinct) classes.emplace(list.GetFigure());
        for (std::int32_t n = 0; n < list.Count(); ++n) {
            ChosenLine line{chosen.file, n, list.Line(n), list.LineNumber(n), chosen.figures};
            const FigureSolution filling = FigureSolutionOfChosenLine(line);
            if (classes && !classes->Next(filling).first) continue;
            shared.solutions.push_back(Shared(line.LineNumber(), PlacedPiecesOf(list.GetFigure(), filling)));
        }
        return shared;
    }
    if (choice == Choice::All) CheckCount(chosen.file, static_cast<long>(lines.size()));
    SolutionClassifier classes;
    std::int32_t n = 0;
    for (ListLine& l : lines) {
        ChosenLine line{chosen.file, n++, std::move(l.text), l.number, nullptr};
        if (l.tooLong || l.hasNul) ReadChosenLine(name, line.position);  // throws the line's fault
        const PlacedPieces pieces = PiecesOfChosenLine(line);
        if (choice == Choice::Distinct && !classes.Next(line.text).first) continue;
        shared.solutions.push_back(Shared(line.LineNumber(), pieces));
    }
    return shared;
}

}  // namespace

int RunShare(Invocation& invocation) {
    invocation.ExpectOperands(1, 2);
    const auto& operands = invocation.Operands();
    const std::optional<std::string> output = invocation.Value("output");
    if (!output) throw UsageError("share needs -o FILE.html or -o FILE.glb");
    const bool html = EndsWith(*output, ".html") || EndsWith(*output, ".htm");
    const bool glb = EndsWith(*output, ".glb");
    if (!html && !glb) throw UsageError("share writes FILE.html or FILE.glb, not " + *output);
    if (invocation.Has("distinct") && invocation.Has("all")) throw UsageError("choose --distinct or --all, not both");
    const Choice choice = invocation.Has("distinct") ? Choice::Distinct : invocation.Has("all") ? Choice::All : Choice::One;
    if (choice != Choice::One && operands.size() > 1)
        throw UsageError("POSITION chooses one solution; --distinct and --all show several");
    if (glb && choice != Choice::One) throw UsageError("a glTF model holds one solution; leave out --distinct and --all");
    const std::int32_t position = operands.size() > 1 ? Position(operands[1]) : 0;

    const SharedFigure shared = IsFigureOperand(operands[0]) ? FromFigureFile(invocation.Io(), operands[0], choice, position)
                                                             : FromList(operands[0], choice, position);
    if (shared.solutions.empty()) throw CommandFailure(ExitInvalid, operands[0] + ": no solution in it to show");

    const std::string bytes = html ? EncodeSharePage(shared) : EncodeGlb(shared.solutions.front());
    OutputFile out(*output, invocation.Io(), html ? std::string_view{} : std::string_view{"a glTF model"});
    out.Write(bytes);
    out.Commit();
    return ExitOk;
}

const CommandEntry ShareCommand{
    .name = "share",
    .operands = "LIST|FIGURE [POSITION]",
    .summary = "write a web page or a glTF model of a solution to send to others (-o FILE.html|FILE.glb)",
    .description =
        "Writes the solution at POSITION (a decimal number counting from 0, default 0) of LIST, a\n"
        "list of either kind, or of FIGURE, a file of one figure whose solutions are found first: a\n"
        "figure file (.soma), the collectors' notation (a text with /SOMA lines, or a web page of\n"
        "it) or a BurrTools puzzle (gzip-compressed or plain XML), told by their content.\n\n"
        "-o FILE.html writes one web page that holds everything it shows, the 3D library\n"
        "included, so that it opens from a mail or a disk without a network: the pieces in the\n"
        "viewer's colours and light with the legend, turned by dragging (one finger on a touch\n"
        "screen) and zoomed by the wheel (or a pinch), reset by a double click; the build order's\n"
        "steps with the buttons \"Forrige brik\" and \"Næste brik\" (keys , and .) and play or\n"
        "pause (space); with several solutions \"Forrige løsning\" and \"Næste løsning\" (P, N).\n"
        "The address keeps what is shown, as #s=3&step=4&x=25&y=25&z=0: the solution from 1, the\n"
        "step (0 the bare figure, 7 every piece) and the angles as the viewer's sliders give them,\n"
        "so that a link opens where the sender was.\n\n"
        "-o FILE.glb writes a binary glTF 2.0 model: each piece a mesh of its own, named by the\n"
        "piece, in its colour, and an animation that lowers the pieces into place in build order\n"
        "and ends with the solution assembled.\n",
    .exitInvalid = "the line cannot be shown, POSITION is past the end, or --all finds more than 20000 lines",
    .options =
        {
            {"output", 'o', "FILE", "write the page (FILE.html) or the model (FILE.glb); required"},
            {"distinct", 0, "", "a page of every distinct solution: a figure's, or the list's lines\n"
                                "that are not one another turned or mirrored (the first of each)"},
            {"all", 0, "", "a page of every line of the list (at most 20000)"},
        },
};

}  // namespace pelk
