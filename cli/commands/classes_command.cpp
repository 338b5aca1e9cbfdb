// pelk classes: which lines of a list are the same solution turned or mirrored.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "cli/commands/fault_report.h"
#include "cli/commands/figure_list_reader.h"
#include "cli/failures.h"
#include "cli/io/console.h"
#include "cli/io/input_file.h"
#include "cli/io/json_output.h"
#include "cli/io/line_reader.h"
#include "model/errors.h"
#include "model/figure.h"
#include "model/figure_classes.h"
#include "model/figure_solution_list.h"
#include "model/solution_classes.h"

namespace pelk {

namespace {

// Whether a figure list's line is a filling line; at the end of the header the classes become
// the figure's. A refused header ends the command: no line of the list can be classed.
bool ReadFigureListLine(const std::string& file, FigureListReader& figureList, const ListLine& line,
                        std::optional<FigureClassifier>& classes) {
    FigureListReader::Kind kind;
    const bool hadFigure = figureList.HasFigure();
    try {
        kind = figureList.Take(line);
    } catch (const FigureError& e) {
        throw LineFailure(file, e.Line() > 0 ? e.Line() : line.number, e.what());
    }
    if (!hadFigure && figureList.HasFigure()) classes.emplace(figureList.GetFigure());
    return kind == FigureListReader::Kind::Filling;
}

// Each valid line's verdict is written as soon as it is read: the classifier keeps only the
// solutions met, so a list of any length is classed in little memory.
}  // namespace

int RunClasses(Invocation& invocation) {
    invocation.ExpectOperands(1, 1);
    Console& console = invocation.Io();
    FaultReport faults(invocation);
    InputFile input(invocation.Operands().front());
    LineReader reader(input);

    // With --json the lines' classes stream into the document; the faults, which come between
    // them, are held (as many as --max-errors lets through) and follow.
    std::optional<JsonStream> json;
    Json heldFaults = Json::array();
    if (invocation.Has("json")) {
        json.emplace(console.Out());
        json->BeginObject();
        json->Member("file", JsonText(input.Name()));
        json->Key("classes");
        json->BeginArray();
        faults.SendTo([&](const Json& fault) { heldFaults.push_back(fault); });
    }

    SolutionClassifier classifier;
    // A figure list's lines, and its figure's classes once its header is read.
    bool figureKind = false;
    std::optional<FigureClassifier> figureClasses;
    FigureListReader figureList;
    std::vector<long> firstLines;  // per class, numbered from 1 at index 0
    long read = 0, invalid = 0;
    ListLine line;
    while (reader.Next(line)) {
        if (line.number == 1 && !line.tooLong && IsFigureSolutionList({line.text}))
            figureKind = true;
        SolutionClassifier::Verdict verdict{};
        if (figureKind) {
            if (!ReadFigureListLine(input.Name(), figureList, line, figureClasses)) continue;
            ++read;
            const std::vector<std::string> lineFaults = figureList.Faults(line);
            if (lineFaults.empty()) verdict = figureClasses->Next(FigureListReader::SolutionOfLine(line.text));
            else faults.Take(input.Name(), line.number, lineFaults);
        } else {
            ++read;
            // The classifier finds a class exactly for the lines the check finds no fault in, so the
            // check need only say what is wrong with the others.
            verdict = line.tooLong || line.hasNul ? SolutionClassifier::Verdict{} : classifier.Next(line.text);
            if (verdict.number == 0) faults.Take(input.Name(), line);
        }
        if (verdict.number == 0) {
            ++invalid;
            continue;
        }
        if (verdict.first) firstLines.push_back(line.number);
        const long first = firstLines[static_cast<std::size_t>(verdict.number - 1)];
        if (json)
            json->Value(Json{{"line", line.number}, {"class", verdict.number}, {"first", first}});
        else
            console.Out().Write(std::to_string(line.number) + " " + std::to_string(verdict.number) + " " +
                                std::to_string(first) + "\n");
    }
    if (figureKind) {
        try {
            figureList.Finish();
        } catch (const FigureError& e) {
            throw LineFailure(input.Name(), e.Line() > 0 ? e.Line() : line.number, e.what());
        }
    }
    const int distinct = figureClasses ? figureClasses->Count() : classifier.Count();
    if (json) {
        json->EndArray();
        json->Member("faults", heldFaults);
        json->Member("lines", read);
        json->Member("distinct", distinct);
        json->Member("invalid", invalid);
        json->Member("unreported", faults.Unreported());
        json->EndObject();
        json->Finish();
    } else {
        faults.SayUnreported();
        if (!invocation.Has("quiet"))
            console.Err("Lines read: " + std::to_string(read) + ", distinct solutions: " +
                        std::to_string(distinct) + ", invalid lines: " + std::to_string(invalid) + "\n");
    }
    return invalid == 0 ? ExitOk : ExitInvalid;
}

const CommandEntry ClassesCommand{
    .name = "classes",
    .operands = "FILE",
    .summary = "tell which lines of a list are one solution turned or mirrored",
    .description =
        "For each valid line of FILE writes 'LINE CLASS FIRST' on standard output: its line number "
        "(from 1), the number of its class and the line number of the class's first line. Two lines "
        "are one class when one is the other turned or mirrored by one of the six symmetries of the "
        "cube that keep piece 0 in its only orientation (the permutations of the x, y and z axes); "
        "classes are numbered from 1 in the order of their first lines, so on the complete list "
        "there are 240, one per distinct solution. Invalid lines are reported on standard error "
        "as 'pelk check' reports them and left out. Last, a summary on standard error: the lines "
        "read and the distinct solutions. Lines are read one at a time, in little memory.\n\n"
        "On a figure solution list (its first line begins with '#') the classes are those of the "
        "figure's own symmetries, the turns and mirrorings that carry the figure onto itself; only "
        "its filling lines are read and counted, the header and comments passed over.\n",
    .exitInvalid = "some lines are not complete solutions",
    .options = OptionRows({
        {{"quiet", 'q', "", "print no summary"}},
        FaultReportOptions("write one JSON document on standard output instead: each valid line's\n"
                           "line, class and first, the faults, and the counts"),
    }),
};

}  // namespace pelk
