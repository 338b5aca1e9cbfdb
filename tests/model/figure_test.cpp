// A figure as a set of cells: its reading order, its parts, its symmetries, and a filling of it as
// the pieces' cells.
#include "model/figure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <set>

#include "model/errors.h"
#include "model/figure_drawing.h"
#include "tests/model/figure_brute_force.h"
#include "tests/support/expect_error.h"

namespace pelk {
namespace {

std::vector<FigureCell> Block(int width, int depth, int height) {
    std::vector<FigureCell> cells;
    for (int z = 0; z < height; ++z)
        for (int y = 0; y < depth; ++y)
            for (int x = 0; x < width; ++x) cells.push_back({x, y, z});
    return cells;
}

TEST(Figure, CellsAreNumberedFromTheTopLayerRowByRowFromTheBackEachRowFromTheLeft) {
    std::vector<FigureCell> cells = Block(3, 3, 3);
    std::reverse(cells.begin(), cells.end());
    const Figure figure = MakeFigure(cells);
    EXPECT_EQ(figure.cells[0], (FigureCell{0, 0, 2}));
    EXPECT_EQ(figure.cells[1], (FigureCell{1, 0, 2}));
    EXPECT_EQ(figure.cells[3], (FigureCell{0, 1, 2}));
    EXPECT_EQ(figure.cells[9], (FigureCell{0, 0, 1}));
    EXPECT_EQ(figure.cells[26], (FigureCell{2, 2, 0}));
    for (std::size_t i = 0; i < figure.cells.size(); ++i) EXPECT_EQ(IndexOfCell(figure, figure.cells[i]), static_cast<int>(i));
    EXPECT_EQ(IndexOfCell(figure, {3, 0, 0}), -1);
    EXPECT_EQ(IndexOfCell(figure, {0, 0, -1}), -1);
    EXPECT_EQ(figure.cells, CubeFigure().cells);
}

TEST(Figure, MakingAFigureRefusesWhatIsNoFigure) {
    struct Case {
        const char* name;
        std::vector<FigureCell> cells;
        std::vector<std::int8_t> preplaced;
        const char* message;
    };
    std::vector<FigureCell> twice = Block(3, 3, 3);
    twice[20] = twice[3];
    std::vector<std::int8_t> cornerOnLine(27, NotPreplaced);
    for (int i : {0, 1, 2, 3}) cornerOnLine[static_cast<std::size_t>(i)] = 0;  // three in a row and one beside: an L
    std::vector<std::int8_t> noSuchPiece(27, NotPreplaced);
    noSuchPiece[5] = 9;
    const Case cases[] = {
        {"26 cells", Block(13, 2, 1), {}, "a figure has 27 cells; this one has 26"},
        {"28 cells", Block(14, 2, 1), {}, "a figure has 27 cells; this one has 28"},
        {"a cell twice", twice, {}, "the cell x 0, y 1, z 0 is given twice"},
        {"pieces for a few cells only", Block(3, 3, 3), {0, 0, 0}, "the pre-placed pieces are not given for every cell"},
        {"a corner laid as no corner", Block(3, 3, 3), cornerOnLine, "the cells of pre-placed piece 0 are not one placement of it"},
        {"a piece that does not exist", Block(3, 3, 3), noSuchPiece, "there is no piece 9"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(test::ThrowsError<FigureError>([&] { MakeFigure(c.cells, c.preplaced); }, c.message)) << c.name;
}

TEST(Figure, PartsAreTheFaceConnectedSetsOfCells) {
    // Two blocks with a cube on each, and a cube between them on top that touches each block
    // along an edge only.
    const Figure figure = ParseFigureDrawing(
        "x...x\n"
        "..x..\n"
        "\n"
        "xx.xx\n"
        "xx.xx\n"
        "\n"
        "xx.xx\n"
        "xx.xx\n"
        "\n"
        "xx.xx\n"
        "xx.xx\n");
    const std::vector<FigureMask> parts = PartsOf(figure);
    std::multiset<int> sizes;
    FigureMask all = 0;
    for (FigureMask part : parts) {
        sizes.insert(std::popcount(part));
        EXPECT_EQ(all & part, 0u);
        all |= part;
    }
    EXPECT_EQ(all, AllFigureCells);
    EXPECT_EQ(sizes, (std::multiset<int>{1, 13, 13}));
    EXPECT_EQ(PartsOf(CubeFigure()), std::vector<FigureMask>{AllFigureCells});
}

TEST(Figure, SymmetriesAreTheTurnsAndMirroringsThatMapTheFigureOntoItself) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t count;
    };
    const Case cases[] = {
        {"the cube has all of them", "xxx\nxxx\nxxx\n\nxxx\nxxx\nxxx\n\nxxx\nxxx\nxxx\n", 48},
        // A box of three different sides: the half turns about its axes and the mirrorings in its
        // middle planes, eight in all.
        {"a plank", "xxxxxxxxx\nxxxxxxxxx\nxxxxxxxxx\n", 8},
        // A post on the middle of a square: the square's eight, no turning upside down.
        {"a post on a square", "...\n...\n..x\n\n...\n...\n..x\n\nxxxxx\nxxxxx\nxxxxx\nxxxxx\nxxxxx\n", 8},
        // The corner of three arms in a corner of the cube: the third turns about the cube's
        // diagonal and the mirrorings in the planes through it.
        {"a piece placed in the cube's corner", "xxx\nxxx\nxxx\n\nxxx\nxxx\ncxx\n\nxxx\ncxx\nccx\n", 6},
        // A screw placed beforehand is another piece in a mirror: no mirroring is left.
        {"a screw placed in the cube", "xxx\nxxx\nxxx\n\nnnx\nnxx\nxxx\n\nxnx\nxxx\nxxx\n", 0},
        // The half and quarter turns about the row, each also end over end.
        {"a row of 27", std::string(27, 'x'), 16},
        {"no symmetry at all", "x\n\nx\nx\n\nxxxxxxxxxxxxxxxxxxxxxxxx\n", 1},
    };
    for (const Case& c : cases) {
        const Figure figure = ParseFigureDrawing(c.text);
        const std::vector<FigureSymmetry> symmetries = SymmetriesOf(figure);
        if (c.count != 0) {
            EXPECT_EQ(symmetries.size(), c.count) << c.name;
        }
        // Counted once more with matrices made in the test.
        brute::Marked marked;
        for (std::size_t i = 0; i < figure.cells.size(); ++i)
            marked[{figure.cells[i].x, figure.cells[i].y, figure.cells[i].z}] = figure.preplaced[i];
        std::size_t independent = 0;
        for (const brute::Matrix& m : brute::TurnsAndMirrorings())
            independent += brute::Image(marked, m) == brute::Image(marked, brute::Identity);
        EXPECT_EQ(symmetries.size(), independent) << c.name;
        if (c.count == 0) {
            for (const FigureSymmetry& s : symmetries) EXPECT_FALSE(s.mirroring) << c.name;
        }
        ASSERT_FALSE(symmetries.empty()) << c.name;
        for (std::size_t i = 0; i < FigureCellCount; ++i) EXPECT_EQ(symmetries[0].imageOfCell[i], static_cast<std::int8_t>(i)) << c.name;
        for (const FigureSymmetry& s : symmetries) {
            // Each maps the cells one to one, and a pre-placed piece onto its image.
            std::set<int> images(s.imageOfCell.begin(), s.imageOfCell.end());
            EXPECT_EQ(images.size(), 27u) << c.name;
            for (std::size_t i = 0; i < FigureCellCount; ++i) {
                const std::int8_t piece = figure.preplaced[i];
                const std::int8_t moved = figure.preplaced[static_cast<std::size_t>(s.imageOfCell[i])];
                if (piece == NotPreplaced)
                    EXPECT_EQ(moved, NotPreplaced) << c.name;
                else
                    EXPECT_EQ(moved, s.mirroring && piece >= 4 && piece <= 5 ? 9 - piece : piece) << c.name;
            }
        }
    }
}

TEST(Figure, AMirroredFigureTradesItsPrePlacedScrews) {
    const Figure figure = ParseFigureDrawing("xxx\nxxx\nxxx\n\nnnx\nnxx\nxxx\n\nxnx\nxxx\nxxx\n");
    const Figure mirrored = ImageOfFigure(figure, SpaceSymmetries[TurnCount]);
    EXPECT_EQ(std::count(mirrored.preplaced.begin(), mirrored.preplaced.end(), 5), 4);
    EXPECT_EQ(std::count(mirrored.preplaced.begin(), mirrored.preplaced.end(), 4), 0);
    const Figure turned = ImageOfFigure(figure, SpaceSymmetries[5]);
    EXPECT_EQ(std::count(turned.preplaced.begin(), turned.preplaced.end(), 4), 4);
}

TEST(Figure, AFillingGivesEachPieceItsCellsAndThePiecesInTheOrderOfTheirFirstCells) {
    const Figure figure = CubeFigure();
    FigureSolution solution{};
    // Any digits will do: the value does not check shapes.
    const std::string digits = "556554334566611123662411200";
    for (std::size_t i = 0; i < solution.size(); ++i) solution[i] = static_cast<std::int8_t>(digits[i] - '0');
    const PlacedPieces pieces = PlacedPiecesOf(figure, solution);
    EXPECT_EQ(pieces.order, (std::array<std::int8_t, PieceCount>{5, 6, 4, 3, 1, 2, 0}));
    EXPECT_EQ(pieces.cells[5], (std::vector<FigureCell>{{0, 0, 2}, {1, 0, 2}, {0, 1, 2}, {1, 1, 2}, {0, 0, 1}}));
    EXPECT_EQ(pieces.cells[0], (std::vector<FigureCell>{{1, 2, 0}, {2, 2, 0}}));

    FigureSolution back{};
    ASSERT_TRUE(SolutionOfPlacedPieces(figure, pieces, back));
    EXPECT_EQ(back, solution);
}

TEST(Figure, PlacedPiecesOutsideTheFigureOrOverlappingOrLeavingACellEmptyAreNoFilling) {
    const Figure figure = CubeFigure();
    FigureSolution solution{};
    for (std::size_t i = 0; i < solution.size(); ++i) solution[i] = static_cast<std::int8_t>(i % 7);
    const PlacedPieces pieces = PlacedPiecesOf(figure, solution);
    FigureSolution back{};
    EXPECT_TRUE(SolutionOfPlacedPieces(figure, pieces, back));

    PlacedPieces outside = pieces;
    outside.cells[2][0] = {3, 0, 0};
    EXPECT_FALSE(SolutionOfPlacedPieces(figure, outside, back));
    PlacedPieces overlapping = pieces;
    overlapping.cells[2][0] = overlapping.cells[3][0];
    EXPECT_FALSE(SolutionOfPlacedPieces(figure, overlapping, back));
    PlacedPieces missing = pieces;
    missing.cells[6].pop_back();
    EXPECT_FALSE(SolutionOfPlacedPieces(figure, missing, back));
}

TEST(Figure, AFillingMovesWithTheFiguresSymmetryTradingScrewsInAMirror) {
    const Figure figure = CubeFigure();
    const std::vector<FigureSymmetry> symmetries = SymmetriesOf(figure);
    FigureSolution solution{};
    for (std::size_t i = 0; i < solution.size(); ++i) solution[i] = static_cast<std::int8_t>(i % 7);
    for (const FigureSymmetry& s : symmetries) {
        const FigureSolution image = ImageOfSolution(solution, s);
        for (std::size_t i = 0; i < solution.size(); ++i) {
            const int piece = solution[i];
            const int expected = s.mirroring && (piece == 4 || piece == 5) ? 9 - piece : piece;
            EXPECT_EQ(image[static_cast<std::size_t>(s.imageOfCell[i])], expected);
        }
    }
}

}  // namespace
}  // namespace pelk
