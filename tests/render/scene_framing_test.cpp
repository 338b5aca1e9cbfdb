// Where a point of a solution lands in the scene's picture: the top face of each piece's highest
// cube, drawn alone, is found at the pixel PicturePoint names, in that piece's top-lit colour, for the
// cube and for a figure, turned about the corner or the centre, at several angles and zooms.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/figure_drawing.h"
#include "model/figure_solution_list.h"
#include "model/figure_solver.h"
#include "model/solution_parser.h"
#include "render/drawing_position.h"
#include "render/scene_framing.h"
#include "tests/support/headless_fixture.h"

namespace pelk::test {
namespace {

Figure BenchFigure() {
    std::ifstream in(std::string(PELK_FIGURES_DIR) + "/bench.soma");
    std::stringstream text;
    text << in.rdbuf();
    return ParseFigureDrawing(text.str());
}

struct Case {
    const char* name;
    SliderPositions sliders;
    bool aboutCentre;
    float zoom;
    int width, height;
};

constexpr Case Cases[] = {
    {"the viewer's first frame", {25, 25, 0, 0}, false, 1.0f, DefaultViewWidth, DefaultViewHeight},
    {"about the centre, zoomed", {25, 115, 0, 0}, true, 2.0f, 400, 380},
    {"from another corner, tall", {25, 295, 0, 0}, true, 1.5f, 300, 420},
    {"tilted and rolled", {40, 205, 10, 0}, true, 1.2f, 500, 300},
};

void ExpectTopsWherePicturePointSays(const StringList& list, const PlacedPieces& pieces, bool described) {
    for (const Case& c : Cases) {
        for (int piece = 0; piece < PieceCount; ++piece) {
            ViewSettings view;
            view.width = c.width, view.height = c.height, view.zoom = c.zoom;
            view.turnAboutCentre = c.aboutCentre;
            view.legend = false;
            view.hidden = static_cast<std::uint8_t>(0x7f & ~(1u << piece));
            const Picture picture = SceneFrame(list, c.sliders, view);
            if (picture.width == 0) GTEST_SKIP() << "no headless OpenGL here";
            FigureCell top = pieces.cells[static_cast<std::size_t>(piece)].front();
            for (const FigureCell& cell : pieces.cells[static_cast<std::size_t>(piece)])
                if (cell.z > top.z) top = cell;
            Vec3f at = DrawingPosition(top);
            at.y += 0.5f;
            const auto point = PicturePoint(pieces, described, c.sliders, view, at);
            const int column = static_cast<int>(point[0]), row = static_cast<int>(point[1]);
            ASSERT_TRUE(column >= 0 && row >= 0 && column < c.width && row < c.height) << c.name << ", piece " << piece;
            // The light stays fixed in the cube's axes: a top face is lit alike at every angle.
            EXPECT_TRUE(Near(picture.At(column, row), Lit(PieceColours[static_cast<std::size_t>(piece)], TopShade), 3))
                << c.name << ", piece " << piece << ": " << picture.At(column, row) << " at " << column << ", " << row;
        }
    }
}

TEST(PicturePoint, FindsTheTopOfEachPieceOfTheCube) {
    const StringList list({"6 0 2 52 27 40 65 73 "});
    const PlacedPieces pieces = PlacedPiecesOfReplay(ReplaySolution(ParseLineText(list.Line(0))));
    ExpectTopsWherePicturePointSays(list, pieces, true);
}

TEST(PicturePoint, FindsTheTopOfEachPieceOfAFigureAsTheFigureIsFramed) {
    const Figure figure = BenchFigure();
    const std::vector<FigureSolution> solutions = SolveFigure(figure);
    ASSERT_FALSE(solutions.empty());
    const StringList list(StringList::SplitLines(FormatFigureSolutionList(figure, {solutions.front()})));
    ExpectTopsWherePicturePointSays(list, PlacedPiecesOf(figure, solutions.front()), false);
}

}  // namespace
}  // namespace pelk::test
