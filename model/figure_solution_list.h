#pragma once
// Figure solution lists: fillings of any figure, in a list that carries its figure.
//
//   # pelk figure              the first line, exactly
//   # xxx                      the figure's slices as a figure file draws them (figure_drawing.h),
//   # xxx                      each line after "# " (or "#" alone for a blank line, which parts
//   # xxx                      the slices)
//   #
//   # ...
//   # end of figure            ends the figure, exactly
//   # name: arch               the figure's name (figure_name.h), where the writer knew one
//   # any comment              any later line beginning with '#' is a comment
//   1 000011112222333344445556666...
//
// Every line that does not begin with '#' is one filling: a label (one or more digits; the
// writer counts from 1), one space, then 27 digits, the piece (0..6) on each cell of the figure
// in its reading order (slice by slice from the top, row by row from the back, each row from the
// left), and nothing after. A described solution list never begins with '#', so the first line
// tells the two kinds apart.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/figure.h"
#include "model/placed_pieces.h"

namespace pelk {

// The first line of every figure solution list.
inline constexpr std::string_view FigureListFirstLine = "# pelk figure";

// Whether the lines are a figure solution list rather than a described one.
bool IsFigureSolutionList(const std::vector<std::string>& lines);

// The line that carries a figure's name, after "# end of figure".
inline constexpr std::string_view FigureNamePrefix = "# name: ";

// Everything up to and with "# end of figure", then the name line when name is not empty, each
// line ended by LF.
std::string FigureListHeader(const Figure& figure, std::string_view name = {});

// "LABEL DIGITS\n".
std::string FormatFigureSolutionLine(std::int64_t label, const FigureSolution& solution);

// The header and one line per filling, labelled from 1.
std::string FormatFigureSolutionList(const Figure& figure, const std::vector<FigureSolution>& solutions,
                                     std::string_view name = {});

// Why a line is not a filling of the figure, or nothing when it is one. A line without its label
// and space, of the wrong length or with a character that is no piece ends the check with that
// one fault; otherwise each piece on a cell where another piece is placed beforehand, each piece
// with a wrong number of cells and each piece whose cells are not one placement of it is named:
//   "a line begins with its label and one space"
//   "the line has 26 pieces after its label; the figure has 27 cells"
//   "'7' at place 5 is not a piece (0 to 6)"
//   "place 5 holds piece 1, but piece 2 is placed there beforehand"
//   "piece 3 covers 5 cells; it has 4"
//   "the cells of piece 3 are not one placement of it"
// A place is a digit's place among the 27, counted from 1.
std::vector<std::string> FigureSolutionLineFaults(const Figure& figure, std::string_view line);

// The figure at the head of a figure solution list, read a line at a time, for a reader that
// streams the list and checks each later line with FigureSolutionLineFaults.
class FigureListHeaderReader {
public:
    // Takes the list's next line; true once it was "# end of figure" and the figure is read.
    // Throws FigureError with the line to blame as FigureSolutionList does.
    bool Take(std::string_view line);
    // For a list that ended before Take returned true: throws the FigureError for that.
    [[noreturn]] void Finish() const;
    const Figure& GetFigure() const { return figure_; }

private:
    std::int32_t lineNumber_ = 0;
    std::string drawing_;
    Figure figure_;
};

// A figure solution list's lines, read as the figure and its fillings.
class FigureSolutionList {
public:
    // Throws FigureError with the list's line to blame when the lines do not begin with a figure:
    // a first line other than "# pelk figure", no "# end of figure" before the first filling,
    // or a figure that the figure file rules refuse.
    explicit FigureSolutionList(std::vector<std::string> lines);

    const Figure& GetFigure() const { return figure_; }
    // The figure's name from the first "# name: " line after the figure; empty when it has none,
    // as lists written before lists carried names.
    const std::string& Name() const { return name_; }
    // How many lines are fillings, that is, neither comments nor the figure.
    std::int32_t Count() const { return static_cast<std::int32_t>(solutionLines_.size()); }
    // Filling n, from 0 and skipping comments: its line number in the list (from 1) and its text.
    // Throw ListIndexError for n outside the fillings.
    std::int32_t LineNumber(std::int32_t n) const;
    const std::string& Line(std::int32_t n) const;
    // Throws ListIndexError as above, or FigureError with the line number and the line's first
    // fault when it is not a filling of the figure.
    FigureSolution Solution(std::int32_t n) const;
    PlacedPieces Pieces(std::int32_t n) const;

private:
    std::vector<std::string> lines_;
    Figure figure_;
    std::string name_;
    std::vector<std::int32_t> solutionLines_;  // indices into lines_
};

}  // namespace pelk
