// The pieces as shapes, their turns and the letters of figure files, held against the orientation
// table and against turns made in the test itself (figure_brute_force.h).
#include "model/piece_shapes.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

#include "model/figure_drawing.h"
#include "tests/model/figure_brute_force.h"

namespace pelk {
namespace {

// Row i holds sign[i] in column axis[i], so image coordinate i is sign[i] times source coordinate
// axis[i]. With axis {1, 0, 2} and sign {1, -1, 1}, (x, y, z) goes to (y, -x, z). The matrix must
// start zeroed, because only one entry per row is written.
brute::Matrix MatrixOf(const SpaceSymmetry& s) {
    brute::Matrix m{};
    for (int i = 0; i < 3; ++i) m[i][s.axis[i]] = s.sign[i];
    return m;
}

// Three axes can be ordered in 6 ways and signed in 8, which gives 48 signed axis orders. A table
// with 48 distinct matrices of that kind therefore has them all.
TEST(SpaceSymmetries, AreTheFortyEightTurnsAndMirroringsTheTurnsFirstTheIdentityFirstOfAll) {
    std::set<brute::Matrix> seen;
    for (std::size_t i = 0; i < SpaceSymmetries.size(); ++i) {
        const brute::Matrix m = MatrixOf(SpaceSymmetries[i]);
        EXPECT_TRUE(seen.insert(m).second) << "symmetry " << i << " repeats";
        EXPECT_EQ(SpaceSymmetries[i].mirroring, brute::IsMirroring(m)) << "symmetry " << i;
        // The flag must agree with the position too: indices below TurnCount are turns, the rest
        // mirrorings.
        EXPECT_EQ(SpaceSymmetries[i].mirroring, i >= static_cast<std::size_t>(TurnCount)) << "symmetry " << i;
        // The probe's coordinates differ in size and none is zero, so a swapped axis or a wrong
        // sign changes the image.
        const FigureCell image = ImageOfCell(SpaceSymmetries[i], {1, 2, 3});
        EXPECT_EQ((brute::Point{image.x, image.y, image.z}), brute::Apply(m, {1, 2, 3}));
    }
    EXPECT_EQ(seen.size(), 48u);
    EXPECT_EQ(MatrixOf(SpaceSymmetries[0]), brute::Identity);
    EXPECT_EQ(ImageOfCell(SpaceSymmetries[0], {4, -5, 6}), (FigureCell{4, -5, 6}));
}

// Each expected count is the 24 turns of space divided by the turns that leave the shape
// unchanged: 24 / 3 = 8 for the corner, 24 / 1 = 24 for the L, 24 / 2 = 12 for the others.
TEST(PieceShapes, EachPieceHasAsManyOrientationsAsItsShapeAllows) {
    // The corner of three arms looks the same after a third of a turn about its diagonal; the L
    // has no symmetry; the T, the zigzag, the screws and the bend each have one turn of their own.
    const std::array<std::size_t, PieceCount> expected = {8, 24, 12, 12, 12, 12, 12};
    for (int piece = 0; piece < PieceCount; ++piece) {
        EXPECT_EQ(PieceOrientations(piece).size(), expected[piece]) << "piece " << piece;
        EXPECT_EQ(TableShape(piece).size, PieceSize(piece)) << "piece " << piece;
    }
}

TEST(PieceShapes, TheOrientationsAreTheTablesRowsForEveryPieceButTheFirst) {
    // The table gives piece 0 one orientation and every other piece all of its own.
    for (int piece = 0; piece < PieceCount; ++piece) {
        std::set<brute::Shape> fromTable;
        for (std::int32_t row = PieceFirstRow[piece]; row <= PieceLastRow[piece]; ++row) {
            const OrientationRow& s = OrientationTable[static_cast<std::size_t>(row)];
            // A row stores only the steps from one cell index to the next, so it needs an anchor
            // to become cells. The first anchor that puts all four indices on playable cells is
            // enough, since the shape is normalised before it is compared.
            for (int anchor = 0; anchor < CellCount; ++anchor) {
                const std::array<int, 4> indices = {anchor, anchor + s.s1, anchor + s.s1 + s.s2, anchor + s.s1 + s.s2 + s.s3};
                if (!std::all_of(indices.begin(), indices.end(), IsPlayable)) continue;
                // A set folds a repeated index into one cell, so a row with a step of 0 gives a
                // three-cell shape.
                std::set<brute::Point> cells;
                // An index is x + 4y + 16z: 27 gives x = 3, y = 2, z = 1.
                for (int index : indices) cells.insert({index % 4, index / 4 % 4, index / 16});
                fromTable.insert(brute::Normal({cells.begin(), cells.end()}));
                break;
            }
        }
        std::set<brute::Shape> orientations;
        for (const PieceShape& shape : PieceOrientations(piece)) {
            brute::Shape cells;
            for (int i = 0; i < shape.size; ++i) cells.push_back({shape.cells[i].x, shape.cells[i].y, shape.cells[i].z});
            orientations.insert(brute::Normal(cells));
        }
        // The table's single shape for piece 0 can't be compared with the whole set, so the test
        // turns it itself and expects the same orientations.
        if (piece == 0) {
            EXPECT_EQ(fromTable.size(), 1u);
            EXPECT_TRUE(orientations.count(*fromTable.begin()));
            EXPECT_EQ(orientations, brute::Orientations(*fromTable.begin()));
        } else {
            EXPECT_EQ(orientations, fromTable) << "piece " << piece;
        }
    }
}

// A letter's shape in space: its offsets count slices downwards, and height counts upwards.
brute::Shape ShapeOfLetter(const PieceLetter& letter) {
    // The offsets are taken from a first cell at the origin that isn't stored, so a letter has
    // offsetCount + 1 cells.
    brute::Shape cells = {{0, 0, 0}};
    // Negating z turns a downward slice count into a height. Without it every letter would be read
    // as its mirror image, and p and n would change places.
    for (int i = 0; i < letter.offsetCount; ++i) cells.push_back({letter.offsets[i].x, letter.offsets[i].y, -letter.offsets[i].z});
    return brute::Normal(cells);
}

TEST(PieceLetters, EachLetterIsThePieceOfItsShapeAndNoOther) {
    std::set<int> pieces;
    for (const PieceLetter& letter : PieceLetters) {
        const brute::Shape shape = ShapeOfLetter(letter);
        // Collecting every matching piece, instead of stopping at the first, also catches a letter
        // whose shape fits two pieces or none.
        std::set<int> matching;
        for (int piece = 0; piece < PieceCount; ++piece)
            if (brute::Orientations(brute::PieceFromTable(piece)).count(shape)) matching.insert(piece);
        EXPECT_EQ(matching, std::set<int>{letter.piece}) << "letter " << letter.letter;
        EXPECT_EQ(PieceOfLetter(letter.letter), std::optional<int>(letter.piece));
        pieces.insert(letter.piece);
    }
    // Together the letters must reach all seven pieces.
    EXPECT_EQ(pieces.size(), 7u);
    EXPECT_EQ(PieceOfLetter('x'), std::nullopt);
    EXPECT_EQ(PieceOfLetter('C'), std::nullopt);
}

TEST(PieceLetters, PAndNAreMirrorImagesOfEachOther) {
    const PieceLetter& p = *std::find_if(PieceLetters.begin(), PieceLetters.end(), [](const PieceLetter& l) { return l.letter == 'p'; });
    const PieceLetter& n = *std::find_if(PieceLetters.begin(), PieceLetters.end(), [](const PieceLetter& l) { return l.letter == 'n'; });
    brute::Shape mirrored;
    // Negating one coordinate is a mirroring. Which axis is used doesn't matter, because mirror
    // images of a shape differ only by a turn and all orientations of n are searched.
    for (const brute::Point& c : ShapeOfLetter(p)) mirrored.push_back({-c[0], c[1], c[2]});
    EXPECT_TRUE(brute::Orientations(ShapeOfLetter(n)).count(brute::Normal(mirrored)));
    // This rules out a shape that equals its own mirror image, which would pass the check above
    // without telling p from n.
    EXPECT_FALSE(brute::Orientations(ShapeOfLetter(n)).count(ShapeOfLetter(p)));
}

TEST(PieceShapes, APlacementIsThePiecesShapeTurnedButNeverMirroredWithItsOwnNumberOfCells) {
    struct Case {
        const char* name;
        int piece;
        std::vector<FigureCell> cells;
        bool placement;
    };
    // The corner turned over has all its arms negated, yet a turn still reaches it because the
    // corner is its own mirror image. The cell named twice gives four entries but three distinct
    // cells, so counting entries alone would accept its size.
    const Case cases[] = {
        {"corner, any order", 0, {{5, 5, 6}, {5, 5, 5}, {4, 5, 5}, {5, 6, 5}}, true},
        {"corner turned over", 0, {{0, 0, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}, true},
        {"T is no corner", 0, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 1, 0}}, false},
        {"L standing", 1, {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {1, 0, 0}}, true},
        {"bend of three", 6, {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}}, true},
        {"three in a row is no bend", 6, {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}}, false},
        {"bend with a fourth cell", 6, {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}}, false},
        {"a cell named twice", 1, {{0, 0, 0}, {0, 0, 1}, {0, 0, 1}, {1, 0, 0}}, false},
        {"piece 4 in the table's first orientation", 4, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 1}}, true},
        {"its mirror image is piece 5, not 4", 4, {{0, 0, 0}, {-1, 0, 0}, {-1, 1, 0}, {0, 0, 1}}, false},
        {"which piece 5 is", 5, {{0, 0, 0}, {-1, 0, 0}, {-1, 1, 0}, {0, 0, 1}}, true},
        {"no piece 7", 7, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 1}}, false},
        {"no cells", 2, {}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsPlacementOf(c.piece, c.cells), c.placement) << c.name;
}

TEST(PieceShapes, ShapesAreRecognisedAsTheOnePieceTheyPlaceOrNone) {
    for (int piece = 0; piece < PieceCount; ++piece)
        for (const PieceShape& shape : PieceOrientations(piece)) {
            // Reversing the cells and shifting them, so that (0, 0, 0) becomes (7, -3, 1), shows
            // that recognition depends neither on order nor on position, even with negative
            // coordinates.
            const std::vector<FigureCell> moved = [&] {
                std::vector<FigureCell> cells;
                for (int i = shape.size - 1; i >= 0; --i) {
                    const FigureCell& c = shape.cells[static_cast<std::size_t>(i)];
                    cells.push_back({c.x + 7, c.y - 3, c.z + 1});
                }
                return cells;
            }();
            EXPECT_EQ(PieceOfCells(moved), std::optional<int>(piece)) << "piece " << piece;
        }
    EXPECT_EQ(PieceOfCells({{0, 0, 0}, {-1, 0, 0}, {-1, 1, 0}, {0, 0, 1}}), std::optional<int>(5));  // piece 4 mirrored
    EXPECT_EQ(PieceOfCells({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}), std::nullopt);             // four in a row
    EXPECT_EQ(PieceOfCells({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}}), std::nullopt);                        // three in a row
    // Without the repeat these cells are the three-cell bend, so a duplicate must make the answer
    // empty, not be dropped to give piece 6.
    EXPECT_EQ(PieceOfCells({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 1, 0}}), std::nullopt);             // a cell twice
    EXPECT_EQ(PieceOfCells({}), std::nullopt);
}

}  // namespace
}  // namespace pelk
