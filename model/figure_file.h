#pragma once
// Figure files (.soma): a figure drawn as text, one character per cell.
//
//   # tower                 everything from '#' to the end of a line is a comment
//   x                       the first slice is the top layer
//                           one or more blank lines end a slice
//   x
//
//   xxx                     each line of a slice is a row; rows run from the back to the front
//   xxx                     the character at place x of a row is the cell at x
//   xtt                     the last slice is the bottom layer, on the floor
//
// A line that is empty, or holds only spaces once its comment is cut off, is blank; blank lines
// before the first slice and after the last are ignored. '.' and space are empty cells; any other
// character is a cell (a UTF-8 character counts once), except that a tab or another control
// character is refused, having no column. The letters c p n z t l 3 are cells that a given piece
// covers before the search begins (PieceLetters); the cells of one letter must be exactly one
// placement of its piece. A figure has 27 cells.
//
// In the Figure, x is the place in the row, y the row within its slice and z the slice counted
// upwards from the last one, which is z 0.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/figure.h"

namespace pelk {

// A letter for a piece placed beforehand, and the shape the letter stands for as a first cube
// and offsets from it: x along the row, y to the next row, z to the next slice (downwards).
struct PieceLetter {
    char letter;
    std::int8_t piece;
    std::array<FigureCell, 3> offsets;
    int offsetCount;
};

//                                    offsets (x, y, z; z downwards)
inline constexpr std::array<PieceLetter, PieceCount> PieceLetters = {{
    {'c', 0, {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, 3},   // three arms on a corner
    {'l', 1, {{{1, 1, 0}, {1, 0, 0}, {-1, 0, 0}}}, 3},  // L of four
    {'t', 2, {{{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}}}, 3},  // T of four
    {'z', 3, {{{1, 1, 0}, {0, 1, 0}, {-1, 0, 0}}}, 3},  // zigzag
    {'n', 4, {{{-1, 0, 0}, {-1, 1, 0}, {0, 0, 1}}}, 3}, // screw
    {'p', 5, {{{1, 0, 0}, {1, 1, 0}, {0, 0, 1}}}, 3},   // its mirror image
    {'3', 6, {{{1, 0, 0}, {0, 1, 0}, {0, 0, 0}}}, 2},   // bend of three
}};

// The piece a letter marks, if it marks one.
std::optional<int> PieceOfLetter(char letter);

// A figure file's cells whatever their number, each with its piece placed beforehand or
// NotPreplaced, in the order of the text.
struct FigureCells {
    std::vector<FigureCell> cells;
    std::vector<std::int8_t> preplaced;
};

// More cells than fill a box of 64 a side are not read from one file.
inline constexpr std::size_t MostFigureFileCells = 64 * 64 * 64;

// Throws FigureError: "a tab has no column", "the control character 0x01 has no column",
// "'p' marks 5 cells; piece 5 has 4" and "the cells marked 'p' are not one placement of piece 5"
// with the line to blame (for a letter, the first line it is on); "a figure has 27 cells; this
// one has 26" with no line.
Figure ParseFigureFile(std::string_view text);

// The same reading for a figure of any number of cells (at most MostFigureFileCells), so that one
// that cannot be filled can still be described. Throws as ParseFigureFile does, but for the count.
FigureCells ParseFigureCells(std::string_view text);

// The figure as a figure file's slices, without a comment: cells as 'x' or the letter of their
// pre-placed piece, empty places as '.', slices parted by one empty line. Rows and places count
// from 0 (or less where the figure reaches further), the slices down to height 0; a slice
// without cells is one row of dots. A figure up to 64 places wide and 64 rows deep is drawn as a
// box, every row as wide and every slice as deep; a larger one ends each row at its last cell
// and each slice at its last row with a cell, an empty row being one '.'. Reading it back gives
// the same cells.
std::string FormatFigureFile(const Figure& figure);

}  // namespace pelk
