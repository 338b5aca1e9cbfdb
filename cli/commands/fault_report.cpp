/*
 * Turns what is wrong with a list line into counted fault reports. Both Take overloads pass each
 * fault to Report, which applies the --max-errors limit first and then picks the way out: the sink
 * as a JSON object when one is set, else the console. The counts last as long as the object, so
 * the limit spans all the files given to it, and SendTo has to come before the first Take for the
 * sink to get every reported fault.
 */
#include "cli/commands/fault_report.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "cli/io/console.h"
#include "cli/io/fault_hint.h"
#include "cli/io/line_reader.h"
#include "model/solution_check.h"

namespace pelk {

std::vector<OptionEntry> FaultReportOptions(std::string_view jsonHelp) {
    return {
        {"json", 0, "", jsonHelp},
        {"max-errors", 0, "N",
         "report at most N faults, 0 or more; the summary still counts them all (default: every\nfault)"},
    };
}

FaultReport::FaultReport(const Invocation& invocation) : console_(invocation.Io()) {
    if (const auto limit = invocation.Value("max-errors"))
        limit_ = WholeNumber(*limit, "--max-errors", 0, std::numeric_limits<long>::max());
}

bool FaultReport::Take(const std::string& file, const ListLine& line) {
    // Such a line is not checked as a solution; its faults come from LineFaults and carry no hint.
    if (line.tooLong || line.hasNul) return Take(file, line.number, LineFaults(line));
    const SolutionFaultList faults = CheckSolutionLine(line.text);
    if (faults.empty()) return false;
    // Only a line whose fields do not all convert, or whose replay stopped, has a hint, so the
    // others are not read again.
    std::string hint;
    // The first fault alone picks the hint, and each fault of the line then carries it.
    if (faults.begin()->kind == SolutionFault::Kind::NotAnInteger) hint = LineFaultHint(line);
    if (faults.begin()->kind == SolutionFault::Kind::Replay) hint = RepeatedPieceHint(line.text);
    for (const SolutionFault& fault : faults) {
        message_.clear();
        AppendFaultText(message_, fault);
        Report(file, line.number, message_, hint);
    }
    return true;
}

bool FaultReport::Take(const std::string& file, long lineNumber, const std::vector<std::string>& faults,
                       const std::string& hint) {
    for (const std::string& message : faults) Report(file, lineNumber, message, hint);
    return !faults.empty();
}

void FaultReport::Report(const std::string& file, long lineNumber, std::string_view message, std::string_view hint) {
    // With a limit of 2, five faults leave reported_ at 2 and unreported_ at 3; a limit of 0
    // reports none.
    if (limit_ && reported_ >= *limit_) {
        ++unreported_;
        return;
    }
    ++reported_;
    if (!sink_) {
        console_.LineFault(file, lineNumber, message, hint);
        return;
    }
    Json fault{{"file", JsonText(file)}, {"line", lineNumber}, {"message", JsonText(message)}};
    if (!hint.empty()) fault["hint"] = JsonText(hint);
    sink_(fault);
}

// The limit can be read here without a check, since unreported_ rises only where one is set.
void FaultReport::SayUnreported() const {
    if (unreported_ == 0) return;
    console_.Say(std::to_string(unreported_) + " more fault" + (unreported_ == 1 ? "" : "s") +
                 " not reported (--max-errors " + std::to_string(*limit_) + ")");
}

}  // namespace pelk
