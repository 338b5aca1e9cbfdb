// Any bytes as one line of a solution file, parsed and replayed as the viewer does. Every outcome
// is either seven rows and seven placements inside the grid, or one of the errors a user sees.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "model/errors.h"
#include "model/int_conversion.h"
#include "model/replay.h"
#include "model/solution_parser.h"
#include "model/tables.h"

namespace {

int Digit(char c, int base) {
    int value = -1;
    if (c >= '0' && c <= '9') value = c - '0';
    if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    return value < base ? value : -1;
}

// The conversion rule written out again the long way, in 64 bits, to compare with StrToInt.
std::optional<std::int32_t> ReferenceInt(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    } else if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
        base = 16;
        text.remove_prefix(1);
    }
    if (text.empty() || (base == 16 && text.size() > 8)) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        const int digit = Digit(c, base);
        if (digit < 0) return std::nullopt;
        value = value * base + digit;
        if (base == 10 && value > 2147483648LL) return std::nullopt;
    }
    if (base == 16) {
        const auto bits = static_cast<std::uint32_t>(value);
        return static_cast<std::int32_t>(negative ? 0u - bits : bits);
    }
    if (negative) value = -value;
    if (value > 2147483647LL) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

void CheckConversion(std::string_view field) {
    const std::optional<std::int32_t> expected = ReferenceInt(field);
    try {
        if (pelk::StrToInt(field) != expected) std::abort();
    } catch (const pelk::ConversionError& error) {
        if (expected || error.Field() != field) std::abort();
    }
}

void CheckReplay(const pelk::Rows& rows) {
    pelk::ReplayResult result;
    try {
        result = pelk::ReplaySolution(rows);
    } catch (const pelk::ReplayError&) {
        return;
    }
    int previousAnchor = -1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const pelk::Placement& placement = result.placements[i];
        if (placement.row != rows[i] || !pelk::RowExists(placement.row)) std::abort();
        if (placement.piece != pelk::PieceOfRow(placement.row)) std::abort();
        // Anchors climb, and the first piece goes on cell 0.
        if (placement.anchor <= previousAnchor || (i == 0 && placement.anchor != 0)) std::abort();
        previousAnchor = placement.anchor;
        if (placement.cells[0] != placement.anchor) std::abort();
        for (int cell : placement.cells) {
            if (cell < 0 || cell >= pelk::CellCount) std::abort();
            if (result.grid[static_cast<std::size_t>(cell)] != 1) std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);

    // Every field the parser can meet, up to the first that fails.
    std::string_view rest = line;
    for (int field = 0; field < 8; ++field) {
        const std::size_t space = rest.find(' ');
        CheckConversion(space == std::string_view::npos ? std::string_view{} : rest.substr(0, space));
        if (space == std::string_view::npos) break;
        rest.remove_prefix(space + 1);
    }

    pelk::Rows rows;
    try {
        rows = pelk::ParseLineText(line);
    } catch (const pelk::ConversionError& error) {
        // The offending field is a piece of the line between spaces.
        if (error.Field().find(' ') != std::string::npos || line.find(error.Field()) == std::string_view::npos)
            std::abort();
        return 0;
    }
    CheckReplay(rows);
    return 0;
}
