/*
 * Reads and writes figures drawn as text, in which a row of characters runs through the layers and
 * a character names the piece in its cell. ReadCollectorNotationLines gathers one figure's lines,
 * and Finish judges them when the next header or the end comes: DrawnCells turns rows into cells,
 * SolutionFault tests the pieces, and the outcome goes to the figures, wrong or skipped lists. A
 * figure may be read and still have entries in the wrong list. The notation's digits and our piece
 * numbers are two numberings, which OurPieceOfDigit and DigitOfOurPiece translate.
 */
#include "formats/collector_notation.h"

#include <algorithm>
#include <climits>
#include <map>
#include <optional>

#include "formats/text_lines.h"
#include "model/errors.h"
#include "model/piece_shapes.h"
#include "model/solution_list.h"

namespace pelk {

namespace {

// The collectors' shapes with x right, y back, z up; each is matched with our pieces by shape.
// The mirror pair follows its handedness: the path of 5 turns as x, then y, then z (det +1).
constexpr std::array<std::array<FigureCell, 4>, 8> DigitShapes = {{
    {},
    {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 1, 0}}},  // 1: three cubes (the last one repeated)
    {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}}},  // 2
    {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 1, 0}}},  // 3
    {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 1, 0}}},  // 4
    {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}}},  // 5
    {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, -1}}}, // 6
    {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},  // 7
}};

// Finds our piece for each digit by its form, so the table holds no piece numbers of ours. Entry 0
// is -1, because no piece has the digit 0.
std::array<int, 8> MatchDigits() {
    std::array<int, 8> ours{};
    ours[0] = -1;
    for (int digit = 1; digit <= 7; ++digit) {
        std::vector<FigureCell> cells;
        // The table repeats the last cube of digit 1 to fill its four places, so only three of
        // them are real cells.
        const int size = digit == 1 ? 3 : 4;
        // Our y runs to the front.
        for (int i = 0; i < size; ++i) {
            const FigureCell& c = DigitShapes[static_cast<std::size_t>(digit)][static_cast<std::size_t>(i)];
            cells.push_back({c.x, -c.y, c.z});
        }
        ours[static_cast<std::size_t>(digit)] = PieceOfCells(cells).value_or(-1);
    }
    return ours;
}

std::optional<int> DigitOfCharacter(char c) {
    if (c >= '1' && c <= '7') return c - '0';
    switch (c) {
    case 'V': case 'v': return 1;
    case 'L': case 'l': return 2;
    case 'T': case 't': return 3;
    case 'Z': case 'z': return 4;
    case 'A': case 'a': return 5;
    case 'B': case 'b': return 6;
    case 'P': case 'p': return 7;
    default: return std::nullopt;
    }
}

// The widest figure the writer draws.
constexpr int MaxSide = 64;

// A blank counts as an empty place with a column of its own, so blanks inside a row shift what
// follows to the right.
bool IsEmptyPlace(char c) { return c == '.' || c == '-' || c == ' ' || c == '0'; }

// The text is a view into the caller's lines, which have to outlive the figure being gathered.
struct RowLine {
    std::string_view text;  // without its first character
    std::int32_t line;
};

struct DigitCell {
    FigureCell cell;
    int digit;
};

// What is wrong, in pelk's words and as a reason.
struct Fault {
    std::string text;
    FigureReason why;
};

Fault MakeFault(std::string text, FigureReasonKind kind, std::vector<std::string> values = {}) {
    return {std::move(text), {kind, std::move(values), FigureReasonKind::Unknown, {}}};
}

// A solution as drawn: its cells with their digits, or the character that is no piece.
struct Drawn {
    std::vector<DigitCell> cells;
    std::optional<Fault> fault;
};

// Splits a row into its fields at '/' (and '|' in a '|' line); a trailing separator adds none.
std::vector<std::string_view> FieldsOf(std::string_view row, bool bar) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    // Runs one step past the end so that the last field is closed as well. "123/456/" is first
    // split into "123", "456" and an empty field, which is then taken off again; an empty row
    // stays one empty field.
    for (std::size_t i = 0; i <= row.size(); ++i) {
        if (i < row.size() && row[i] != '/' && !(bar && row[i] == '|')) continue;
        fields.push_back(row.substr(start, i - start));
        start = i + 1;
    }
    if (!row.empty() && (row.back() == '/' || (bar && row.back() == '|'))) fields.pop_back();
    return fields;
}

Drawn DrawnCells(const std::vector<RowLine>& rows, bool bar) {
    Drawn drawn;
    std::size_t layers = 0;
    // The rows are split in a first pass because the height of a cell depends on the largest
    // number of fields in any row.
    std::vector<std::vector<std::string_view>> fields;
    for (const RowLine& row : rows) {
        fields.push_back(FieldsOf(row.text, bar));
        layers = std::max(layers, fields.back().size());
    }
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t f = 0; f < fields[r].size(); ++f) {
            const std::string_view field = fields[r][f];
            int x = 0;
            // The column advances in the loop's header, so an empty place passed over by continue
            // still takes up a column.
            for (std::size_t at = 0; at < field.size(); ++x) {
                const char c = field[at];
                std::size_t length = 1;
                // Gathers a character of several UTF-8 bytes, a lead byte from 0xC0 up and the
                // bytes 0x80 to 0xBF after it, so that the fault can quote it whole.
                while (static_cast<unsigned char>(c) >= 0xC0 && at + length < field.size() &&
                       (static_cast<unsigned char>(field[at + length]) & 0xC0) == 0x80)
                    ++length;
                const std::string_view character = field.substr(at, length);
                at += length;
                if (length == 1 && IsEmptyPlace(c)) continue;
                const std::optional<int> digit = length == 1 ? DigitOfCharacter(c) : std::nullopt;
                if (!digit) {
                    drawn.fault = MakeFault("'" + std::string(character) + "' on line " + std::to_string(rows[r].line) +
                                                " is not a piece",
                                            FigureReasonKind::NotAPiece, {std::string(character), std::to_string(rows[r].line)});
                    return drawn;
                }
                // The first field is the top layer and the first row the back one. With the rows
                // "12/34" and "56/77" there are two layers, so the 3 lies at x = 0, y = 0, z = 0
                // and the 5 at x = 0, y = 1, z = 1.
                drawn.cells.push_back({{x, static_cast<int>(r), static_cast<int>(layers - 1 - f)}, *digit});
            }
        }
    return drawn;
}

// What is wrong with a drawn solution: the first piece whose cells are not one placement of it.
// A piece drawn on more cells than it has is passed over in a figure of another size, where it may
// stand for two of its kind.
std::optional<Fault> SolutionFault(const std::vector<DigitCell>& cells, bool figureSize) {
    const std::array<int, 8>& ours = OurPieceOfDigit();
    for (int digit = 1; digit <= 7; ++digit) {
        std::vector<FigureCell> own;
        for (const DigitCell& c : cells)
            if (c.digit == digit) own.push_back(c.cell);
        // A piece that is not drawn is no fault here; Finish looks for missing pieces, and does so
        // only in figures of 27 cells.
        if (own.empty()) continue;
        const int piece = ours[static_cast<std::size_t>(digit)];
        const auto size = static_cast<std::size_t>(PieceSize(piece));
        const std::string name = "piece " + std::to_string(digit);
        if (own.size() != size) {
            // Digit 2 on eight cells is passed over in a figure of 31 cells, but in one of 27 it
            // is reported as covering 8 cells where it has 4. Too few cells are a fault in either.
            if (own.size() > size && !figureSize) continue;
            return MakeFault(name + " covers " + std::to_string(own.size()) + (own.size() == 1 ? " cell" : " cells") +
                                 "; it has " + std::to_string(size),
                             FigureReasonKind::PieceCovers,
                             {std::to_string(digit), std::to_string(own.size()), std::to_string(size)});
        }
        if (IsPlacementOf(piece, own)) continue;
        // Our pieces 4 and 5 are the mirror pair. A cell group that fits the partner is reported
        // as a likely mix-up of the two; for the other pieces there is no partner to try.
        const int mirror = piece == 4 ? 5 : piece == 5 ? 4 : piece;
        const bool mirrored = mirror != piece && IsPlacementOf(mirror, own);
        return MakeFault(name + " is not where its cells say" + (mirrored ? " (mirror image?)" : ""),
                         mirrored ? FigureReasonKind::PieceMirrored : FigureReasonKind::PieceMisplaced, {std::to_string(digit)});
    }
    return std::nullopt;
}

// Sorting makes two drawings comparable cell by cell, whatever pieces cover them.
std::vector<FigureCell> SortedCells(const std::vector<DigitCell>& cells) {
    std::vector<FigureCell> sorted;
    for (const DigitCell& c : cells) sorted.push_back(c.cell);
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// The lines of one figure gathered so far. Rows holds the first drawing and barRows the further
// solutions one after another, not yet divided; rowsEnded keeps a later '/' line from being added
// to the first drawing.
struct PendingFigure {
    std::string id;
    std::int32_t line = 0;
    std::optional<std::string> name;
    std::vector<RowLine> rows;
    bool rowsEnded = false;
    std::vector<RowLine> barRows;
};

void Finish(const PendingFigure& pending, FigureFileRead& read) {
    if (pending.rows.empty()) {
        read.skipped.push_back({pending.id, pending.line, "it has no rows", {FigureReasonKind::NoRows, {}, {}, {}}});
        return;
    }
    const Drawn drawn = DrawnCells(pending.rows, false);
    if (drawn.fault) {
        read.skipped.push_back({pending.id, pending.line, drawn.fault->text, drawn.fault->why});
        return;
    }
    const bool figureSize = drawn.cells.size() == FigureCellCount;
    std::vector<std::vector<DigitCell>> solutions;
    // Sorts a drawing into the wrong list or the solutions. A fault in the first drawing does not
    // end the figure: its cells still give the shape, and other solutions may be good.
    auto check = [&](const std::vector<DigitCell>& cells, std::int32_t line) {
        if (const std::optional<Fault> fault = SolutionFault(cells, figureSize))
            read.wrong.push_back({pending.id, line, fault->text, fault->why});
        else
            solutions.push_back(cells);
    };
    check(drawn.cells, pending.rows.front().line);

    const std::vector<FigureCell> shape = SortedCells(drawn.cells);
    const std::size_t height = pending.rows.size();
    // The bar rows are cut into blocks as high as the figure. With a height of 3 and 7 bar rows,
    // two blocks are checked and the last row is reported as a solution of 1 row. The height is at
    // least 1, as a figure without rows has left above, so the loop advances.
    for (std::size_t first = 0; first < pending.barRows.size(); first += height) {
        const std::int32_t line = pending.barRows[first].line;
        if (pending.barRows.size() - first < height) {
            read.wrong.push_back({pending.id, line,
                                  "another solution has " + std::to_string(pending.barRows.size() - first) +
                                      " rows; the figure has " + std::to_string(height),
                                  {FigureReasonKind::SolutionRows,
                                   {std::to_string(pending.barRows.size() - first), std::to_string(height)},
                                   {},
                                   {}}});
            break;
        }
        const Drawn other = DrawnCells({pending.barRows.begin() + static_cast<std::ptrdiff_t>(first),
                                        pending.barRows.begin() + static_cast<std::ptrdiff_t>(first + height)},
                                       true);
        if (other.fault)
            read.wrong.push_back({pending.id, line, other.fault->text, other.fault->why});
        else if (SortedCells(other.cells) != shape)
            read.wrong.push_back({pending.id, line, "another solution fills other cells than the figure",
                                  {FigureReasonKind::SolutionCells, {}, {}, {}}});
        else
            check(other.cells, line);
    }

    // Comes after the solutions have been checked, so that their faults are reported for a figure
    // of another size too.
    if (!figureSize) {
        read.skipped.push_back({pending.id, pending.line,
                                std::to_string(drawn.cells.size()) + (drawn.cells.size() == 1 ? " cell" : " cells") +
                                    "; the seven pieces fill 27",
                                {FigureReasonKind::FigureCells, {std::to_string(drawn.cells.size())}, {}, {}}});
        return;
    }
    // 27 cells alone do not make a set of seven pieces: one piece drawn on too many cells could
    // make up for a missing one.
    for (int digit = 1; digit <= 7; ++digit) {
        const bool present = std::any_of(drawn.cells.begin(), drawn.cells.end(),
                                          [&](const DigitCell& c) { return c.digit == digit; });
        if (!present) {
            read.skipped.push_back({pending.id, pending.line, "27 cells, but no piece " + std::to_string(digit),
                                    {FigureReasonKind::MissingPiece, {std::to_string(digit)}, {}, {}}});
            return;
        }
    }
    ReadFigure figure;
    figure.id = pending.id;
    figure.name = pending.name.value_or("");
    figure.line = pending.line;
    figure.cells = shape;
    figure.figure = MakeFigure(shape);
    // Each solution kept covers exactly the cells of shape, so each place in the array is written
    // once. The index is the cell's place in the figure, and the value is our piece number, not
    // the digit drawn.
    for (const std::vector<DigitCell>& cells : solutions) {
        FigureSolution solution{};
        for (const DigitCell& c : cells)
            solution[static_cast<std::size_t>(IndexOfCell(*figure.figure, c.cell))] =
                static_cast<std::int8_t>(OurPieceOfDigit()[static_cast<std::size_t>(c.digit)]);
        figure.given.push_back(solution);
    }
    read.figures.push_back(std::move(figure));
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

// The table is worked out at the first call and kept; callers may hold on to the reference.
const std::array<int, 8>& OurPieceOfDigit() {
    static const std::array<int, 8> ours = MatchDigits();
    return ours;
}

// Returns 0 when no digit stands for the number, a value that is no piece's digit.
int DigitOfOurPiece(int piece) {
    for (int digit = 1; digit <= 7; ++digit)
        if (OurPieceOfDigit()[static_cast<std::size_t>(digit)] == piece) return digit;
    return 0;
}

// Tells the two mirror forms apart by the sign of a determinant: the four cubes are walked from
// end to end, and the three steps form its rows. Flat pieces give 0, as do cubes that make no
// single path, so 0 means that there is no handedness to speak of.
int Handedness(const std::vector<FigureCell>& cells) {
    if (cells.size() != 4) return 0;
    auto touching = [](const FigureCell& a, const FigureCell& b) {
        return std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z) == 1;
    };
    // The path starts at a cube with one neighbour among the four.
    std::array<int, 4> order{};
    std::array<bool, 4> used{};
    int start = -1;
    // A cube is at distance 0 from itself, so it is not counted as its own neighbour. Which end is
    // found first does not matter: walking back negates the three steps and reverses their order,
    // and the two changes of sign cancel.
    for (int i = 0; i < 4 && start < 0; ++i) {
        int neighbours = 0;
        for (int j = 0; j < 4; ++j) neighbours += touching(cells[static_cast<std::size_t>(i)], cells[static_cast<std::size_t>(j)]);
        if (neighbours == 1) start = i;
    }
    if (start < 0) return 0;
    order[0] = start;
    used[static_cast<std::size_t>(start)] = true;
    for (std::size_t k = 1; k < 4; ++k) {
        int next = -1;
        for (int j = 0; j < 4 && next < 0; ++j)
            if (!used[static_cast<std::size_t>(j)] &&
                touching(cells[static_cast<std::size_t>(order[k - 1])], cells[static_cast<std::size_t>(j)]))
                next = j;
        // The walk gets stuck at a branch: from one arm of a T it goes through the middle to a
        // second arm, and the third does not touch that one.
        if (next < 0) return 0;
        order[k] = next;
        used[static_cast<std::size_t>(next)] = true;
    }
    std::array<std::array<int, 3>, 3> d{};
    for (std::size_t k = 0; k < 3; ++k) {
        const FigureCell& a = cells[static_cast<std::size_t>(order[k])];
        const FigureCell& b = cells[static_cast<std::size_t>(order[k + 1])];
        // Our y runs to the front; the handedness is taken with y to the back.
        d[k] = {b.x - a.x, -(b.y - a.y), b.z - a.z};
    }
    const int det = d[0][0] * (d[1][1] * d[2][2] - d[1][2] * d[2][1]) - d[0][1] * (d[1][0] * d[2][2] - d[1][2] * d[2][0]) +
                    d[0][2] * (d[1][0] * d[2][1] - d[1][1] * d[2][0]);
    // The table's digit 5 steps along x, y and z, which gives 1; digit 6 ends with a step down
    // instead, which gives -1.
    return det > 0 ? 1 : det < 0 ? -1 : 0;
}

FigureFileRead ReadCollectorNotation(std::string_view bytes) {
    const std::string text = TextAsUtf8(bytes);
    std::vector<NumberedLine> lines;
    // Lines are numbered from 1, and the number stops at the largest 32-bit value instead of
    // overflowing.
    for (const std::string_view line : SplitLineViews(text))
        lines.push_back({std::string(line), static_cast<std::int32_t>(std::min<std::size_t>(lines.size() + 1, INT32_MAX))});
    return ReadCollectorNotationLines(lines);
}

FigureFileRead ReadCollectorNotationLines(const std::vector<NumberedLine>& lines) {
    FigureFileRead read;
    std::optional<PendingFigure> pending;
    for (const NumberedLine& numbered : lines) {
        const std::int32_t lineNumber = numbered.line;
        const std::string_view line = numbered.text;
        if (line.starts_with("/SOMA")) {
            // The previous figure has to be finished before emplace replaces it. The last one has
            // no header after it and is finished below the loop.
            if (pending) Finish(*pending, read);
            pending.emplace();
            // Takes the word after the slash: in "/SOMA-12 x" the blank is at 8, so 7 characters
            // are kept, "SOMA-12". Without a blank the length is far past the end, and substr cuts
            // it to the line.
            const std::string_view word = line.substr(1, line.find_first_of(" \t") - 1);
            pending->id = std::string(word);
            pending->line = lineNumber;
            continue;
        }
        // Text before the first header belongs to no figure and is passed over.
        if (!pending) continue;
        if (line.starts_with('/') && !pending->rowsEnded) {
            pending->rows.push_back({line.substr(1), lineNumber});
            continue;
        }
        // The first line that is not a row, even a blank one, closes the drawing. Lines between
        // the header and the first row do not, so a name may stand above the figure.
        if (!pending->rows.empty()) pending->rowsEnded = true;
        if (line.starts_with(';')) {
            // The first ';' line is the name, even when nothing follows the semicolon; later ones
            // are ignored as remarks.
            if (!pending->name) pending->name = std::string(Trimmed(line.substr(1)));
        } else if (line.starts_with('|') && !pending->rows.empty()) {
            pending->barRows.push_back({line.substr(1), lineNumber});
        }
    }
    if (pending) Finish(*pending, read);
    return read;
}

std::string WriteCollectorNotation(const std::vector<NotationFigure>& figures) {
    std::string text;
    for (const NotationFigure& f : figures) {
        // The reader knows a header by "/SOMA", so an id without that start gets it: "7" is
        // written as "/SOMA-7". Blanks become hyphens, since the reader ends the id at the first
        // one.
        std::string id = f.id.starts_with("SOMA") ? f.id : "SOMA-" + f.id;
        for (char& c : id)
            if (c == ' ' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '-';
        text += "/" + id + "\n";
        if (!f.name.empty()) {
            std::string name = f.name;
            // A line break in the name would end the ';' line and let the rest be read as
            // something else.
            for (char& c : name)
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
            text += ";" + name + "\n";
        }
        FigureCell least{INT_MAX, INT_MAX, INT_MAX}, most{INT_MIN, INT_MIN, INT_MIN};
        std::map<FigureCell, int> digits;
        for (std::size_t i = 0; i < f.figure.cells.size(); ++i) {
            const FigureCell& c = f.figure.cells[i];
            least = {std::min(least.x, c.x), std::min(least.y, c.y), std::min(least.z, c.z)};
            most = {std::max(most.x, c.x), std::max(most.y, c.y), std::max(most.z, c.z)};
            // The solution runs parallel to the figure's cells: entry i is the piece in cell i.
            digits[c] = DigitOfOurPiece(f.solution[i]);
        }
        // Differences are taken in 64 bits, as far-apart coordinates could overflow an int. A
        // difference of 63 means 64 places and still passes.
        if (std::int64_t{most.x} - least.x >= MaxSide || std::int64_t{most.y} - least.y >= MaxSide ||
            std::int64_t{most.z} - least.z >= MaxSide)
            throw FigureError(0, "the figure is more than " + std::to_string(MaxSide) + " places across; the notation draws it as a box");
        for (int y = least.y; y <= most.y; ++y) {
            // Goes from the top layer down and y from the back to the front, the order in which
            // DrawnCells reads. The '/' stands before each layer, so the first one also marks the
            // line as a row.
            for (int z = most.z; z >= least.z; --z) {
                text += '/';
                for (int x = least.x; x <= most.x; ++x) {
                    const auto found = digits.find({x, y, z});
                    text += found == digits.end() ? '.' : static_cast<char>('0' + found->second);
                }
            }
            text += '\n';
        }
        // The blank line ends the rows of this figure before the next header.
        text += '\n';
    }
    return text;
}

}  // namespace pelk
