// pelk solve: the complete solution list of the cube, or every filling of a figure, or how many
// fillings figures have.
#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "cli/commands/figure_files.h"
#include "cli/failures.h"
#include "cli/io/console.h"
#include "cli/io/json_output.h"
#include "cli/io/output_file.h"
#include "model/errors.h"
#include "model/figure.h"
#include "model/figure_solution_list.h"
#include "model/figure_solver.h"
#include "model/solution_classes.h"
#include "model/solver.h"

namespace pelk {

namespace {

// The figures of a FIGURE operand, each with the name its line goes by: the operand for a figure
// file, "FILE:ID" for a figure of a collection or a puzzle. What was skipped or wrong is said on
// standard error; a file that is refused throws as ReadFigureOperand says.
struct NamedFigure {
    std::string label;
    ReadFigure figure;
};
std::vector<NamedFigure> ReadFigures(Console& console, const std::string& name) {
    FigureFormat format = FigureFormat::Soma;
    FigureFileRead read = ReadFigureOperand(name, &format);
    ReportSkippedAndWrong(console, name, read);
    std::vector<NamedFigure> figures;
    for (ReadFigure& figure : read.figures)
        figures.push_back({format == FigureFormat::Soma ? name : name + ":" + figure.id, std::move(figure)});
    return figures;
}

// One line per figure, "NAME ALL DISTINCT"; the cube's when none is named. A file refused is
// said on standard error and the others still counted; a file of several figures gives a line
// to each.
int CountFigures(Invocation& invocation) {
    Console& console = invocation.Io();
    const bool json = invocation.Has("json");
    Json figures = Json::array();
    bool refused = false;
    auto count = [&](const std::string& file, const std::string& label, const std::string* id, const Figure& figure) {
        const FigureCounts counts = CountFigureSolutions(figure);
        if (json) {
            Json entry = {{"file", JsonText(file)}, {"all", counts.all}, {"distinct", counts.distinct}};
            if (id) entry["id"] = JsonText(*id);
            figures.push_back(entry);
        } else {
            console.Out().Write(label + " " + std::to_string(counts.all) + " " + std::to_string(counts.distinct) + "\n");
        }
    };
    if (invocation.Operands().empty()) count("cube", "cube", nullptr, CubeFigure());
    for (const std::string& name : invocation.Operands()) {
        std::vector<NamedFigure> read;
        if (!ReadOrSayRefusal(console, name, figures, [&] { read = ReadFigures(console, name); })) {
            refused = true;
            continue;
        }
        for (const NamedFigure& f : read)
            count(name, f.label, f.label == name ? nullptr : &f.figure.id, *f.figure.figure);
    }
    if (json) WriteJson(console.Out(), {{"figures", figures}});
    return refused ? ExitTrouble : ExitOk;
}

// Every filling of the figure, or one of each class, as a figure solution list.
int SolveFigureFile(Invocation& invocation) {
    if (invocation.Has("without-row-42")) throw UsageError("--without-row-42 is the cube's rows' option, not a figure's");
    std::string name;
    const Figure figure = ReadOneFigure(invocation.Io(), invocation.Operands().front(), name,
                                        "solve lists the fillings of one (count them all with --count, or write each to a"
                                        " file of its own with 'pelk convert FILE -o FOLDER/')");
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
        "on each of the figure's 27 cells in reading order. FIGURE may also be a file of another\n"
        "format that 'pelk convert' reads (the collectors' notation, a web page holding it, a\n"
        "puzzle of the burr designers' program) when it holds one figure.\n\n"
        "With --count, writes for each FIGURE (the cube, named 'cube', when there is none) one line\n"
        "'FIGURE ALL DISTINCT' (for a file of several figures, one line 'FIGURE:ID ALL DISTINCT' to\n"
        "each): the number of its fillings and of its fillings up to the figure's\n"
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
