#pragma once
// The one line of a list that show, render and animate work on, found by reading the list up
// to it, so that a long list or a pipe costs no more than the lines before it. A figure solution
// list (told apart by its first line) is read whole, its figure being needed for any line of it,
// and its positions count the fillings, not the comments.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "model/figure_solution_list.h"
#include "model/placed_pieces.h"
#include "model/replay.h"

namespace pelk {

struct ChosenLine {
    std::string file;  // as messages name it
    std::int32_t position = 0;
    std::string text;
    long number = 0;  // the line's number in the list, from 1
    // The list read as a figure solution list; null for a described list.
    std::shared_ptr<const FigureSolutionList> figures;

    long LineNumber() const { return number; }
};

struct ListLine;
// Told every line of the list in turn, the chosen one too.
using LineVisitor = std::function<void(const ListLine& line)>;

// Throws FileError when the list cannot be read; CommandFailure with status ExitInvalid, the
// list index message and the valid positions, when the list is shorter; LineFailure for a line
// too long or holding a NUL byte, or a figure list whose figure is refused. Given everyLine, the
// list is read to its end and each line shown to it.
ChosenLine ReadChosenLine(const std::string& fileName, std::int32_t position, const LineVisitor& everyLine = {});

// The line parsed and replayed; a line that does not is a LineFailure with the viewer's message.
// Only for a described list's line.
ReplayResult ReplayChosenLine(const ChosenLine& line);

// The filling of a figure list's line; a line that is none is a LineFailure with its first fault.
FigureSolution FigureSolutionOfChosenLine(const ChosenLine& line);

// The pieces where the line puts them, for a line of either kind; throws as the two above.
PlacedPieces PiecesOfChosenLine(const ChosenLine& line);

}  // namespace pelk
