// pelk check: which lines of one or more lists are not complete solutions.
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "cli/commands/fault_report.h"
#include "cli/commands/figure_list_reader.h"
#include "cli/failures.h"
#include "cli/io/console.h"
#include "cli/io/input_file.h"
#include "cli/io/json_output.h"
#include "cli/io/line_reader.h"
#include "cli/io/shown_text.h"
#include "model/errors.h"
#include "model/figure_solution_list.h"

namespace pelk {

namespace {

struct Tally {
    long read = 0;
    long invalid = 0;

    std::string Summary() const {
        return "Lines read: " + std::to_string(read) + ", valid solutions: " + std::to_string(read - invalid) +
               ", invalid lines: " + std::to_string(invalid) + "\n";
    }
    void AddTo(Json& object) const {
        object["lines"] = read;
        object["valid"] = read - invalid;
        object["invalid"] = invalid;
    }
};

// The rest of a figure list, its first line in line: each filling line that is not one is
// faulty; the header and comments are not counted. A refused header is the one fault.
Tally CheckFigureList(const std::string& file, LineReader& reader, ListLine& line, FaultReport& faults) {
    Tally tally;
    FigureListReader figureList;
    try {
        do {
            if (figureList.Take(line) != FigureListReader::Kind::Filling) continue;
            ++tally.read;
            if (faults.Take(file, line.number, figureList.Faults(line))) ++tally.invalid;
        } while (reader.Next(line));
        figureList.Finish();
    } catch (const FigureError& e) {
        // The refused line is a header or figure line, which no filling count has taken: it is
        // read, and invalid, so the summary never counts fewer valid lines than none.
        faults.Take(file, e.Line() > 0 ? e.Line() : line.number, {e.what()});
        ++tally.read;
        ++tally.invalid;
    }
    return tally;
}

// Reports every faulty line of one list as it is read, so memory holds one line at a time.
Tally CheckList(InputFile& input, FaultReport& faults) {
    Tally tally;
    LineReader reader(input);
    ListLine line;
    while (reader.Next(line)) {
        if (line.number == 1 && !line.tooLong && IsFigureSolutionList({line.text}))
            return CheckFigureList(input.Name(), reader, line, faults);
        ++tally.read;
        if (faults.Take(input.Name(), line)) ++tally.invalid;
    }
    return tally;
}

}  // namespace

int RunCheck(Invocation& invocation) {
    const auto& files = invocation.Operands();
    invocation.ExpectOperands(1, std::numeric_limits<std::size_t>::max());
    Console& console = invocation.Io();
    const bool quiet = invocation.Has("quiet");
    const bool several = files.size() > 1;
    FaultReport faults(invocation);

    // With --json the faults stream into the document as they are found; the files' counts,
    // one per operand, follow them.
    std::optional<JsonStream> json;
    Json counts = Json::array();
    if (invocation.Has("json")) {
        json.emplace(console.Out());
        json->BeginObject();
        json->Key("faults");
        json->BeginArray();
        faults.SendTo([&](const Json& fault) { json->Value(fault); });
    }

    Tally total;
    bool trouble = false;
    for (const std::string& name : files) {
        Json file{{"file", JsonText(name == "-" ? "(standard input)" : name)}};
        try {
            InputFile input(name);
            const Tally tally = CheckList(input, faults);
            tally.AddTo(file);
            if (!json && !quiet) console.Out().Write(several ? ShownText(input.Name()) + ": " + tally.Summary() : tally.Summary());
            total.read += tally.read;
            total.invalid += tally.invalid;
        } catch (const FileError& failure) {
            // The other lists are still checked; the status says that one was not.
            console.Say(failure.what());
            file["error"] = JsonText(failure.what());
            trouble = true;
        }
        counts.push_back(std::move(file));
    }
    if (json) {
        json->EndArray();
        json->Member("files", counts);
        json->Member("lines", total.read);
        json->Member("valid", total.read - total.invalid);
        json->Member("invalid", total.invalid);
        json->Member("unreported", faults.Unreported());
        json->EndObject();
        json->Finish();
    } else {
        faults.SayUnreported();
        if (several && !quiet) console.Out().Write("Total: " + total.Summary());
    }
    if (trouble) return ExitTrouble;
    return total.invalid == 0 ? ExitOk : ExitInvalid;
}

const CommandEntry CheckCommand{
    .name = "check",
    .operands = "FILE...",
    .summary = "report the lines of lists that are not complete solutions",
    .description =
        "Parses and replays every line of each FILE as the viewer does and reports what keeps a "
        "line from being a complete solution as FILE:LINE: message on standard error (LINE counts "
        "from 1; a line with several faults gets a message for each kind; a line over 1 MiB or "
        "holding a NUL byte is invalid with a message of its own). Then a summary on standard "
        "output: one per FILE and a total when there are several. Lines are read one at a time, "
        "so a list of any length is checked in little memory.\n\n"
        "A FILE whose first line begins with '#' is a figure solution list: its figure is read "
        "from its header, and each line that is not a comment must be a filling of that figure "
        "(a label, one space and the piece on each of its 27 cells); its summary counts those "
        "lines only. A figure the header does not give is one fault.\n",
    .exitInvalid = "some lines are not complete solutions",
    .options = OptionRows({
        {{"quiet", 'q', "", "print no summary, only the faults"}},
        FaultReportOptions("write one JSON document on standard output instead: the faults, each\n"
                           "with file, line, message and hint, then each file's counts and the\ntotal"),
    }),
};

}  // namespace pelk
