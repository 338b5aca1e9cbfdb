// The figure solver: the cube against the complete list, counts that do not change when a figure
// is turned, mirrored or written upside down, figures of two parts, pieces placed beforehand, and
// the lists of fillings against the counts.
#include "model/figure_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <stop_token>
#include <string>

#include "model/cube_symmetry.h"
#include "model/figure_drawing.h"
#include "model/replay.h"
#include "model/solver.h"
#include "tests/model/figure_brute_force.h"

namespace pelk {
namespace {

// PELK_FIGURES_DIR has to come from the build. Binary mode hands over the bytes as they are
// stored. A file that cannot be opened gives an empty text here, so any complaint has to come from
// whoever uses the text.
std::string FigureText(const std::string& file) {
    std::ifstream in(std::filesystem::path(PELK_FIGURES_DIR) / file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Figure FigureFile(const std::string& file) { return ParseFigureDrawing(FigureText(file)); }

// Whether piece 0 lies as the orientation table's one row for it lays it.
bool PieceZeroAsInTheTable(const Figure& figure, const FigureSolution& solution) {
    return NormalShape(PlacedPiecesOf(figure, solution).cells[0]) == TableShape(0);
}

TEST(FigureSolver, EachPieceHasItsOrientationsTimesThePlacesItsBoxHasInTheCube) {
    // A piece whose box is a by b by c fits in the cube at (4-a)(4-b)(4-c) places in each
    // orientation: the corner and the screws (2x2x2) at 8, the bend (2x2x1) at 12, the L, the T
    // and the zigzag (3x2x1) at 6.
    const std::array<std::size_t, PieceCount> expected = {8 * 8, 24 * 6, 12 * 6, 12 * 6, 12 * 8, 12 * 8, 12 * 12};
    const Figure cube = CubeFigure();
    for (int piece = 0; piece < PieceCount; ++piece) {
        const std::vector<FigureMask> placements = PiecePlacements(cube, piece);
        // For piece 6, a bend of 2x2x1, the box fits at (4-2)(4-2)(4-1) = 12 places, and 12
        // orientations make 144 placements.
        EXPECT_EQ(placements.size(), expected[piece]) << "piece " << piece;
        // adjacent_find compares neighbours only, so a repeated placement shows when equal masks
        // stand side by side.
        EXPECT_TRUE(std::adjacent_find(placements.begin(), placements.end()) == placements.end()) << "piece " << piece;
        // Bit i of a mask stands for cube.cells[i]. Turning the mask back into cells lets
        // IsPlacementOf judge the shape without relying on the way the mask was made.
        for (FigureMask cells : placements) {
            std::vector<FigureCell> own;
            for (std::size_t i = 0; i < FigureCellCount; ++i)
                if (cells >> i & 1u) own.push_back(cube.cells[i]);
            EXPECT_TRUE(IsPlacementOf(piece, own)) << "piece " << piece;
        }
    }
    // Pieces placed beforehand have no placements, and the others keep off their cells.
    const Figure fixed = FigureFile("fixed-corner.soma");
    EXPECT_TRUE(PiecePlacements(fixed, 0).empty());
    // The cells that fixed-corner.soma gives to piece 0, gathered in a mask so that one AND shows
    // whether a placement touches them.
    FigureMask corner = 0;
    for (std::size_t i = 0; i < FigureCellCount; ++i)
        if (fixed.preplaced[i] == 0) corner |= FigureMask{1} << i;
    for (FigureMask cells : PiecePlacements(fixed, 6)) EXPECT_EQ(cells & corner, 0u);
    EXPECT_LT(PiecePlacements(fixed, 6).size(), expected[6]);
}

TEST(FigureSolver, TheCubeHasAllTheFillingsAndTheDistinctOnes) {
    const FigureCounts counts = CountFigureSolutions(CubeFigure());
    // The two numbers belong together: the cube has 48 turns and mirrorings, and 11520 / 48 = 240.
    EXPECT_EQ(counts.all, 11520);
    EXPECT_EQ(counts.distinct, 240);
}

TEST(FigureSolver, TheCubesFillingsWithPieceZeroAsInTheTableAreTheCompleteList) {
    const Figure cube = CubeFigure();
    const std::vector<Rows> list = SolveAll();
    ASSERT_EQ(list.size(), 1440u);

    // From the list to fillings of the figure.
    std::set<FigureSolution> fromList;
    for (const Rows& rows : list) {
        FigureSolution solution{};
        ASSERT_TRUE(SolutionOfPlacedPieces(cube, PlacedPiecesOfReplay(ReplaySolution(rows)), solution));
        fromList.insert(solution);
    }
    // The set drops repeats, so keeping the full 1440 shows that no two lines of the list become
    // the same filling.
    EXPECT_EQ(fromList.size(), 1440u);

    // Sets make both comparisons at the end independent of the order in which the two solvers find
    // their results.
    std::set<FigureSolution> fromFigure;
    std::set<Rows> rowsFromFigure;
    for (const FigureSolution& solution : SolveFigure(cube)) {
        // Piece 0 has 8 orientations and the complete list holds it in one of them, so this keeps
        // one filling in eight: 11520 / 8 = 1440.
        if (!PieceZeroAsInTheTable(cube, solution)) continue;
        fromFigure.insert(solution);
        // And from the figure's filling back to the list's line.
        Fill fill;
        // Every place starts as empty, so one that the loop misses cannot pass for a piece.
        fill.fill(NoPiece);
        for (std::size_t i = 0; i < solution.size(); ++i) {
            // Index i follows the figure's own cell order, while a Fill is indexed by CellIndex.
            // Going through the coordinates keeps the two orders apart.
            const FigureCell& c = cube.cells[i];
            fill[static_cast<std::size_t>(CellIndex(c.x, c.y, c.z))] = solution[i];
        }
        rowsFromFigure.insert(PlaceFill(fill));
    }
    EXPECT_EQ(fromFigure, fromList);
    EXPECT_EQ(rowsFromFigure, std::set<Rows>(list.begin(), list.end()));
}

// The figure text with its slices in the opposite order: the figure upside down, which is a
// mirroring, so the screws trade letters.
std::string UpsideDown(const std::string& text) {
    // One empty slice to begin with, so back() is valid from the first line on.
    std::vector<std::vector<std::string>> slices(1);
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Without a '#', find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        // A blank line closes the slice only if that slice has rows, so several blank lines in a
        // row, or some at the top, add no empty slices.
        if (line.find_first_not_of(' ') == std::string::npos) {
            if (!slices.back().empty()) slices.emplace_back();
            continue;
        }
        // The test on the old character covers both directions at once; two replacements one after
        // the other would turn every p into n and then back into p.
        for (char& c : line) c = c == 'p' ? 'n' : c == 'n' ? 'p' : c;
        slices.back().push_back(line);
    }
    std::string out;
    // Only the slices change order, and the rows within each stay as they were: A, B, C becomes C,
    // B, A.
    for (auto slice = slices.rbegin(); slice != slices.rend(); ++slice) {
        for (const std::string& row : *slice) out += row + "\n";
        out += "\n";
    }
    return out;
}

// The figure text with every row read from the right: a mirroring too.
std::string RightToLeft(const std::string& text) {
    std::istringstream in(text);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(' ') != std::string::npos) {
            // All rows must have the same width before they are reversed, or short ones would
            // shift against the others. "xx" becomes ten dots and then "xx", still in line with
            // its neighbours. A row longer than 12 would be cut.
            line.resize(12, '.');  // wider than any of the figures moved here
            std::reverse(line.begin(), line.end());
            for (char& c : line) c = c == 'p' ? 'n' : c == 'n' ? 'p' : c;
            out += line;
        }
        // Blank lines are written out too, because they separate the slices.
        out += "\n";
    }
    return out;
}

// A figure added here must keep its rows within the 12 columns that RightToLeft pads to, or
// cutting them would change the figure.
const char* const MovedFigures[] = {"stairs.soma", "house.soma", "tower.soma", "fixed-steps.soma", "twins.soma", "fixed-corner.soma"};

// The viewer gives up a search its user cancels; one that is left alone lists every filling.
TEST(FigureSolver, AListingAskedToStopStopsAndOneLeftAloneFinishes) {
    // A token whose source has not been asked to stop must not change the result, hence the full
    // count first.
    std::stop_source stop;
    EXPECT_EQ(SolveFigure(CubeFigure(), stop.get_token()).size(), 11520u);
    // A stop request cannot be taken back, and tokens fetched afterwards already carry it. Both
    // searches below therefore see the request from their start, not halfway through.
    stop.request_stop();
    EXPECT_THROW(SolveFigure(CubeFigure(), stop.get_token()), FigureSolveStopped);
    EXPECT_THROW(SolveFigureDistinct(CubeFigure(), stop.get_token()), FigureSolveStopped);
    // Stopping one search leaves a later one unharmed.
    EXPECT_EQ(SolveFigureDistinct(CubeFigure()).size(), 240u);
}

TEST(FigureSolver, ATurnedOrMirroredFigureHasTheSameCounts) {
    for (const char* file : MovedFigures) {
        const Figure figure = FigureFile(file);
        const FigureCounts counts = CountFigureSolutions(figure);
        // The distinct count is compared as well, because a figure that is moved as a whole takes
        // its own symmetries along.
        for (std::size_t s = 0; s < SpaceSymmetries.size(); ++s) {
            const FigureCounts moved = CountFigureSolutions(ImageOfFigure(figure, SpaceSymmetries[s]));
            EXPECT_EQ(moved.all, counts.all) << file << " moved by symmetry " << s;
            EXPECT_EQ(moved.distinct, counts.distinct) << file << " moved by symmetry " << s;
        }
    }
}

TEST(FigureSolver, AFigureWrittenUpsideDownOrRightToLeftHasTheSameCounts) {
    for (const char* file : MovedFigures) {
        // The moves are made in the text, so these figures reach the solver through the parser and
        // not through ImageOfFigure as in the test before.
        const std::string text = FigureText(file);
        const FigureCounts counts = CountFigureSolutions(ParseFigureDrawing(text));
        const FigureCounts upsideDown = CountFigureSolutions(ParseFigureDrawing(UpsideDown(text)));
        const FigureCounts rightToLeft = CountFigureSolutions(ParseFigureDrawing(RightToLeft(text)));
        EXPECT_EQ(upsideDown.all, counts.all) << file;
        EXPECT_EQ(upsideDown.distinct, counts.distinct) << file;
        EXPECT_EQ(rightToLeft.all, counts.all) << file;
        EXPECT_EQ(rightToLeft.distinct, counts.distinct) << file;
    }
}

TEST(FigureSolver, TurningOnePartOfATwoPartFigureKeepsTheCountOfAllFillings) {
    const Figure figure = FigureFile("twins.soma");
    const std::vector<FigureMask> parts = PartsOf(figure);
    // The loop below reads parts[0], and moving one part means something only if there is another
    // that stays.
    ASSERT_EQ(parts.size(), 2u);
    const std::int64_t all = CountFigureSolutions(figure).all;
    // With no fillings at all, every comparison below could be 0 against 0 and prove nothing.
    ASSERT_GT(all, 0);
    // Turns only. Mirroring one part alone would make a screw in it into the other screw, which
    // the second part may already hold, so the count could change.
    for (int t = 0; t < TurnCount; ++t) {
        std::vector<FigureCell> cells;
        for (std::size_t i = 0; i < figure.cells.size(); ++i) {
            if (parts[0] >> i & 1u) {
                const FigureCell c = ImageOfCell(SpaceSymmetries[static_cast<std::size_t>(t)], figure.cells[i]);
                cells.push_back({c.x + 100, c.y, c.z});  // well away from the other part
            } else {
                cells.push_back(figure.cells[i]);
            }
        }
        // Only the count of all fillings is compared. Turning one part by itself can give the
        // figure more or fewer symmetries, and the distinct count follows those.
        EXPECT_EQ(CountFigureSolutions(MakeFigure(cells)).all, all) << "turn " << t;
    }
}

TEST(FigureSolver, FiguresThatCannotBeFilledHaveNoFillings) {
    struct Case {
        const char* name;
        std::string text;
    };
    // Each figure has 27 cells but fails for its own reason. No piece is straight, so none fits in
    // the row. The corner and the screws need a thickness of two, so they do not fit in the wall.
    // Six pieces have 4 cells and one has 3, so of two parts one must be a multiple of 4, which
    // neither 14 nor 13 is. Cubes that stand apart hold no piece at all.
    const Case cases[] = {
        {"a row of 27", std::string(27, 'x')},
        {"a wall one thick", "xxxxxxxxx\nxxxxxxxxx\nxxxxxxxxx\n"},
        {"parts of 14 and 13", "xx.xxx\nxx.xxx\n\nxx.xxx\nxx.xxx\n\nxx.x..\nxx....\n\nx.....\nx.....\n"},
        {"27 cubes apart", [] {
             std::string row;
             for (int i = 0; i < 27; ++i) row += "x.";
             return row;
         }()},
    };
    for (const Case& c : cases) {
        const Figure figure = ParseFigureDrawing(c.text);
        const FigureCounts counts = CountFigureSolutions(figure);
        EXPECT_EQ(counts.all, 0) << c.name;
        EXPECT_EQ(counts.distinct, 0) << c.name;
        EXPECT_TRUE(SolveFigure(figure).empty()) << c.name;
        EXPECT_TRUE(SolveFigureDistinct(figure).empty()) << c.name;
    }
}

TEST(FigureSolver, PiecesPlacedBeforehandLeaveExactlyTheFillingsThatHaveThemThere) {
    for (const auto& [file, freeFile] : {std::pair{"fixed-steps.soma", "steps.soma"}, std::pair{"fixed-corner.soma", "cube.soma"}}) {
        const Figure fixed = FigureFile(file);
        const Figure free = FigureFile(freeFile);
        // Solutions are compared index by index, so both files must give the same cells in the
        // same order.
        ASSERT_EQ(fixed.cells, free.cells);
        std::vector<FigureSolution> kept;
        for (const FigureSolution& solution : SolveFigure(free)) {
            bool keeps = true;
            // A place agrees if nothing is fixed there or if the filling has the fixed piece in
            // it; one place that disagrees drops the filling.
            for (std::size_t i = 0; i < solution.size(); ++i)
                keeps &= fixed.preplaced[i] == NotPreplaced || fixed.preplaced[i] == solution[i];
            if (keeps) kept.push_back(solution);
        }
        EXPECT_FALSE(kept.empty()) << file;
        // The vectors are compared as they are, so the order must agree too: fixing pieces only
        // thins out the free figure's list.
        EXPECT_EQ(SolveFigure(fixed), kept) << file;
        EXPECT_EQ(CountFigureSolutions(fixed).all, static_cast<std::int64_t>(kept.size())) << file;
    }
}

TEST(FigureSolver, EveryPlacementOfAPieceBeforehandTogetherCountsEveryFilling) {
    // Piece 6 placed beforehand in each of its places in the steps: the counts add up to all.
    const Figure steps = FigureFile("steps.soma");
    std::int64_t sum = 0;
    for (const PieceShape& shape : PieceOrientations(6))
        for (const FigureCell& at : steps.cells) {
            // A fresh copy for each try, so marks left by a placement that did not fit never reach
            // the next one.
            std::vector<std::int8_t> preplaced(steps.preplaced.begin(), steps.preplaced.end());
            bool fits = true;
            for (int k = 0; k < shape.size; ++k) {
                const FigureCell c = shape.cells[static_cast<std::size_t>(k)];
                // The shape's cells are offsets from at. A negative index means that the figure
                // has no such cell, and then the whole placement is dropped.
                const int i = IndexOfCell(steps, {at.x + c.x, at.y + c.y, at.z + c.z});
                if (i < 0)
                    fits = false;
                else
                    preplaced[static_cast<std::size_t>(i)] = 6;
            }
            // Every filling has piece 6 in exactly one place, so it is counted under that
            // placement and under no other.
            if (fits) sum += CountFigureSolutions(MakeFigure({steps.cells.begin(), steps.cells.end()}, preplaced)).all;
        }
    EXPECT_EQ(sum, CountFigureSolutions(steps).all);
}

// A figure of 27 cells that the symmetry g keeps: whole orbits of cells under g, grown from the
// origin's orbit by random face neighbours; false when no orbit fits the last cells. The random
// numbers are used raw, so that every standard library grows the same figures.
bool RandomSymmetricFigure(std::mt19937& random, const brute::Matrix& g, std::vector<FigureCell>& figure) {
    std::set<brute::Point> cells;
    // Applying g again and again leads back to p, where insert fails and ends the loop. As cells
    // always holds whole orbits, the orbit of a new point shares no cell with those already there.
    auto addOrbit = [&](const brute::Point& p) {
        for (brute::Point q = p; cells.insert(q).second;) q = brute::Apply(g, q);
    };
    addOrbit({0, 0, 0});
    // The limit on tries ends the growth when the cells still missing cannot be made up by any
    // orbit in reach.
    for (int tries = 0; tries < 1000 && cells.size() < 27; ++tries) {
        const std::vector<brute::Point> grown(cells.begin(), cells.end());
        brute::Point p = grown[random() % grown.size()];
        // Half of direction picks the axis and its lowest bit the sign: 5 means one step up along
        // axis 2, and 0 one step down along axis 0.
        const unsigned direction = random() % 6;
        p[direction / 2] += direction % 2 != 0 ? 1 : -1;
        if (cells.count(p) != 0) continue;
        // Kept so that an orbit that overshoots can be undone as a whole. At 26 cells, an orbit of
        // two would make 28, and removing just one of them would break the symmetry.
        const std::set<brute::Point> before = cells;
        addOrbit(p);
        if (cells.size() > 27) cells = before;
    }
    figure.clear();
    for (const brute::Point& p : cells) figure.push_back({p[0], p[1], p[2]});
    return cells.size() == 27;
}

TEST(FigureSolver, FiguresGrownAtRandomWithATurnOrMirroringOfTheirOwnAgreeWithAPlainSearch) {
    // Each with a symmetry of its own, so that the distinct count's classes are put to the test
    // with turns and mirrorings of every kind.
    const std::vector<brute::Matrix> symmetries = brute::TurnsAndMirrorings();
    int filled = 0, grown = 0;
    // Fixed seeds give the same figures on every run, and the seed in a message is enough to grow
    // a failing figure again.
    for (unsigned seed = 1; seed <= 32; ++seed) {
        std::mt19937 random(seed);
        const brute::Matrix& g = symmetries[random() % symmetries.size()];
        std::vector<FigureCell> cells;
        if (!RandomSymmetricFigure(random, g, cells)) continue;
        ++grown;
        const Figure figure = MakeFigure(cells);
        // At least the identity and one more, since the cells were grown to be kept by g.
        EXPECT_GE(SymmetriesOf(figure).size(), 2u) << "seed " << seed;
        brute::Marked marked;
        // Each cell gets the same mark, as no piece is placed beforehand here. The search receives
        // the bare cells and not the Figure, so the two counts meet only in the comparison.
        for (const FigureCell& c : cells) marked[{c.x, c.y, c.z}] = -1;
        const brute::Counts expected = brute::Search(marked).Run();
        const FigureCounts counts = CountFigureSolutions(figure);
        EXPECT_EQ(counts.all, expected.all) << "seed " << seed;
        EXPECT_EQ(counts.distinct, expected.distinct) << "seed " << seed;
        filled += counts.all > 0;
    }
    // Seeds whose figure did not reach 27 cells are skipped, and many figures may have no filling.
    // These two floors keep the test from passing on hardly any figures or on zeros alone.
    EXPECT_GE(grown, 24);
    EXPECT_GE(filled, 5);
}

const char* const ListedFigures[] = {"cube.soma", "hollow.soma", "ziggurat.soma", "roof.soma", "fixed-corner.soma", "twins.soma", "window.soma"};

TEST(FigureSolver, TheListOfAllFillingsHoldsEachFillingOnceInIncreasingOrder) {
    for (const char* file : ListedFigures) {
        const Figure figure = FigureFile(file);
        const std::vector<FigureSolution> all = SolveFigure(figure);
        EXPECT_EQ(static_cast<std::int64_t>(all.size()), CountFigureSolutions(figure).all) << file;
        // Looks for a neighbour that is not greater than the one before it. Finding none means
        // strictly increasing, which rules out repeats as well as disorder; is_sorted would let
        // equal neighbours pass.
        EXPECT_TRUE(std::adjacent_find(all.begin(), all.end(), std::greater_equal<>()) == all.end()) << file;
        for (const FigureSolution& solution : all) {
            const PlacedPieces pieces = PlacedPiecesOf(figure, solution);
            for (int piece = 0; piece < PieceCount; ++piece)
                ASSERT_TRUE(IsPlacementOf(piece, pieces.cells[static_cast<std::size_t>(piece)])) << file << " piece " << piece;
            for (std::size_t i = 0; i < solution.size(); ++i)
                ASSERT_TRUE(figure.preplaced[i] == NotPreplaced || figure.preplaced[i] == solution[i]) << file;
        }
    }
}

TEST(FigureSolver, NoFillingIsKeptByASymmetryOtherThanTheIdentity) {
    for (const char* file : ListedFigures) {
        const Figure figure = FigureFile(file);
        const std::vector<FigureSymmetry> symmetries = SymmetriesOf(figure);
        const FigureCounts counts = CountFigureSolutions(figure);
        // This product holds only because no filling is its own image, so that each class has as
        // many members as the figure has symmetries. For the cube it is 240 * 48 = 11520.
        EXPECT_EQ(counts.distinct * static_cast<std::int64_t>(symmetries.size()), counts.all) << file;
        // The inner loop starts at 1 because entry 0 is taken to be the identity, which keeps
        // every filling.
        for (const FigureSolution& solution : SolveFigure(figure))
            for (std::size_t s = 1; s < symmetries.size(); ++s)
                ASSERT_NE(ImageOfSolution(solution, symmetries[s]), solution) << file << " symmetry " << s;
    }
}

TEST(FigureSolver, TheDistinctListHoldsTheLeastFillingOfEachClass) {
    for (const char* file : ListedFigures) {
        const Figure figure = FigureFile(file);
        const std::vector<FigureSymmetry> symmetries = SymmetriesOf(figure);
        // The least image stands for the whole class: fillings that are images of each other get
        // the same one, so the set below holds one entry per class.
        auto leastOfClass = [&](const FigureSolution& solution) {
            FigureSolution least = solution;
            for (const FigureSymmetry& s : symmetries) least = std::min(least, ImageOfSolution(solution, s));
            return least;
        };
        const std::vector<FigureSolution> distinct = SolveFigureDistinct(figure);
        EXPECT_EQ(static_cast<std::int64_t>(distinct.size()), CountFigureSolutions(figure).distinct) << file;
        std::set<FigureSolution> classes;
        for (const FigureSolution& solution : SolveFigure(figure)) classes.insert(leastOfClass(solution));
        // Turning the list into a set would hide a repeated filling, so the comparison of its size
        // with the distinct count above is needed too.
        EXPECT_EQ(std::set<FigureSolution>(distinct.begin(), distinct.end()), classes) << file;
        EXPECT_TRUE(std::is_sorted(distinct.begin(), distinct.end())) << file;
    }
}

}  // namespace
}  // namespace pelk
