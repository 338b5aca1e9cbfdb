// The six symmetries that keep piece 0's orientation, held against the orientation table, and the
// fills of the complete list moved by them and placed again.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "model/cube_symmetry.h"
#include "model/errors.h"
#include "model/replay.h"
#include "model/solver.h"
#include "model/tables.h"
#include "tests/support/expect_error.h"

namespace pelk {
namespace {

const std::vector<Rows>& CompleteList() {
    static const std::vector<Rows> list = SolveAll();
    return list;
}

Fill FillOfRows(const Rows& rows) {
    Fill fill;
    EXPECT_TRUE(FillOfReplay(ReplaySolution(rows), fill));
    return fill;
}

std::string SymmetryName(std::size_t s) {
    static const char* const names[] = {"Identity", "TurnXToY", "TurnXToZ", "SwapXY", "SwapYZ", "SwapXZ"};
    return names[s];
}

TEST(CubeSymmetries, AreTheSixAxisPermutationsAndTheOddOnesMirror) {
    std::set<std::array<int, 3>> seen;
    for (std::size_t s = 0; s < SymmetryCount; ++s) {
        std::array<int, 3> onto = CubeSymmetries[s].onto;
        seen.insert(onto);
        int inversions = 0;
        for (int i = 0; i < 3; ++i)
            for (int j = i + 1; j < 3; ++j) inversions += onto[i] > onto[j];
        EXPECT_EQ(CubeSymmetries[s].mirroring, inversions % 2 == 1) << SymmetryName(s);
        std::sort(onto.begin(), onto.end());
        EXPECT_EQ(onto, (std::array<int, 3>{0, 1, 2})) << SymmetryName(s);
    }
    EXPECT_EQ(seen.size(), 6u);
}

// The names say where the axes go; the cells one step along each axis show it.
TEST(CubeSymmetries, CarryTheAxesAsTheirNamesSay) {
    struct Case {
        SymmetryId id;
        Cell x, y, z;  // images of (1,0,0), (0,1,0), (0,0,1)
    };
    const Case cases[] = {
        {SymmetryId::Identity, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {SymmetryId::TurnXToY, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {SymmetryId::TurnXToZ, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {SymmetryId::SwapXY, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
        {SymmetryId::SwapYZ, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {SymmetryId::SwapXZ, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        const CubeSymmetry& symmetry = SymmetryOf(c.id);
        const std::string name = SymmetryName(static_cast<std::size_t>(c.id));
        EXPECT_EQ(CellOfIndex(CellImage(symmetry, CellIndex(1, 0, 0))), c.x) << name;
        EXPECT_EQ(CellOfIndex(CellImage(symmetry, CellIndex(0, 1, 0))), c.y) << name;
        EXPECT_EQ(CellOfIndex(CellImage(symmetry, CellIndex(0, 0, 1))), c.z) << name;
        EXPECT_EQ(CellImage(symmetry, CellIndex(2, 1, 0)), CellImage(symmetry, CellIndex(1, 0, 0)) * 2 +
                                                               CellImage(symmetry, CellIndex(0, 1, 0)))
            << name;
    }
}

TEST(CubeSymmetries, MapTheCubeOntoItselfAndKeepTheDiagonal) {
    for (std::size_t s = 0; s < SymmetryCount; ++s) {
        std::set<int> images;
        for (int cell = 0; cell < CellCount; ++cell) {
            const int image = CellImage(CubeSymmetries[s], cell);
            EXPECT_EQ(IsPlayable(image), IsPlayable(cell)) << SymmetryName(s) << " cell " << cell;
            images.insert(image);
        }
        EXPECT_EQ(images.size(), static_cast<std::size_t>(CellCount)) << SymmetryName(s);
        for (int d = 0; d < 4; ++d)
            EXPECT_EQ(CellImage(CubeSymmetries[s], CellIndex(d, d, d)), CellIndex(d, d, d)) << SymmetryName(s);
    }
}

// The cells of a row at an anchor, once each; none when the row reaches past the grid there.
std::set<int> CellsOf(std::int32_t row, int anchor) {
    try {
        const Placement placement = PlaceRow(row, anchor);
        return {placement.cells.begin(), placement.cells.end()};
    } catch (const ReplayError&) {
        return {};
    }
}

// The rows of piece whose cells at some anchor are exactly cells.
std::vector<std::int32_t> RowsHolding(int piece, const std::set<int>& cells) {
    std::vector<std::int32_t> rows;
    for (std::int32_t row = PieceFirstRow[piece]; row <= PieceLastRow[piece]; ++row)
        if (CellsOf(row, *cells.begin()) == cells) rows.push_back(row);
    return rows;
}

// Over the whole table: every row, wherever it lies inside the cube, moved by every symmetry, is
// one row of its image piece there, and a mirrored 4 or 5 is no row of itself: they are the only
// pieces that a mirroring changes.
TEST(CubeSymmetries, MirrorPieceHoldsForEveryRowOfTheTable) {
    for (std::int32_t row = 0; row < RowCount; ++row) {
        const int piece = PieceOfRow(row);
        int anchorsInside = 0;
        for (int anchor = 0; anchor < CellCount; ++anchor) {
            const std::set<int> cells = CellsOf(row, anchor);
            if (cells.empty() || !std::all_of(cells.begin(), cells.end(), IsPlayable)) continue;
            ++anchorsInside;
            for (std::size_t s = 0; s < SymmetryCount; ++s) {
                std::set<int> image;
                for (int cell : cells) image.insert(CellImage(CubeSymmetries[s], cell));
                const int imagePiece = PieceImage(CubeSymmetries[s], piece);
                EXPECT_EQ(RowsHolding(imagePiece, image).size(), 1u)
                    << "row " << row << " at " << anchor << " under " << SymmetryName(s);
                if (imagePiece != piece) {
                    EXPECT_TRUE(RowsHolding(piece, image).empty())
                        << "row " << row << " at " << anchor << " under " << SymmetryName(s);
                }
            }
        }
        EXPECT_GT(anchorsInside, 0) << "row " << row;
    }
    EXPECT_EQ(MirrorPiece, (std::array<std::int8_t, PieceCount>{0, 1, 2, 3, 5, 4, 6}));
}

TEST(FillOfReplay, NamesThePieceOnEveryCellOfASolution) {
    const Rows& first = CompleteList().front();
    const ReplayResult replay = ReplaySolution(first);
    Fill fill;
    ASSERT_TRUE(FillOfReplay(replay, fill));
    std::array<int, PieceCount> cellsOfPiece{};
    for (int cell = 0; cell < CellCount; ++cell) {
        if (!IsPlayable(cell)) {
            EXPECT_EQ(fill[cell], NoPiece) << "border cell " << cell;
            continue;
        }
        ASSERT_GE(fill[cell], 0) << "cell " << cell;
        ++cellsOfPiece[fill[cell]];
    }
    EXPECT_EQ(cellsOfPiece, (std::array<int, PieceCount>{4, 4, 4, 4, 4, 4, 3}));
    for (const Placement& p : replay.placements)
        for (int cell : p.cells) EXPECT_EQ(fill[cell], p.piece) << "cell " << cell;
}

TEST(FillOfReplay, RefusesLinesThatAreNoCompleteSolution) {
    struct Case {
        const char* what;
        Rows rows;
    };
    const Case cases[] = {
        {"piece 1 twice", {0, 2, 2, 34, 56, 82, 68}},
        {"overlapping pieces", {0, 2, 38, 34, 56, 82, 82}},
        {"a piece on the border", {0, 1, 38, 34, 56, 82, 68}},
    };
    for (const Case& c : cases) {
        Fill fill;
        EXPECT_FALSE(FillOfReplay(ReplaySolution(c.rows), fill)) << c.what;
    }
}

// Every fill a line gives is placed again by exactly that line, which also says that a complete
// fill from the list is never unplaceable.
TEST(PlaceFill, GivesBackTheLineOfEveryFillOfTheList) {
    for (const Rows& rows : CompleteList()) ASSERT_EQ(PlaceFill(FillOfRows(rows)), rows);
}

TEST(PlaceFill, RefusesFillsNoLineCanPlace) {
    const Fill solution = FillOfRows(CompleteList().front());
    struct Case {
        const char* what;
        Fill fill;
        std::string message;
    };
    Fill empty = solution;
    empty[CellIndex(1, 1, 1)] = NoPiece;
    Fill unknown = solution;
    unknown[CellIndex(2, 2, 2)] = 9;
    // Pieces 4 and 5 named for each other without moving: each stands in the other's mirror shape.
    Fill traded = solution;
    for (std::int8_t& piece : traded)
        if (piece == 4 || piece == 5) piece = static_cast<std::int8_t>(9 - piece);
    Fill onePiece;
    onePiece.fill(NoPiece);
    for (int cell = 0; cell < CellCount; ++cell)
        if (IsPlayable(cell)) onePiece[cell] = 1;
    const Case cases[] = {
        {"an empty cell", empty, "Celle x 1, y 1, z 1 er tom"},
        {"a piece number outside the table", unknown, "Ugyldig brik 9 i celle x 2, y 2, z 2"},
        {"4 and 5 traded in place", traded, ""},
        {"one piece on every cell", onePiece, "Ingen række af brik 1 lægger den fra celle x 0, y 0, z 0"},
    };
    for (const Case& c : cases) {
        const auto error = test::CaughtError<UnplaceableFillError>([&] { PlaceFill(c.fill); });
        ASSERT_TRUE(error) << c.what << " was placed";
        if (!c.message.empty()) {
            EXPECT_EQ(error->what(), c.message) << c.what;
        }
    }
}

// The cells are moved by the symmetry alone and the pieces placed again by their shapes: the
// placed image must put piece 5 where piece 4 was carried under a mirroring, and keep it under a
// turn.
TEST(ImageOfFill, OddSymmetriesTradePieces4And5AndEvenOnesDoNot) {
    for (const Rows& rows : CompleteList()) {
        const Fill fill = FillOfRows(rows);
        const auto images = RowsOfImages(fill);
        for (std::size_t s = 0; s < SymmetryCount; ++s) {
            const Fill placed = FillOfRows(images[s]);
            const bool odd = CubeSymmetries[s].mirroring;
            for (int cell = 0; cell < CellCount; ++cell) {
                if (!IsPlayable(cell)) continue;
                const int piece = fill[cell];
                int expected = piece;
                if (odd && piece == 4) expected = 5;
                if (odd && piece == 5) expected = 4;
                ASSERT_EQ(placed[CellImage(CubeSymmetries[s], cell)], expected)
                    << "cell " << cell << " under " << SymmetryName(s);
            }
        }
    }
}

TEST(ImageOfFill, EveryImageOfEveryLineIsALineOfTheList) {
    const std::set<Rows> list(CompleteList().begin(), CompleteList().end());
    for (const Rows& rows : CompleteList()) {
        const auto images = RowsOfImages(FillOfRows(rows));
        EXPECT_EQ(images[0], rows);
        for (std::size_t s = 0; s < SymmetryCount; ++s)
            ASSERT_TRUE(list.count(images[s])) << FormatSolutionLine(0, rows) << " under " << SymmetryName(s);
    }
}

// Each turn undoes the other and each mirroring undoes itself, so the images of a fill form the
// group: applying two symmetries in turn lands on an image again.
TEST(ImageOfFill, TurnsUndoEachOtherAndMirroringsThemselves) {
    const Fill fill = FillOfRows(CompleteList()[100]);
    const auto symmetry = [](SymmetryId id) { return SymmetryOf(id); };
    EXPECT_EQ(ImageOfFill(ImageOfFill(fill, symmetry(SymmetryId::TurnXToY)), symmetry(SymmetryId::TurnXToZ)), fill);
    EXPECT_NE(ImageOfFill(fill, symmetry(SymmetryId::TurnXToY)), fill);
    for (SymmetryId id : {SymmetryId::SwapXY, SymmetryId::SwapYZ, SymmetryId::SwapXZ}) {
        EXPECT_NE(ImageOfFill(fill, symmetry(id)), fill);
        EXPECT_EQ(ImageOfFill(ImageOfFill(fill, symmetry(id)), symmetry(id)), fill);
    }
}

}  // namespace
}  // namespace pelk
