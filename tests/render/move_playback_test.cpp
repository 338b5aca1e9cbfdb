// A move between two solutions as the picture plays it: the moving pieces go up one after another,
// then come down into the neighbour one after another; the staging leaves the lifted pieces out or
// raises the one on its way; a neighbour may be drawn as an image of its line.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/figure.h"
#include "model/placed_pieces.h"
#include "model/replay.h"
#include "model/solution_list.h"
#include "model/solution_parser.h"
#include "render/assembly_playback.h"
#include "render/assembly_view.h"
#include "render/move_playback.h"
#include "render/solution_drawing.h"

namespace pelk::test {
namespace {

constexpr std::uint8_t Bit(int piece) { return static_cast<std::uint8_t>(1u << piece); }

struct MoveCase {
    double pieces;  // the time in pieces' times of the default speed
    MoveMoment expected;
};

TEST(MovePlayback, ThePiecesRiseOneAfterAnotherThenComeDownOneAfterAnother) {
    const std::vector<int> moving = {4, 1, 6};
    EXPECT_DOUBLE_EQ(MoveSeconds(3), 6 * ArrivalSeconds);
    const MoveCase cases[] = {
        {-1.0, {false, {}}},
        {0.0, {false, {0, 4, 0.0f}}},
        {0.5, {false, {0, 4, 0.25f}}},  // half the time up, a quarter of the height: it leaves gently
        {1.0, {false, {Bit(4), 1, 0.0f}}},
        {2.5, {false, {Bit(4) | Bit(1), 6, 0.25f}}},
        {3.0, {true, {Bit(1) | Bit(6), 4, 1.0f}}},  // the first comes back first, from the top
        {3.5, {true, {Bit(1) | Bit(6), 4, 0.25f}}},
        {4.0, {true, {Bit(6), 1, 1.0f}}},
        {5.999999, {true, {0, 6, 0.0f}}},
        {6.0, {true, {}}},
        {40.0, {true, {}}},
    };
    for (const MoveCase& c : cases) {
        const MoveMoment at = MoveAt(moving, c.pieces * ArrivalSeconds);
        EXPECT_EQ(at.arriving, c.expected.arriving) << "at " << c.pieces;
        EXPECT_EQ(at.lift.away, c.expected.lift.away) << "at " << c.pieces;
        EXPECT_EQ(at.lift.piece, c.expected.lift.piece) << "at " << c.pieces;
        EXPECT_NEAR(at.lift.height, c.expected.lift.height, 1e-4) << "at " << c.pieces;
    }
    EXPECT_EQ(MoveAt(moving, std::nan("")), MoveMoment{});
}

TEST(MovePlayback, EachPieceOnlyRisesWhileGoingAndOnlySinksWhileComing) {
    const std::vector<int> moving = {0, 5};
    MoveMoment before = MoveAt(moving, 0.0);
    for (double t = 0.01; t < MoveSeconds(2); t += 0.01) {
        const MoveMoment now = MoveAt(moving, t);
        if (now.lift.piece == before.lift.piece && now.arriving == before.arriving) {
            if (now.arriving)
                EXPECT_LE(now.lift.height, before.lift.height) << "at " << t;
            else
                EXPECT_GE(now.lift.height, before.lift.height) << "at " << t;
        }
        // Never more than the moving pieces are out of the figure.
        EXPECT_EQ(now.lift.away & ~(Bit(0) | Bit(5)), 0) << "at " << t;
        before = now;
    }
}

TEST(MovePlayback, NoPieceToMoveIsTheNeighbourAtOnceAndAPieceOutOfRangeStaysPut) {
    EXPECT_EQ(MoveAt({}, 0.0), (MoveMoment{true, {}}));
    const MoveMoment odd = MoveAt({9, 2}, 0.5 * ArrivalSeconds);
    EXPECT_EQ(odd.lift.piece, -1);
    EXPECT_EQ(odd.lift.away, 0);
    EXPECT_EQ(MoveAt({9, 2}, 1.5 * ArrivalSeconds).lift.away, 0);  // 9 is no piece: nothing to leave out
}

const std::string SolvedLine = "5 0 2 52 27 40 61 78 ";

TEST(MoveStaging, LiftedPiecesAreLeftOutAndThePieceOnItsWayStandsItsShareHigher) {
    const PlacedPieces pieces = PlacedPiecesOfReplay(ReplaySolution(ParseLineText(SolvedLine)));
    const PieceOrder order = AssemblyOrder(pieces);
    ViewSettings view;
    view.lift = {static_cast<std::uint8_t>(Bit(2) | Bit(6)), 3, 0.5f};
    const Staging staged = StageAssembly(pieces, order, view);
    for (int k = 0; k < PieceCount; ++k) {
        const StagedPiece& piece = staged[static_cast<std::size_t>(k)];
        EXPECT_EQ(piece.drawn, k != 2 && k != 6) << "piece " << k;
        EXPECT_FLOAT_EQ(piece.offset.y, k == 3 ? 0.5f * ArrivalHeight : 0.0f) << "piece " << k;
        EXPECT_FLOAT_EQ(piece.offset.x, 0.0f);
    }
    view.lift = {};
    EXPECT_EQ(StageAssembly(pieces, order, view), StageAssembly(pieces, order, ViewSettings{}));
}

std::unique_ptr<StringList> ListOf(const std::string& line) {
    return std::make_unique<StringList>(std::vector<std::string>{line});
}

TEST(MoveToImage, DrawsTheLinesFillingMovedByTheCubesSymmetryOfThatNumber) {
    const auto list = ListOf(SolvedLine);
    const Figure cube = CubeFigure();
    const std::vector<FigureSymmetry> symmetries = SymmetriesOf(cube);
    ASSERT_EQ(symmetries.size(), 48u);
    DrawnSolution plain = ReadSolution(*list, 0);
    FigureSolution filling{};
    ASSERT_TRUE(SolutionOfPlacedPieces(cube, plain.pieces, filling));
    for (int image : {1, 7, 47}) {
        DrawnSolution solution = ReadSolution(*list, 0);
        MoveToImage(solution, *list, image);
        EXPECT_TRUE(solution.moved);
        FigureSolution drawn{};
        ASSERT_TRUE(SolutionOfPlacedPieces(cube, solution.pieces, drawn));
        EXPECT_EQ(drawn, ImageOfSolution(filling, symmetries[static_cast<std::size_t>(image)])) << "image " << image;
        EXPECT_NE(drawn, filling) << "image " << image;
    }
    for (int image : {0, -3, 48}) {
        DrawnSolution solution = ReadSolution(*list, 0);
        MoveToImage(solution, *list, image);
        EXPECT_FALSE(solution.moved) << "image " << image;
        EXPECT_EQ(solution.pieces.cells, plain.pieces.cells) << "image " << image;
    }
}

}  // namespace
}  // namespace pelk::test
