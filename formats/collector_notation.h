#pragma once
// The collectors' notation: many figures in one text, each with one solution.
//
//   /SOMA042                a figure begins: '/SOMA' and the rest of the word are its id
//   ;Staircase              the first ';' line after the id names it; later ones are comments
//   /76/..5/...             each data line a row (the first at the back), each field a layer
//   /77/445/225             (the first at the top), each character a place in the row
//   /11/143/323
//   |77/445/...             '|' lines, as many as the data lines, give another solution
//
// '.', '-', ' ' and '0' are empty; '1'..'7' or V L T Z A B P are the pieces. Anything else is
// prose and passed over. The text is UTF-8 when it is valid UTF-8, else Latin-1.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/figure_file_read.h"
#include "model/figure.h"

namespace pelk {

// The collectors' pieces 1..7 (1 the three-cube piece, 5 and 6 the mirror pair) as ours, found
// by shape: each digit's shape, as the collectors draw it, matched with our pieces' orientations.
const std::array<int, 8>& OurPieceOfDigit();
// The digit of our piece.
int DigitOfOurPiece(int piece);

// The handedness of a piece of four cubes in a path with three steps at right angles to one
// another: det(d1, d2, d3) with x right, y back, z up, taken on our cells (whose y runs to the
// front). +1 or -1; 0 for cells that are no such path.
int Handedness(const std::vector<FigureCell>& cells);

// The figures of a text (any bytes). Nothing is refused: what is not a figure of the seven
// pieces is skipped with the reason, anything else passed over. A given solution that does not
// hold is named with the line its rows begin on; the figure is read all the same.
FigureFileRead ReadCollectorNotation(std::string_view bytes);

// The same from lines already cut, each with its number in the file (text in a web page).
struct NumberedLine {
    std::string text;
    std::int32_t line;
};
FigureFileRead ReadCollectorNotationLines(const std::vector<NumberedLine>& lines);

// One figure with one solution in the notation. An id that does not begin with "SOMA" gets
// "SOMA-" before it; spaces in it become '-'. Throws FigureError for a figure more than 64 places
// across in any direction, which the notation would draw as a box of that size.
struct NotationFigure {
    std::string id, name;
    Figure figure;
    FigureSolution solution;
};
std::string WriteCollectorNotation(const std::vector<NotationFigure>& figures);

}  // namespace pelk
