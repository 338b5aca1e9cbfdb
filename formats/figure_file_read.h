#pragma once
// What reading a file of figures gives, whatever its format: the figures read, those passed over
// with the reason, and the given solutions that do not hold.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/figure_reason.h"
#include "model/figure.h"
#include "model/placed_pieces.h"

namespace pelk {

struct ReadFigure {
    // The id the file gives the figure (ids need not be unique), else the file's name without its
    // folder and ending; the name its maker gave it, or empty.
    std::string id, name;
    // Every cell of the figure, as Figure has them (z up, y from the back to the front).
    std::vector<FigureCell> cells;
    // The figure of those cells: set for every figure of FigureFileRead::figures.
    std::optional<Figure> figure;
    // The solutions the file gives that hold, each a filling of *figure.
    std::vector<FigureSolution> given;
    // Where the figure begins in the file, from 1; 0 where the format has no lines.
    std::int32_t line = 0;
};

// A figure of the file that is not one for the seven pieces.
struct SkippedFigure {
    std::string id;
    std::int32_t line = 0;
    std::string reason;  // as pelk prints it
    FigureReason why;    // the same, for a window to say in its own words
};

// A solution the file gives whose pieces are not where its cells say.
struct WrongSolution {
    std::string id;
    std::int32_t line = 0;
    std::string reason;  // as pelk prints it
    FigureReason why;    // the same, for a window to say in its own words
};

struct FigureFileRead {
    std::vector<ReadFigure> figures;
    std::vector<SkippedFigure> skipped;
    std::vector<WrongSolution> wrong;
};

}  // namespace pelk
