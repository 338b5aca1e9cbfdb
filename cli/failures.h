#pragma once
// The exit statuses every pelk command shares, and the failures that end a command. The
// dispatcher is the one place that turns a failure into its message and status.
#include <stdexcept>
#include <string>
#include <utility>

#include "model/system_reason.h"

namespace pelk {

inline constexpr int ExitOk = 0;
// The list has invalid lines (check), or the line asked for cannot be shown (show, render).
inline constexpr int ExitInvalid = 1;
// Bad arguments, input that cannot be read, or output that cannot be written.
inline constexpr int ExitTrouble = 2;

// Reported as "pelk COMMAND: message".
class CommandFailure : public std::runtime_error {
public:
    CommandFailure(int status, const std::string& message) : std::runtime_error(message), status_(status) {}
    int Status() const { return status_; }

private:
    int status_;
};

// Wrong arguments; the report adds where to find the command's help.
class UsageError : public CommandFailure {
public:
    explicit UsageError(const std::string& message) : CommandFailure(ExitTrouble, message) {}
};

// A file that cannot be opened or read, or written: the message names it and gives the reason.
class FileError : public CommandFailure {
public:
    explicit FileError(const std::string& message) : CommandFailure(ExitTrouble, message) {}
};

// A line that cannot be shown (or, given ExitTrouble, the line to blame in an input that is
// refused), reported as "FILE:LINE: message (hint)" with LINE counting from 1:
// the viewer's message, then what pelk adds to it, if anything.
class LineFailure : public CommandFailure {
public:
    LineFailure(std::string file, long line, const std::string& message, std::string hint = {},
                int status = ExitInvalid)
        : CommandFailure(status, message), file_(std::move(file)), line_(line), hint_(std::move(hint)) {}
    const std::string& File() const { return file_; }
    long Line() const { return line_; }
    const std::string& Hint() const { return hint_; }

private:
    std::string file_;
    long line_;
    std::string hint_;
};

}  // namespace pelk
