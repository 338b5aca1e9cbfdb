#include "model/figure_solver.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <memory>

namespace pelk {
namespace {

inline constexpr unsigned AllPieces = (1u << PieceCount) - 1;

// One piece in one orientation at one spot of the figure. border: the figure's cells beside it,
// the only cells its coming can shut in.
struct PiecePlace {
    FigureMask cells;
    FigureMask border;
    std::int8_t piece;
};

struct Range {
    std::uint16_t begin = 0, end = 0;
};

// What the search needs of a figure: its placements grouped by their first cell in reading order
// and by piece, the cells' neighbours, and what is placed beforehand.
class Board {
public:
    explicit Board(const Figure& figure) : neighbours_(FaceNeighbours(figure)) {
        for (std::size_t i = 0; i < figure.cells.size(); ++i) {
            start_[i] = figure.preplaced[i];
            if (figure.preplaced[i] != NotPreplaced) {
                preplacedCells_ |= FigureMask{1} << i;
                preplacedPieces_ |= 1u << figure.preplaced[i];
            }
        }
        std::array<std::array<std::vector<PiecePlace>, PieceCount>, FigureCellCount> grouped;
        for (int piece = 0; piece < PieceCount; ++piece) {
            if (preplacedPieces_ & (1u << piece)) continue;
            for (const PieceShape& shape : PieceOrientations(piece))
                for (const FigureCell& at : figure.cells) {
                    FigureMask cells = 0;
                    for (int k = 0; k < shape.size && cells != ~FigureMask{0}; ++k) {
                        const FigureCell& c = shape.cells[static_cast<std::size_t>(k)];
                        const int i = IndexOfCell(figure, {at.x + c.x, at.y + c.y, at.z + c.z});
                        cells = i < 0 ? ~FigureMask{0} : cells | FigureMask{1} << i;
                    }
                    if (cells == ~FigureMask{0} || (cells & preplacedCells_) != 0) continue;
                    grouped[static_cast<std::size_t>(std::countr_zero(cells))][static_cast<std::size_t>(piece)].push_back(
                        {cells, BorderOf(cells), static_cast<std::int8_t>(piece)});
                }
        }
        for (std::size_t cell = 0; cell < grouped.size(); ++cell)
            for (std::size_t piece = 0; piece < PieceCount; ++piece) {
                Range& range = atCell_[cell][piece];
                range.begin = static_cast<std::uint16_t>(placements_.size());
                placements_.insert(placements_.end(), grouped[cell][piece].begin(), grouped[cell][piece].end());
                range.end = static_cast<std::uint16_t>(placements_.size());
            }
    }

    const std::vector<PiecePlace>& Placements() const { return placements_; }
    Range At(int cell, int piece) const { return atCell_[static_cast<std::size_t>(cell)][static_cast<std::size_t>(piece)]; }
    FigureMask FreeAtStart() const { return AllFigureCells & ~preplacedCells_; }
    unsigned UsedAtStart() const { return preplacedPieces_; }
    bool IsPreplaced(int piece) const { return (preplacedPieces_ >> piece) & 1u; }
    const FigureSolution& Start() const { return start_; }

    // One or two empty cells shut in next to a piece just placed: no piece is that small.
    bool ShutsIn(FigureMask free, FigureMask border) const {
        for (FigureMask near = border & free; near != 0; near &= near - 1) {
            const int cell = std::countr_zero(near);
            const FigureMask open = neighbours_[static_cast<std::size_t>(cell)] & free;
            if (open == 0) return true;
            if (std::has_single_bit(open) &&
                (neighbours_[static_cast<std::size_t>(std::countr_zero(open))] & free & ~(FigureMask{1} << cell)) == 0)
                return true;
        }
        return false;
    }

    // Whether every part of the empty cells can be filled by pieces of four cells and at most one
    // of three, counted by size alone.
    bool PartsFit(FigureMask free, unsigned used) const {
        bool bendLeft = (used & (1u << 6)) == 0;
        while (free != 0) {
            FigureMask part = FigureMask{1} << std::countr_zero(free), grown = part;
            do {
                part = grown;
                for (FigureMask rest = part; rest != 0; rest &= rest - 1)
                    grown |= neighbours_[static_cast<std::size_t>(std::countr_zero(rest))] & free;
            } while (grown != part);
            const int size = std::popcount(part);
            if (size % 4 == 3 && bendLeft)
                bendLeft = false;
            else if (size % 4 != 0)
                return false;
            free &= ~part;
        }
        return true;
    }

private:
    FigureMask BorderOf(FigureMask cells) const {
        FigureMask border = 0;
        for (FigureMask rest = cells; rest != 0; rest &= rest - 1)
            border |= neighbours_[static_cast<std::size_t>(std::countr_zero(rest))];
        return border & ~cells;
    }

    std::array<FigureMask, FigureCellCount> neighbours_;
    FigureMask preplacedCells_ = 0;
    unsigned preplacedPieces_ = 0;
    FigureSolution start_{};
    std::vector<PiecePlace> placements_;
    std::array<std::array<Range, PieceCount>, FigureCellCount> atCell_{};
};

// Depth first from the first empty cell in reading order. Reached tells of each filling; it gets
// the placements the search made, in order.
template <class Reached>
class Search {
public:
    Search(const Board& board, Reached& reached) : board_(board), reached_(reached) {}

    // From a state where the first depth placements are already in the stack.
    void Run(FigureMask free, unsigned used, int depth) { Place(free, used, depth); }

    void Push(int depth, const PiecePlace* place) { stack_[static_cast<std::size_t>(depth)] = place; }

private:
    void Place(FigureMask free, unsigned used, int depth) {
        if (free == 0) {
            reached_(stack_.data(), depth);
            ++found_;
            return;
        }
        // A state that has led nowhere once leads nowhere again: different pieces in different
        // places often leave the same cells empty. A lost entry only costs a repeated search.
        const std::uint64_t key = std::uint64_t{free} << PieceCount | used;
        const std::size_t slot = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> (64 - DeadStateBits));
        if (deadStates_[slot] == key) return;
        const std::uint64_t foundBefore = found_;

        const int cell = std::countr_zero(free);
        const std::vector<PiecePlace>& placements = board_.Placements();
        for (unsigned left = ~used & AllPieces; left != 0; left &= left - 1) {
            const Range range = board_.At(cell, std::countr_zero(left));
            for (std::uint16_t i = range.begin; i < range.end; ++i) {
                const PiecePlace& place = placements[i];
                if ((place.cells & ~free) != 0) continue;
                const FigureMask nextFree = free & ~place.cells;
                if (board_.ShutsIn(nextFree, place.border)) continue;
                stack_[static_cast<std::size_t>(depth)] = &place;
                Place(nextFree, used | 1u << place.piece, depth + 1);
            }
        }
        if (found_ == foundBefore) deadStates_[slot] = key;
    }

    static constexpr int DeadStateBits = 12;

    const Board& board_;
    Reached& reached_;
    std::uint64_t found_ = 0;
    std::array<const PiecePlace*, PieceCount> stack_{};
    std::array<std::uint64_t, std::size_t{1} << DeadStateBits> deadStates_{};
};

FigureSolution SolutionOf(const Board& board, const PiecePlace* const* stack, int depth) {
    FigureSolution solution = board.Start();
    for (int d = 0; d < depth; ++d)
        for (FigureMask cells = stack[d]->cells; cells != 0; cells &= cells - 1)
            solution[static_cast<std::size_t>(std::countr_zero(cells))] = stack[d]->piece;
    return solution;
}

// The figure's symmetries split the fillings into classes. A piece that every symmetry maps to a
// piece of its own shape (any piece but 4 and 5) is put first on one place of each class of its
// places; the fillings from there stand for all of their class, and two of them are of one class
// exactly when a symmetry keeping that place maps one onto the other.
struct Start {
    const PiecePlace* place;  // null for a piece placed beforehand
    std::int64_t classSize;      // how many places of the piece the symmetries reach from it
    std::vector<const FigureSymmetry*> keeping;  // the symmetries that keep it, the identity first
};

FigureMask ImageOfMask(FigureMask cells, const FigureSymmetry& symmetry) {
    FigureMask image = 0;
    for (; cells != 0; cells &= cells - 1)
        image |= FigureMask{1} << symmetry.imageOfCell[static_cast<std::size_t>(std::countr_zero(cells))];
    return image;
}

std::vector<Start> StartsOf(const Board& board, const std::vector<FigureSymmetry>& symmetries, int piece) {
    std::vector<Start> starts;
    if (board.IsPreplaced(piece)) {
        Start only{nullptr, 1, {}};
        for (const FigureSymmetry& s : symmetries) only.keeping.push_back(&s);
        starts.push_back(only);
        return starts;
    }
    std::vector<const PiecePlace*> places;
    for (const PiecePlace& p : board.Placements())
        if (p.piece == piece) places.push_back(&p);
    std::sort(places.begin(), places.end(), [](const PiecePlace* a, const PiecePlace* b) { return a->cells < b->cells; });
    std::vector<bool> reached(places.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (reached[i]) continue;
        Start start{places[i], 0, {}};
        for (const FigureSymmetry& s : symmetries) {
            const FigureMask image = ImageOfMask(places[i]->cells, s);
            if (image == places[i]->cells) start.keeping.push_back(&s);
            const auto at = std::lower_bound(places.begin(), places.end(), image,
                                             [](const PiecePlace* p, FigureMask cells) { return p->cells < cells; });
            const auto j = static_cast<std::size_t>(at - places.begin());
            if (!reached[j]) {
                reached[j] = true;
                ++start.classSize;
            }
        }
        starts.push_back(start);
    }
    return starts;
}

// The piece with the fewest classes of places, so that the fewest searches run.
std::vector<Start> BestStarts(const Board& board, const std::vector<FigureSymmetry>& symmetries) {
    std::vector<Start> best;
    bool first = true;
    for (int piece : {0, 1, 2, 3, 6}) {
        std::vector<Start> starts = StartsOf(board, symmetries, piece);
        // A piece with no place at all leaves no filling: no start is the best there is.
        if (first || starts.size() < best.size()) best = std::move(starts);
        first = false;
        if (best.size() <= 1) break;
    }
    return best;
}

// Runs the search once from each start; reached(solution stack, depth, start) for each filling.
template <class Reached>
void SearchFromStarts(const Board& board, const std::vector<Start>& starts, Reached& reached) {
    const Start* current = nullptr;
    auto forward = [&](const PiecePlace* const* stack, int depth) { reached(stack, depth, *current); };
    auto search = std::make_unique<Search<decltype(forward)>>(board, forward);
    if (!board.PartsFit(board.FreeAtStart(), board.UsedAtStart())) return;
    for (const Start& start : starts) {
        current = &start;
        FigureMask free = board.FreeAtStart();
        unsigned used = board.UsedAtStart();
        int depth = 0;
        if (start.place != nullptr) {
            free &= ~start.place->cells;
            used |= 1u << start.place->piece;
            if (!board.PartsFit(free, used)) continue;
            search->Push(depth++, start.place);
        }
        search->Run(free, used, depth);
    }
}

bool Keeps(const FigureSolution& solution, const FigureSymmetry& symmetry) {
    for (std::size_t i = 0; i < solution.size(); ++i) {
        const std::int8_t piece = solution[i];
        const std::int8_t image = symmetry.mirroring && (piece == 4 || piece == 5) ? static_cast<std::int8_t>(9 - piece) : piece;
        if (solution[static_cast<std::size_t>(symmetry.imageOfCell[i])] != image) return false;
    }
    return true;
}

}  // namespace

FigureCounts CountFigureSolutions(const Figure& figure) {
    const Board board(figure);
    const std::vector<FigureSymmetry> symmetries = SymmetriesOf(figure);
    const std::vector<Start> starts = BestStarts(board, symmetries);

    // Per start: the fillings from it, and how many (filling, symmetry keeping the start) pairs
    // keep the filling; the classes among the fillings from a start number the second divided
    // by how many symmetries keep the start (Burnside).
    std::vector<std::int64_t> fillings(starts.size()), kept(starts.size());
    auto reached = [&](const PiecePlace* const* stack, int depth, const Start& start) {
        const auto s = static_cast<std::size_t>(&start - starts.data());
        ++fillings[s];
        ++kept[s];
        if (start.keeping.size() == 1) return;
        const FigureSolution solution = SolutionOf(board, stack, depth);
        for (std::size_t k = 1; k < start.keeping.size(); ++k) kept[s] += Keeps(solution, *start.keeping[k]);
    };
    SearchFromStarts(board, starts, reached);

    FigureCounts counts;
    for (std::size_t s = 0; s < starts.size(); ++s) {
        counts.all += fillings[s] * starts[s].classSize;
        counts.distinct += kept[s] / static_cast<std::int64_t>(starts[s].keeping.size());
    }
    return counts;
}

std::vector<FigureSolution> SolveFigure(const Figure& figure) {
    const Board board(figure);
    std::vector<FigureSolution> solutions;
    if (board.PartsFit(board.FreeAtStart(), board.UsedAtStart())) {
        auto reached = [&](const PiecePlace* const* stack, int depth) { solutions.push_back(SolutionOf(board, stack, depth)); };
        auto search = std::make_unique<Search<decltype(reached)>>(board, reached);
        search->Run(board.FreeAtStart(), board.UsedAtStart(), 0);
    }
    std::sort(solutions.begin(), solutions.end());
    return solutions;
}

std::vector<FigureSolution> SolveFigureDistinct(const Figure& figure) {
    const Board board(figure);
    const std::vector<FigureSymmetry> symmetries = SymmetriesOf(figure);
    const std::vector<Start> starts = BestStarts(board, symmetries);

    std::vector<FigureSolution> least;
    auto reached = [&](const PiecePlace* const* stack, int depth, const Start& start) {
        const FigureSolution solution = SolutionOf(board, stack, depth);
        // Of the fillings from one start that are one class, only the least goes on.
        for (std::size_t k = 1; k < start.keeping.size(); ++k)
            if (ImageOfSolution(solution, *start.keeping[k]) < solution) return;
        FigureSolution best = solution;
        for (const FigureSymmetry& s : symmetries) best = std::min(best, ImageOfSolution(solution, s));
        least.push_back(best);
    };
    SearchFromStarts(board, starts, reached);
    std::sort(least.begin(), least.end());
    return least;
}

}  // namespace pelk
