#include "model/solution_map.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>

#include "model/placed_pieces.h"
#include "model/replay.h"
#include "model/solution_classes.h"
#include "model/solver.h"

namespace pelk {

namespace {

using PieceMasks = std::array<FigureMask, PieceCount>;

PieceMasks MasksOf(const FigureSolution& solution) {
    PieceMasks masks{};
    for (std::size_t cell = 0; cell < solution.size(); ++cell) {
        const int piece = solution[cell];
        if (piece >= 0 && piece < PieceCount) masks[static_cast<std::size_t>(piece)] |= FigureMask{1} << cell;
    }
    return masks;
}

std::vector<int> Differing(const PieceMasks& from, const PieceMasks& to) {
    std::vector<int> pieces;
    for (int p = 0; p < PieceCount; ++p)
        if (from[static_cast<std::size_t>(p)] != to[static_cast<std::size_t>(p)]) pieces.push_back(p);
    return pieces;
}

// Fewer pieces first, then the least list: the one rule for which of several moves a link names.
bool BetterMove(const std::vector<int>& candidate, const std::vector<int>& best) {
    if (best.empty()) return true;
    if (candidate.size() != best.size()) return candidate.size() < best.size();
    return candidate < best;
}

// Per piece, every point's placement of it sorted, so that the points that have a piece where a
// filling has it are one lookup away: a filling's neighbours are then found by counting, per
// point, the pieces it shares, without comparing it with every point.
class PlacementIndex {
public:
    explicit PlacementIndex(const std::vector<PieceMasks>& points) {
        for (std::size_t p = 0; p < PieceCount; ++p) {
            auto& entries = entries_[p];
            entries.reserve(points.size());
            for (std::size_t i = 0; i < points.size(); ++i) entries.emplace_back(points[i][p], static_cast<int>(i));
            std::sort(entries.begin(), entries.end());
        }
    }

    // Calls sharing(point) once for every piece that point has where masks has it.
    template <class F>
    void ForEachShared(const PieceMasks& masks, F&& sharing) const {
        for (std::size_t p = 0; p < PieceCount; ++p) {
            const auto& entries = entries_[p];
            auto it = std::lower_bound(entries.begin(), entries.end(), std::pair<FigureMask, int>(masks[p], -1));
            for (; it != entries.end() && it->first == masks[p]; ++it) sharing(it->second);
        }
    }

private:
    std::array<std::vector<std::pair<FigureMask, int>>, PieceCount> entries_;
};

}  // namespace

int SolutionMap::Across(int link, int point) const {
    const MapLink& l = links[static_cast<std::size_t>(link)];
    return l.a == point ? l.b : l.a;
}

SolutionMap BuildSolutionMap(const Figure& figure, const std::vector<FigureSolution>& distinct,
                             std::span<const int> moves) {
    const int count = static_cast<int>(distinct.size());
    std::array<bool, PieceCount + 1> linking{};
    for (int k : moves)
        if (k == 2 || k == 3) linking[static_cast<std::size_t>(k)] = true;

    std::vector<PieceMasks> points;
    points.reserve(distinct.size());
    for (const FigureSolution& solution : distinct) points.push_back(MasksOf(solution));
    const PlacementIndex index(points);
    const std::vector<FigureSymmetry> symmetries = SymmetriesOf(figure);

    SolutionMap map;
    map.points = count;
    map.linksAt.resize(distinct.size());
    // Per b, the best move found from each a < b; shared counts of the filling being looked at.
    std::vector<std::vector<int>> best(distinct.size());
    std::vector<int> shared(distinct.size(), 0);
    std::vector<int> touched;
    std::vector<int> linkedFrom;
    for (int b = 0; b < count; ++b) {
        linkedFrom.clear();
        // Every filling of b's class is an image of its given filling; a link needs only the
        // given filling of a, since a symmetry carries any pair of neighbours onto one with it.
        for (const FigureSymmetry& symmetry : symmetries) {
            const PieceMasks masks = MasksOf(ImageOfSolution(distinct[static_cast<std::size_t>(b)], symmetry));
            touched.clear();
            index.ForEachShared(masks, [&](int a) {
                if (a >= b) return;
                if (shared[static_cast<std::size_t>(a)]++ == 0) touched.push_back(a);
            });
            for (int a : touched) {
                const int moved = PieceCount - std::exchange(shared[static_cast<std::size_t>(a)], 0);
                if (!linking[static_cast<std::size_t>(moved)]) continue;
                std::vector<int> pieces = Differing(points[static_cast<std::size_t>(a)], masks);
                std::vector<int>& kept = best[static_cast<std::size_t>(a)];
                if (kept.empty()) linkedFrom.push_back(a);
                if (BetterMove(pieces, kept)) kept = std::move(pieces);
            }
        }
        std::sort(linkedFrom.begin(), linkedFrom.end());
        for (int a : linkedFrom) {
            std::vector<int>& pieces = best[static_cast<std::size_t>(a)];
            map.links.push_back({a, b, static_cast<int>(pieces.size()), std::move(pieces)});
            pieces.clear();
        }
    }
    std::sort(map.links.begin(), map.links.end(),
              [](const MapLink& x, const MapLink& y) { return std::pair(x.a, x.b) < std::pair(y.a, y.b); });
    for (std::size_t l = 0; l < map.links.size(); ++l) {
        map.linksAt[static_cast<std::size_t>(map.links[l].a)].push_back(static_cast<int>(l));
        map.linksAt[static_cast<std::size_t>(map.links[l].b)].push_back(static_cast<int>(l));
    }
    return map;
}

std::vector<int> MovingPieces(const FigureSolution& from, const FigureSolution& to) {
    return Differing(MasksOf(from), MasksOf(to));
}

std::optional<FigureSolution> NeighbourFilling(const Figure& figure, const FigureSolution& shown,
                                               const FigureSolution& other, int k) {
    const PieceMasks from = MasksOf(shown);
    std::optional<FigureSolution> found;
    std::vector<int> foundPieces;
    for (const FigureSymmetry& symmetry : SymmetriesOf(figure)) {
        const FigureSolution image = ImageOfSolution(other, symmetry);
        std::vector<int> pieces = Differing(from, MasksOf(image));
        if (static_cast<int>(pieces.size()) != k) continue;
        if (!found || pieces < foundPieces || (pieces == foundPieces && image < *found)) {
            found = image;
            foundPieces = std::move(pieces);
        }
    }
    return found;
}

std::vector<int> ShortestPath(const SolutionMap& map, int from, int to) {
    if (from < 0 || to < 0 || from >= map.points || to >= map.points) return {};
    std::vector<int> cameFrom(static_cast<std::size_t>(map.points), -1);
    cameFrom[static_cast<std::size_t>(from)] = from;
    std::deque<int> queue{from};
    while (!queue.empty() && cameFrom[static_cast<std::size_t>(to)] < 0) {
        const int point = queue.front();
        queue.pop_front();
        for (int link : map.linksAt[static_cast<std::size_t>(point)]) {
            const int next = map.Across(link, point);
            if (cameFrom[static_cast<std::size_t>(next)] >= 0) continue;
            cameFrom[static_cast<std::size_t>(next)] = point;
            queue.push_back(next);
        }
    }
    if (cameFrom[static_cast<std::size_t>(to)] < 0) return {};
    std::vector<int> path{to};
    while (path.back() != from) path.push_back(cameFrom[static_cast<std::size_t>(path.back())]);
    std::reverse(path.begin(), path.end());
    return path;
}

std::vector<std::vector<int>> PartsOfMap(const SolutionMap& map) {
    std::vector<std::vector<int>> parts;
    std::vector<bool> seen(static_cast<std::size_t>(map.points), false);
    for (int start = 0; start < map.points; ++start) {
        if (seen[static_cast<std::size_t>(start)]) continue;
        std::vector<int> part{start};
        seen[static_cast<std::size_t>(start)] = true;
        for (std::size_t next = 0; next < part.size(); ++next)
            for (int link : map.linksAt[static_cast<std::size_t>(part[next])]) {
                const int other = map.Across(link, part[next]);
                if (seen[static_cast<std::size_t>(other)]) continue;
                seen[static_cast<std::size_t>(other)] = true;
                part.push_back(other);
            }
        std::sort(part.begin(), part.end());
        parts.push_back(std::move(part));
    }
    std::stable_sort(parts.begin(), parts.end(),
                     [](const std::vector<int>& x, const std::vector<int>& y) { return x.size() > y.size(); });
    return parts;
}

CubeSolutions CubeDistinctSolutions() {
    const Figure cube = CubeFigure();
    CubeSolutions solutions;
    SolutionClassifier classifier;
    int line = 0;
    for (const Rows& rows : SolveAll()) {
        ++line;
        if (!classifier.Next(rows).first) continue;
        FigureSolution filling{};
        // Every line the solver writes is a complete solution, so the filling is always made.
        SolutionOfPlacedPieces(cube, PlacedPiecesOfReplay(ReplaySolution(rows)), filling);
        solutions.fillings.push_back(filling);
        solutions.lines.push_back(line);
    }
    return solutions;
}

}  // namespace pelk
