#include "model/figure_solver.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <utility>

namespace pelk {
namespace {

inline constexpr unsigned AllPieces = (1u << PieceCount) - 1;

// std::popcount without a popcount instruction to hand (the baseline x86-64 has none) is a call
// into the runtime library; this is a dozen plain operations.
constexpr int CellsIn(FigureMask cells) {
    cells = cells - ((cells >> 1) & 0x55555555u);
    cells = (cells & 0x33333333u) + ((cells >> 2) & 0x33333333u);
    cells = (cells + (cells >> 4)) & 0x0F0F0F0Fu;
    return static_cast<int>((cells * 0x01010101u) >> 24);
}

constexpr int LowestCell(FigureMask cells) { return std::countr_zero(cells); }

FigureMask ImageOfMask(FigureMask cells, const FigureSymmetry& symmetry) {
    FigureMask image = 0;
    for (; cells != 0; cells &= cells - 1)
        image |= FigureMask{1} << symmetry.imageOfCell[static_cast<std::size_t>(LowestCell(cells))];
    return image;
}

// The figure's cells by position, for the many look-ups that finding every placement takes: a box
// around the figure where it is small, else the figure's own sorted cells.
class CellLookup {
public:
    explicit CellLookup(const Figure& figure) : figure_(figure) {
        FigureCell most = figure.cells[0];
        least_ = figure.cells[0];
        for (const FigureCell& c : figure.cells) {
            least_ = {std::min(least_.x, c.x), std::min(least_.y, c.y), std::min(least_.z, c.z)};
            most = {std::max(most.x, c.x), std::max(most.y, c.y), std::max(most.z, c.z)};
        }
        size_ = {most.x - least_.x + 1, most.y - least_.y + 1, most.z - least_.z + 1};
        if (static_cast<long long>(size_.x) * size_.y * size_.z > MaxBox) return;
        box_.assign(static_cast<std::size_t>(size_.x * size_.y * size_.z), -1);
        for (std::size_t i = 0; i < figure.cells.size(); ++i) box_[Slot(figure.cells[i])] = static_cast<std::int8_t>(i);
    }

    // The cell's number in reading order, or -1.
    int IndexOf(const FigureCell& c) const {
        if (box_.empty()) return IndexOfCell(figure_, c);
        if (c.x < least_.x || c.y < least_.y || c.z < least_.z || c.x - least_.x >= size_.x || c.y - least_.y >= size_.y ||
            c.z - least_.z >= size_.z)
            return -1;
        return box_[Slot(c)];
    }

private:
    static constexpr long long MaxBox = 1 << 16;

    std::size_t Slot(const FigureCell& c) const {
        return static_cast<std::size_t>(((c.z - least_.z) * size_.y + (c.y - least_.y)) * size_.x + (c.x - least_.x));
    }

    const Figure& figure_;
    FigureCell least_{}, size_{};
    std::vector<std::int8_t> box_;
};

// A piece in one orientation at one spot of the figure. border: the figure's cells beside it, the
// only cells its coming can shut in.
struct PiecePlace {
    FigureMask cells;
    FigureMask border;
    std::int8_t piece;
};

struct Range {
    std::uint16_t begin = 0, end = 0;
};

// What the search needs of a figure: its placements, for each cell and piece the placements that
// cover the cell, the cells' neighbours, and what is placed beforehand.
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
        const CellLookup lookup(figure);
        for (int piece = 0; piece < PieceCount; ++piece) {
            if (preplacedPieces_ & (1u << piece)) continue;
            for (const PieceShape& shape : PieceOrientations(piece))
                for (const FigureCell& at : figure.cells) {
                    FigureMask cells = 0;
                    for (int k = 0; k < shape.size && cells != ~FigureMask{0}; ++k) {
                        const FigureCell& c = shape.cells[static_cast<std::size_t>(k)];
                        const int i = lookup.IndexOf({at.x + c.x, at.y + c.y, at.z + c.z});
                        cells = i < 0 ? ~FigureMask{0} : cells | FigureMask{1} << i;
                    }
                    if (cells == ~FigureMask{0} || (cells & preplacedCells_) != 0) continue;
                    placements_.push_back({cells, BorderOf(cells), static_cast<std::int8_t>(piece)});
                }
        }
        std::array<std::array<std::vector<std::uint16_t>, PieceCount>, FigureCellCount> covering;
        for (std::size_t i = 0; i < placements_.size(); ++i)
            for (FigureMask cells = placements_[i].cells; cells != 0; cells &= cells - 1)
                covering[static_cast<std::size_t>(LowestCell(cells))][static_cast<std::size_t>(placements_[i].piece)].push_back(
                    static_cast<std::uint16_t>(i));
        for (std::size_t cell = 0; cell < covering.size(); ++cell)
            for (std::size_t piece = 0; piece < PieceCount; ++piece) {
                Range& range = covering_[cell][piece];
                range.begin = static_cast<std::uint16_t>(coveringPlaces_.size());
                for (std::uint16_t i : covering[cell][piece]) {
                    coveringPlaces_.push_back(i);
                    coveringCells_.push_back(placements_[i].cells);
                }
                range.end = static_cast<std::uint16_t>(coveringPlaces_.size());
            }
    }

    const std::vector<PiecePlace>& Placements() const { return placements_; }
    FigureMask FreeAtStart() const { return AllFigureCells & ~preplacedCells_; }
    unsigned UsedAtStart() const { return preplacedPieces_; }
    bool IsPreplaced(int piece) const { return (preplacedPieces_ >> piece) & 1u; }
    const FigureSolution& Start() const { return start_; }

    // The empty cell with the fewest empty neighbours: the hardest to fill, so the fewest places
    // to try there.
    int TightestCell(FigureMask free) const {
        int best = LowestCell(free), fewest = 7;
        for (FigureMask rest = free; rest != 0; rest &= rest - 1) {
            const int cell = LowestCell(rest);
            const int open = CellsIn(neighbours_[static_cast<std::size_t>(cell)] & free);
            if (open < fewest) {
                best = cell;
                fewest = open;
                if (open <= 1) break;
            }
        }
        return best;
    }

    // Longest list FitsAt gives: 24 orientations, each with any of its four cells on the cell,
    // for each of the seven pieces.
    static constexpr std::size_t MostFits = 24 * 4 * PieceCount;
    using Fits = std::array<const PiecePlace*, MostFits>;

    // The placements of pieces not used yet that cover cell and fit in the empty cells; how many.
    std::size_t FitsAt(int cell, FigureMask free, unsigned used, Fits& fits) const {
        std::size_t count = 0;
        for (unsigned left = ~used & AllPieces; left != 0; left &= left - 1) {
            const Range range = covering_[static_cast<std::size_t>(cell)][static_cast<std::size_t>(std::countr_zero(left))];
            // Gathered without a branch per placement: whether one fits is hard to foresee.
            for (std::uint16_t i = range.begin; i < range.end; ++i) {
                fits[count] = &placements_[coveringPlaces_[i]];
                count += (coveringCells_[i] & ~free) == 0;
            }
        }
        return count;
    }

    // One or two empty cells shut in next to a piece just placed: no piece is that small.
    bool ShutsIn(FigureMask free, FigureMask border) const {
        for (FigureMask near = border & free; near != 0; near &= near - 1) {
            const int cell = LowestCell(near);
            const FigureMask open = neighbours_[static_cast<std::size_t>(cell)] & free;
            if (open == 0) return true;
            if ((open & (open - 1)) == 0 &&
                (neighbours_[static_cast<std::size_t>(LowestCell(open))] & free & ~(FigureMask{1} << cell)) == 0)
                return true;
        }
        return false;
    }

    // Whether every part of the empty cells can be filled by pieces of four cells and at most one
    // of three, counted by size alone.
    bool PartsFit(FigureMask free, unsigned used) const {
        bool bendLeft = (used & (1u << 6)) == 0;
        while (free != 0) {
            FigureMask part = FigureMask{1} << LowestCell(free), grown = part;
            do {
                part = grown;
                for (FigureMask rest = part; rest != 0; rest &= rest - 1)
                    grown |= neighbours_[static_cast<std::size_t>(LowestCell(rest))] & free;
            } while (grown != part);
            const int size = CellsIn(part);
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
        for (FigureMask rest = cells; rest != 0; rest &= rest - 1) border |= neighbours_[static_cast<std::size_t>(LowestCell(rest))];
        return border & ~cells;
    }

    std::array<FigureMask, FigureCellCount> neighbours_;
    FigureMask preplacedCells_ = 0;
    unsigned preplacedPieces_ = 0;
    FigureSolution start_{};
    std::vector<PiecePlace> placements_;
    // Per cell and piece, a range of coveringPlaces_ (which placement) and coveringCells_ (its
    // cells, side by side for a quick test of many).
    std::array<std::array<Range, PieceCount>, FigureCellCount> covering_{};
    std::vector<std::uint16_t> coveringPlaces_;
    std::vector<FigureMask> coveringCells_;
};

// Counts the fillings from a state without seeing them. Different pieces in different places
// often leave the same cells empty, so the count of each state is kept; an entry lost to another
// state only costs counting that state again.
class Counter {
public:
    Counter(const Board& board, int knownBits, std::stop_token stop)
        : board_(board), knownBits_(knownBits), known_(std::size_t{1} << knownBits), stop_(std::move(stop)) {}

    std::uint64_t Count(FigureMask free, unsigned used) {
        if (free == 0) return 1;
        // The state in the high bits, its count in the low ones; never 0, as free is not.
        const std::uint64_t key = (std::uint64_t{free} << PieceCount | used) << CountBits;
        std::uint64_t& known = known_[Slot(key)];
        if ((known & ~CountMask) == key) return known & CountMask;
        // Asked now and then only: a state takes well under a microsecond.
        if ((++steps_ & 1023u) == 0 && stop_.stop_requested()) throw FigureSolveStopped();

        Board::Fits fits;
        const std::size_t fitCount = board_.FitsAt(board_.TightestCell(free), free, used, fits);
        std::uint64_t count = 0;
        for (std::size_t k = 0; k < fitCount; ++k) {
            const FigureMask nextFree = free & ~fits[k]->cells;
            if (!board_.ShutsIn(nextFree, fits[k]->border)) count += Count(nextFree, used | 1u << fits[k]->piece);
        }
        // Looked up again: the search below may have moved the table's storage? It does not, but
        // it may have put another state in the same entry, which this one now takes over.
        if (count <= CountMask) known_[Slot(key)] = key | count;
        return count;
    }

private:
    // 27 cells and 7 pieces leave 30 bits, more than the fillings of any figure from any state.
    static constexpr int CountBits = 64 - FigureCellCount - PieceCount;
    static constexpr std::uint64_t CountMask = (std::uint64_t{1} << CountBits) - 1;

    std::size_t Slot(std::uint64_t key) const { return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> (64 - knownBits_)); }

    const Board& board_;
    int knownBits_;
    std::vector<std::uint64_t> known_;
    std::stop_token stop_;
    unsigned steps_ = 0;
};

// Every filling from a state, each told to reached with the placements made, in order. The counter
// leads the way: a state without fillings is never entered.
template <class Reached>
void ListFillings(const Board& board, Counter& counter, FigureMask free, unsigned used,
                  std::array<const PiecePlace*, PieceCount>& stack, int depth, Reached& reached) {
    if (free == 0) {
        reached(stack.data(), depth);
        return;
    }
    Board::Fits fits;
    const std::size_t fitCount = board.FitsAt(board.TightestCell(free), free, used, fits);
    for (std::size_t k = 0; k < fitCount; ++k) {
        const FigureMask nextFree = free & ~fits[k]->cells;
        const unsigned nextUsed = used | 1u << fits[k]->piece;
        if (board.ShutsIn(nextFree, fits[k]->border) || counter.Count(nextFree, nextUsed) == 0) continue;
        stack[static_cast<std::size_t>(depth)] = fits[k];
        ListFillings(board, counter, nextFree, nextUsed, stack, depth + 1, reached);
    }
}

FigureSolution SolutionOf(const Board& board, const PiecePlace* const* stack, int depth) {
    FigureSolution solution = board.Start();
    for (int d = 0; d < depth; ++d)
        for (FigureMask cells = stack[d]->cells; cells != 0; cells &= cells - 1)
            solution[static_cast<std::size_t>(LowestCell(cells))] = stack[d]->piece;
    return solution;
}

// The figure's symmetries split the fillings into classes. A piece that every symmetry maps to a
// piece of its own shape (any piece but 4 and 5) is put first on one place of each class of its
// places; the fillings from there stand for those from every place of the class, and two of them
// are of one class exactly when a symmetry keeping that place maps one onto the other.
struct Start {
    const PiecePlace* place;  // null where nothing more is placed: the piece was placed beforehand
    std::int64_t classSize;   // how many places of the piece the symmetries reach from it
    std::vector<const FigureSymmetry*> keeping;  // the symmetries that keep it, the identity first
};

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
            // A symmetry maps a place of a piece of its own shape onto another: always found.
            if (j < places.size() && places[j]->cells == image && !reached[j]) {
                reached[j] = true;
                ++start.classSize;
            }
        }
        starts.push_back(start);
    }
    return starts;
}

// The piece with the fewest classes of places, so that the fewest searches run. A figure without
// symmetries gains nothing from a piece placed first, and the search is freer to choose without.
std::vector<Start> BestStarts(const Board& board, const std::vector<FigureSymmetry>& symmetries) {
    if (symmetries.size() == 1) return {Start{nullptr, 1, {&symmetries.front()}}};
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

// The empty cells and the pieces used once the start is placed, on a board of the same figure;
// false when its empty cells cannot be filled.
bool StateAfter(const Board& board, const Start& start, FigureMask& free, unsigned& used) {
    free = board.FreeAtStart();
    used = board.UsedAtStart();
    if (start.place != nullptr) {
        free &= ~start.place->cells;
        used |= 1u << start.place->piece;
    }
    return board.PartsFit(free, used);
}

// Big enough for the states of any figure's whole search, small enough to clear in no time.
inline constexpr int KnownBits = 14;

}  // namespace

FigureCounts CountFigureSolutions(const Figure& figure, std::stop_token stop) {
    const Board board(figure);
    const std::vector<FigureSymmetry> symmetries = SymmetriesOf(figure);
    const std::vector<Start> starts = BestStarts(board, symmetries);
    Counter counter(board, KnownBits, stop);
    if (stop.stop_requested()) throw FigureSolveStopped();

    FigureCounts counts;
    if (!board.PartsFit(board.FreeAtStart(), board.UsedAtStart())) return counts;
    for (const Start& start : starts) {
        FigureMask free = 0;
        unsigned used = 0;
        if (StateAfter(board, start, free, used)) counts.all += static_cast<std::int64_t>(counter.Count(free, used)) * start.classSize;
    }
    // No symmetry but the identity keeps a filling. It would have to keep the L of four where it
    // is, and the L is kept by nothing but the mirroring in its own plane, a plane along two
    // axes; it would have to keep the corner of three arms too, whose mirrorings are all in
    // planes across the axes. So every class holds one filling per symmetry of the figure.
    counts.distinct = counts.all / static_cast<std::int64_t>(symmetries.size());
    return counts;
}

std::vector<FigureSolution> SolveFigureDistinct(const Figure& figure, std::stop_token stop) {
    const Board board(figure);
    const std::vector<FigureSymmetry> symmetries = SymmetriesOf(figure);
    const std::vector<Start> starts = BestStarts(board, symmetries);
    Counter counter(board, KnownBits, stop);

    std::vector<FigureSolution> least;
    if (!board.PartsFit(board.FreeAtStart(), board.UsedAtStart())) return least;
    for (const Start& start : starts) {
        FigureMask free = 0;
        unsigned used = 0;
        if (!StateAfter(board, start, free, used)) continue;
        if (stop.stop_requested()) throw FigureSolveStopped();
        auto reached = [&](const PiecePlace* const* placed, int depth) {
            if (stop.stop_requested()) throw FigureSolveStopped();
            const FigureSolution solution = SolutionOf(board, placed, depth);
            // Of the fillings from one start that are one class, only the least goes on.
            for (std::size_t k = 1; k < start.keeping.size(); ++k)
                if (ImageOfSolution(solution, *start.keeping[k]) < solution) return;
            FigureSolution best = solution;
            for (const FigureSymmetry& s : symmetries) best = std::min(best, ImageOfSolution(solution, s));
            least.push_back(best);
        };
        std::array<const PiecePlace*, PieceCount> stack{};
        int depth = 0;
        if (start.place != nullptr) stack[static_cast<std::size_t>(depth++)] = start.place;
        ListFillings(board, counter, free, used, stack, depth, reached);
    }
    std::sort(least.begin(), least.end());
    return least;
}

std::vector<FigureMask> PiecePlacements(const Figure& figure, int piece) {
    const Board board(figure);
    std::vector<FigureMask> placements;
    for (const PiecePlace& place : board.Placements())
        if (place.piece == piece) placements.push_back(place.cells);
    std::sort(placements.begin(), placements.end());
    return placements;
}

std::vector<FigureSolution> SolveFigure(const Figure& figure, std::stop_token stop) {
    // Every class is a filling's images under the figure's symmetries, all different (see
    // CountFigureSolutions), so the classes' least fillings give every filling once.
    const std::vector<FigureSymmetry> symmetries = SymmetriesOf(figure);
    std::vector<FigureSolution> all;
    for (const FigureSolution& least : SolveFigureDistinct(figure, stop))
        for (const FigureSymmetry& s : symmetries) all.push_back(ImageOfSolution(least, s));
    std::sort(all.begin(), all.end());
    return all;
}

}  // namespace pelk
