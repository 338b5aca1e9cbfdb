#pragma once
// Why a figure of a file is skipped, a given solution is wrong or a whole file refused, as a kind
// and the values it names, beside the English words pelk prints: a window says the same reason in
// its own language without reading the English back.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/errors.h"

namespace pelk {

enum class FigureReasonKind {
    Unknown,  // none recorded: the English words are all there is
    // A figure of the collectors' notation, skipped; or a given solution, wrong.
    NoRows,             // the figure has no data lines
    NotAPiece,          // {character, line}: a character that is neither empty nor a piece
    FigureCells,        // {cells}: the figure is not of 27 cells
    MissingPiece,       // {digit}: 27 cells, but one piece is not among them
    PieceCovers,        // {digit, cells covered, cells of the piece}
    PieceMisplaced,     // {digit}: its cells are no placement of it
    PieceMirrored,      // {digit}: its cells are a placement of its mirror image
    SolutionRows,       // {rows, rows of the figure}: another solution's rows are too few
    SolutionCells,      // another solution fills other cells than the figure
    // A problem of a puzzle, skipped.
    UnknownShape,       // the problem names a shape the puzzle does not have
    ShapeCountRange,    // {shape, shape's name, least, most}
    ShapeNotPiece,      // {shape, shape's name}
    PieceTwice,         // {letter}
    PieceAbsent,        // {letter}
    NoResult,           // no result the puzzle has
    ResultVariable,     // the result has variable cells
    ResultCells,        // {cells}: the result is not of 27 cells
    // A puzzle refused as a whole.
    CannotUnpack,
    UnpacksTooLarge,
    GzipEnds,
    GzipBroken,         // {zlib's words, perhaps empty}
    XmlNoMemory,
    XmlTooDeep,
    XmlBroken,          // {line, expat's words}
    XmlEmpty,
    NotAPuzzle,         // {top element}
    GridNotCubes,       // {grid type}
    ShapeGrid,          // {shape, grid type}
    ShapeNoSize,        // {shape}
    ShapeTooLarge,      // {shape}
    ShapeBadCell,       // {shape, character}
    ShapeCellCount,     // {shape, cells written, x, y, z}
    NoProblem,
    NoFigureInPuzzle,   // {problem}, and the kind and values of the problem's own reason follow
    // Any file of figures, refused.
    FileTooLarge,
};

// One past the last kind, for going through them all.
inline constexpr int FigureReasonKindCount = static_cast<int>(FigureReasonKind::FileTooLarge) + 1;

struct FigureReason {
    FigureReasonKind kind = FigureReasonKind::Unknown;
    std::vector<std::string> values;
    // For NoFigureInPuzzle: the skipped problem's own reason.
    FigureReasonKind inner = FigureReasonKind::Unknown;
    std::vector<std::string> innerValues;
};

// A file of figures refused as a whole: what() and Line() as FigureError has them, and the reason.
class FigureFileError : public FigureError {
public:
    FigureFileError(FigureReason reason, const std::string& message) : FigureError(0, message), reason_(std::move(reason)) {}
    const FigureReason& Reason() const { return reason_; }

private:
    FigureReason reason_;
};

}  // namespace pelk
