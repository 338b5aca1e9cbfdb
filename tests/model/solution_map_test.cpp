// The map of a figure's solutions against the definition: two fillings are a k-move apart when
// exactly k pieces stand on other cells. The expectations come from comparing pieces' cell lists
// of fillings pair by pair, sharing nothing with the map's index.
#include "model/solution_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "model/figure_drawing.h"
#include "model/figure_solver.h"

namespace pelk {
namespace {

using PieceCells = std::array<std::vector<FigureCell>, PieceCount>;

PieceCells CellsOf(const Figure& figure, const FigureSolution& solution) {
    return PlacedPiecesOf(figure, solution).cells;
}

std::vector<int> PlainMoving(const PieceCells& from, const PieceCells& to) {
    std::vector<int> moving;
    for (int p = 0; p < PieceCount; ++p)
        if (from[static_cast<std::size_t>(p)] != to[static_cast<std::size_t>(p)]) moving.push_back(p);
    return moving;
}

Figure FigureFromFile(const std::string& file) {
    std::ifstream in(std::filesystem::path(PELK_FIGURES_DIR) / file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return ParseFigureDrawing(text.str());
}

// Per pair of classes (a < b) and per k, the least list of moving pieces over every pair of
// fillings a k-move apart in which a's filling is the one given for a.
using PlainLinks = std::map<std::pair<int, int>, std::map<int, std::vector<int>>>;

struct PlainMap {
    PlainLinks links;
    std::set<std::pair<int, int>> linkedPairs;  // over every pair of fillings, not only a's given one
};

// Every pair of fillings compared, when wholeSquare; else each class's given filling against
// every filling (enough for the cube, whose 11520 fillings make too many pairs).
PlainMap PlainMapOf(const Figure& figure, const std::vector<FigureSolution>& distinct, bool wholeSquare) {
    std::vector<FigureSolution> all;
    std::vector<int> classOf;
    for (std::size_t c = 0; c < distinct.size(); ++c) {
        std::set<FigureSolution> images;
        for (const FigureSymmetry& symmetry : SymmetriesOf(figure)) images.insert(ImageOfSolution(distinct[c], symmetry));
        for (const FigureSolution& image : images) {
            all.push_back(image);
            classOf.push_back(static_cast<int>(c));
        }
    }
    std::vector<PieceCells> cells;
    for (const FigureSolution& filling : all) cells.push_back(CellsOf(figure, filling));
    PlainMap plain;
    for (std::size_t x = 0; x < all.size(); ++x) {
        const bool xGiven = all[x] == distinct[static_cast<std::size_t>(classOf[x])];
        if (!wholeSquare && !xGiven) continue;
        for (std::size_t y = 0; y < all.size(); ++y) {
            if (classOf[x] == classOf[y] || (wholeSquare && y < x && !xGiven)) continue;
            const std::vector<int> moving = PlainMoving(cells[x], cells[y]);
            const int k = static_cast<int>(moving.size());
            if (k != 2 && k != 3) continue;
            const int a = std::min(classOf[x], classOf[y]), b = std::max(classOf[x], classOf[y]);
            plain.linkedPairs.insert({a, b});
            if (!xGiven || classOf[x] != a) continue;
            auto [kept, fresh] = plain.links[{a, b}].try_emplace(k, moving);
            if (!fresh) kept->second = std::min(kept->second, moving);
        }
    }
    return plain;
}

// The links the plain comparison expects for a choice of moves: per pair, the fewest pieces among
// the kinds chosen.
std::vector<MapLink> ExpectedLinks(const PlainLinks& plain, std::span<const int> moves) {
    std::vector<MapLink> links;
    for (const auto& [pair, byK] : plain)
        for (const auto& [k, pieces] : byK)
            if (std::find(moves.begin(), moves.end(), k) != moves.end()) {
                links.push_back({pair.first, pair.second, k, pieces});
                break;
            }
    return links;
}

const std::vector<std::vector<int>> MoveChoices = {{2, 3}, {2}, {3}};

TEST(SolutionMap, SmallFiguresMapsAreWhatComparingEveryPairOfFillingsGives) {
    // Figures with one symmetry or several, a pre-placed piece, and one without any filling.
    for (const std::string file : {"plate.soma", "bench.soma", "ziggurat.soma", "window.soma", "chair.soma",
                                   "bookend.soma", "tub.soma", "fixed-steps.soma", "fixed-corner.soma", "wall.soma"}) {
        SCOPED_TRACE(file);
        const Figure figure = FigureFromFile(file);
        const std::vector<FigureSolution> distinct = SolveFigureDistinct(figure);
        const PlainMap plain = PlainMapOf(figure, distinct, true);
        std::set<std::pair<int, int>> givenPairs;
        for (const auto& [pair, byK] : plain.links) givenPairs.insert(pair);
        // A pair linked through any two fillings is linked through a's given one.
        EXPECT_EQ(givenPairs, plain.linkedPairs);
        for (const std::vector<int>& moves : MoveChoices) {
            const SolutionMap map = BuildSolutionMap(figure, distinct, moves);
            EXPECT_EQ(map.points, static_cast<int>(distinct.size()));
            EXPECT_EQ(map.links, ExpectedLinks(plain.links, moves)) << "moves " << moves.size() << " first " << moves[0];
        }
    }
}

// A filling of the cube, and others found by comparing cell lists: one n pieces away from it.
struct CubeNeighbourhood {
    Figure cube = CubeFigure();
    std::vector<FigureSolution> all = SolveFigure(cube);

    // The first filling n pieces away from all[0] whose whole class is at least least pieces away
    // from it.
    FigureSolution Find(int n, int least) const {
        const PieceCells from = CellsOf(cube, all[0]);
        for (const FigureSolution& other : all) {
            if (static_cast<int>(PlainMoving(from, CellsOf(cube, other)).size()) != n) continue;
            int nearest = PieceCount;
            for (const FigureSymmetry& symmetry : SymmetriesOf(cube))
                nearest = std::min(nearest, static_cast<int>(PlainMoving(from, CellsOf(cube, ImageOfSolution(other, symmetry))).size()));
            if (nearest >= least) return other;
        }
        ADD_FAILURE() << "no filling " << n << " pieces away from the first";
        return all[0];
    }
};

TEST(SolutionMap, TwoFillingsAreLinkedWhenTwoOrThreePiecesMoveAndNotWhenFour) {
    const CubeNeighbourhood cube;
    struct Case {
        int apart;
        bool linked;
    };
    for (const Case& c : {Case{2, true}, Case{3, true}, Case{4, false}}) {
        SCOPED_TRACE(c.apart);
        // Apart as the whole classes are, so that no other filling of them links them.
        const FigureSolution other = cube.Find(c.apart, c.apart);
        const std::vector<int> moving = PlainMoving(CellsOf(cube.cube, cube.all[0]), CellsOf(cube.cube, other));
        const SolutionMap map = BuildSolutionMap(cube.cube, {cube.all[0], other});
        if (!c.linked) {
            EXPECT_TRUE(map.links.empty());
            EXPECT_EQ(NeighbourFilling(cube.cube, cube.all[0], other, c.apart).has_value(), true);
            continue;
        }
        ASSERT_EQ(map.links.size(), 1u);
        EXPECT_EQ(map.links[0], (MapLink{0, 1, c.apart, moving}));
        EXPECT_EQ(map.linksAt, (std::vector<std::vector<int>>{{0}, {0}}));
        // Only the kind of move asked for links.
        const int otherKind[] = {5 - c.apart};
        EXPECT_TRUE(BuildSolutionMap(cube.cube, {cube.all[0], other}, otherKind).links.empty());
    }
}

TEST(SolutionMap, TheCubesMapIsWhatComparingEachSolutionWithEveryFillingGives) {
    const CubeSolutions cube = CubeDistinctSolutions();
    ASSERT_EQ(cube.fillings.size(), cube.lines.size());
    EXPECT_TRUE(std::is_sorted(cube.lines.begin(), cube.lines.end()));
    const PlainMap plain = PlainMapOf(CubeFigure(), cube.fillings, false);
    for (const std::vector<int>& moves : MoveChoices)
        EXPECT_EQ(BuildSolutionMap(CubeFigure(), cube.fillings, moves).links, ExpectedLinks(plain.links, moves));
}

TEST(SolutionMap, TheCubesLinksAreOneWayEachWithItsPiecesAndTheSameFromAnyFillingOfASolution) {
    const Figure figure = CubeFigure();
    const CubeSolutions cube = CubeDistinctSolutions();
    const SolutionMap map = BuildSolutionMap(figure, cube.fillings);
    ASSERT_EQ(map.points, 240);
    ASSERT_EQ(map.linksAt.size(), 240u);
    std::set<std::pair<int, int>> pairs;
    for (std::size_t l = 0; l < map.links.size(); ++l) {
        const MapLink& link = map.links[l];
        EXPECT_LT(link.a, link.b);
        EXPECT_TRUE(pairs.insert({link.a, link.b}).second) << link.a << "-" << link.b << " twice";
        EXPECT_TRUE(link.k == 2 || link.k == 3);
        EXPECT_EQ(static_cast<int>(link.pieces.size()), link.k);
        const auto& atA = map.linksAt[static_cast<std::size_t>(link.a)];
        const auto& atB = map.linksAt[static_cast<std::size_t>(link.b)];
        EXPECT_NE(std::find(atA.begin(), atA.end(), static_cast<int>(l)), atA.end());
        EXPECT_NE(std::find(atB.begin(), atB.end(), static_cast<int>(l)), atB.end());
        // The neighbour's filling next to a's moves exactly the pieces named, from either end.
        const auto next = NeighbourFilling(figure, cube.fillings[static_cast<std::size_t>(link.a)],
                                           cube.fillings[static_cast<std::size_t>(link.b)], link.k);
        ASSERT_TRUE(next.has_value());
        EXPECT_EQ(MovingPieces(cube.fillings[static_cast<std::size_t>(link.a)], *next), link.pieces);
        const auto back = NeighbourFilling(figure, cube.fillings[static_cast<std::size_t>(link.b)],
                                           cube.fillings[static_cast<std::size_t>(link.a)], link.k);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(MovingPieces(cube.fillings[static_cast<std::size_t>(link.b)], *back).size(), link.pieces.size());
    }
    std::size_t ends = 0;
    for (const auto& at : map.linksAt) ends += at.size();
    EXPECT_EQ(ends, 2 * map.links.size());

    // Any filling of each solution in place of the one the list gives: the same pairs, the same k.
    const std::vector<FigureSymmetry> symmetries = SymmetriesOf(figure);
    for (std::size_t shift : {1u, 17u, 30u}) {
        std::vector<FigureSolution> turned;
        for (std::size_t i = 0; i < cube.fillings.size(); ++i)
            turned.push_back(ImageOfSolution(cube.fillings[i], symmetries[(i * shift + 1) % symmetries.size()]));
        const SolutionMap other = BuildSolutionMap(figure, turned);
        ASSERT_EQ(other.links.size(), map.links.size()) << "shift " << shift;
        for (std::size_t l = 0; l < map.links.size(); ++l) {
            EXPECT_EQ(std::tie(other.links[l].a, other.links[l].b, other.links[l].k),
                      std::tie(map.links[l].a, map.links[l].b, map.links[l].k));
            EXPECT_EQ(MovingPieces(turned[static_cast<std::size_t>(other.links[l].a)],
                                   *NeighbourFilling(figure, turned[static_cast<std::size_t>(other.links[l].a)],
                                                     turned[static_cast<std::size_t>(other.links[l].b)], other.links[l].k)),
                      other.links[l].pieces);
        }
    }
}

TEST(SolutionMap, NoNeighbourFillingWhereNoFillingIsThatManyPiecesAway) {
    const CubeNeighbourhood cube;
    const FigureSolution far = cube.Find(4, 4);
    EXPECT_FALSE(NeighbourFilling(cube.cube, cube.all[0], far, 2).has_value());
    EXPECT_FALSE(NeighbourFilling(cube.cube, cube.all[0], far, 3).has_value());
    const FigureSolution near = cube.Find(2, 2);
    const auto next = NeighbourFilling(cube.cube, cube.all[0], near, 2);
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(MovingPieces(cube.all[0], *next).size(), 2u);
}

// A ring of five and a pair: 0-1-2-3-4-0, 5-6, and 7 alone.
SolutionMap RingPairAndOne() {
    SolutionMap map;
    map.points = 8;
    for (auto [a, b] : std::vector<std::pair<int, int>>{{0, 1}, {0, 4}, {1, 2}, {2, 3}, {3, 4}, {5, 6}})
        map.links.push_back({a, b, 2, {0, 1}});
    map.linksAt.resize(8);
    for (std::size_t l = 0; l < map.links.size(); ++l) {
        map.linksAt[static_cast<std::size_t>(map.links[l].a)].push_back(static_cast<int>(l));
        map.linksAt[static_cast<std::size_t>(map.links[l].b)].push_back(static_cast<int>(l));
    }
    return map;
}

TEST(SolutionMap, ShortestPathsGoTheShortWayAroundAndNowhereAcrossParts) {
    const SolutionMap map = RingPairAndOne();
    struct Case {
        int from, to;
        std::vector<int> path;
    };
    for (const Case& c : std::vector<Case>{
             {0, 3, {0, 4, 3}},
             {3, 0, {3, 4, 0}},
             {1, 3, {1, 2, 3}},
             {2, 2, {2}},
             {5, 6, {5, 6}},
             {0, 5, {}},
             {7, 7, {7}},
             {0, 8, {}},
             {-1, 0, {}},
         })
        EXPECT_EQ(ShortestPath(map, c.from, c.to), c.path) << c.from << " to " << c.to;
}

TEST(SolutionMap, PartsComeLargestFirstWithTheLoneSolutionsAsPartsOfOne) {
    EXPECT_EQ(PartsOfMap(RingPairAndOne()), (std::vector<std::vector<int>>{{0, 1, 2, 3, 4}, {5, 6}, {7}}));
    EXPECT_TRUE(PartsOfMap(SolutionMap{}).empty());
}

}  // namespace
}  // namespace pelk
