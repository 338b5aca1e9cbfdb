// The scene draws a figure solution list's solutions: framed so that any figure fits the picture
// left of the legend, the cube's shape drawn as a described line of the same filling is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/build_order.h"
#include "model/errors.h"
#include "model/figure.h"
#include "model/figure_drawing.h"
#include "model/figure_solution_list.h"
#include "model/figure_solver.h"
#include "model/placed_pieces.h"
#include "model/solution_parser.h"
#include "render/scene.h"
#include "tests/support/headless_fixture.h"

namespace pelk::test {
namespace {

StringList FigureList(const Figure& figure, const std::vector<FigureSolution>& solutions) {
    return StringList(StringList::SplitLines(FormatFigureSolutionList(figure, solutions)));
}

// The box of the picture's non-background pixels left of the legend column.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};
Box DrawnBox(const Picture& picture, int legendColumn) {
    Box box;
    for (int row = 0; row < picture.height; ++row)
        for (int column = 0; column < legendColumn; ++column)
            if (!picture.IsBackground(column, row)) {
                box.left = std::min(box.left, column), box.right = std::max(box.right, column);
                box.top = std::min(box.top, row), box.bottom = std::max(box.bottom, row);
            }
    return box;
}

class FigureDrawing : public HeadlessTest {};

// Pixels whose red, green and blue differ as no grey's do: a piece's colour, not the bare shape's.
int ColouredPixels(const Picture& picture) {
    int coloured = 0;
    for (int row = 0; row < picture.height; ++row)
        for (int column = 0; column < picture.width; ++column) {
            const Rgb c = picture.At(column, row);
            if (std::abs(int(c.r) - int(c.g)) > 8 || std::abs(int(c.g) - int(c.b)) > 12) ++coloured;
        }
    return coloured;
}

Figure CollectionFigure(const std::string& name) {
    std::ifstream in(std::string(PELK_FIGURES_DIR) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return ParseFigureDrawing(text.str());
}

TEST_F(FigureDrawing, EveryFigureOfTheCollectionFitsThePictureAtEveryAngle) {
    int drawn = 0;
    for (const auto& entry : std::filesystem::directory_iterator(PELK_FIGURES_DIR)) {
        const Figure figure = CollectionFigure(entry.path().filename().string());
        const std::vector<FigureSolution> solutions = SolveFigure(figure);
        if (solutions.empty()) continue;
        const StringList list = FigureList(figure, {solutions.front()});
        ++drawn;
        for (const SliderPositions sliders : {SliderPositions{25, 25, 0, 0}, SliderPositions{0, 90, 0, 0},
                                              SliderPositions{90, 0, 0, 0}, SliderPositions{200, 45, 30, 0}}) {
            for (const bool centre : {false, true}) {
                ViewSettings view;
                view.turnAboutCentre = centre;
                RedrawScene(Context(), list, sliders, view);
                const Picture picture = PresentedPicture(Window());
                // Left of the legend's column, which starts at 6 of the frame's 7.5 units right of the middle.
                const int legendColumn = ViewerWidth * 7 / 8;
                const Box box = DrawnBox(picture, legendColumn);
                ASSERT_GE(box.right, 0) << "nothing drawn of " << entry.path();
                // Nothing touches the edges or the legend: the whole figure is inside.
                EXPECT_GT(box.left, 0) << entry.path();
                EXPECT_GT(box.top, 0) << entry.path();
                EXPECT_LT(box.right, legendColumn - 1) << entry.path() << " centre " << centre;
                EXPECT_LT(box.bottom, picture.height - 1) << entry.path();
            }
        }
    }
    EXPECT_GE(drawn, 25);
}

TEST_F(FigureDrawing, TheCubeAsAFigureLooksAsItsDescribedLineDoes) {
    const std::string line = "5 0 2 52 27 40 61 78 ";
    const PlacedPieces pieces = PlacedPiecesOfReplay(ReplaySolution(ParseLineText(line)));
    const Figure cube = CubeFigure();
    FigureSolution filling{};
    ASSERT_TRUE(SolutionOfPlacedPieces(cube, pieces, filling));

    for (const bool centre : {false, true}) {
        ViewSettings view;
        view.turnAboutCentre = centre;
        RedrawScene(Context(), StringList({line}), {25, 25, 0, 0}, view);
        const Picture described = PresentedPicture(Window());
        RedrawScene(Context(), FigureList(cube, {filling}), {25, 25, 0, 0}, view);
        const Picture figure = PresentedPicture(Window());
        // The same cubes at the same places: at most the odd edge pixel differs in rounding.
        int differing = 0;
        for (int row = 0; row < described.height; ++row)
            for (int column = 0; column < described.width; ++column)
                if (const Rgb a = described.At(column, row), b = figure.At(column, row);
                    a.r != b.r || a.g != b.g || a.b != b.b)
                    ++differing;
        EXPECT_LT(differing, described.width * described.height / 1000) << "about the centre: " << centre;
    }
}

// Pixels that differ between two frames of the same size.
int Differing(const Picture& a, const Picture& b) {
    int differing = 0;
    for (int row = 0; row < a.height; ++row)
        for (int column = 0; column < a.width; ++column)
            if (const Rgb p = a.At(column, row), q = b.At(column, row); p.r != q.r || p.g != q.g || p.b != q.b)
                ++differing;
    return differing;
}

// The bench is built on its seat and the mushroom lying on its left side: while the steps show,
// from the bare shape at step 0 on, the picture is of the figure lying so, the same picture as the figure that lies so drawn with
// only those pieces in; with every piece in it stands on its own bottom again, turned back as
// the builder turns it, unless the view asks to see it as built.
TEST_F(FigureDrawing, AStepOfAFigureShowsThePiecesOfItsBuildOrderSoFarLyingAsItIsBuilt) {
    struct Case {
        const char* file;
        BuildStance stance;
    };
    for (const Case& k : {Case{"bench.soma", BuildStance::UpsideDown}, Case{"mushroom.soma", BuildStance::OnLeftSide}}) {
        SCOPED_TRACE(k.file);
        const Figure figure = CollectionFigure(k.file);
        const std::vector<FigureSolution> solutions = SolveFigure(figure);
        ASSERT_FALSE(solutions.empty());
        const StringList list = FigureList(figure, {solutions.front()});
        const Build build = ChooseBuild(PlacedPiecesOf(figure, solutions.front()));
        ASSERT_EQ(build.stance, k.stance);
        // The figure as it lies while it is built, as a figure of its own with the same filling.
        std::vector<FigureCell> cells;
        for (const auto& piece : build.standing.cells) cells.insert(cells.end(), piece.begin(), piece.end());
        const Figure lying = MakeFigure(cells);
        FigureSolution filling{};
        ASSERT_TRUE(SolutionOfPlacedPieces(lying, build.standing, filling));
        const StringList lyingList = FigureList(lying, {filling});

        const PieceOrder& order = build.order.pieces;
        auto frame = [&](const StringList& drawn, int step, std::uint8_t hidden, bool asBuilt = false) {
            ViewSettings view;
            view.legend = false;
            view.step = step;
            view.hidden = hidden;
            view.asBuilt = asBuilt;
            RedrawScene(Context(), drawn, {25, 25, 0, 0}, view);
            return PresentedPicture(Window());
        };
        // Step 0 is the bare shape to build, in the shape's one colour, where the whole figure
        // lying so stands.
        const Picture bare = frame(list, 0, 0);
        const Box bareBox = DrawnBox(bare, ViewerWidth);
        const Box lyingBox = DrawnBox(frame(lyingList, PieceCount, 0), ViewerWidth);
        EXPECT_NEAR(bareBox.left, lyingBox.left, 1);
        EXPECT_NEAR(bareBox.right, lyingBox.right, 1);
        EXPECT_NEAR(bareBox.top, lyingBox.top, 1);
        EXPECT_NEAR(bareBox.bottom, lyingBox.bottom, 1);
        EXPECT_EQ(ColouredPixels(bare), 0);
        std::uint8_t others = 0x7f;
        for (int i = 0; i < 3; ++i) others = static_cast<std::uint8_t>(others & ~(1u << order[static_cast<std::size_t>(i)]));
        const Picture third = frame(list, 3, 0);
        // The same cubes at the same places; at most the odd edge pixel differs where the cubes
        // are drawn in another order.
        const int few = ViewerWidth * ViewerHeight / 1000;
        EXPECT_LT(Differing(third, frame(lyingList, PieceCount, others)), few);
        // Standing on its own bottom those pieces look otherwise, and so do other pieces lying so.
        EXPECT_GT(Differing(third, frame(list, PieceCount, others)), 20 * few);
        const std::uint8_t lastThreeShown = static_cast<std::uint8_t>(
            0x7f & ~((1u << order[4]) | (1u << order[5]) | (1u << order[6])));
        EXPECT_GT(Differing(third, frame(lyingList, PieceCount, lastThreeShown)), 20 * few);
        // Whole, it stands on its own bottom; asked to be seen as built, it lies.
        EXPECT_LT(Differing(frame(list, PieceCount, 0, true), frame(lyingList, PieceCount, 0)), few);
        EXPECT_GT(Differing(frame(list, PieceCount, 0), frame(lyingList, PieceCount, 0)), 20 * few);
    }
}

// A figure nobody can fill is a list without fillings: its line 0 is the bare shape, drawn like
// step 0 of a figure that has solutions, and any other line is missing.
TEST_F(FigureDrawing, AFigureWithoutFillingsDrawsItsBareShape) {
    const Figure halves = CollectionFigure("halves.soma");
    ASSERT_TRUE(SolveFigure(halves).empty());
    const StringList list = FigureList(halves, {});
    ViewSettings view;
    view.legend = false;
    RedrawScene(Context(), list, {25, 25, 0, 0}, view);
    const Picture bare = PresentedPicture(Window());
    const Box box = DrawnBox(bare, ViewerWidth);
    ASSERT_GE(box.right, 0);
    EXPECT_GT(box.left, 0);
    EXPECT_LT(box.right, ViewerWidth - 1);
    EXPECT_EQ(ColouredPixels(bare), 0);
    EXPECT_THROW(RedrawScene(Context(), list, {25, 25, 0, 1}, view), ListIndexError);
}

}  // namespace
}  // namespace pelk::test
