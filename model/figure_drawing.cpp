#include "model/figure_drawing.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <vector>

#include "model/errors.h"
#include "model/solution_list.h"

namespace pelk {

namespace {

// A cell as the text places it: x the character's place in its row, y the row in its slice,
// slice the slice from the top.
struct TextCell {
    int x, y, slice;
    std::int8_t piece;
    std::int32_t line;
};

// How many bytes the UTF-8 character starting at byte `at` takes; a byte that starts no
// character counts as one.
std::size_t CharacterLength(std::string_view row, std::size_t at) {
    const auto lead = static_cast<unsigned char>(row[at]);
    const std::size_t wanted = lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 && lead < 0xF0 ? 3 : lead >= 0xC0 && lead < 0xE0 ? 2 : 1;
    std::size_t length = 1;
    while (length < wanted && at + length < row.size() && (static_cast<unsigned char>(row[at + length]) & 0xC0) == 0x80)
        ++length;
    return length;
}

std::string ControlCharacterText(unsigned char c) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", c);
    return hex;
}

char LetterOfPiece(int piece) {
    for (const PieceLetter& letter : PieceLetters)
        if (letter.piece == piece) return letter.letter;
    return 'x';
}

// The widest and deepest figure written as a box of rows.
constexpr int MaxBoxedSide = 64;

// More cells than this are not kept, only counted: a figure that has them is refused anyway.
constexpr std::size_t KeptCells = FigureCellCount + 1;

}  // namespace

std::optional<int> PieceOfLetter(char letter) {
    for (const PieceLetter& l : PieceLetters)
        if (l.letter == letter) return l.piece;
    return std::nullopt;
}

namespace {

// The text's cells, the first keep of them kept and all of them counted. Throws for a tab or a
// control character.
struct ScannedText {
    std::vector<TextCell> cells;
    std::size_t cellCount = 0;
    int sliceCount = 0;
};

ScannedText ScanFigureText(std::string_view text, std::size_t keep) {
    ScannedText scanned;
    int slice = 0, row = 0;
    bool inSlice = false;

    const std::vector<std::string_view> lines = SplitLineViews(text);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const auto lineNumber = static_cast<std::int32_t>(std::min<std::size_t>(n + 1, INT32_MAX));
        std::string_view line = lines[n];
        line = line.substr(0, line.find('#'));
        for (char c : line) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte == '\t') throw FigureError(lineNumber, "a tab has no column");
            if (byte < 0x20 || byte == 0x7F)
                throw FigureError(lineNumber, "the control character " + ControlCharacterText(byte) + " has no column");
        }
        if (line.find_first_not_of(' ') == std::string_view::npos) {
            if (inSlice) ++slice;
            inSlice = false;
            row = 0;
            continue;
        }
        inSlice = true;
        int x = 0;
        for (std::size_t at = 0; at < line.size(); ++x) {
            const std::size_t length = CharacterLength(line, at);
            const char c = line[at];
            at += length;
            if (length == 1 && (c == '.' || c == ' ')) continue;
            const std::optional<int> piece = length == 1 ? PieceOfLetter(c) : std::nullopt;
            if (++scanned.cellCount <= keep)
                scanned.cells.push_back({x, row, slice, static_cast<std::int8_t>(piece ? *piece : NotPreplaced), lineNumber});
        }
        ++row;
    }
    scanned.sliceCount = inSlice ? slice + 1 : slice;
    return scanned;
}

// The kept cells placed, the slices counted upwards; throws when the cells of a letter are not one
// placement of its piece.
FigureCells PlaceScannedCells(const ScannedText& scanned) {
    FigureCells placed;
    for (const TextCell& c : scanned.cells) {
        placed.cells.push_back({c.x, c.y, scanned.sliceCount - 1 - c.slice});
        placed.preplaced.push_back(c.piece);
    }
    for (const PieceLetter& letter : PieceLetters) {
        std::vector<FigureCell> own;
        std::int32_t firstLine = 0;
        for (std::size_t i = 0; i < scanned.cells.size(); ++i)
            if (placed.preplaced[i] == letter.piece) {
                if (own.empty()) firstLine = scanned.cells[i].line;
                own.push_back(placed.cells[i]);
            }
        if (own.empty()) continue;
        const std::string quoted = std::string("'") + letter.letter + "'";
        const std::string piece = "piece " + std::to_string(letter.piece);
        if (static_cast<int>(own.size()) != PieceSize(letter.piece))
            throw FigureError(firstLine, quoted + " marks " + std::to_string(own.size()) + (own.size() == 1 ? " cell; " : " cells; ") +
                                             piece + " has " + std::to_string(PieceSize(letter.piece)));
        if (!IsPlacementOf(letter.piece, own))
            throw FigureError(firstLine, "the cells marked " + quoted + " are not one placement of " + piece);
    }
    return placed;
}

}  // namespace

Figure ParseFigureDrawing(std::string_view text) {
    const ScannedText scanned = ScanFigureText(text, KeptCells);
    if (scanned.cellCount != FigureCellCount)
        throw FigureError(0, "a figure has 27 cells; this one has " + std::to_string(scanned.cellCount));
    const FigureCells placed = PlaceScannedCells(scanned);
    return MakeFigure(placed.cells, placed.preplaced);
}

FigureCells ParseFigureCells(std::string_view text) {
    const ScannedText scanned = ScanFigureText(text, MostFigureFileCells + 1);
    if (scanned.cellCount > MostFigureFileCells)
        throw FigureError(0, "a figure of more than " + std::to_string(MostFigureFileCells) + " cells is not read; this one has " +
                                 std::to_string(scanned.cellCount));
    return PlaceScannedCells(scanned);
}

std::string FormatFigureDrawing(const Figure& figure) {
    FigureCell least{0, 0, 0}, most{INT_MIN, INT_MIN, INT_MIN};
    for (const FigureCell& c : figure.cells) {
        least = {std::min(least.x, c.x), std::min(least.y, c.y), std::min(least.z, c.z)};
        most = {std::max(most.x, c.x), std::max(most.y, c.y), std::max(most.z, c.z)};
    }
    // A figure a reader can take in is drawn as a box: every row as wide, every slice as deep.
    // Otherwise a row ends at its last cube and a slice at its last row with one, so that the text
    // grows with the cubes and not with the box around them, however far apart they lie.
    const bool boxed = most.x - least.x < MaxBoxedSide && most.y - least.y < MaxBoxedSide;
    const auto width = static_cast<std::size_t>(most.x - least.x + 1);
    std::string text;
    std::size_t i = 0;  // the cells are in reading order: the slices from the top, then the rows
    for (int z = most.z; z >= least.z; --z) {
        if (z != most.z) text += '\n';
        const bool empty = i == figure.cells.size() || figure.cells[i].z != z;
        // A layer without cubes is kept, so that the ones above stay as high.
        const int lastRow = empty ? least.y : boxed ? most.y : INT_MAX;
        for (int y = least.y; y <= lastRow && (empty || boxed || (i < figure.cells.size() && figure.cells[i].z == z)); ++y) {
            std::string row;
            for (; i < figure.cells.size() && figure.cells[i].z == z && figure.cells[i].y == y; ++i) {
                const FigureCell& c = figure.cells[i];
                row.append(static_cast<std::size_t>(c.x - least.x) - row.size(), '.');
                const std::int8_t piece = figure.preplaced[i];
                row += piece == NotPreplaced ? 'x' : LetterOfPiece(piece);
            }
            row.append(boxed ? width - row.size() : row.empty() ? 1 : 0, '.');
            text += row;
            text += '\n';
        }
    }
    return text;
}

}  // namespace pelk
