/*
 * Explains in a few words what is wrong with a line of a list. ConversionHint walks the fields
 * from the left and describes the first one that breaks the form, while RepeatedPieceHint takes a
 * line that does convert and looks for a piece used by two rows. LineFaultHint applies
 * ConversionHint to a line as read. An empty result means there is no hint to add.
 */
#include "cli/io/fault_hint.h"

#include <array>

#include "cli/io/line_reader.h"
#include "model/int_conversion.h"
#include "model/solution_parser.h"
#include "model/tables.h"

namespace pelk {

namespace {

// A label and the seven rows.
constexpr int FieldsOfALine = 8;
// A field shown in a hint is cut here: the hint says what is there, not all of it.
constexpr std::size_t ShownFieldBytes = 40;
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool Converts(std::string_view field) { return TryStrToInt(field).has_value(); }

// At most ShownFieldBytes, not cutting a UTF-8 sequence in two.
std::string Quoted(std::string_view field) {
    if (field.size() <= ShownFieldBytes) return "\"" + std::string(field) + "\"";
    // Bytes 10xxxxxx continue a UTF-8 sequence, so the cut moves back to where the sequence
    // starts: a two-byte character at indexes 39 and 40 moves it from 40 to 39.
    std::size_t cut = ShownFieldBytes;
    while (cut > 0 && (static_cast<unsigned char>(field[cut]) & 0xC0) == 0x80) --cut;
    return "\"" + std::string(field.substr(0, cut)) + "\"...";
}

}  // namespace

std::string ConversionHint(std::string_view text, bool startsFile) {
    if (startsFile && text.starts_with(ByteOrderMark))
        return "the file begins with a UTF-8 byte order mark, which a list must not have";
    // Without this test an empty line would be described as having 0 fields of 8.
    if (text.empty()) return "the line is empty";
    std::string_view rest = text;
    for (int field = 1; field <= FieldsOfALine; ++field) {
        const std::string number = std::to_string(field);
        const std::size_t space = rest.find(' ');
        // No space is left, so this is the last text of the line. "1 2 3 " gets here at field 4
        // with nothing left and gives "3 fields of 8"; "1 2 3" gets here at field 3, which
        // converts but lacks its closing space.
        if (space == std::string_view::npos) {
            // The viewer met no space, so it read the field as empty.
            if (rest.empty())
                return "the line has " + std::to_string(field - 1) + " field" + (field == 2 ? "" : "s") + " of " +
                       std::to_string(FieldsOfALine);
            if (Converts(rest)) return "field " + number + " is empty: every field ends with one space";
            return "field " + number + " is " + Quoted(rest);
        }
        const std::string_view value = rest.substr(0, space);
        // Two spaces in a row, as in "1  2", make field 2 empty.
        if (value.empty()) return "field " + number + " is empty: fields are separated by one space";
        if (!Converts(value)) return {};
        rest.remove_prefix(space + 1);
    }
    // All eight fields converted; whatever follows them is not looked at.
    return {};
}

std::string RepeatedPieceHint(std::string_view text) {
    const LineText read = ReadLineText(text);
    if (!read.converts) return {};
    std::array<int, PieceCount> firstRow;
    // -1 marks a piece not seen yet, so that row 0 can count as a first use.
    firstRow.fill(-1);
    for (const std::int32_t row : read.rows) {
        // Must come before PieceOfRow, whose result is used as an index into firstRow.
        if (!RowExists(row)) continue;
        int& first = firstRow[static_cast<std::size_t>(PieceOfRow(row))];
        if (first >= 0)
            return "the fault is piece " + std::to_string(PieceOfRow(row)) + " used twice, in rows " +
                   std::to_string(first) + " and " + std::to_string(row) + "; a line uses each piece once";
        first = row;
    }
    return {};
}

std::string LineFaultHint(const ListLine& line) {
    if (line.tooLong || line.hasNul) return {};
    // Lines count from 1, so only the first one is tested for a byte order mark.
    return ConversionHint(line.text, line.number == 1);
}

}  // namespace pelk
