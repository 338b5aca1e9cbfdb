// A figure's identity: the same key for every turn and move of it, however its file draws it,
// and another key for its mirror image unless a turn makes it its own.
#include "model/figure_key.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "model/figure.h"
#include "model/figure_file.h"
#include "tests/model/figure_brute_force.h"

namespace pelk {
namespace {

std::vector<FigureCell> Turned(const std::vector<FigureCell>& cells, const brute::Matrix& m, FigureCell by = {0, 0, 0}) {
    std::vector<FigureCell> image;
    for (const FigureCell& c : cells) {
        const brute::Point p = brute::Apply(m, {c.x, c.y, c.z});
        image.push_back({p[0] + by.x, p[1] + by.y, p[2] + by.z});
    }
    return image;
}

std::vector<FigureCell> Mirrored(const std::vector<FigureCell>& cells) {
    std::vector<FigureCell> image;
    for (const FigureCell& c : cells) image.push_back({-c.x, c.y, c.z});
    return image;
}

// The cells drawn as a figure file: the top slice first, each row from the back; the box starts
// at the least corner.
std::string FileOf(const std::vector<FigureCell>& cells) {
    FigureCell least{INT_MAX, INT_MAX, INT_MAX}, most{INT_MIN, INT_MIN, INT_MIN};
    for (const FigureCell& c : cells) {
        least = {std::min(least.x, c.x), std::min(least.y, c.y), std::min(least.z, c.z)};
        most = {std::max(most.x, c.x), std::max(most.y, c.y), std::max(most.z, c.z)};
    }
    std::string text = "# drawn by the test\n";
    for (int z = most.z; z >= least.z; --z) {
        for (int y = least.y; y <= most.y; ++y) {
            for (int x = least.x; x <= most.x; ++x)
                text += std::find(cells.begin(), cells.end(), FigureCell{x, y, z}) != cells.end() ? 'x' : '.';
            text += '\n';
        }
        text += '\n';
    }
    return text;
}

std::vector<FigureCell> CellsOfFile(const std::string& file) {
    std::ifstream in(std::filesystem::path(PELK_FIGURES_DIR) / file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return ParseFigureCells(text.str()).cells;
}

// A screw of four: its mirror image is the other screw, no turn of it.
const std::vector<FigureCell> Screw = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}};
// An L of four in a plane: mirrored in its plane, it is itself.
const std::vector<FigureCell> FlatL = {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {1, 2, 0}};

TEST(FigureKey, EveryTurnAndMoveOfAFigureHasItsKey) {
    // Cubes millions apart make a box too large to pack a cell into one number.
    const std::vector<FigureCell> farApart = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 3000000}, {0, 1, 3000000}, {-2000000, 0, 5}};
    const std::vector<FigureCell> figures[] = {Screw, FlatL, CellsOfFile("battlement.soma"), CellsOfFile("arch.soma"), farApart};
    for (const std::vector<FigureCell>& cells : figures) {
        const FigureKey key = CanonicalKey(cells);
        const std::vector<brute::Matrix> turns = brute::Turns();
        ASSERT_EQ(turns.size(), 24u);
        for (const brute::Matrix& turn : turns) {
            EXPECT_EQ(CanonicalKey(Turned(cells, turn, {-7, 40, 3})), key);
            EXPECT_EQ(FigureKeyHash{}(CanonicalKey(Turned(cells, turn))), FigureKeyHash{}(key));
        }
        // The key is itself one of the images, at the origin.
        EXPECT_EQ(CanonicalKey(key.Cells()), key);
        EXPECT_EQ(std::min_element(key.Cells().begin(), key.Cells().end())->x, 0);
    }
}

TEST(FigureKey, TheOrderTheCellsComeInAndCellsGivenTwiceDoNotCount) {
    std::vector<FigureCell> cells = CellsOfFile("pyramid.soma");
    const FigureKey key = CanonicalKey(cells);
    std::mt19937 random(28);
    for (int trial = 0; trial < 5; ++trial) {
        std::shuffle(cells.begin(), cells.end(), random);
        EXPECT_EQ(CanonicalKey(cells), key);
    }
    cells.push_back(cells.front());
    EXPECT_EQ(CanonicalKey(cells), key);
    EXPECT_EQ(key.CellCount(), 27);
}

// The same figure drawn lying another way has other slices and other rows; read back, it is the
// same figure. Drawn with its slices upside down it is mirrored: the same only for a figure that
// is its own mirror image.
TEST(FigureKey, AFigureFileDrawnAnotherWayIsTheSameFigure) {
    for (const char* file : {"battlement.soma", "arch.soma", "lamp.soma", "tower.soma"}) {
        const std::vector<FigureCell> cells = CellsOfFile(file);
        const FigureKey key = CanonicalKey(cells);
        for (const brute::Matrix& turn : brute::Turns())
            EXPECT_EQ(CanonicalKey(ParseFigureCells(FileOf(Turned(cells, turn))).cells), key) << file;

        std::vector<FigureCell> upsideDown;
        for (const FigureCell& c : cells) upsideDown.push_back({c.x, c.y, -c.z});
        const bool ownMirror = MirrorKey(cells) == key;
        EXPECT_EQ(CanonicalKey(ParseFigureCells(FileOf(upsideDown)).cells) == key, ownMirror) << file;
        EXPECT_EQ(CanonicalKey(upsideDown), MirrorKey(cells)) << file;
    }
}

TEST(FigureKey, TheMirrorImageIsAnotherFigureUnlessATurnMakesItItsOwn) {
    EXPECT_NE(CanonicalKey(Screw), CanonicalKey(Mirrored(Screw)));
    const std::vector<FigureCell> farScrew = {{0, 0, 0}, {4000000, 0, 0}, {4000000, 1, 0}, {4000000, 1, 1}};
    EXPECT_NE(CanonicalKey(farScrew), CanonicalKey(Mirrored(farScrew)));
    EXPECT_EQ(MirrorKey(farScrew), CanonicalKey(Mirrored(farScrew)));
    EXPECT_EQ(MirrorKey(Screw), CanonicalKey(Mirrored(Screw)));
    EXPECT_EQ(MirrorKey(Mirrored(Screw)), CanonicalKey(Screw));
    EXPECT_EQ(CanonicalKey(FlatL), CanonicalKey(Mirrored(FlatL)));
    EXPECT_EQ(MirrorKey(FlatL), CanonicalKey(FlatL));

    // Against the figure's symmetries found the other way: its own mirror image exactly when a
    // mirroring is among them, and as many of them.
    for (const auto& entry : std::filesystem::directory_iterator(PELK_FIGURES_DIR)) {
        const std::string file = entry.path().filename().string();
        const std::vector<FigureCell> cells = CellsOfFile(file);
        const std::vector<FigureSymmetry> symmetries = SymmetriesOf(MakeFigure(cells));
        const bool mirroring = std::any_of(symmetries.begin(), symmetries.end(), [](const FigureSymmetry& s) { return s.mirroring; });
        EXPECT_EQ(MirrorKey(cells) == CanonicalKey(cells), mirroring) << file;
        EXPECT_EQ(SymmetryCount(cells), static_cast<int>(symmetries.size())) << file;
    }
}

TEST(FigureKey, SymmetriesOfSmallShapesAndOfAnyNumberOfCells) {
    struct Case {
        const char* what;
        std::vector<FigureCell> cells;
        int symmetries;
    };
    std::vector<FigureCell> box;  // 16 x 16 x 2, far from the origin
    for (int z = 0; z < 2; ++z)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) box.push_back({x - 100, y + 1000, z - 5});
    const Case cases[] = {
        {"no cells", {}, 48},
        {"one cube", {{3, 4, 5}}, 48},
        {"a row of three", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 16},
        {"a flat L", FlatL, 2},
        {"a screw", Screw, 2},
        {"a square plate of 16 by 16, 2 high", box, 16},
    };
    for (const Case& c : cases) EXPECT_EQ(SymmetryCount(c.cells), c.symmetries) << c.what;
}

TEST(FigureKey, FiguresThatDifferHaveKeysThatDiffer) {
    // Every shape of four cubes: the six pieces of four, and the row and the square, which are no
    // piece. Eight keys, one per shape.
    const std::vector<std::vector<FigureCell>> shapes = {
        {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}},
        FlatL, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 1, 0}},  {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 1, 0}},
        Screw, Mirrored(Screw), {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    };
    std::unordered_set<FigureKey> keys;
    for (const auto& shape : shapes) keys.insert(CanonicalKey(shape));
    EXPECT_EQ(keys.size(), shapes.size());
    // One more cube, or one moved out of line, is another figure.
    EXPECT_NE(CanonicalKey({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}), CanonicalKey({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}));
    EXPECT_NE(CanonicalKey({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}), CanonicalKey({{0, 0, 0}, {1, 0, 0}, {2, 1, 0}}));
}

}  // namespace
}  // namespace pelk
