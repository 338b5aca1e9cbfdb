#pragma once
// Every filling of a figure by the seven pieces, each used once, pieces placed beforehand kept
// where they are: counted, and listed.
#include <cstdint>
#include <stdexcept>
#include <stop_token>
#include <vector>

#include "model/figure.h"

namespace pelk {

struct FigureCounts {
    // Every filling of the figure as it stands: 11520 for the cube.
    std::int64_t all = 0;
    // Fillings up to the figure's own symmetries (SymmetriesOf): the classes of fillings that a
    // symmetry maps onto one another, 240 for the cube. No filling of any figure is kept by a
    // symmetry other than the identity, so each class has as many fillings as the figure has
    // symmetries.
    std::int64_t distinct = 0;
};

// Throws FigureSolveStopped (below) soon after a stop is requested.
FigureCounts CountFigureSolutions(const Figure& figure, std::stop_token stop = {});

// Every placement of the piece inside the figure and off the cells of pieces placed beforehand, as
// its cells, in increasing order; none for a piece that is itself placed beforehand.
std::vector<FigureMask> PiecePlacements(const Figure& figure, int piece);

// What a listing throws when it is asked to stop before it is done: the viewer's user gave up.
class FigureSolveStopped : public std::runtime_error {
public:
    FigureSolveStopped() : std::runtime_error("the search was stopped") {}
};

// Every filling, in increasing order of their pieces read cell by cell. Throws FigureSolveStopped
// soon after a stop is requested.
std::vector<FigureSolution> SolveFigure(const Figure& figure, std::stop_token stop = {});

// One filling of each class: the least of the class in the same order, the classes in
// increasing order of it. Stops as SolveFigure does.
std::vector<FigureSolution> SolveFigureDistinct(const Figure& figure, std::stop_token stop = {});

}  // namespace pelk
