#pragma once
// Everything said about a figure as it stands: its cubes, parts, colours and symmetries, whether
// the pieces can fill it and how often, or the first reason they cannot. One value, computed
// once; the designer, pelk and any list of figures each say it in their own words.
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string_view>
#include <vector>

#include "model/figure_obstacle.h"
#include "model/placed_pieces.h"

namespace pelk {

struct FigureVerdict {
    int cells = 0;
    // Face-connected parts.
    int parts = 0;
    // Cubes whose x + y + z is even, and the others.
    int evenCells = 0, oddCells = 0;
    // The width (x), depth (y) and height (z) of the box around the cells; 0 for no cells.
    FigureCell size{0, 0, 0};
    // Of the 48 turns and mirrorings, those that map the figure onto itself.
    int symmetries = 0;
    FillCheck check;
    // The fillings, all and up to the figure's symmetries; none where check found an obstacle
    // or the count was stopped.
    std::optional<long long> all, distinct;
    // The count was given up before it was done.
    bool stopped = false;
};

// Cells given twice count once. A figure of 27 cells that passes CheckFillable is counted with
// the figure solver, which gives up soon after stop is requested; a stop requested before the
// call gives everything but the counts at once.
FigureVerdict JudgeFigure(const std::vector<FigureCell>& cells, std::stop_token stop = {});

// The same for a figure with pieces placed beforehand: preplaced is empty or, per cell, a piece or
// NotPreplaced; the count keeps them where they are. The shape alone gives the symmetries. Throws
// FigureError (as MakeFigure) when the cells of a piece are not one placement of it.
FigureVerdict JudgeFigure(const std::vector<FigureCell>& cells, const std::vector<std::int8_t>& preplaced,
                          std::stop_token stop = {});

// One word for the verdict: "fillable", "too-few", "too-many", "part" (a part no set of whole
// pieces fills, or two parts that both need the piece of three), "colours", "none" (the search
// found no filling), or "stopped" (not known: the count was given up).
std::string_view ReasonWord(const FigureVerdict& verdict);

}  // namespace pelk
