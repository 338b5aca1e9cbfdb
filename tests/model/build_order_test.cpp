#include "model/build_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>
#include <set>
#include <sstream>

#include "model/figure.h"
#include "model/figure_drawing.h"
#include "model/figure_solver.h"
#include "model/piece_shapes.h"
#include "model/solver.h"

namespace pelk {
namespace {

// The rules read afresh, cube by cube, so that the function is held to them and not to itself.
struct StepCheck {
    bool meets = false;      // lowered from above, it passes a cube already in
    bool supported = false;  // it rests on the floor or on a cube already in
    friend bool operator==(const StepCheck&, const StepCheck&) = default;
};

std::vector<StepCheck> CheckSteps(const PlacedPieces& pieces, const PieceOrder& order) {
    int floor = INT_MAX, top = INT_MIN;
    for (const auto& piece : pieces.cells)
        for (const FigureCell& c : piece) floor = std::min(floor, c.z), top = std::max(top, c.z);
    std::set<FigureCell> in;
    std::vector<StepCheck> steps;
    for (std::int8_t piece : order) {
        const auto& cubes = pieces.cells[static_cast<std::size_t>(piece)];
        StepCheck step;
        step.supported = cubes.empty();  // nothing there to hold up
        for (const FigureCell& c : cubes) {
            for (int z = c.z; z <= top; ++z) step.meets = step.meets || in.count({c.x, c.y, z}) > 0;
            step.supported = step.supported || c.z == floor || in.count({c.x, c.y, c.z - 1}) > 0;
        }
        steps.push_back(step);
        in.insert(cubes.begin(), cubes.end());
    }
    return steps;
}

// What the function's own checker says, step by step, in the same terms.
std::vector<StepCheck> StepsOfFaults(const std::vector<BuildFault>& faults) {
    std::vector<StepCheck> steps(PieceCount, StepCheck{false, true});
    for (const BuildFault& f : faults) {
        auto& step = steps.at(static_cast<std::size_t>(f.step));
        if (f.rule == BuildRule::PassesThrough) step.meets = true;
        if (f.rule == BuildRule::Unsupported) step.supported = false;
    }
    return steps;
}

bool IsBuildOrderByHand(const PlacedPieces& pieces, const PieceOrder& order) {
    const auto steps = CheckSteps(pieces, order);
    return std::all_of(steps.begin(), steps.end(), [](const StepCheck& s) { return !s.meets && s.supported; });
}

// Piece a has a cube somewhere below one of b's.
bool LiesUnder(const PlacedPieces& pieces, int a, int b) {
    for (const FigureCell& c : pieces.cells[static_cast<std::size_t>(a)])
        for (const FigureCell& d : pieces.cells[static_cast<std::size_t>(b)])
            if (c.x == d.x && c.y == d.y && c.z < d.z) return true;
    return false;
}

// The order a builder who keeps to the line as far as the rules allow would take: at each step
// the first piece in line order that goes in now and has no piece still to come under it.
PieceOrder KeepingTheLineByHand(const PlacedPieces& pieces) {
    PieceOrder order{};
    std::vector<std::int8_t> left(pieces.order.begin(), pieces.order.end());
    for (std::size_t step = 0; step < order.size(); ++step) {
        const auto next = std::find_if(left.begin(), left.end(), [&](std::int8_t piece) {
            PieceOrder trial = order;
            trial[step] = piece;
            const StepCheck now = CheckSteps(pieces, trial)[step];
            const bool anythingUnder = std::any_of(left.begin(), left.end(), [&](std::int8_t other) {
                return other != piece && LiesUnder(pieces, other, piece);
            });
            return !now.meets && now.supported && !anythingUnder;
        });
        if (next == left.end()) return {-1, -1, -1, -1, -1, -1, -1};
        order[step] = *next;
        left.erase(next);
    }
    return order;
}

// Blocked pieces, then held ones, over every order; the first least one taken in line order.
struct Tally {
    int blocked = 0, held = 0;
    friend auto operator<=>(const Tally&, const Tally&) = default;
};

Tally TallyOf(const PlacedPieces& pieces, const PieceOrder& order) {
    Tally tally;
    for (const StepCheck& s : CheckSteps(pieces, order)) tally.blocked += s.meets, tally.held += !s.supported;
    return tally;
}

PieceOrder BestOrderByTryingAll(const PlacedPieces& pieces) {
    std::array<int, PieceCount> places{};  // places in line order
    std::iota(places.begin(), places.end(), 0);
    PieceOrder best{};
    Tally least{INT_MAX, INT_MAX};
    do {
        PieceOrder order{};
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = pieces.order[static_cast<std::size_t>(places[i])];
        const Tally tally = TallyOf(pieces, order);
        if (tally < least) least = tally, best = order;
    } while (std::next_permutation(places.begin(), places.end()));
    return best;
}

PlacedPieces CubeLine(int label) {
    static const std::vector<Rows> all = SolveAll();
    return PlacedPiecesOfReplay(ReplaySolution(all.at(static_cast<std::size_t>(label - 1))));
}

TEST(BuildOrder, EveryLineOfTheCompleteListIsBuiltFromAboveKeepingItsOwnOrderWhereThatWorks) {
    const std::vector<Rows> all = SolveAll();
    ASSERT_EQ(all.size(), 1440u);
    int keepTheirOrder = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        const PlacedPieces pieces = PlacedPiecesOfReplay(ReplaySolution(all[i]));
        const BuildOrder built = BuildOrderOf(pieces);
        EXPECT_TRUE(IsBuildOrderByHand(pieces, built.pieces));
        EXPECT_TRUE(built.held.empty());
        EXPECT_TRUE(built.blocked.empty());
        if (IsBuildOrderByHand(pieces, pieces.order)) {
            EXPECT_EQ(built.pieces, pieces.order);
            ++keepTheirOrder;
        } else {
            EXPECT_EQ(built.pieces, KeepingTheLineByHand(pieces));
        }
    }
    // As many as were counted when the order of building was first looked at.
    EXPECT_EQ(keepTheirOrder, 635);
}

TEST(BuildOrder, TheCheckerFindsWhatTheRulesFindOnEveryLinesOwnOrder) {
    for (int label = 1; label <= 1440; ++label) {
        const PlacedPieces pieces = CubeLine(label);
        const auto steps = CheckSteps(pieces, pieces.order);
        const auto faults = BuildOrderFaults(pieces, pieces.order);
        EXPECT_EQ(faults.empty(), IsBuildOrderByHand(pieces, pieces.order)) << "line " << label;
        for (const BuildFault& f : faults) {
            ASSERT_TRUE(f.step >= 0 && f.step < PieceCount);
            EXPECT_EQ(f.piece, pieces.order[static_cast<std::size_t>(f.step)]);
            if (f.rule == BuildRule::PassesThrough) {
                EXPECT_TRUE(steps[static_cast<std::size_t>(f.step)].meets);
                EXPECT_TRUE(LiesUnder(pieces, f.piece, f.other)) << "line " << label;
            } else {
                EXPECT_EQ(f.rule, BuildRule::Unsupported);
                EXPECT_FALSE(steps[static_cast<std::size_t>(f.step)].supported);
            }
        }
    }
}

TEST(BuildOrder, OnLineFiveTheZigzagWouldComeDownThroughTheBarOfTheTLyingOnTop) {
    const PlacedPieces pieces = CubeLine(5);
    ASSERT_EQ(pieces.order, (PieceOrder{0, 1, 4, 2, 3, 5, 6}));
    // The T's bar lies along the top back edge, and its stem hangs down to the middle layer.
    const std::vector<FigureCell> t = {{1, 0, 1}, {0, 0, 2}, {1, 0, 2}, {2, 0, 2}};
    ASSERT_EQ(pieces.cells[2], t);
    // The zigzag's first cube sits right under the bar's end, so the fifth piece in line order
    // must come in before the fourth: swapping the two is what the rules allow.
    ASSERT_EQ(pieces.cells[3].front(), (FigureCell{2, 0, 1}));
    const std::vector<BuildFault> expected = {{4, 3, BuildRule::PassesThrough, 2}};
    EXPECT_EQ(BuildOrderFaults(pieces, pieces.order), expected);
    EXPECT_EQ(BuildOrderOf(pieces).pieces, (PieceOrder{0, 1, 4, 3, 2, 5, 6}));
}

TEST(BuildOrder, TheLastLineBuildsItsFootingsFirst) {
    const PlacedPieces pieces = CubeLine(1440);
    ASSERT_EQ(pieces.order, (PieceOrder{6, 4, 1, 0, 2, 5, 3}));
    // The bend of three stands in the corner column and bends over the L's foot; the screw's last
    // cube lies over a cube of the piece on three arms.
    EXPECT_EQ(pieces.cells[6], (std::vector<FigureCell>{{0, 0, 0}, {0, 0, 1}, {0, 1, 1}}));
    EXPECT_EQ(pieces.cells[1].front(), (FigureCell{0, 1, 0}));
    EXPECT_EQ(pieces.cells[4].back(), (FigureCell{2, 1, 1}));
    EXPECT_EQ(pieces.cells[0][1], (FigureCell{2, 1, 0}));
    // So in the line's order the L and the piece on three arms would each come down through the
    // piece that lies on it.
    const std::vector<BuildFault> faults = {{2, 1, BuildRule::PassesThrough, 6}, {3, 0, BuildRule::PassesThrough, 4}};
    EXPECT_EQ(BuildOrderFaults(pieces, pieces.order), faults);
    // Keeping to the line as far as that allows: the L before the bend and the piece on three
    // arms before the screw, the rest as the line has it.
    const PieceOrder built = BuildOrderOf(pieces).pieces;
    EXPECT_EQ(built, (PieceOrder{1, 6, 0, 4, 2, 5, 3}));
    EXPECT_TRUE(BuildOrderFaults(pieces, built).empty());
}

// A figure from rows of letters, one piece a letter, each string one layer from the bottom up,
// rows of a layer back to front.
PlacedPieces FigureOf(const std::vector<std::vector<std::string>>& layers, const std::string& letters,
                      const PieceOrder& order) {
    PlacedPieces pieces;
    pieces.order = order;
    for (std::size_t z = 0; z < layers.size(); ++z)
        for (std::size_t y = 0; y < layers[z].size(); ++y)
            for (std::size_t x = 0; x < layers[z][y].size(); ++x) {
                const auto k = letters.find(layers[z][y][x]);
                if (k != std::string::npos)
                    pieces.cells[k].push_back({static_cast<int>(x), static_cast<int>(y), static_cast<int>(z)});
            }
    return pieces;
}

TEST(BuildOrder, TheMiddleOfABridgeDeckIsHeldUpByHand) {
    // Two towers and a deck; the deck's middle piece, the bend of three, spans the gap with
    // nothing under it. Pieces 0..6 are the letters a..g.
    const PlacedPieces bridge = FigureOf({{"aa.....dc", "eeeefffd."},
                                          {"aa.....dc", "......fd."},
                                          {"bbbbgggcc", "........."}},
                                         "abcdefg", {1, 6, 2, 0, 3, 4, 5});
    ASSERT_TRUE(IsCompleteSolution(bridge));
    const BuildOrder built = BuildOrderOf(bridge);
    EXPECT_EQ(built.held, std::vector<int>{6});
    EXPECT_TRUE(built.blocked.empty());
    EXPECT_FALSE(built.IsBuildable());
    EXPECT_EQ(TallyOf(bridge, built.pieces), (Tally{0, 1}));
    EXPECT_EQ(built.pieces, BestOrderByTryingAll(bridge));
    // The line has the deck first: the bend can go in straight away (held), but the deck's ends
    // wait for their towers.
    EXPECT_EQ(built.pieces, (PieceOrder{6, 0, 1, 3, 2, 4, 5}));
    const std::vector<BuildFault> faults = {{0, 6, BuildRule::Unsupported, -1}};
    EXPECT_EQ(BuildOrderFaults(bridge, built.pieces), faults);
}

TEST(BuildOrder, AFlatFigureKeepsAnyOrderItComesIn) {
    // Every piece lies on the floor and none over another.
    const std::vector<std::vector<std::string>> slab = {{"aaaabbbbg", "cccddddgg", "eeeeffffc"}};
    ASSERT_TRUE(IsCompleteSolution(FigureOf(slab, "abcdefg", {0, 1, 2, 3, 4, 5, 6})));
    for (const PieceOrder& order : {PieceOrder{0, 1, 2, 3, 4, 5, 6}, PieceOrder{6, 5, 4, 3, 2, 1, 0},
                                    PieceOrder{3, 6, 0, 5, 1, 4, 2}}) {
        const PlacedPieces pieces = FigureOf(slab, "abcdefg", order);
        const BuildOrder built = BuildOrderOf(pieces);
        EXPECT_EQ(built.pieces, order);
        EXPECT_TRUE(built.IsBuildable());
        EXPECT_TRUE(IsBuildOrderByHand(pieces, built.pieces));
    }
}

TEST(BuildOrder, TheFloorIsTheFiguresLowestLayerWhereverItLies) {
    PlacedPieces raised = CubeLine(5);
    for (auto& piece : raised.cells)
        for (FigureCell& c : piece) c.z += 7, c.x -= 3;
    EXPECT_EQ(BuildOrderOf(raised).pieces, BuildOrderOf(CubeLine(5)).pieces);
    EXPECT_TRUE(BuildOrderOf(raised).IsBuildable());
    EXPECT_TRUE(BuildOrderFaults(raised, BuildOrderOf(raised).pieces).empty());
}

TEST(BuildOrder, AWovenRingBlocksOnePieceTheLeastThereCanBe) {
    // Four zigzags round a hole, each climbing onto the next: b's high end lies over c's low end,
    // c's over d's, d's over e's and e's over b's. Whichever of them goes in last meets the one
    // lying on it, so no order lowers them all. Pieces 0..6 are the letters a..g.
    const PlacedPieces ring = FigureOf({{"bbc", "e.c", "edd", "aaaa", "ffff"},
                                        {"ebb", "e.c", "ddc", "ggg"}},
                                       "abcdefg", {1, 2, 3, 4, 0, 5, 6});
    ASSERT_TRUE(IsCompleteSolution(ring));
    ASSERT_TRUE(LiesUnder(ring, 2, 1) && LiesUnder(ring, 3, 2) && LiesUnder(ring, 4, 3) && LiesUnder(ring, 1, 4));
    const BuildOrder built = BuildOrderOf(ring);
    EXPECT_EQ(TallyOf(ring, built.pieces), (Tally{1, 0}));
    EXPECT_EQ(built.pieces, BestOrderByTryingAll(ring));
    // b first, as the line has it; then round the ring against the climb, e, d, and c last, which
    // comes down onto b's high end.
    EXPECT_EQ(built.pieces, (PieceOrder{1, 4, 3, 2, 0, 5, 6}));
    EXPECT_EQ(built.blocked, std::vector<int>{2});
    EXPECT_TRUE(built.held.empty());
    EXPECT_FALSE(built.IsBuildable());
    const std::vector<BuildFault> faults = {{3, 2, BuildRule::PassesThrough, 1}};
    EXPECT_EQ(BuildOrderFaults(ring, built.pieces), faults);
}

// Heaps of loose cubes, each cube dealt to a piece at random, with gaps to hang over and rings to
// lock: whatever the figure, no order blocks fewer pieces, or holds fewer up with as few blocked,
// and none of those keeps the line's order longer.
TEST(BuildOrder, ARandomHeapGetsTheLeastThereIsAndTheLineOrderWithinIt) {
    std::mt19937 random(1440);
    int withHeld = 0, withBlocked = 0;
    for (int heap = 0; heap < 60; ++heap) {
        PlacedPieces pieces;
        std::iota(pieces.order.begin(), pieces.order.end(), 0);
        std::shuffle(pieces.order.begin(), pieces.order.end(), random);
        for (int z = 0; z < 4; ++z)
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 3; ++x)
                    if (random() % 3 != 0) pieces.cells[random() % PieceCount].push_back({x, y, z});
        SCOPED_TRACE("heap " + std::to_string(heap));
        const BuildOrder built = BuildOrderOf(pieces);
        EXPECT_EQ(built.pieces, BestOrderByTryingAll(pieces));
        const auto steps = CheckSteps(pieces, built.pieces);
        std::vector<int> held, blocked;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            if (!steps[i].supported) held.push_back(built.pieces[i]);
            if (steps[i].meets) blocked.push_back(built.pieces[i]);
        }
        EXPECT_EQ(built.held, held);
        EXPECT_EQ(built.blocked, blocked);
        EXPECT_EQ(StepsOfFaults(BuildOrderFaults(pieces, pieces.order)), CheckSteps(pieces, pieces.order));
        withHeld += !held.empty();
        withBlocked += !blocked.empty();
    }
    // The heaps try both ways of falling short.
    EXPECT_GT(withHeld, 5);
    EXPECT_GT(withBlocked, 5);
}

TEST(BuildOrder, PiecesThatShareACubeCannotBothComeFromAbove) {
    // A flat figure, where nothing else stands in any piece's way, with a's first cube dealt to b too.
    PlacedPieces pieces = FigureOf({{"aaaabbbbg", "cccddddgg", "eeeeffffc"}}, "abcdefg", {0, 1, 2, 3, 4, 5, 6});
    pieces.cells[1].push_back(pieces.cells[0].front());
    const BuildOrder built = BuildOrderOf(pieces);
    EXPECT_EQ(built.pieces, (PieceOrder{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(built.blocked, std::vector<int>{1});
    const std::vector<BuildFault> faults = {{1, 1, BuildRule::PassesThrough, 0}};
    EXPECT_EQ(BuildOrderFaults(pieces, built.pieces), faults);
    EXPECT_EQ(built.pieces, BestOrderByTryingAll(pieces));
}

TEST(BuildOrder, AnOrderThatIsNoPermutationIsRepairedBeforeItIsKept) {
    PlacedPieces flat = FigureOf({{"aaaabbbbg", "cccddddgg", "eeeeffffc"}}, "abcdefg", {5, 5, 9, -1, 2, 0, 5});
    EXPECT_EQ(BuildOrderOf(flat).pieces, (PieceOrder{5, 2, 0, 1, 3, 4, 6}));
    flat.cells[3].clear();  // a piece without cubes needs no holding
    EXPECT_TRUE(BuildOrderOf(flat).IsBuildable());
}

TEST(BuildOrder, TheCheckerNamesARepeatedOrUnknownPiece) {
    const PlacedPieces pieces = CubeLine(1);
    const auto faults = BuildOrderFaults(pieces, {0, 0, 9, -1, 4, 5, 6});
    const std::vector<BuildFault> notPieces = {{1, 0, BuildRule::NotAPiece, -1},
                                               {2, 9, BuildRule::NotAPiece, -1},
                                               {3, -1, BuildRule::NotAPiece, -1}};
    std::vector<BuildFault> found;
    std::copy_if(faults.begin(), faults.end(), std::back_inserter(found),
                 [](const BuildFault& f) { return f.rule == BuildRule::NotAPiece; });
    EXPECT_EQ(found, notPieces);
}

// --- The way a figure stands while it is built ----------------------------------------------

Figure CollectionFigure(const std::string& file) {
    std::ifstream in(std::filesystem::path(PELK_FIGURES_DIR) / file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return ParseFigureDrawing(text.str());
}

// Every cell of the pieces, whichever piece it is of.
std::vector<FigureCell> AllCells(const PlacedPieces& pieces) {
    std::vector<FigureCell> cells;
    for (const auto& piece : pieces.cells) cells.insert(cells.end(), piece.begin(), piece.end());
    return cells;
}

// The least over every order of the pieces standing so, found by trying them all.
Tally LeastTally(const PlacedPieces& pieces, BuildStance stance) {
    const PlacedPieces standing = StandAs(pieces, stance);
    return TallyOf(standing, BestOrderByTryingAll(standing));
}

TEST(BuildStance, EachStanceIsATurnThatPutsItsSideOnTheFloorAndKeepsTheBoxsCorner) {
    // Which of the solution's cells end on the floor, and where its top goes: read on the cells
    // before the turn, by their place in the box.
    struct Case {
        BuildStance stance;
        bool (*onFloor)(const FigureCell& c, const CellBounds& box);
        bool (*topTo)(const FigureCell& turned, const CellBounds& box);  // for a cell of the top layer
    };
    const Case cases[] = {
        {BuildStance::Upright, [](const FigureCell& c, const CellBounds& b) { return c.z == b.min.z; },
         [](const FigureCell& t, const CellBounds& b) { return t.z == b.max.z; }},
        {BuildStance::UpsideDown, [](const FigureCell& c, const CellBounds& b) { return c.z == b.max.z; },
         [](const FigureCell& t, const CellBounds& b) { return t.z == b.min.z; }},
        {BuildStance::OnLeftSide, [](const FigureCell& c, const CellBounds& b) { return c.x == b.min.x; },
         [](const FigureCell& t, const CellBounds& b) { return t.x == b.min.x; }},
        {BuildStance::OnRightSide, [](const FigureCell& c, const CellBounds& b) { return c.x == b.max.x; },
         [](const FigureCell& t, const CellBounds& b) { return t.x == b.max.x; }},
        {BuildStance::OnBack, [](const FigureCell& c, const CellBounds& b) { return c.y == b.min.y; },
         [](const FigureCell& t, const CellBounds& b) { return t.y == b.min.y; }},
        {BuildStance::OnFront, [](const FigureCell& c, const CellBounds& b) { return c.y == b.max.y; },
         [](const FigureCell& t, const CellBounds& b) { return t.y == b.max.y; }},
    };
    // A figure of unequal sides, away from the origin, so that each turn shows.
    const Figure mushroom = CollectionFigure("mushroom.soma");
    PlacedPieces pieces = PlacedPiecesOf(mushroom, SolveFigure(mushroom).front());
    for (auto& piece : pieces.cells)
        for (FigureCell& c : piece) c = {c.x + 4, c.y - 2, c.z + 1};
    const CellBounds box = BoundsOf(pieces);
    for (const Case& k : cases) {
        SCOPED_TRACE("stance " + std::to_string(static_cast<int>(k.stance)));
        const PlacedPieces standing = StandAs(pieces, k.stance);
        const CellBounds turned = BoundsOf(standing);
        EXPECT_EQ(turned.min, box.min);
        EXPECT_EQ(standing.order, pieces.order);
        std::set<FigureCell> distinct;
        for (int piece = 0; piece < PieceCount; ++piece) {
            const auto& before = pieces.cells[static_cast<std::size_t>(piece)];
            const auto& after = standing.cells[static_cast<std::size_t>(piece)];
            // A turn, not a mirroring: every piece is still a placement of itself.
            EXPECT_TRUE(IsPlacementOf(piece, after)) << "piece " << piece;
            ASSERT_EQ(after.size(), before.size());
            for (std::size_t i = 0; i < before.size(); ++i) {
                distinct.insert(after[i]);
                EXPECT_EQ(k.onFloor(before[i], box), after[i].z == turned.min.z);
                if (before[i].z == box.max.z) {
                    EXPECT_TRUE(k.topTo(after[i], turned));
                }
            }
        }
        EXPECT_EQ(distinct.size(), AllCells(pieces).size());
    }
    EXPECT_EQ(StandAs(pieces, BuildStance::Upright).cells, pieces.cells);
}

// The bench's seat spans the gap between its feet and the mushroom's cap overhangs its stem:
// upright, a piece is held up in the air. Turned over, the bench's seat lies on the floor and
// its feet go on last; the mushroom upside down would rest its cap on the two cubes on top, so
// it is laid on its left side, its stem along the floor. Each gets an order in which nothing is
// held or blocked; a figure whose own bottom needs no holding keeps it and its order.
TEST(ChooseBuild, AFigureIsTurnedOnlyWhereItsOwnBottomLeavesAPieceInTheAir) {
    struct Case {
        const char* file;
        std::vector<BuildStance> stancesFound;  // over all its solutions, in BuildStances' order
        BuildStance first;                      // its first solution's
    };
    const Case cases[] = {
        {"bench.soma", {BuildStance::UpsideDown}, BuildStance::UpsideDown},
        {"mushroom.soma", {BuildStance::Upright, BuildStance::UpsideDown, BuildStance::OnLeftSide}, BuildStance::OnLeftSide},
        {"arch.soma", {BuildStance::Upright}, BuildStance::Upright},
        {"chair.soma", {BuildStance::Upright}, BuildStance::Upright},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        const Figure figure = CollectionFigure(k.file);
        const std::vector<FigureSolution> solutions = SolveFigure(figure);
        ASSERT_FALSE(solutions.empty());
        std::set<BuildStance> found;
        for (std::size_t n = 0; n < solutions.size(); ++n) {
            SCOPED_TRACE("solution " + std::to_string(n));
            const PlacedPieces pieces = PlacedPiecesOf(figure, solutions[n]);
            const Build build = ChooseBuild(pieces);
            found.insert(build.stance);
            if (n == 0) {
                EXPECT_EQ(build.stance, k.first);
            }
            EXPECT_EQ(build.standing.cells, StandAs(pieces, build.stance).cells);
            // Built as the rules read afresh say, nothing held, nothing blocked.
            EXPECT_TRUE(IsBuildOrderByHand(build.standing, build.order.pieces));
            EXPECT_TRUE(build.order.IsBuildable());
            const BuildOrder upright = BuildOrderOf(pieces);
            if (upright.IsBuildable()) {
                EXPECT_EQ(build.stance, BuildStance::Upright);
                EXPECT_EQ(build.order.pieces, upright.pieces);
            } else {
                // The first stance in the preferred order that some order builds without help:
                // every order tried on the first solution, the build order's word taken after it.
                const auto first = std::find_if(BuildStances.begin(), BuildStances.end(), [&](BuildStance s) {
                    return n == 0 ? LeastTally(pieces, s) == Tally{0, 0} : BuildOrderOf(StandAs(pieces, s)).IsBuildable();
                });
                ASSERT_NE(first, BuildStances.end());
                EXPECT_EQ(build.stance, *first);
                EXPECT_EQ(build.order.pieces, BuildOrderOf(build.standing).pieces);
            }
        }
        EXPECT_EQ(std::vector<BuildStance>(found.begin(), found.end()), k.stancesFound);
    }
}

TEST(ChooseBuild, EveryLineOfTheCompleteListIsBuiltUprightInItsOwnBuildOrder) {
    for (int label = 1; label <= 1440; ++label) {
        const PlacedPieces pieces = CubeLine(label);
        const Build build = ChooseBuild(pieces);
        EXPECT_EQ(build.stance, BuildStance::Upright) << "line " << label;
        EXPECT_EQ(build.standing.cells, pieces.cells) << "line " << label;
        EXPECT_EQ(build.order.pieces, BuildOrderOf(pieces).pieces) << "line " << label;
    }
}

// Heaps with gaps and rings, as above: the stance chosen blocks no more pieces, and holds no more
// up with as few blocked, than any order in any stance, and is the first in BuildStances of
// those as good.
TEST(ChooseBuild, ARandomHeapStandsTheWayThatNeedsTheLeastHelp) {
    std::mt19937 random(27);
    int turned = 0, stillHeld = 0;
    for (int heap = 0; heap < 24; ++heap) {
        PlacedPieces pieces;
        std::iota(pieces.order.begin(), pieces.order.end(), 0);
        std::shuffle(pieces.order.begin(), pieces.order.end(), random);
        for (int z = 0; z < 3; ++z)
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 4; ++x)
                    if (random() % 3 != 0) pieces.cells[random() % PieceCount].push_back({x, y, z});
        SCOPED_TRACE("heap " + std::to_string(heap));
        std::array<Tally, BuildStances.size()> least{};
        for (std::size_t s = 0; s < BuildStances.size(); ++s) least[s] = LeastTally(pieces, BuildStances[s]);
        const auto best = std::min_element(least.begin(), least.end());
        const Build build = ChooseBuild(pieces);
        EXPECT_EQ(build.stance, BuildStances[static_cast<std::size_t>(best - least.begin())]);
        EXPECT_EQ(TallyOf(build.standing, build.order.pieces), *best);
        EXPECT_EQ(build.order.pieces, BestOrderByTryingAll(build.standing));
        turned += build.IsTurned();
        stillHeld += !build.order.held.empty();
    }
    // The heaps try both: turning helps, and no stance helps.
    EXPECT_GT(turned, 2);
    EXPECT_GT(stillHeld, 2);
}

TEST(StanceAdvice, SaysHowToLayTheFigureAndThatItIsTurnedBackAtTheEnd) {
    EXPECT_EQ(StanceAdvice(BuildStance::Upright), "");
    EXPECT_EQ(StanceAdvice(BuildStance::UpsideDown), "byg den p\u00e5 hovedet, og vend den til sidst");
    const std::pair<BuildStance, const char*> sides[] = {
        {BuildStance::OnLeftSide, "p\u00e5 venstre side"},
        {BuildStance::OnRightSide, "p\u00e5 h\u00f8jre side"},
        {BuildStance::OnBack, "p\u00e5 bagsiden"},
        {BuildStance::OnFront, "p\u00e5 forsiden"},
    };
    for (const auto& [stance, side] : sides) {
        const std::string advice(StanceAdvice(stance));
        EXPECT_EQ(advice.rfind("byg den liggende ", 0), 0u) << advice;
        EXPECT_NE(advice.find(side), std::string::npos) << advice;
        EXPECT_NE(advice.find(", og rejs den til sidst"), std::string::npos) << advice;
    }
}

}  // namespace
}  // namespace pelk
