// The map of the list the viewer shows, and the steps of a walk on it, without a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/figure.h"
#include "model/solution_list.h"
#include "model/solution_map.h"
#include "model/solver.h"
#include "ui/features/list_solution_map.h"

namespace {

const pelk::StringList& CompleteList() {
    static const pelk::StringList list = [] {
        std::vector<std::string> lines;
        const std::vector<pelk::Rows> fills = pelk::SolveAll();
        for (std::size_t i = 0; i < fills.size(); ++i) {
            std::string line = pelk::FormatSolutionLine(static_cast<int>(i + 1), fills[i]);
            line.pop_back();
            lines.push_back(line);
        }
        return pelk::StringList(lines);
    }();
    return list;
}

const ListSolutionMap& CompleteMap() {
    static const ListSolutionMap map = MapOfList(CompleteList());
    return map;
}

TEST(ListSolutionMap, ThePointsAreTheListsDistinctSolutionsInTheStatusLinesOrder) {
    const ListSolutionMap& map = CompleteMap();
    ASSERT_EQ(map.map.points, 240);
    ASSERT_EQ(map.fillings.size(), 240u);
    EXPECT_EQ(map.PointOfLine(0), 0);
    for (int point : {0, 17, 239}) {
        const int line = map.FirstLine(point);
        EXPECT_EQ(map.PointOfLine(line), point);
        EXPECT_EQ(FillingOfLine(CompleteList(), map.figure, line), map.fillings[static_cast<std::size_t>(point)]);
    }
    EXPECT_EQ(map.FirstLine(-1), -1);
    EXPECT_EQ(map.FirstLine(240), -1);
}

TEST(ListSolutionMap, LinesThatAreNoSolutionAreNoPointAndHaveNoFilling) {
    const pelk::StringList list(std::vector<std::string>{"ingen løsning", CompleteList().Line(3), "1 0 2 38"});
    const ListSolutionMap map = MapOfList(list);
    EXPECT_EQ(map.map.points, 1);
    EXPECT_EQ(map.PointOfLine(0), -1);
    EXPECT_EQ(map.PointOfLine(1), 0);
    EXPECT_FALSE(FillingOfLine(list, map.figure, 0));
    EXPECT_FALSE(FillingOfLine(list, map.figure, 2));
    EXPECT_FALSE(FillingOfLine(list, map.figure, 9));
    EXPECT_TRUE(map.map.linksAt[0].empty());
    EXPECT_EQ(MapOfList(pelk::StringList()).map.points, 0);
}

// Every link, taken from either end as its line is drawn: the neighbour is drawn as an image of its
// own line that differs from the filling shown in exactly k pieces, the ones that move.
TEST(StepAlong, EveryLinkMovesItsPiecesAndLeavesTheOthersWhereTheyStood) {
    const ListSolutionMap& map = CompleteMap();
    const std::vector<pelk::FigureSymmetry> symmetries = pelk::SymmetriesOf(map.figure);
    for (const pelk::MapLink& link : map.map.links)
        for (const auto& [from, to] : {std::pair{link.a, link.b}, std::pair{link.b, link.a}}) {
            const pelk::FigureSolution& shown = map.fillings[static_cast<std::size_t>(from)];
            const auto step = StepAlong(map, shown, from, to);
            ASSERT_TRUE(step) << from << " to " << to;
            EXPECT_EQ(step->line, map.FirstLine(to));
            ASSERT_GE(step->image, 0);
            const pelk::FigureSolution drawn = pelk::ImageOfSolution(
                map.fillings[static_cast<std::size_t>(to)], symmetries[static_cast<std::size_t>(step->image)]);
            EXPECT_EQ(step->moving, pelk::MovingPieces(shown, drawn));
            EXPECT_EQ(static_cast<int>(step->moving.size()), link.k) << from << " to " << to;
            if (from == link.a) {
                EXPECT_EQ(step->moving, link.pieces);
            }
        }
}

TEST(StepAlong, NoLinkNoStep) {
    const ListSolutionMap& map = CompleteMap();
    const pelk::FigureSolution& shown = map.fillings[0];
    int unlinked = 1;
    while (std::any_of(map.map.linksAt[0].begin(), map.map.linksAt[0].end(),
                       [&](int l) { return map.map.Across(l, 0) == unlinked; }))
        ++unlinked;
    EXPECT_FALSE(StepAlong(map, shown, 0, unlinked));
    EXPECT_FALSE(StepAlong(map, shown, 0, 0));
    EXPECT_FALSE(StepAlong(map, shown, 0, 240));
    EXPECT_FALSE(StepAlong(map, shown, -1, 3));
}

TEST(ImageNumber, FindsTheSymmetryThatMovesAFillingOntoItsImage) {
    const ListSolutionMap& map = CompleteMap();
    const std::vector<pelk::FigureSymmetry> symmetries = pelk::SymmetriesOf(map.figure);
    const pelk::FigureSolution& filling = map.fillings[5];
    for (int s : {0, 1, 23, 40}) {
        const int found = ImageNumber(map.figure, filling, pelk::ImageOfSolution(filling, symmetries[static_cast<std::size_t>(s)]));
        ASSERT_GE(found, 0);
        // A filling of the cube has no symmetry of its own, so the number is the one it was moved by.
        EXPECT_EQ(found, s);
    }
    EXPECT_EQ(ImageNumber(map.figure, filling, map.fillings[6]), -1);
}

// M's choice: the neighbour after the one the walk came from, round again; the first otherwise.
TEST(NextNeighbour, WalksOnPastThePointItCameFrom) {
    pelk::SolutionMap map;
    map.points = 5;
    map.links = {{0, 1, 2, {}}, {0, 3, 2, {}}, {1, 2, 3, {}}, {1, 3, 2, {}}};
    map.linksAt = {{0, 1}, {0, 2, 3}, {2}, {1, 3}, {}};
    struct Case {
        int at, cameFrom, expected;
    };
    for (const Case& c : std::vector<Case>{{1, -1, 0},
                                           {1, 0, 2},
                                           {1, 2, 3},
                                           {1, 3, 0},  // round again
                                           {1, 4, 0},  // not a neighbour: the first
                                           {2, 1, 1},  // the only way is back
                                           {4, -1, -1},
                                           {7, -1, -1},
                                           {-1, -1, -1}})
        EXPECT_EQ(NextNeighbour(map, c.at, c.cameFrom), c.expected) << c.at << " from " << c.cameFrom;
}

}  // namespace
