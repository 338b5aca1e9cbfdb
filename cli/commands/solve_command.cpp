// pelk solve: the complete solution list of the cube, or every filling of a figure, or how many
// fillings figures have.
#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "cli/failures.h"
#include "cli/io/console.h"
#include "cli/io/input_file.h"
#include "cli/io/json_output.h"
#include "cli/io/output_file.h"
#include "model/errors.h"
#include "model/figure.h"
#include "model/figure_drawing.h"
#include "model/figure_name.h"
#include "model/figure_solution_list.h"
#include "model/figure_solver.h"
#include "model/solution_classes.h"
#include "model/solver.h"

namespace pelk {

namespace {

// A figure file is a drawing a person made; anything far larger is not one.
constexpr std::size_t MaxFigureFileBytes = std::size_t{1} << 20;

// The figure a figure file draws, and when asked the name it goes by. A refused one is "FILE:LINE: message" where a line is to
// blame, else "pelk solve: FILE: message"; either is status ExitTrouble, the input being bad.
Figure ReadFigure(const std::string& name, std::string* figureName = nullptr) {
    InputFile input(name);
    std::string text;
    char buffer[1 << 14];
    for (std::size_t n; (n = input.Read(buffer, sizeof buffer)) > 0;) {
        text.append(buffer, n);
        if (text.size() > MaxFigureFileBytes)
            throw CommandFailure(ExitTrouble, input.Name() + ": a figure file is at most 1 MiB");
    }
    // Standard input has no file name to fall back on.
    if (figureName) *figureName = FigureNameOf(text, name == "-" ? std::string_view{} : std::string_view(name));
    try {
        return ParseFigureDrawing(text);
    } catch (const FigureError& e) {
        if (e.Line() > 0) throw LineFailure(input.Name(), e.Line(), e.what(), {}, ExitTrouble);
        throw CommandFailure(ExitTrouble, input.Name() + ": " + e.what());
    }
}

// One line per figure, "NAME ALL DISTINCT"; the cube's when none is named. A figure refused is
// said on standard error and the others still counted.
int CountFigures(Invocation& invocation) {
    Console& console = invocation.Io();
    const bool json = invocation.Has("json");
    std::vector<std::string> names = invocation.Operands();
    const bool cube = names.empty();
    if (cube) names.push_back("cube");
    Json figures = Json::array();
    bool refused = false;
    for (const std::string& name : names) {
        FigureCounts counts;
        try {
            counts = CountFigureSolutions(cube ? CubeFigure() : ReadFigure(name));
        } catch (const LineFailure& failure) {
            console.LineFault(failure.File(), failure.Line(), failure.what(), failure.Hint());
            figures.push_back({{"file", JsonText(name)}, {"line", failure.Line()}, {"error", JsonText(failure.what())}});
            refused = true;
            continue;
        } catch (const CommandFailure& failure) {
            console.Say(failure.what());
            figures.push_back({{"file", JsonText(name)}, {"error", JsonText(failure.what())}});
            refused = true;
            continue;
        }
        if (json)
            figures.push_back({{"file", JsonText(name)}, {"all", counts.all}, {"distinct", counts.distinct}});
        else
            console.Out().Write(name + " " + std::to_string(counts.all) + " " + std::to_string(counts.distinct) + "\n");
    }
    if (json) WriteJson(console.Out(), {{"figures", figures}});
    return refused ? ExitTrouble : ExitOk;
}

// Every filling of the figure, or one of each class, as a figure solution list.
int SolveFigureFile(Invocation& invocation) {
    if (invocation.Has("without-row-42")) throw UsageError("--without-row-42 is the cube's rows' option, not a figure's");
    std::string name;
    const Figure figure = ReadFigure(invocation.Operands().front(), &name);
    const std::vector<FigureSolution> solutions =
        invocation.Has("distinct") ? SolveFigureDistinct(figure) : SolveFigure(figure);
    OutputFile output(invocation.Value("output").value_or("-"), invocation.Io());
    // The list keeps the figure's name, so that whatever shows the list later can say it.
    output.Write(FormatFigureSolutionList(figure, solutions, name));
    output.Commit();
    return ExitOk;
}

}  // namespace

int RunSolve(Invocation& invocation) {
    if (invocation.Has("count")) {
        if (invocation.Has("output")) throw UsageError("--count writes to standard output; -o does not go with it");
        if (invocation.Has("distinct")) throw UsageError("--count counts the distinct fillings too; --distinct does not go with it");
        if (invocation.Has("without-row-42")) throw UsageError("--without-row-42 does not go with --count");
        return CountFigures(invocation);
    }
    if (invocation.Has("json")) throw UsageError("--json goes with --count only");
    invocation.ExpectOperands(0, 1);
    if (!invocation.Operands().empty()) return SolveFigureFile(invocation);

    SolverOptions options;
    options.useRow42 = !invocation.Has("without-row-42");
    const std::vector<Rows> fills = SolveAll(options);

    OutputFile output(invocation.Value("output").value_or("-"), invocation.Io());
    const bool distinct = invocation.Has("distinct");
    // With --distinct the labels still count every fill, so a line names its place in the full list.
    SolutionClassifier classifier;
    int label = 0;
    for (const Rows& rows : fills) {
        ++label;
        if (!distinct || classifier.Next(rows).first) output.Write(FormatSolutionLine(label, rows));
    }
    output.Commit();
    return ExitOk;
}

const CommandEntry SolveCommand{
    .name = "solve",
    .operands = "[FIGURE...]",
    .summary = "write every solution of the cube, or of a figure, as a solution list",
    .description =
        "Without FIGURE, writes every way to fill the cube with the seven pieces, each put with its\n"
        "first cell on the lowest free cell, as a solution list: one line per fill, a label counting\n"
        "from 1, then the seven orientation rows in placement order, each field followed by one\n"
        "space.\n\n"
        "With one FIGURE, a figure file (.soma: the figure's slices drawn as text, top slice first),\n"
        "writes every filling of that figure as a figure solution list: the figure as a header of\n"
        "comment lines, then one line per filling, a label counting from 1, one space and the piece\n"
        "on each of the figure's 27 cells in reading order.\n\n"
        "With --count, writes for each FIGURE (the cube, named 'cube', when there is none) one line\n"
        "'FIGURE ALL DISTINCT': the number of its fillings and of its fillings up to the figure's\n"
        "own turns and mirrorings. A figure that is refused is said on standard error and gets no\n"
        "line; the others are still counted, and the exit status is then 2.\n",
    .exitInvalid = "",
    .options =
        {
            {"output", 'o', "FILE", "write to FILE (default: standard output; - is standard output)"},
            {"distinct", 0, "",
             "write only the first line of each class of lines that are one solution turned or\n"
             "mirrored (240 lines), each labelled with its line number in the complete list; with\n"
             "FIGURE, one filling of each class under the figure's symmetries, labelled from 1"},
            {"without-row-42", 0, "",
             "leave out row 42, the zigzag orientation the first table lacked\n(1282 fills instead of 1440)"},
            {"count", 'c', "", "count the fillings of each FIGURE, or of the cube, instead of listing them"},
            {"json", 0, "",
             "with --count, write one JSON document instead: 'figures', each with file, all and\n"
             "distinct, or file, error and the line to blame"},
        },
};

}  // namespace pelk
