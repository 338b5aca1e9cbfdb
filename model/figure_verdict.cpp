/*
 * Judges a figure in stages: repeated cells are dropped, the facts that need no search are filled
 * in, and the fillings are counted if the check found no obstacle. An empty count therefore means
 * an obstacle or a stopped search, and ReasonWord tells the two apart by looking at the obstacle
 * first.
 */
#include "model/figure_verdict.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <utility>

#include "model/figure.h"
#include "model/figure_key.h"
#include "model/figure_solver.h"

namespace pelk {

namespace {

FigureCell SizeOf(const std::vector<FigureCell>& cells) {
    // The extreme start values must not reach the subtraction below, where INT_MIN - INT_MAX would
    // overflow.
    if (cells.empty()) return {0, 0, 0};
    FigureCell least{INT_MAX, INT_MAX, INT_MAX}, most{INT_MIN, INT_MIN, INT_MIN};
    for (const FigureCell& c : cells) {
        least = {std::min(least.x, c.x), std::min(least.y, c.y), std::min(least.z, c.z)};
        most = {std::max(most.x, c.x), std::max(most.y, c.y), std::max(most.z, c.z)};
    }
    // Both end cells count: x from 2 to 4 gives 4 - 2 + 1 = 3.
    return {most.x - least.x + 1, most.y - least.y + 1, most.z - least.z + 1};
}

}  // namespace

FigureVerdict JudgeFigure(const std::vector<FigureCell>& cells, std::stop_token stop) {
    return JudgeFigure(cells, {}, std::move(stop));
}

FigureVerdict JudgeFigure(const std::vector<FigureCell>& given, const std::vector<std::int8_t>& preplaced,
                          std::stop_token stop) {
    // The copy is sorted because unique drops only neighbouring repeats; given keeps its order,
    // which preplaced matches index by index.
    std::vector<FigureCell> cells = given;
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());

    FigureVerdict verdict;
    verdict.check = CheckFillable(cells);
    verdict.cells = verdict.check.cells;
    verdict.evenCells = verdict.check.evenCells;
    verdict.oddCells = verdict.check.oddCells;
    verdict.parts = static_cast<int>(PartSizes(cells).size());
    verdict.size = SizeOf(cells);
    verdict.symmetries = SymmetryCount(cells);
    if (verdict.check.obstacle != FillObstacle::None) return verdict;

    // A cell given twice may be given two pieces; the pieces are kept only where each cell is
    // given once.
    const Figure figure = MakeFigure(cells.size() == given.size() ? given : cells,
                                     cells.size() == given.size() ? preplaced : std::vector<std::int8_t>{});
    try {
        // Both counts are set only after the call returns, so a stop leaves them empty.
        const FigureCounts counts = CountFigureSolutions(figure, stop);
        verdict.all = counts.all;
        verdict.distinct = counts.distinct;
    } catch (const FigureSolveStopped&) {
        verdict.stopped = true;
    }
    return verdict;
}

std::string_view ReasonWord(const FigureVerdict& verdict) {
    switch (verdict.check.obstacle) {
    case FillObstacle::TooFew:
        return "too-few";
    case FillObstacle::TooMany:
        return "too-many";
    case FillObstacle::Part:
    case FillObstacle::TwoThrees:
        return "part";
    case FillObstacle::Colours:
        return "colours";
    case FillObstacle::None:
        break;
    }
    // Zero is a finished count: 0 gives "none", an empty value "stopped".
    if (!verdict.all) return "stopped";
    return *verdict.all > 0 ? "fillable" : "none";
}

}  // namespace pelk
