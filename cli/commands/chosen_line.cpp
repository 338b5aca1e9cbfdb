#include "cli/commands/chosen_line.h"

#include <optional>

#include "cli/io/fault_hint.h"
#include "cli/io/input_file.h"
#include "cli/io/line_reader.h"
#include "cli/failures.h"
#include "model/errors.h"
#include "model/solution_parser.h"

namespace pelk {

ChosenLine ReadChosenLine(const std::string& fileName, std::int32_t position, const LineVisitor& everyLine) {
    InputFile input(fileName);
    LineReader reader(input);
    ListLine line;
    std::optional<ChosenLine> chosen;
    long count = 0;
    while (reader.Next(line)) {
        if (everyLine) everyLine(line);
        if (count++ != position) continue;
        const std::vector<std::string> faults = line.tooLong || line.hasNul ? LineFaults(line) : std::vector<std::string>{};
        if (!faults.empty()) throw LineFailure(input.Name(), line.number, faults.front());
        chosen = ChosenLine{input.Name(), position, std::move(line.text)};
        if (!everyLine) break;
    }
    if (chosen) return *std::move(chosen);
    const std::string range = count == 0 ? input.Name() + " has no lines"
                                         : input.Name() + " has positions 0.." + std::to_string(count - 1);
    throw CommandFailure(ExitInvalid, std::string(ListIndexError(position).what()) + "; " + range);
}

ReplayResult ReplayChosenLine(const ChosenLine& line) {
    try {
        return ReplaySolution(ParseLineText(line.text));
    } catch (const ConversionError& e) {
        throw LineFailure(line.file, line.LineNumber(), e.what(), ConversionHint(line.text, line.position == 0));
    } catch (const ReplayError& e) {
        throw LineFailure(line.file, line.LineNumber(), e.what());
    }
}

}  // namespace pelk
