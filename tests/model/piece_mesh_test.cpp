// The printed pieces must be closed solids of the right size, in the viewer's shapes, lying on the
// plate so that they print without supports.
#include "model/piece_mesh.h"
#include "model/piece_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <utility>

#include "model/tables.h"
#include "tests/support/expect_error.h"

namespace pelk {
namespace {

struct Vector {
    double x, y, z;
};
Vector operator-(const MeshPoint& a, const MeshPoint& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vector Cross(const Vector& a, const Vector& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Dot(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Length(const Vector& a) { return std::sqrt(Dot(a, a)); }

// Signed volume by the divergence theorem: positive when the triangles face outwards.
double Volume(const PieceMesh& mesh) {
    double six = 0;
    for (const auto& t : mesh.triangles) {
        const MeshPoint &a = mesh.points[t[0]], &b = mesh.points[t[1]], &c = mesh.points[t[2]];
        six += Dot({a.x, a.y, a.z}, Cross({b.x, b.y, b.z}, {c.x, c.y, c.z}));
    }
    return six / 6;
}

// Every directed edge once and its reverse once, no triangle without area, no two points at one
// place (so that the edges pair up by position as they do by index, as in a file of triangles).
::testing::AssertionResult IsClosedAndOriented(const PieceMesh& mesh) {
    if (mesh.triangles.empty()) return ::testing::AssertionFailure() << "no triangles";
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
    for (const auto& t : mesh.triangles) {
        for (std::uint32_t i : t)
            if (i >= mesh.points.size()) return ::testing::AssertionFailure() << "index " << i << " past the points";
        const MeshPoint &a = mesh.points[t[0]], &b = mesh.points[t[1]], &c = mesh.points[t[2]];
        if (Length(Cross(b - a, c - a)) < 1e-9) return ::testing::AssertionFailure() << "a triangle without area";
        for (int i = 0; i < 3; ++i) ++edges[{t[static_cast<std::size_t>(i)], t[static_cast<std::size_t>((i + 1) % 3)]}];
    }
    for (const auto& [edge, count] : edges) {
        if (count != 1) return ::testing::AssertionFailure() << "edge " << edge.first << "-" << edge.second << " " << count << " times";
        const auto back = edges.find({edge.second, edge.first});
        if (back == edges.end()) return ::testing::AssertionFailure() << "edge " << edge.first << "-" << edge.second << " has no twin";
    }
    std::set<std::tuple<double, double, double>> places;
    for (const MeshPoint& p : mesh.points)
        if (!places.insert({p.x, p.y, p.z}).second) return ::testing::AssertionFailure() << "two points at one place";
    return ::testing::AssertionSuccess();
}

// How many times the surface winds around p: 1 inside a closed outward surface, 0 outside (the
// sum of the solid angles the triangles span seen from p, over 4 pi).
double WindingNumber(const PieceMesh& mesh, const MeshPoint& p) {
    double sum = 0;
    for (const auto& t : mesh.triangles) {
        const Vector a = mesh.points[t[0]] - p, b = mesh.points[t[1]] - p, c = mesh.points[t[2]] - p;
        const double la = Length(a), lb = Length(b), lc = Length(c);
        sum += 2 * std::atan2(Dot(a, Cross(b, c)), la * lb * lc + Dot(a, b) * lc + Dot(b, c) * la + Dot(c, a) * lb);
    }
    return sum / (4 * std::numbers::pi);
}

struct Box {
    MeshPoint lo, hi;
};
Box BoundsOf(const PieceMesh& mesh) {
    Box box{{1e300, 1e300, 1e300}, {-1e300, -1e300, -1e300}};
    for (const MeshPoint& p : mesh.points) {
        box.lo = {std::min(box.lo.x, p.x), std::min(box.lo.y, p.y), std::min(box.lo.z, p.z)};
        box.hi = {std::max(box.hi.x, p.x), std::max(box.hi.y, p.y), std::max(box.hi.z, p.z)};
    }
    return box;
}

using CellSet = std::set<FigureCell>;

// The cells of a piece as the viewer draws its first row: StepVectors chained from the first
// cube, in drawing coordinates (x right, y up, z towards the viewer: a right-handed frame).
CellSet DrawnCells(int piece) {
    const OrientationRow& row = OrientationTable[static_cast<std::size_t>(PieceFirstRow[static_cast<std::size_t>(piece)])];
    CellSet cells{{0, 0, 0}};
    FigureCell at{0, 0, 0};
    for (std::int32_t step : {row.s1, row.s2, row.s3}) {
        const Vec3f d = StepVectors[static_cast<std::size_t>(step)];
        at = {at.x + static_cast<int>(d.x), at.y + static_cast<int>(d.y), at.z + static_cast<int>(d.z)};
        cells.insert(at);
    }
    return cells;
}

// The cells moved so that their smallest coordinates are 0.
CellSet Normalised(const CellSet& cells) {
    FigureCell lo{1 << 20, 1 << 20, 1 << 20};
    for (const FigureCell& c : cells) lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
    CellSet moved;
    for (const FigureCell& c : cells) moved.insert({c.x - lo.x, c.y - lo.y, c.z - lo.z});
    return moved;
}

// Whether one turn of space (no mirroring) and a move take a onto b.
bool SameShapeTurned(const CellSet& a, const CellSet& b) {
    const CellSet target = Normalised(b);
    std::array<int, 3> order{0, 1, 2};
    do {
        for (int signs = 0; signs < 8; ++signs) {
            const std::array<int, 3> sign{signs & 1 ? -1 : 1, signs & 2 ? -1 : 1, signs & 4 ? -1 : 1};
            // The determinant of the signed permutation: its parity times the signs.
            const bool odd = (order[0] > order[1]) + (order[0] > order[2]) + (order[1] > order[2]) == 1 ||
                             (order[0] > order[1]) + (order[0] > order[2]) + (order[1] > order[2]) == 3;
            if ((odd ? -1 : 1) * sign[0] * sign[1] * sign[2] != 1) continue;
            CellSet turned;
            for (const FigureCell& c : a) {
                const std::array<int, 3> v{c.x, c.y, c.z};
                turned.insert({sign[0] * v[static_cast<std::size_t>(order[0])], sign[1] * v[static_cast<std::size_t>(order[1])],
                               sign[2] * v[static_cast<std::size_t>(order[2])]});
            }
            if (Normalised(turned) == target) return true;
        }
    } while (std::next_permutation(order.begin(), order.end()));
    return false;
}

// The hand of a screw of four: the cubes as a chain end to end, the triple product of its three
// steps (positive for a right-hand thread, negative for a left-hand one, 0 when flat).
int Hand(const CellSet& cells) {
    const auto neighbours = [&](const FigureCell& c) {
        std::vector<FigureCell> found;
        for (const FigureCell& d : cells)
            if (std::abs(c.x - d.x) + std::abs(c.y - d.y) + std::abs(c.z - d.z) == 1) found.push_back(d);
        return found;
    };
    FigureCell end{};
    for (const FigureCell& c : cells)
        if (neighbours(c).size() == 1) end = c;
    std::vector<FigureCell> chain{end};
    while (chain.size() < cells.size())
        for (const FigureCell& n : neighbours(chain.back()))
            if (std::find(chain.begin(), chain.end(), n) == chain.end()) {
                chain.push_back(n);
                break;
            }
    const auto step = [&](std::size_t i) {
        return Vector{double(chain[i + 1].x - chain[i].x), double(chain[i + 1].y - chain[i].y),
                      double(chain[i + 1].z - chain[i].z)};
    };
    return static_cast<int>(Dot(step(0), Cross(step(1), step(2))));
}

// The unit cells a mesh of whole cubes (no gap, no bevel) fills, found by the winding number at
// each cube's middle.
CellSet FilledCells(const PieceMesh& mesh, double unit) {
    const Box box = BoundsOf(mesh);
    CellSet cells;
    for (int x = 0; (x + 0.5) * unit < box.hi.x - box.lo.x; ++x)
        for (int y = 0; (y + 0.5) * unit < box.hi.y - box.lo.y; ++y)
            for (int z = 0; (z + 0.5) * unit < box.hi.z - box.lo.z; ++z)
                if (WindingNumber(mesh, {box.lo.x + (x + 0.5) * unit, box.lo.y + (y + 0.5) * unit,
                                         box.lo.z + (z + 0.5) * unit}) > 0.5)
                    cells.insert({x, y, z});
    return cells;
}

// Counts over a set of cells: neighbouring pairs, lattice edges with all four cells around them
// filled, 2x2x2 blocks, convex unit edges (lattice edges with exactly one of their four cells
// filled).
struct CellCounts {
    int pairs = 0, squares = 0, blocks = 0, convexEdges = 0;
};
CellCounts CountsOf(const CellSet& cells) {
    CellCounts counts;
    const auto has = [&](int x, int y, int z) { return cells.count({x, y, z}) != 0; };
    for (const FigureCell& c : cells) {
        counts.pairs += has(c.x + 1, c.y, c.z) + has(c.x, c.y + 1, c.z) + has(c.x, c.y, c.z + 1);
        int block = 0;
        for (int d = 0; d < 8; ++d) block += has(c.x + (d & 1), c.y + (d >> 1 & 1), c.z + (d >> 2 & 1));
        counts.blocks += block == 8;
    }
    // Each lattice edge by its lower end (x, y, z) and axis; around it four cells.
    for (int x = -1; x <= 4; ++x)
        for (int y = -1; y <= 4; ++y)
            for (int z = -1; z <= 4; ++z) {
                const std::array<int, 3> around = {
                    has(x - 1, y - 1, z) + has(x, y - 1, z) + has(x - 1, y, z) + has(x, y, z),  // along z
                    has(x, y - 1, z - 1) + has(x, y, z - 1) + has(x, y - 1, z) + has(x, y, z),  // along x
                    has(x - 1, y, z - 1) + has(x, y, z - 1) + has(x - 1, y, z) + has(x, y, z),  // along y
                };
                for (int n : around) {
                    counts.convexEdges += n == 1;
                    counts.squares += n == 4;
                }
            }
    return counts;
}

// The cells of each piece, straight from the table: the chained drawing offsets.
std::vector<FigureCell> CellsOf(int piece) {
    const CellSet drawn = Normalised(DrawnCells(piece));
    return {drawn.begin(), drawn.end()};
}

PrintSettings Settings(double unit, double gap, double bevel) { return PrintSettings{unit, gap, bevel}; }

const std::vector<PrintSettings>& SettingsToTry() {
    static const std::vector<PrintSettings> all = {
        Settings(20, 0.1, 0.5),  // the default
        Settings(20, 0, 0),      Settings(20, 0.2, 0),  Settings(20, 0, 1),  Settings(5, 0, 1.25),
        Settings(5, 1.245, 1.25), Settings(100, 2, 25),  Settings(20, 2, 0.5),  Settings(20, 0.5, 0.5),
        Settings(7.5, 0.3, 1.8), Settings(20, 0.01, 0.01),
    };
    return all;
}

std::string Describe(const PrintSettings& s) {
    return "unit " + std::to_string(s.unit) + " gap " + std::to_string(s.gap) + " bevel " + std::to_string(s.bevel) +
           (s.marks ? " with marks" : "");
}

PrintSettings Marked(PrintSettings s) {
    s.marks = true;
    return s;
}

// Settings whose faces have room for the pits (gap and bevel at most an eighth of the unit),
// with marks: the smallest unit, the largest, no gap or bevel, and right at the limit.
const std::vector<PrintSettings>& MarkedSettingsToTry() {
    static const std::vector<PrintSettings> all = {
        Marked(Settings(20, 0.1, 0.5)), Marked(Settings(20, 0, 0)),     Marked(Settings(20, 0.2, 0)),
        Marked(Settings(20, 0, 2.5)),   Marked(Settings(5, 0, 0.625)),  Marked(Settings(5, 0.1, 0.5)),
        Marked(Settings(100, 2, 10.5)), Marked(Settings(7.5, 0.3, 0.6)), Marked(Settings(20, 0.01, 0.01)),
    };
    return all;
}

// Every setting tried, with and without marks.
std::vector<PrintSettings> AllSettingsToTry() {
    std::vector<PrintSettings> all = SettingsToTry();
    all.insert(all.end(), MarkedSettingsToTry().begin(), MarkedSettingsToTry().end());
    return all;
}

// The volume of n square pits an eighth of the unit across and a sixteenth deep.
double PitsVolume(int n, double unit) { return n * (unit / 8) * (unit / 8) * (unit / 16); }

TEST(PieceMesh, WholeCubesWithoutGapOrBevelAreTwentySevenCubes) {
    const PrintSettings plain = Settings(20, 0, 0);
    const auto pieces = PrintedPieces(plain);
    double total = 0;
    for (int k = 0; k < PieceCount; ++k) {
        const double volume = Volume(pieces[static_cast<std::size_t>(k)]);
        EXPECT_NEAR(volume, (k == 6 ? 3 : 4) * 8000.0, 1e-6) << "piece " << k;
        total += volume;
    }
    EXPECT_NEAR(total, 27 * 8000.0, 1e-6);
}

// Moving every outer face in by g leaves each cube's middle (u - 2g)^3, a slab 2g thick between
// two neighbouring cubes (u - 2g)^2 * 2g, a post (2g)^2 * (u - 2g) where four cubes share an
// edge and a knot (2g)^3 where eight share a corner.
TEST(PieceMesh, TheGapTakesEveryOuterFaceInwards) {
    std::vector<std::vector<FigureCell>> shapes;
    for (int k = 0; k < PieceCount; ++k) shapes.push_back(CellsOf(k));
    shapes.push_back({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    shapes.push_back({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}, {2, 1, 1}});
    for (const PrintSettings& s : {Settings(20, 0.1, 0), Settings(20, 2, 0), Settings(5, 1, 0), Settings(33, 0.7, 0)})
        for (const std::vector<FigureCell>& cells : shapes) {
            const CellCounts counts = CountsOf({cells.begin(), cells.end()});
            const double core = s.unit - 2 * s.gap, joint = 2 * s.gap;
            const double expected = static_cast<double>(cells.size()) * core * core * core +
                                    counts.pairs * core * core * joint + counts.squares * joint * joint * core +
                                    counts.blocks * joint * joint * joint;
            const PieceMesh solid = SolidOfCells(cells, s);
            EXPECT_TRUE(IsClosedAndOriented(solid)) << cells.size() << " cells, " << Describe(s);
            EXPECT_NEAR(Volume(solid), expected, 1e-6 * expected) << cells.size() << " cells, " << Describe(s);
        }
}

// One cube of edge a with every edge chamfered by b and each corner mitred: a^3 less twelve
// wedges b^2 / 2 * (a - 2b) less eight corners, each of which keeps a quarter of its b^3 (a
// rhombic dodecahedron when a = 2b).
TEST(PieceMesh, AChamferedCubeHasTheMitredCubesVolume) {
    for (const PrintSettings& s : {Settings(20, 0, 0.5), Settings(20, 0.1, 0.5), Settings(20, 0, 5), Settings(10, 2, 2.5),
                                   Settings(5, 0, 1.25)}) {
        const PieceMesh cube = SolidOfCells({{0, 0, 0}}, s);
        ASSERT_TRUE(IsClosedAndOriented(cube)) << Describe(s);
        const double a = s.unit - 2 * s.gap, b = s.bevel;
        EXPECT_NEAR(Volume(cube), a * a * a - 6 * a * b * b + 6 * b * b * b, 1e-9 * a * a * a) << Describe(s);
    }
}

// A chamfer takes b^2 / 2 off every length of convex edge: at least along the middle of each unit
// edge (u - 2g - 2b), at most along all of it and a gap further at either end.
TEST(PieceMesh, ChamfersTakeOffTheirWedgesAlongEveryConvexEdge) {
    for (const PrintSettings& s : {Settings(20, 0.1, 0.5), Settings(20, 0, 4), Settings(20, 1, 5), Settings(5, 0.5, 1.2)})
        for (int k = 0; k < PieceCount; ++k) {
            const std::vector<FigureCell> cells = CellsOf(k);
            const double plain = Volume(SolidOfCells(cells, Settings(s.unit, s.gap, 0)));
            const double edges = CountsOf({cells.begin(), cells.end()}).convexEdges, wedge = s.bevel * s.bevel / 2;
            const double volume = Volume(SolidOfCells(cells, s));
            EXPECT_GE(volume, plain - edges * (s.unit + 2 * s.gap) * wedge - 1e-9) << "piece " << k << ", " << Describe(s);
            EXPECT_LE(volume, plain - edges * (s.unit - 2 * s.gap - 2 * s.bevel) * wedge + 1e-9)
                << "piece " << k << ", " << Describe(s);
        }
}

TEST(PieceMesh, EveryPieceIsClosedAndFacesOutwardsForEverySetting) {
    for (const PrintSettings& s : AllSettingsToTry()) {
        const auto pieces = PrintedPieces(s);
        for (const PieceMesh& piece : pieces) {
            EXPECT_TRUE(IsClosedAndOriented(piece)) << "piece " << piece.piece << ", " << Describe(s);
            EXPECT_GT(Volume(piece), 0) << "piece " << piece.piece << ", " << Describe(s);
        }
    }
}

TEST(PieceMesh, CellsThatMakeNoOneClosedSolidAreRefused) {
    EXPECT_THROW(SolidOfCells({{0, 0, 0}, {1, 1, 0}}, PrintSettings{}), std::invalid_argument);
    EXPECT_THROW(SolidOfCells({{0, 0, 0}, {2, 0, 0}}, PrintSettings{}), std::invalid_argument);
    // A ring whose two ends meet along an edge: an edge of four faces, unless a gap parts them.
    const std::vector<FigureCell> ring = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {1, 1, 0}};
    EXPECT_THROW(SolidOfCells(ring, Settings(20, 0, 0)), std::invalid_argument);
    EXPECT_THROW(SolidOfCells(ring, Settings(20, 0, 1)), std::invalid_argument);
    EXPECT_TRUE(IsClosedAndOriented(SolidOfCells(ring, Settings(20, 0.1, 0.5))));
}

TEST(PieceMesh, PiecesAreTheViewersShapesInPieceOrder) {
    const auto pieces = PrintedPieces(Settings(5, 0, 0));
    for (int k = 0; k < PieceCount; ++k) {
        EXPECT_EQ(pieces[static_cast<std::size_t>(k)].piece, k);
        EXPECT_TRUE(SameShapeTurned(FilledCells(pieces[static_cast<std::size_t>(k)], 5), DrawnCells(k))) << "piece " << k;
    }
    // The two screws are not the same shape turned: each is printed with its own hand.
    EXPECT_FALSE(SameShapeTurned(DrawnCells(4), DrawnCells(5)));
}

TEST(PieceMesh, TheScrewsAreNamedByTheHandOfTheirTwist) {
    ASSERT_EQ(Hand(DrawnCells(4)), 1);
    EXPECT_EQ(PieceNames[4], "højreskrue");
    ASSERT_EQ(Hand(DrawnCells(5)), -1);
    EXPECT_EQ(PieceNames[5], "venstreskrue");
    const std::set<std::string_view> names(PieceNames.begin(), PieceNames.end());
    EXPECT_EQ(names.size(), PieceNames.size());
    // A label tells its piece by number, name and colour alike.
    std::set<std::string> labels;
    for (int k = 0; k < PieceCount; ++k) labels.insert(PieceLabel(k));
    EXPECT_EQ(labels.size(), PieceNames.size());
    EXPECT_EQ(PieceLabel(4), "4 højreskrue (gul)");
}

TEST(PieceMesh, EveryPieceRestsOnThePlateWithNothingSteeperThanFortyFiveDegreesOverAir) {
    for (const PrintSettings& s : AllSettingsToTry())
        for (const PieceMesh& piece : PrintedPieces(s)) {
            EXPECT_EQ(BoundsOf(piece).lo.z, 0.0) << "piece " << piece.piece << ", " << Describe(s);
            for (const auto& t : piece.triangles) {
                const MeshPoint &a = piece.points[t[0]], &b = piece.points[t[1]], &c = piece.points[t[2]];
                const Vector n = Cross(b - a, c - a);
                // A face turned further down than 45 degrees must lie on the plate.
                if (n.z / Length(n) < -std::cos(std::numbers::pi / 4) - 1e-9) {
                    EXPECT_TRUE(a.z == 0 && b.z == 0 && c.z == 0)
                        << "piece " << piece.piece << ", " << Describe(s) << ": an overhang at height " << a.z;
                }
            }
        }
}

TEST(PieceMesh, PiecesLieApartOnAPlateOf220MillimetresAtTheDefaultUnit) {
    for (const PrintSettings& s : AllSettingsToTry()) {
        const auto pieces = PrintedPieces(s);
        std::vector<Box> boxes;
        for (const PieceMesh& piece : pieces) boxes.push_back(BoundsOf(piece));
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_GE(boxes[i].lo.x, 0);
            EXPECT_GE(boxes[i].lo.y, 0);
            if (s.unit == 20) {
                EXPECT_LE(boxes[i].hi.x, 220) << "piece " << i;
                EXPECT_LE(boxes[i].hi.y, 220) << "piece " << i;
            }
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const double apartX = std::max(boxes[j].lo.x - boxes[i].hi.x, boxes[i].lo.x - boxes[j].hi.x);
                const double apartY = std::max(boxes[j].lo.y - boxes[i].hi.y, boxes[i].lo.y - boxes[j].hi.y);
                EXPECT_GE(std::max(apartX, apartY), s.unit / 2 - 1e-9) << "pieces " << i << " and " << j << ", " << Describe(s);
            }
        }
    }
}

TEST(PieceMesh, SettingsOutOfRangeAreRefused) {
    struct Case {
        PrintSettings settings;
        const char* message;
    };
    const Case cases[] = {
        {Settings(4.9, 0.1, 0.5), "unit must be from 5 to 100 mm, not 4.9"},
        {Settings(100.5, 0.1, 0.5), "unit must be from 5 to 100 mm, not 100.5"},
        {Settings(NAN, 0.1, 0.5), "unit must be from 5 to 100 mm, not nan"},
        {Settings(20, -0.1, 0.5), "gap must be 0 or from 0.01 to 2 mm, not -0.1"},
        {Settings(20, 0.005, 0.5), "gap must be 0 or from 0.01 to 2 mm, not 0.005"},
        {Settings(20, 2.01, 0.5), "gap must be 0 or from 0.01 to 2 mm, not 2.01"},
        {Settings(20, NAN, 0.5), "gap must be 0 or from 0.01 to 2 mm, not nan"},
        {Settings(20, 0.1, -1), "bevel must be 0 or from 0.01 mm to a quarter of the unit (5 mm), not -1"},
        {Settings(20, 0.1, 0.001), "bevel must be 0 or from 0.01 mm to a quarter of the unit (5 mm), not 0.001"},
        {Settings(20, 0.1, 5.5), "bevel must be 0 or from 0.01 mm to a quarter of the unit (5 mm), not 5.5"},
        {Settings(5, 2, 1), "gap and bevel together must be at most 2.495 mm, to leave every face a flat middle, not 3"},
        {Settings(5, 1.25, 1.25), "gap and bevel together must be at most 2.495 mm, to leave every face a flat middle, not 2.5"},
        {Marked(Settings(20, 0.5, 2.1)),
         "with marks, gap and bevel together must be at most an eighth of the unit (2.5 mm), to keep the pits inside the "
         "flat of a face, not 2.6"},
        {Marked(Settings(5, 0.1, 0.53)),
         "with marks, gap and bevel together must be at most an eighth of the unit (0.625 mm), to keep the pits inside the "
         "flat of a face, not 0.63"},
        {Marked(Settings(4.9, 0.1, 0.5)), "unit must be from 5 to 100 mm, not 4.9"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(test::ThrowsError<PrintSettingsError>([&] { CheckPrintSettings(c.settings); }, c.message));
        EXPECT_TRUE(test::ThrowsError<PrintSettingsError>([&] { PrintedPieces(c.settings); }, c.message));
    }
    for (const PrintSettings& s : {Settings(5, 0, 0), Settings(100, 2, 25), Settings(20, 2, 5), Settings(20, 0.01, 0.01),
                                   Settings(5, 1.245, 1.25), Marked(Settings(5, 0, 0.625)), Marked(Settings(20, 0.5, 2))})
        EXPECT_NO_THROW(CheckPrintSettings(s)) << Describe(s);
}

// --- marks ----------------------------------------------------------------------------------

// A pit takes its square times its depth and nothing else: one cube marked on any of its faces
// with one to seven pits, and every printed piece k marked with k + 1.
TEST(PieceMesh, MarkedSolidsStayClosedAndLoseExactlyTheirPits) {
    for (const PrintSettings& s : MarkedSettingsToTry()) {
        const double a = s.unit - 2 * s.gap, b = s.bevel;
        const double cube = a * a * a - 6 * a * b * b + 6 * b * b * b;
        for (int axis = 0; axis < 3; ++axis)
            for (int side : {-1, 1})
                for (int pits = 1; pits <= 7; ++pits) {
                    const PieceMesh marked = SolidOfCells({{0, 0, 0}}, s, MarkedFace{{0, 0, 0}, axis, side, pits});
                    const std::string what = Describe(s) + ", axis " + std::to_string(axis) + " side " +
                                             std::to_string(side) + ", " + std::to_string(pits) + " pits";
                    EXPECT_TRUE(IsClosedAndOriented(marked)) << what;
                    EXPECT_NEAR(Volume(marked), cube - PitsVolume(pits, s.unit), 1e-9 * cube) << what;
                }
        PrintSettings plain = s;
        plain.marks = false;
        const auto without = PrintedPieces(plain), with = PrintedPieces(s);
        for (int k = 0; k < PieceCount; ++k) {
            const PieceMesh& piece = with[static_cast<std::size_t>(k)];
            const double before = Volume(without[static_cast<std::size_t>(k)]);
            EXPECT_TRUE(IsClosedAndOriented(piece)) << "piece " << k << ", " << Describe(s);
            EXPECT_NEAR(Volume(piece), before - PitsVolume(k + 1, s.unit), 1e-9 * before) << "piece " << k << ", " << Describe(s);
        }
    }
}

// The pits of each printed piece, found where nothing but a pit can put a point: strictly inside
// the flat middle of a cell's face in both x and y (the solid's own points lie on the planes of
// the gap and the bevel). They are k + 1 squares, in one cell's upward face, a sixteenth of the
// unit deep, and at least a sixteenth of the unit inside the flat middle.
TEST(PieceMesh, PitsLieInTheFlatMiddleOfOneUpwardFace) {
    for (const PrintSettings& s : MarkedSettingsToTry()) {
        const double u = s.unit, flatLow = s.gap + s.bevel, flatHigh = u - s.gap - s.bevel, eps = 1e-6 * u;
        for (const PieceMesh& piece : PrintedPieces(s)) {
            const std::string what = "piece " + std::to_string(piece.piece) + ", " + Describe(s);
            // The lying cells start at 0: the solid's lowest point on each axis is the gap.
            const Box box = BoundsOf(piece);
            const auto local = [&](const MeshPoint& p) {
                return MeshPoint{p.x - box.lo.x + s.gap, p.y - box.lo.y + s.gap, p.z - box.lo.z + s.gap};
            };
            std::vector<MeshPoint> pitPoints;
            for (const MeshPoint& p : piece.points) {
                const MeshPoint l = local(p);
                const double fx = std::fmod(l.x, u), fy = std::fmod(l.y, u);
                if (fx > flatLow + eps && fx < flatHigh - eps && fy > flatLow + eps && fy < flatHigh - eps) pitPoints.push_back(l);
            }
            ASSERT_FALSE(pitPoints.empty()) << what;
            const double top = std::max_element(pitPoints.begin(), pitPoints.end(), [](auto& a, auto& b) { return a.z < b.z; })->z;
            const int column = static_cast<int>(std::floor(pitPoints.front().x / u)), row = static_cast<int>(std::floor(pitPoints.front().y / u));
            int floors = 0;
            for (const MeshPoint& l : pitPoints) {
                EXPECT_EQ(static_cast<int>(std::floor(l.x / u)), column) << what;
                EXPECT_EQ(static_cast<int>(std::floor(l.y / u)), row) << what;
                const bool atTop = std::abs(l.z - top) < eps, atFloor = std::abs(l.z - (top - u / 16)) < eps;
                EXPECT_TRUE(atTop || atFloor) << what << ": a pit's point at height " << l.z << " below a face at " << top;
                floors += atFloor ? 1 : 0;
                for (double f : {std::fmod(l.x, u), std::fmod(l.y, u)}) {
                    EXPECT_GE(f, flatLow + u / 16 - eps) << what;
                    EXPECT_LE(f, flatHigh - u / 16 + eps) << what;
                }
            }
            EXPECT_EQ(floors, 4 * (piece.piece + 1)) << what;
            // The face is a cell's top, the gap below the cell's upper side ...
            const double cells = (top + s.gap) / u;
            EXPECT_NEAR(cells, std::round(cells), 1e-9) << what;
            // ... with solid under it and air over it, between the pits.
            const MeshPoint between{box.lo.x - s.gap + (column + 0.5 + 0.125) * u, box.lo.y - s.gap + (row + 0.5 + 0.125) * u,
                                    box.lo.z - s.gap + top};
            EXPECT_NEAR(WindingNumber(piece, {between.x, between.y, between.z - u / 32}), 1, 1e-6) << what;
            EXPECT_NEAR(WindingNumber(piece, {between.x, between.y, between.z + u / 32}), 0, 1e-6) << what;
        }
    }
}

// A die's faces: one to six as on a die, seven as six with the middle, each point once.
TEST(PieceMesh, MarkPatternsAreADiesFaces) {
    for (int n = 1; n <= 7; ++n) {
        const auto pattern = MarkPattern(n);
        const std::set<std::array<int, 2>> points(pattern.begin(), pattern.end());
        EXPECT_EQ(static_cast<int>(points.size()), n);
        for (const auto& [column, row] : pattern) {
            EXPECT_LE(std::abs(column), 1);
            EXPECT_LE(std::abs(row), 1);
            // Seen from either side or turned half round the face reads the same.
            EXPECT_TRUE(points.count({-column, -row})) << n << " pits";
        }
        // The middle is taken by the odd counts only.
        EXPECT_EQ(points.count({0, 0}) == 1, n % 2 == 1) << n << " pits";
    }
    EXPECT_THROW(MarkPattern(0), std::invalid_argument);
    EXPECT_THROW(MarkPattern(8), std::invalid_argument);
}

TEST(PieceMesh, MarksThatCannotBeCutAreRefused) {
    const std::vector<FigureCell> bar = {{0, 0, 0}, {1, 0, 0}};
    struct Case {
        MarkedFace face;
        const char* why;
    };
    const Case cases[] = {
        {{{1, 0, 0}, 0, -1, 3}, "a face between two cells of the solid"},
        {{{2, 0, 0}, 2, 1, 3}, "a cell not of the solid"},
        {{{0, 0, 0}, 2, 1, 0}, "no pits"},
        {{{0, 0, 0}, 2, 1, 8}, "eight pits"},
        {{{0, 0, 0}, 3, 1, 1}, "no such axis"},
        {{{0, 0, 0}, 2, 0, 1}, "no side"},
    };
    for (const Case& c : cases) EXPECT_THROW(SolidOfCells(bar, PrintSettings{}, c.face), std::invalid_argument) << c.why;
    EXPECT_TRUE(test::ThrowsError<PrintSettingsError>(
        [&] { SolidOfCells(bar, Settings(20, 1, 2), MarkedFace{{0, 0, 0}, 2, 1, 1}); },
        "with marks, gap and bevel together must be at most an eighth of the unit (2.5 mm), to keep the pits inside the flat "
        "of a face, not 3"));
    EXPECT_TRUE(IsClosedAndOriented(SolidOfCells(bar, PrintSettings{}, MarkedFace{{1, 0, 0}, 0, 1, 7})));
}

// The cells of piece k in a solution in the printer's axes: the grid's y turned around, as the
// printed pieces are the viewer's shapes.
std::vector<FigureCell> PrinterCells(const std::vector<FigureCell>& cells) {
    std::vector<FigureCell> turned;
    for (const FigureCell& c : cells) turned.push_back({c.x, -c.y, c.z});
    return turned;
}

// Whether some turn of space takes the assembled piece onto the lying so that the face on top of
// cell `top` is, in the assembly, a face with no cell of any piece beyond it.
bool UpwardFaceIsOutside(const PlacedPieces& solution, int piece, const std::vector<FigureCell>& lying, const FigureCell& top) {
    CellSet filled;
    for (const auto& cells : solution.cells)
        for (const FigureCell& c : PrinterCells(cells)) filled.insert(c);
    const std::vector<FigureCell> mine = PrinterCells(solution.cells[static_cast<std::size_t>(piece)]);
    const CellSet target(lying.begin(), lying.end());
    std::array<int, 3> order{0, 1, 2};
    do {
        for (int signs = 0; signs < 8; ++signs) {
            const std::array<int, 3> sign{signs & 1 ? -1 : 1, signs & 2 ? -1 : 1, signs & 4 ? -1 : 1};
            const auto turn = [&](const FigureCell& c) {
                const std::array<int, 3> v{c.x, c.y, c.z};
                return FigureCell{sign[0] * v[static_cast<std::size_t>(order[0])], sign[1] * v[static_cast<std::size_t>(order[1])],
                                  sign[2] * v[static_cast<std::size_t>(order[2])]};
            };
            // A mirroring turns the z axis around for the cross product of the x and y images.
            const FigureCell ex = turn({1, 0, 0}), ey = turn({0, 1, 0}), ez = turn({0, 0, 1});
            if (Dot(Vector{double(ex.x), double(ex.y), double(ex.z)}, Cross({double(ey.x), double(ey.y), double(ey.z)},
                                                                             {double(ez.x), double(ez.y), double(ez.z)})) < 0)
                continue;
            CellSet turned;
            for (const FigureCell& c : mine) turned.insert(turn(c));
            if (Normalised(turned) != target) continue;
            FigureCell lo{1 << 20, 1 << 20, 1 << 20};
            for (const FigureCell& c : turned) lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
            for (const FigureCell& c : mine) {
                const FigureCell t = turn(c);
                if (FigureCell{t.x - lo.x, t.y - lo.y, t.z - lo.z} != top) continue;
                // The step that this turn takes to straight up.
                for (const FigureCell& d : {FigureCell{1, 0, 0}, FigureCell{-1, 0, 0}, FigureCell{0, 1, 0}, FigureCell{0, -1, 0},
                                            FigureCell{0, 0, 1}, FigureCell{0, 0, -1}})
                    if (turn(d) == FigureCell{0, 0, 1} && !filled.count({c.x + d.x, c.y + d.y, c.z + d.z})) return true;
            }
        }
    } while (std::next_permutation(order.begin(), order.end()));
    return false;
}

// Every lying of the piece's cells with nothing over air, from 0.
std::vector<std::vector<FigureCell>> LyingsWithoutOverhang(const std::vector<FigureCell>& cells) {
    std::set<CellSet> found;
    std::array<int, 3> order{0, 1, 2};
    do {
        for (int signs = 0; signs < 8; ++signs) {
            CellSet turned;
            for (const FigureCell& c : cells) {
                const std::array<int, 3> v{c.x, c.y, c.z};
                turned.insert({(signs & 1 ? -1 : 1) * v[static_cast<std::size_t>(order[0])],
                               (signs & 2 ? -1 : 1) * v[static_cast<std::size_t>(order[1])],
                               (signs & 4 ? -1 : 1) * v[static_cast<std::size_t>(order[2])]});
            }
            turned = Normalised(turned);
            if (std::all_of(turned.begin(), turned.end(), [&](const FigureCell& c) { return c.z == 0 || turned.count({c.x, c.y, c.z - 1}); }))
                found.insert(turned);
        }
    } while (std::next_permutation(order.begin(), order.end()));
    std::vector<std::vector<FigureCell>> lyings;
    for (const CellSet& set : found) lyings.emplace_back(set.begin(), set.end());
    return lyings;
}

// The mark goes on a face that lies on no other piece in line 0 of the complete list wherever a
// lying without overhang turns such a face up; where none does, on the face of the printed lying
// that lies outside in most solutions. Checked against every turn and mirroring tried here
// (mirrorings give lyings the piece cannot take, and never an outside that a turn misses).
TEST(PieceMesh, MarksFaceUpAndLieOnTheOutsideOfLineZeroWhereAnyCan) {
    const std::vector<PlacedPieces>& solutions = CubeSolutions();
    ASSERT_EQ(solutions.size(), 1440u);
    const PlacedPieces& first = solutions.front();
    for (int k = 0; k < PieceCount; ++k) {
        const MarkedLying marked = LyingForMark(k, solutions);
        const std::string what = "piece " + std::to_string(k);
        const CellSet lying(marked.cells.begin(), marked.cells.end());
        EXPECT_TRUE(SameShapeTurned(lying, DrawnCells(k))) << what;
        EXPECT_EQ(Normalised(lying), lying) << what;
        EXPECT_EQ(marked.face.axis, 2) << what;
        EXPECT_EQ(marked.face.side, 1) << what;
        EXPECT_EQ(marked.face.pits, k + 1) << what;
        EXPECT_TRUE(lying.count(marked.face.cell)) << what;
        EXPECT_FALSE(lying.count({marked.face.cell.x, marked.face.cell.y, marked.face.cell.z + 1})) << what;
        for (const FigureCell& c : lying) EXPECT_TRUE(c.z == 0 || lying.count({c.x, c.y, c.z - 1})) << what << ": an overhang";

        bool anyOutside = false;
        for (const auto& other : LyingsWithoutOverhang(PrinterCells(first.cells[static_cast<std::size_t>(k)])))
            for (const FigureCell& top : other)
                if (std::find(other.begin(), other.end(), FigureCell{top.x, top.y, top.z + 1}) == other.end())
                    anyOutside = anyOutside || UpwardFaceIsOutside(first, k, other, top);
        EXPECT_EQ(UpwardFaceIsOutside(first, k, marked.cells, marked.face.cell), anyOutside) << what;
        EXPECT_EQ(marked.outsideInFirst, anyOutside) << what;

        int outsideIn = 0;
        for (const PlacedPieces& solution : solutions) outsideIn += UpwardFaceIsOutside(solution, k, marked.cells, marked.face.cell);
        EXPECT_EQ(marked.outsideIn, outsideIn) << what;
        if (!anyOutside) {
            // The piece lies as it prints without marks, its face the best of that lying's.
            EXPECT_EQ(lying, Normalised(FilledCells(PrintedPieces(Settings(5, 0, 0))[static_cast<std::size_t>(k)], 5))) << what;
            for (const FigureCell& top : marked.cells)
                if (!lying.count({top.x, top.y, top.z + 1})) {
                    int other = 0;
                    for (const PlacedPieces& solution : solutions) other += UpwardFaceIsOutside(solution, k, marked.cells, top);
                    EXPECT_LE(other, outsideIn) << what;
                }
        }
    }
}

TEST(PieceMesh, MarksWantAssembliesOfThePiecesShapes) {
    EXPECT_THROW(LyingForMark(0, {}), std::invalid_argument);
    PlacedPieces swapped = CubeSolutions().front();
    std::swap(swapped.cells[0], swapped.cells[1]);
    EXPECT_THROW(LyingForMark(0, std::vector<PlacedPieces>{swapped}), std::invalid_argument);
    EXPECT_THROW(LyingForMark(1, std::vector<PlacedPieces>{swapped}), std::invalid_argument);
    EXPECT_NO_THROW(LyingForMark(2, std::vector<PlacedPieces>{swapped}));
}

}  // namespace
}  // namespace pelk
