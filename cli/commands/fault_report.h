#pragma once
// The faults of a list's lines as check and classes report them: on standard error as
// "FILE:LINE: message (hint)", or with --json as objects of the JSON document; with
// --max-errors N only the first N, the rest still counted. Also the two options' rows.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/io/json_output.h"
#include "cli/pelk_command_line.h"

namespace pelk {

class Console;
struct ListLine;

// --json and --max-errors N.
std::vector<OptionEntry> FaultReportOptions(std::string_view jsonHelp);

class FaultReport {
public:
    // Throws UsageError for a bad --max-errors.
    explicit FaultReport(const Invocation& invocation);

    // Where the reported faults go instead of standard error, each as
    // {"file", "line", "message"[, "hint"]}.
    void SendTo(std::function<void(const Json&)> sink) { sink_ = std::move(sink); }

    // Reports what keeps line of file (named as messages name it) from being a solution;
    // whether there was anything.
    bool Take(const std::string& file, const ListLine& line);
    // Reports these faults of line number lineNumber of file; whether there were any.
    bool Take(const std::string& file, long lineNumber, const std::vector<std::string>& messages,
              const std::string& hint = {});

    // The faults left unreported for the limit.
    long Unreported() const { return unreported_; }
    // On standard error, when some were: how many, and the limit that held them back.
    void SayUnreported() const;

private:
    void Report(const std::string& file, long lineNumber, std::string_view message, std::string_view hint);

    Console& console_;
    std::optional<long> limit_;
    std::function<void(const Json&)> sink_;
    long reported_ = 0;
    long unreported_ = 0;
    std::string message_;  // reused, so that a fault costs no allocation
};

}  // namespace pelk
