// The views a user may pick besides the sliders, each held against the replay of the line it
// draws: which pieces' colours appear, where each piece's cubes stand, where the turns pivot, how
// the faces are lit, which legend entries are dimmed.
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
#include "render/drawing_position.h"
#include "render/assembly_playback.h"
#include "render/assembly_view.h"
#include "render/legend_drawing.h"
#include "render/scene.h"
#include "render/view_light.h"
#include "tests/support/headless_fixture.h"

namespace pelk::test {
namespace {

// Fills the cube; placement order: pieces 0, 1, 3, 2, 4, 6, 5.
// Line 5 of the complete list: its fifth piece would pass through the bar lying on top, so it is
// built in another order than it places the pieces.
const std::string SolvedLine = "5 0 2 52 27 40 61 78 ";

using Matrix3 = std::array<std::array<double, 3>, 3>;

// The scene's turn, glRotatef about x, then y, then z, as one matrix.
Matrix3 Turn(const SliderPositions& s) {
    auto about = [](int axis, double degrees) {
        const double a = degrees * M_PI / 180.0, c = std::cos(a), si = std::sin(a);
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        Matrix3 m{};
        m[axis][axis] = 1, m[u][u] = c, m[u][v] = -si, m[v][u] = si, m[v][v] = c;
        return m;
    };
    auto times = [](const Matrix3& a, const Matrix3& b) {
        Matrix3 m{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 3; ++k) m[i][j] += a[i][k] * b[k][j];
        return m;
    };
    return times(times(about(0, s.angleX), about(1, s.angleY)), about(2, s.angleZ));
}

Vec3f Apply(const Matrix3& m, const Vec3f& p) {
    auto row = [&](int i) { return static_cast<float>(m[i][0] * p.x + m[i][1] * p.y + m[i][2] * p.z); };
    return {row(0), row(1), row(2)};
}

Vec3f Plus(const Vec3f& a, const Vec3f& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3f Times(float f, const Vec3f& a) { return {f * a.x, f * a.y, f * a.z}; }

// Where a point of the cube's drawing frame stands in the viewer's frame.
Vec3f InViewerFrame(const SliderPositions& sliders, const ViewSettings& view, const Vec3f& p) {
    const Vec3f pivot = view.turnAboutCentre ? Vec3f{-1, -1, -1} : Vec3f{0, 0, 0};
    return Plus(Apply(Turn(sliders), Plus(p, pivot)), {0, 0, -15});
}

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

    // The frame's triangles as OpenGL's feedback mode reports them, each corner carried back from
    // window coordinates through the viewport and the frustum into the viewer's frame.
    std::vector<Triangle> FrameTriangles(const SliderPositions& sliders, const ViewSettings& view) {
        std::vector<GLfloat> buffer(1 << 18);
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
        glRenderMode(GL_FEEDBACK);
        RedrawScene(Context(), list_, sliders, view);
        const GLint count = glRenderMode(GL_RENDER);
        EXPECT_GE(count, 0) << "the feedback buffer overflowed";

        const double n = 2.0, f = 30.0, aspect = double(ViewerHeight) / ViewerWidth;
        auto back = [&](const GLfloat* v) {
            const double ndcX = 2.0 * v[0] / ViewerWidth - 1.0, ndcY = 2.0 * v[1] / ViewerHeight - 1.0,
                         ndcZ = 2.0 * v[2] - 1.0;
            const double eyeZ = 2.0 * f * n / ((f - n) * ndcZ - (f + n));
            return Vec3f{float(ndcX * -eyeZ / n), float(ndcY * aspect * -eyeZ / n), float(eyeZ)};
        };
        std::vector<Triangle> triangles;
        for (GLint i = 0; i < count;) {
            if (static_cast<GLint>(buffer[i]) != GL_POLYGON_TOKEN || static_cast<GLint>(buffer[i + 1]) != 3) {
                ADD_FAILURE() << "not a whole triangle: was something clipped?";
                break;
            }
            i += 2;
            Triangle t{};
            for (int c = 0; c < 3; ++c, i += 7) t.corners[c] = back(&buffer[i]);
            triangles.push_back(t);
        }
        return triangles;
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

// A view whose pieces stand away from home, and the angles it is seen at.
struct Staged {
    const char* name;
    SliderPositions sliders;
    int step;
    float arriving;
    float explode;
    bool centre;
};

class StagedPieces : public Views, public ::testing::WithParamInterface<Staged> {};

TEST_P(StagedPieces, EachCubeStandsWhereItsPiecesCentreIsMovedTo) {
    const Staged& s = GetParam();
    ViewSettings view = NoLegend();
    view.step = s.step;
    view.arriving = s.arriving;
    view.explode = s.explode;
    view.turnAboutCentre = s.centre;
    const std::vector<Vec3f> centres = CubeCentres(FrameTriangles(s.sliders, view));
    ASSERT_EQ(centres.size(), 4u * s.step);

    // The drawn pieces come in the line's order; the newest is the last of the step in the build order.
    const std::set<int> placed = PlacedAt(s.step);
    const int newest = order_[static_cast<std::size_t>(s.step - 1)];
    const Vec3f cubeCentre{1, 1, 1};
    int drawn = 0;
    for (const Placement& p : replay_.placements) {
        if (!placed.count(p.piece)) continue;
        // The piece's centre: the mean of its distinct cells.
        std::set<int> cells(p.cells.begin(), p.cells.end());
        Vec3f centre{0, 0, 0};
        for (int cell : cells) centre = Plus(centre, Times(1.0f / cells.size(), DrawingPosition(cell)));
        Vec3f offset = Times(s.explode, Plus(centre, Times(-1, cubeCentre)));
        if (p.piece == newest) offset.y += (1 - s.arriving) * ArrivalHeight;
        for (int c = 0; c < 4; ++c) {
            const Vec3f expected = InViewerFrame(s.sliders, view, Plus(DrawingPosition(p.cells[c]), offset));
            EXPECT_TRUE(Near(centres[4 * drawn + c], expected, 2e-3f))
                << "piece " << p.piece << " cube " << c << " at " << centres[4 * drawn + c] << ", expected " << expected;
        }
        ++drawn;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Views, StagedPieces,
    ::testing::Values(Staged{"Assembled", {25, 25, 0, 0}, 7, 1.0f, 0.0f, false},
                      Staged{"Exploded", {25, 25, 0, 0}, 7, 1.0f, 1.5f, false},
                      Staged{"ExplodedAboutTheCentre", {120, 200, 75, 0}, 7, 1.0f, 0.75f, true},
                      Staged{"Arriving", {25, 25, 0, 0}, 4, 0.5f, 0.0f, true},
                      Staged{"ArrivingExploded", {300, 40, 10, 0}, 6, 0.6f, 1.0f, true},
                      Staged{"FirstPieceJustStarted", {0, 0, 0, 0}, 1, 0.0f, 0.0f, true}),
    [](const auto& info) { return std::string(info.param.name); });

class TurnedAboutTheCentre : public Views, public ::testing::WithParamInterface<SliderPositions> {};

TEST_P(TurnedAboutTheCentre, TheCubesCentreStaysInTheMiddleOfThePicture) {
    ViewSettings view = NoLegend();
    for (const bool centre : {false, true}) {
        view.turnAboutCentre = centre;
        // The 27 cells' mean, piece 6's doubled cube counted once.
        std::vector<Vec3f> cells;
        for (const Vec3f& c : CubeCentres(FrameTriangles(GetParam(), view)))
            if (std::none_of(cells.begin(), cells.end(), [&](const Vec3f& d) { return Near(c, d, 1e-2f); }))
                cells.push_back(c);
        ASSERT_EQ(cells.size(), 27u);
        Vec3f mean{0, 0, 0};
        for (const Vec3f& c : cells) mean = Plus(mean, Times(1.0f / 27, c));
        // On the axis of sight, which ends in the middle of the picture; turned about the corner
        // cube, the centre swings round it instead.
        const Vec3f expected = centre ? Vec3f{0, 0, -15} : InViewerFrame(GetParam(), view, {1, 1, 1});
        EXPECT_TRUE(Near(mean, expected, 2e-3f)) << (centre ? "about the centre: " : "about the corner: ") << mean;
    }
    // In pixels: the middle of the picture is the cube's, and the cube reaches about as far to
    // each side of it (perspective makes the near side a little larger).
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

INSTANTIATE_TEST_SUITE_P(Views, TurnedAboutTheCentre,
                         ::testing::Values(SliderPositions{0, 0, 0, 0}, SliderPositions{25, 25, 0, 0},
                                           SliderPositions{90, 45, 30, 0}, SliderPositions{200, 310, 170, 0},
                                           SliderPositions{333, 77, 250, 0}));

class LitFromTheViewer : public Views, public ::testing::WithParamInterface<SliderPositions> {};

// Each outer face of the cube that looks towards the viewer, seen at its middle cell: lit by the
// light along the line of sight, c * (0.45 + cos of the angle between its normal and the sight).
TEST_P(LitFromTheViewer, FacesTowardsTheViewerAreLitByHowSquarelyTheyFaceIt) {
    const SliderPositions& sliders = GetParam();
    ViewSettings view = NoLegend();
    view.lightFromViewer = true;
    view.turnAboutCentre = true;
    const Picture picture = Frame(sliders, view);
    int faces = 0;
    for (const Vec3f& normal : {Vec3f{1, 0, 0}, Vec3f{-1, 0, 0}, Vec3f{0, 1, 0}, Vec3f{0, -1, 0}, Vec3f{0, 0, 1},
                                Vec3f{0, 0, -1}}) {
        const double towardsViewer = Apply(Turn(sliders), normal).z;
        if (towardsViewer < 0.3) continue;  // seen too slantwise to hit its middle reliably
        ++faces;
        const Vec3f middleCell = Plus({1, 1, 1}, normal);
        const int cell = int(middleCell.x) + 4 * int(middleCell.z) + 16 * int(middleCell.y);
        int piece = -1;
        for (const Placement& p : replay_.placements)
            if (std::find(p.cells.begin(), p.cells.end(), cell) != p.cells.end()) piece = p.piece;
        ASSERT_GE(piece, 0);
        const Vec3f point = InViewerFrame(sliders, view, Plus(middleCell, Times(0.5f, normal)));
        const PixelPosition at = Project(point.x, point.y, point.z, ViewerWidth, ViewerHeight);
        const Rgb expected = Lit(PieceColours[piece], 0.45 + towardsViewer);
        EXPECT_TRUE(Near(picture.At(at.column, at.row), expected, 3))
            << "face " << normal << " of piece " << piece << ": " << picture.At(at.column, at.row) << ", expected "
            << expected;
    }
    EXPECT_GE(faces, 1);
}

INSTANTIATE_TEST_SUITE_P(Views, LitFromTheViewer,
                         ::testing::Values(SliderPositions{0, 0, 0, 0}, SliderPositions{25, 25, 0, 0},
                                           SliderPositions{90, 0, 0, 0}, SliderPositions{270, 0, 0, 0},
                                           SliderPositions{0, 180, 0, 0}, SliderPositions{0, 90, 0, 0},
                                           SliderPositions{200, 40, 30, 0}, SliderPositions{135, 300, 60, 0}));

TEST(ViewerLight, IsTheLineOfSightTurnedBackIntoTheCubesAxes) {
    for (const SliderPositions& sliders : {SliderPositions{0, 0, 0, 0}, SliderPositions{25, 25, 0, 0},
                                           SliderPositions{200, 40, 30, 0}, SliderPositions{90, 90, 90, 0}}) {
        const std::array<float, 4> l = ViewerLightInCubeAxes(sliders);
        // Turned with the cube it points at the viewer again; and it stays a direction.
        EXPECT_TRUE(Near(Apply(Turn(sliders), {l[0], l[1], l[2]}), {0, 0, 1}, 1e-5f));
        EXPECT_EQ(l[3], 0.0f);
    }
}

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
