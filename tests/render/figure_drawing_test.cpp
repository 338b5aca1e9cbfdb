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
#include "model/figure_file.h"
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
    return ParseFigureFile(text.str());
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

TEST_F(FigureDrawing, AStepOfAFigureShowsOnlyThePiecesOfItsBuildOrderSoFar) {
    const Figure figure = CollectionFigure("bench.soma");
    const std::vector<FigureSolution> solutions = SolveFigure(figure);
    ASSERT_FALSE(solutions.empty());
    const StringList list = FigureList(figure, {solutions.front()});
    const PieceOrder order = BuildOrderOf(PlacedPiecesOf(figure, solutions.front())).pieces;
    auto frame = [&](int step, std::uint8_t hidden) {
        ViewSettings view;
        view.legend = false;
        view.step = step;
        view.hidden = hidden;
        RedrawScene(Context(), list, {25, 25, 0, 0}, view);
        return PresentedPicture(Window()).rgba;
    };
    // Step 0 is the bare shape to build: where the whole figure stands, in the shape's one colour.
    const Picture bare{ViewerWidth, ViewerHeight, frame(0, 0)};
    const Box bareBox = DrawnBox(bare, ViewerWidth);
    const Box wholeBox = DrawnBox(Picture{ViewerWidth, ViewerHeight, frame(PieceCount, 0)}, ViewerWidth);
    EXPECT_NEAR(bareBox.left, wholeBox.left, 1);
    EXPECT_NEAR(bareBox.right, wholeBox.right, 1);
    EXPECT_NEAR(bareBox.top, wholeBox.top, 1);
    EXPECT_NEAR(bareBox.bottom, wholeBox.bottom, 1);
    EXPECT_EQ(ColouredPixels(bare), 0);
    // The first three pieces of the build order, and only they.
    std::uint8_t others = 0x7f;
    for (int i = 0; i < 3; ++i) others = static_cast<std::uint8_t>(others & ~(1u << order[static_cast<std::size_t>(i)]));
    EXPECT_EQ(frame(3, 0), frame(PieceCount, others));
    const std::uint8_t lastThreeShown = static_cast<std::uint8_t>(
        0x7f & ~((1u << order[4]) | (1u << order[5]) | (1u << order[6])));
    EXPECT_NE(frame(3, 0), frame(PieceCount, lastThreeShown));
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
