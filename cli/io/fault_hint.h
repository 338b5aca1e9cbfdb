#pragma once
// What pelk adds after the viewer's text for a line that does not convert. The viewer quotes
// the field it could not read, and for a field it found no end to that is '' (the field is the
// text before its space, and without one there is none): a line that lacks its last space, an
// empty line and a line holding only "x" all read "'' is not a valid integer value". The hint
// says what the line really has there. The viewer's own message stays as it is.
#include <string>
#include <string_view>

namespace pelk {

struct ListLine;

// "the line is empty", "field 8 is empty: every field ends with one space", "field 2 is "x"",
// "the line has 3 fields of 8", "field 2 is empty: fields are separated by one space", or, for
// the first line of a file, that the file begins with a UTF-8 byte order mark. Empty when the
// line converts, or when the viewer's text already quotes what is wrong (a field that is there
// and ends in its space but is no number).
std::string ConversionHint(std::string_view text, bool startsFile);

// For a line whose rows all convert but whose replay stops at a row going outside the cube or
// finding no free cell: where the line names one piece in two rows, the replay's text blames a row
// that is not at fault, so the hint says "the fault is piece K used twice, in rows A and B; a line uses each piece
// once".
// Empty when every piece is named once, or the line does not convert.
std::string RepeatedPieceHint(std::string_view text);

// The hint for a line as read from a list; empty for a line too long or holding a NUL byte, whose
// message says all.
std::string LineFaultHint(const ListLine& line);

}  // namespace pelk
