/*
 * Looks for cheap proofs that a shape has no filling. CheckFillable sorts a copy of the cells,
 * counts them by colour, and returns at the first obstacle it meets among the total, the part
 * sizes and the colour balance. PartSizes does the flood fill and leans on that sorted, distinct
 * order for its binary searches.
 */
#include "model/figure_obstacle.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "model/figure.h"

namespace pelk {

std::vector<int> PartSizes(const std::vector<FigureCell>& cells) {
    std::vector<bool> reached(cells.size());
    std::vector<std::size_t> pending;
    std::vector<int> sizes;
    for (std::size_t first = 0; first < cells.size(); ++first) {
        if (reached[first]) continue;
        int size = 0;
        // Marked when pushed, not when popped, so a cell beside two pending ones is counted once.
        reached[first] = true;
        pending.push_back(first);
        while (!pending.empty()) {
            const FigureCell cell = cells[pending.back()];
            pending.pop_back();
            ++size;
            constexpr int Steps[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
            for (const auto& step : Steps) {
                const FigureCell next{cell.x + step[0], cell.y + step[1], cell.z + step[2]};
                const auto found = std::lower_bound(cells.begin(), cells.end(), next);
                if (found == cells.end() || *found != next) continue;
                const auto at = static_cast<std::size_t>(found - cells.begin());
                if (reached[at]) continue;
                reached[at] = true;
                pending.push_back(at);
            }
        }
        sizes.push_back(size);
    }
    return sizes;
}

FillCheck CheckFillable(const std::vector<FigureCell>& given) {
    std::vector<FigureCell> cells = given;
    std::sort(cells.begin(), cells.end());
    // unique drops only adjacent repeats, hence the sort before it.
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());

    FillCheck check;
    check.cells = static_cast<int>(cells.size());
    // Comparing with 0 also works for negative sums: -1 % 2 is -1, which lands in oddCells.
    for (const FigureCell& cell : cells) ((cell.x + cell.y + cell.z) % 2 == 0 ? check.evenCells : check.oddCells)++;
    if (check.cells < FigureCellCount) {
        check.obstacle = FillObstacle::TooFew;
        return check;
    }
    if (check.cells > FigureCellCount) {
        check.obstacle = FillObstacle::TooMany;
        return check;
    }

    // Whole pieces of four, and perhaps the one of three, make a part: its size is 0 or 3 modulo 4,
    // and only one part may take the piece of three.
    int needsThree = 0;
    for (int size : PartSizes(cells)) {
        const int rest = size % 4;
        // Parts of 24 and 3 cells pass, as do 20 and 7. A part of 5 leaves 1 and one of 6 leaves
        // 2, which fours and a single three cannot make up.
        if (rest == 1 || rest == 2) {
            check.obstacle = FillObstacle::Part;
            check.partCells = size;
            return check;
        }
        if (rest != 3) continue;
        if (needsThree != 0) {
            check.obstacle = FillObstacle::TwoThrees;
            check.partCells = needsThree;
            check.otherPartCells = size;
            return check;
        }
        needsThree = size;
    }

    // With exactly 27 cells the difference is odd, so what fails here is 7 or more: 16 against 11
    // passes, 17 against 10 does not.
    const int difference = std::abs(check.evenCells - check.oddCells);
    if (difference != 1 && difference != 3 && difference != 5) check.obstacle = FillObstacle::Colours;
    return check;
}

}  // namespace pelk
