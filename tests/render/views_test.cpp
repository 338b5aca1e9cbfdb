// The views a user may pick besides the sliders, each held against the replay of the line it
// draws: which pieces' colours appear, how the newest piece arrives, where the turns pivot, which
// legend entries are dimmed. How whole frames look is held against pictures in baseline_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "model/build_order.h"
#include "model/placed_pieces.h"
#include "model/replay.h"
#include "render/cube_drawing.h"
#include "render/assembly_playback.h"
#include "render/assembly_view.h"
#include "render/legend_drawing.h"
#include "render/scene.h"
#include "tests/support/headless_fixture.h"

namespace pelk::test {
namespace {

// Fills the cube; placement order: pieces 0, 1, 3, 2, 4, 6, 5.
// Line 5 of the complete list: its fifth piece would pass through the bar lying on top, so it is
// built in another order than it places the pieces.
const std::string SolvedLine = "5 0 2 52 27 40 61 78 ";

Vec3f Times(float f, const Vec3f& a) { return {f * a.x, f * a.y, f * a.z}; }

class Views : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        LightAmbient = DefaultLightAmbient;
        LightPosition = DefaultLightPosition;
    }

    Picture Frame(const SliderPositions& sliders, const ViewSettings& view) {
        RedrawScene(Context(), list_, sliders, view);
        return PresentedPicture(Window());
    }

    const StringList list_{{SolvedLine}};
    const ReplayResult replay_ = ReplaySolution(ParseLineText(SolvedLine));
    // The order the steps put the pieces in: the line's build order.
    const PieceOrder order_ = BuildOrderOf(PlacedPiecesOfReplay(replay_)).pieces;

    // The pieces of the first step pieces of the build order.
    std::set<int> PlacedAt(int step) const {
        return std::set<int>(order_.begin(), order_.begin() + step);
    }
};

// The pieces whose colours the cube shows, lit by the light fixed in the cube's axes; the legend
// is left out. A pixel of no piece's colour fails the test.
std::set<int> PiecesShown(const Picture& picture) {
    std::set<int> shown;
    for (int row = 0; row < picture.height; ++row)
        for (int column = 0; column < picture.width; ++column) {
            if (picture.IsBackground(column, row)) continue;
            const Rgb c = picture.At(column, row);
            bool known = false;
            for (int k = 0; k < PieceCount; ++k)
                for (double shade : {TopShade, FrontShade, SideShade})
                    if (Near(c, Lit(PieceColours[k], shade))) shown.insert(k), known = true;
            if (!known) {
                ADD_FAILURE() << c << " at column " << column << ", row " << row << " is no piece's colour";
                return shown;
            }
        }
    return shown;
}

const std::vector<SliderPositions> SomeAngles = {{25, 25, 0, 0}, {205, 335, 0, 0}, {120, 200, 75, 0}};

ViewSettings NoLegend() {
    ViewSettings view;
    view.legend = false;
    return view;
}

TEST_F(Views, TheFixturesLineIsBuiltInAnotherOrderThanItPlacesThePieces) {
    // So that the step tests below tell the build order from the line's order.
    PieceOrder lineOrder{};
    for (std::size_t i = 0; i < lineOrder.size(); ++i) lineOrder[i] = static_cast<std::int8_t>(replay_.placements[i].piece);
    EXPECT_NE(order_, lineOrder);
}

TEST_F(Views, AtEachStepTheCubeShowsOnlyThePiecesPlacedSoFarInTheBuildOrder) {
    for (int step = 0; step <= PieceCount; ++step) {
        const std::set<int> placed = PlacedAt(step);
        std::set<int> shownAtAnyAngle;
        for (const SliderPositions& sliders : SomeAngles) {
            ViewSettings view = NoLegend();
            view.step = step;
            for (int piece : PiecesShown(Frame(sliders, view))) {
                EXPECT_TRUE(placed.count(piece)) << "piece " << piece << " shown at step " << step;
                shownAtAnyAngle.insert(piece);
            }
        }
        // From above and from below between them, every piece placed so far shows somewhere.
        EXPECT_EQ(shownAtAnyAngle, placed) << "at step " << step;
    }
}

TEST_F(Views, TheLastPieceOfAStepIsThePieceInThatPlaceOfTheBuildOrder) {
    // Everything but the newest piece hidden: only its colour is left.
    for (int step = 1; step <= PieceCount; ++step) {
        const int newest = order_[static_cast<std::size_t>(step - 1)];
        ViewSettings view = NoLegend();
        view.step = step;
        view.hidden = static_cast<std::uint8_t>(0x7f & ~(1u << newest));
        EXPECT_EQ(PiecesShown(Frame({25, 25, 0, 0}, view)), std::set<int>{newest}) << "at step " << step;
    }
}

TEST_F(Views, AHiddenPiecesColourIsGoneFromTheCube) {
    for (const std::uint8_t hidden : {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x55, 0x3e}) {
        std::set<int> expected;
        for (int k = 0; k < PieceCount; ++k)
            if (!((hidden >> k) & 1)) expected.insert(k);
        std::set<int> shownAtAnyAngle;
        for (const SliderPositions& sliders : SomeAngles) {
            ViewSettings view = NoLegend();
            view.hidden = hidden;
            for (int piece : PiecesShown(Frame(sliders, view))) {
                EXPECT_FALSE((hidden >> piece) & 1) << "hidden piece " << piece << " shown, mask " << int(hidden);
                shownAtAnyAngle.insert(piece);
            }
        }
        EXPECT_EQ(shownAtAnyAngle, expected) << "mask " << int(hidden);
    }
    ViewSettings view = NoLegend();
    view.hidden = 0x7f;
    EXPECT_TRUE(PiecesShown(Frame({25, 25, 0, 0}, view)).empty());
}

// With the edges on, what changes is the edges: nearly every changed pixel is the darker shade of
// one piece's colour, unlit (where two faces meet, the faces pushed back may also trade a pixel);
// every piece gets its edges; off, nothing changes.
TEST_F(Views, EdgesAreTheOnlyChangeAndEachPieceHasThemInItsDarkerShade) {
    const SliderPositions sliders{25, 25, 0, 0};
    const Picture plain = Frame(sliders, {});
    ViewSettings on;
    on.edges = true;
    const Picture edged = Frame(sliders, on);
    std::vector<Rgb> shades;
    for (const Vec3f& c : PieceColours) shades.push_back(Lit(c, EdgeShare));
    std::map<int, int> seen;
    int changed = 0, edge = 0;
    for (int row = 0; row < plain.height; ++row)
        for (int column = 0; column < plain.width; ++column) {
            const Rgb was = plain.At(column, row), is = edged.At(column, row);
            if (Near(was, is, 0)) continue;
            ++changed;
            int piece = -1;
            for (int k = 0; k < PieceCount; ++k)
                if (Near(is, shades[static_cast<std::size_t>(k)], 1)) piece = k;
            if (piece < 0) continue;
            ++edge;
            ++seen[piece];
        }
    EXPECT_GT(changed, 1000);
    EXPECT_GT(edge, changed * 9 / 10) << edge << " of " << changed;
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(PieceCount));
    for (const auto& [piece, pixels] : seen) EXPECT_GT(pixels, 20) << "piece " << piece;
    EXPECT_EQ(DifferingPixels(Frame(sliders, {}), plain), 0);
}

class TurnedAboutTheCentre : public Views, public ::testing::WithParamInterface<SliderPositions> {};

TEST_P(TurnedAboutTheCentre, TheCubesCentreStaysInTheMiddleOfThePicture) {
    ViewSettings view = NoLegend();
    view.turnAboutCentre = true;
    // The middle of the picture is the cube's, and the cube reaches about as far to each side of
    // it (perspective makes the near side a little larger).
    const Picture picture = Frame(GetParam(), view);
    EXPECT_FALSE(picture.IsBackground(ViewerWidth / 2, ViewerHeight / 2));
    int left = ViewerWidth, right = 0, top = ViewerHeight, bottom = 0;
    for (int row = 0; row < picture.height; ++row)
        for (int column = 0; column < picture.width; ++column)
            if (!picture.IsBackground(column, row)) {
                left = std::min(left, column), right = std::max(right, column);
                top = std::min(top, row), bottom = std::max(bottom, row);
            }
    EXPECT_NEAR((left + right) / 2.0, ViewerWidth / 2.0, 12.0);
    EXPECT_NEAR((top + bottom) / 2.0, ViewerHeight / 2.0, 12.0);
}

// Seen head-on, the newest piece of a step comes down from above onto its place while every
// other piece stays where it is; once arrived, the frame is the step's own.
TEST_F(Views, TheArrivingPieceComesDownFromAboveOntoItsPlace) {
    const SliderPositions headOn{0, 0, 0, 0};
    for (int step = 1; step <= PieceCount; ++step) {
        const int newest = order_[static_cast<std::size_t>(step - 1)];
        const auto onlyNewest = static_cast<std::uint8_t>(0x7f & ~(1u << newest));
        const auto allButNewest = static_cast<std::uint8_t>(1u << newest);
        ViewSettings view = NoLegend();
        view.step = step;
        const Picture arrived = Frame(headOn, view);
        view.hidden = allButNewest;
        const Picture othersArrived = Frame(headOn, view);
        std::optional<int> lastTop;
        for (const float arriving : {1.0f, 0.75f, 0.5f, 0.0f}) {
            view.arriving = arriving;
            view.hidden = allButNewest;
            EXPECT_EQ(DifferingPixels(Frame(headOn, view), othersArrived), 0) << "step " << step << " at " << arriving;
            view.hidden = onlyNewest;
            const Picture alone = Frame(headOn, view);
            int top = ViewerHeight;
            for (int row = alone.height - 1; row >= 0; --row)
                for (int column = 0; column < alone.width; ++column)
                    if (!alone.IsBackground(column, row)) top = row;
            if (lastTop) {
                EXPECT_LT(top, *lastTop) << "step " << step << " at " << arriving;
            }
            lastTop = top;
        }
        view.arriving = 1.0f;
        view.hidden = 0;
        EXPECT_EQ(DifferingPixels(Frame(headOn, view), arrived), 0) << "step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(Views, TurnedAboutTheCentre,
                         ::testing::Values(SliderPositions{0, 0, 0, 0}, SliderPositions{25, 25, 0, 0},
                                           SliderPositions{90, 45, 30, 0}, SliderPositions{200, 310, 170, 0},
                                           SliderPositions{333, 77, 250, 0}));

// Which legend entries are drawn dimmed, and what dims them.
struct LegendCase {
    const char* name;
    int step;
    std::uint8_t hidden;
    bool lightFromViewer;
};

class LegendDimming : public Views, public ::testing::WithParamInterface<LegendCase> {};

TEST_P(LegendDimming, DimsEachPieceThatIsHiddenOrNotYetPlaced) {
    const LegendCase& c = GetParam();
    ViewSettings view;
    view.step = c.step;
    view.hidden = c.hidden;
    view.lightFromViewer = c.lightFromViewer;
    const Picture picture = Frame({25, 25, 0, 0}, view);
    const std::set<int> placed = PlacedAt(c.step);
    // The legend is not turned: from the viewer, its front faces are seen head-on.
    const std::vector<double> shades = c.lightFromViewer ? std::vector<double>{1.45, 0.45}
                                                         : std::vector<double>{TopShade, FrontShade, SideShade};
    for (int k = 0; k < PieceCount; ++k) {
        const bool dimmed = ((c.hidden >> k) & 1) || !placed.count(k);
        const float share = dimmed ? DimmedShare : 1.0f;
        const PixelPosition p = Project(6, 4.5 - 1.5 * k, -15, ViewerWidth, ViewerHeight);
        const Rgb shown = picture.At(p.column, p.row);
        bool matches = false;
        for (double shade : shades) matches = matches || Near(shown, Lit(Times(share, PieceColours[k]), shade));
        EXPECT_TRUE(matches) << "piece " << k << (dimmed ? " dimmed" : " in full") << " shows " << shown;
    }
}

INSTANTIATE_TEST_SUITE_P(Views, LegendDimming,
                         ::testing::Values(LegendCase{"WholeCube", 7, 0, false}, LegendCase{"ThreePlaced", 3, 0, false},
                                           LegendCase{"EmptyCube", 0, 0, false},
                                           LegendCase{"SomeHidden", 7, 0x24, false},
                                           LegendCase{"HiddenAndNotPlaced", 5, 0x41, false},
                                           LegendCase{"FromTheViewer", 4, 0x01, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each shape also places the legend column: its first lit pixel lies as far right of
// LegendColumnLeft, at the picture's scale, as in the viewer's own shape.
TEST_F(Views, EachLegendRowBelongsToThePieceDrawnAcrossIt) {
    std::optional<double> viewersGap;
    for (const auto& [width, height] :
         {std::pair{ViewerWidth, ViewerHeight}, std::pair{640, 700}, std::pair{1500, 500}}) {
        Bind(width, height);
        ViewSettings view;
        view.width = width, view.height = height;
        RedrawScene(Context(), list_, {25, 25, 0, 0}, view);
        const Picture picture{width, height, Window().PresentedPixels()};
        const int columnLeft = static_cast<int>(LegendColumnLeft(width, height));
        ASSERT_GT(columnLeft, width / 2);
        int leftmost = width;
        std::set<int> found;
        for (int row = 0; row < height; ++row)
            for (int column = columnLeft; column < width; ++column) {
                if (picture.IsBackground(column, row)) continue;
                leftmost = std::min(leftmost, column);
                int piece = -1;
                for (int k = 0; k < PieceCount; ++k)
                    for (double shade : {TopShade, FrontShade, SideShade})
                        if (Near(picture.At(column, row), Lit(PieceColours[k], shade))) piece = k;
                ASSERT_GE(piece, 0) << "column " << column << ", row " << row;
                EXPECT_EQ(LegendPieceAtRow(row + 0.5, width, height), std::optional<int>(piece))
                    << "row " << row << " at " << width << "x" << height;
                found.insert(piece);
            }
        EXPECT_EQ(found.size(), 7u);
        EXPECT_EQ(LegendPieceAtRow(height - 0.5, width, height), std::nullopt);
        const double scale = std::min(double(width) / ViewerWidth, double(height) / ViewerHeight);
        const double gap = (leftmost - columnLeft) / scale;
        if (!viewersGap) viewersGap = gap;
        EXPECT_NEAR(gap, *viewersGap, 2.0) << width << "x" << height;
    }
    EXPECT_EQ(LegendPieceAtRow(10, 0, 0), std::nullopt);
    EXPECT_EQ(LegendColumnLeft(0, 0), 0.0);
    EXPECT_DOUBLE_EQ(LegendColumnLeft(ViewerWidth, ViewerHeight), LegendColumnShare * ViewerWidth);
}

TEST(AssemblyStaging, StepsAndArrivalsOutOfRangeTakeTheNearestEnd) {
    const PlacedPieces pieces = PlacedPiecesOfReplay(ReplaySolution(ParseLineText(SolvedLine)));
    const PieceOrder order = AssemblyOrder(pieces);
    ViewSettings view;
    view.step = 12;
    view.arriving = 3.0f;
    EXPECT_EQ(StageAssembly(pieces, order, view), StageAssembly(pieces, order, ViewSettings{}));
    view.step = -4;
    for (const StagedPiece& piece : StageAssembly(pieces, order, view)) EXPECT_FALSE(piece.drawn);
    EXPECT_EQ(DimmedPieces(order, view), 0x7f);
    view.step = 2;
    view.arriving = -1.0f;
    EXPECT_FLOAT_EQ(StageAssembly(pieces, order, view)[static_cast<std::size_t>(order[1])].offset.y, ArrivalHeight);
}

// What each step asks besides lowering its piece: the stance while the steps are shown, and the
// step's own piece where it is held up or blocked; nothing once the whole solution stands on its
// bottom, unless the view shows it as built.
TEST(StepDemand, NamesTheStanceWhileTheStepsShowAndTheStepsPieceWhereItNeedsHelp) {
    Build build;
    build.stance = BuildStance::OnBack;
    build.order.pieces = {3, 0, 6, 1, 2, 5, 4};
    build.order.held = {6, 5};
    build.order.blocked = {5};
    struct Case {
        int step;
        float arriving;
        bool asBuilt;
        StepDemand expected;
    };
    const Case cases[] = {
        {0, 1.0f, false, {BuildStance::OnBack, 0, -1, false, false}},
        {1, 1.0f, false, {BuildStance::OnBack, 1, 3, false, false}},
        {3, 1.0f, false, {BuildStance::OnBack, 3, 6, true, false}},
        {3, 0.5f, false, {BuildStance::OnBack, 3, 6, true, false}},  // still sliding in
        {6, 1.0f, false, {BuildStance::OnBack, 6, 5, true, true}},
        {7, 0.2f, false, {BuildStance::OnBack, 7, 4, false, false}},
        {7, 1.0f, false, {}},
        {7, 1.0f, true, {BuildStance::OnBack, 7, 4, false, false}},
        {-3, 1.0f, false, {BuildStance::OnBack, 0, -1, false, false}},
    };
    for (const Case& k : cases) {
        ViewSettings view;
        view.step = k.step;
        view.arriving = k.arriving;
        view.asBuilt = k.asBuilt;
        EXPECT_EQ(StepDemandOf(build, view), k.expected) << "step " << k.step << " arriving " << k.arriving;
    }
}

// A line that is no complete solution stands as it is and keeps its order, however its pieces lie.
TEST(AssemblyBuild, AnIncompleteLineStandsUprightInItsOwnOrder) {
    PlacedPieces bridge;
    bridge.order = {2, 0, 1, 3, 4, 5, 6};
    bridge.cells[0] = {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {1, 0, 2}};
    bridge.cells[2] = {{2, 0, 2}, {3, 0, 2}, {4, 0, 2}, {4, 0, 1}};  // over nothing but air
    const Build build = AssemblyBuild(bridge);
    EXPECT_EQ(build.stance, BuildStance::Upright);
    EXPECT_EQ(build.order.pieces, bridge.order);
    EXPECT_EQ(build.standing.cells, bridge.cells);
}

}  // namespace
}  // namespace pelk::test

namespace pelk::test {
namespace {

struct Moment {
    double seconds;
    AssemblyMoment expected;
};

TEST(AssemblyPlayback, GoesFromTheEmptyCubeOnePieceAfterAnotherToTheWholeCube) {
    for (const Moment& m : std::vector<Moment>{{-1.0, {0, 1.0f}},
                                               {0.0, {1, 0.0f}},
                                               {0.2, {1, 0.75f}},  // half the time, three quarters of the way
                                               {0.4, {2, 0.0f}},
                                               {1.3, {4, 0.4375f}},
                                               {AssemblySeconds - 1e-12, {7, 1.0f}},
                                               {AssemblySeconds, {7, 1.0f}},
                                               {60.0, {7, 1.0f}},
                                               {std::nan(""), {0, 1.0f}}}) {
        const AssemblyMoment at = AssemblyAt(m.seconds);
        EXPECT_EQ(at.step, m.expected.step) << "at " << m.seconds << " s";
        EXPECT_NEAR(at.arriving, m.expected.arriving, 1e-4) << "at " << m.seconds << " s";
    }
    // Every piece only ever comes down, and the step only ever grows.
    AssemblyMoment before = AssemblyAt(0.0);
    for (double t = 0.01; t <= AssemblySeconds + 0.1; t += 0.01) {
        const AssemblyMoment now = AssemblyAt(t);
        EXPECT_TRUE(now.step > before.step || (now.step == before.step && now.arriving >= before.arriving))
            << "at " << t << " s";
        before = now;
    }
}

}  // namespace
}  // namespace pelk::test
