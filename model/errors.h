#pragma once
// The failures a user can see. Each kind carries its exact message; the window's report wrapper
// and the pelk command are the only places that show them.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pelk {

class PelkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ConversionError's message for field, appended to text: for a caller that reports the fault
// and goes on.
void AppendConversionText(std::string& text, std::string_view field);

// A field of a line that is not a 32-bit integer.
class ConversionError : public PelkError {
public:
    explicit ConversionError(const std::string& field);
    const std::string& Field() const { return field_; }

private:
    std::string field_;
};

// A line number at or past the end of the list (or below 0).
class ListIndexError : public PelkError {
public:
    explicit ListIndexError(std::int32_t index);
    std::int32_t Index() const { return index_; }

private:
    std::int32_t index_;
};

// A file that exists but cannot be opened for reading.
class FileOpenError : public PelkError {
public:
    FileOpenError(const std::string& fullPath, const std::string& systemText);
};

// A file that was opened but could not be read whole.
class FileReadError : public PelkError {
public:
    FileReadError(const std::string& fullPath, const std::string& systemText);
};

// A fill of the cube that the placement rule cannot lay with the table's rows: a cell left empty,
// or a piece whose cells no row of that piece covers.
class UnplaceableFillError : public PelkError {
public:
    using PelkError::PelkError;
};

// A line that parses but cannot be replayed inside the grid.
class ReplayError : public PelkError {
public:
    using PelkError::PelkError;
};

// A figure, or a figure solution list, that cannot be used: the line to blame, counting from 1,
// or 0 when no one line is; what() is the message alone, without the line.
class FigureError : public PelkError {
public:
    FigureError(std::int32_t line, const std::string& message) : PelkError(message), line_(line) {}
    std::int32_t Line() const { return line_; }

private:
    std::int32_t line_;
};

}  // namespace pelk
