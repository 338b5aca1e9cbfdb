#include "model/piece_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

#include "model/piece_shapes.h"
#include "model/replay.h"
#include "model/solver.h"

namespace pelk {

namespace {

// The solid is built on a grid finer than the cells, whose planes along each axis are every
// face the gap leaves (a cell's faces at i * unit + gap and (i + 1) * unit - gap, the joint
// between two cells spanning 2 * gap around their common face) and, a bevel further inside,
// where each chamfer meets the face. Inside one box of that grid the solid is the whole box,
// nothing, or the box less up to three chamfer wedges, so it can be written box by box.
enum class Band {
    Inner,     // the middle of a cell
    Joint,     // 2 * gap across the face two cells share: inside only where both are
    NearHigh,  // the bevel just inside a cell's upper face
    NearLow,   // the bevel just inside a cell's lower face
};

struct Interval {
    Band band;
    int firstCell, lastCell;  // the cells a box in this interval needs along this axis
};

struct AxisGrid {
    std::vector<double> planes;        // size intervals.size() + 1, increasing
    std::vector<Interval> intervals;
};

AxisGrid GridAlong(int firstCell, int lastCell, const PrintSettings& s) {
    AxisGrid grid;
    const auto add = [&grid](double hi, Band band, int first, int last) {
        grid.planes.push_back(hi);
        grid.intervals.push_back({band, first, last});
    };
    grid.planes.push_back(firstCell * s.unit + s.gap);
    for (int c = firstCell; c <= lastCell; ++c) {
        const double low = c * s.unit + s.gap, high = (c + 1) * s.unit - s.gap;
        if (s.bevel > 0) add(low + s.bevel, Band::NearLow, c, c);
        add(s.bevel > 0 ? high - s.bevel : high, Band::Inner, c, c);
        if (s.bevel > 0) add(high, Band::NearHigh, c, c);
        if (c < lastCell && s.gap > 0) add((c + 1) * s.unit + s.gap, Band::Joint, c, c + 1);
    }
    return grid;
}

// +1 when the band's face is its upper end, -1 its lower end, 0 when it lies along no face.
int FaceSide(Band band) { return band == Band::NearHigh ? 1 : band == Band::NearLow ? -1 : 0; }

using Index3 = std::array<int, 3>;

enum class Section { Empty, Full, Half };

class SolidBuilder {
public:
    SolidBuilder(const std::vector<FigureCell>& cells, const PrintSettings& settings, const MarkedFace* mark = nullptr)
        : settings_(settings) {
        Index3 lo{INT32_MAX, INT32_MAX, INT32_MAX}, hi{INT32_MIN, INT32_MIN, INT32_MIN};
        for (const FigureCell& c : cells) {
            const Index3 v{c.x, c.y, c.z};
            for (std::size_t a = 0; a < 3; ++a) {
                lo[a] = std::min(lo[a], v[a]);
                hi[a] = std::max(hi[a], v[a]);
            }
            cells_.insert(v);
        }
        for (std::size_t a = 0; a < 3; ++a) {
            axes_[a] = GridAlong(lo[a], hi[a], settings);
            size_[a] = static_cast<int>(axes_[a].intervals.size());
        }
        inside_.resize(static_cast<std::size_t>(size_[0] * size_[1] * size_[2]));
        for (int i = 0; i < size_[0]; ++i)
            for (int j = 0; j < size_[1]; ++j)
                for (int k = 0; k < size_[2]; ++k) inside_[Linear({i, j, k})] = CoversOnlyCells({i, j, k});
        if (mark != nullptr) FindMarkedBox(*mark);
    }

    PieceMesh Build() {
        RefuseEdgeContacts();
        for (int i = 0; i < size_[0]; ++i)
            for (int j = 0; j < size_[1]; ++j)
                for (int k = 0; k < size_[2]; ++k) {
                    const Index3 box{i, j, k};
                    if (!Inside(box)) continue;
                    for (int n = 0; n < 3; ++n)
                        for (int side : {-1, 1}) {
                            if (mark_ && box == markBox_ && n == mark_->axis && side == mark_->side)
                                EmitPittedFace();
                            else
                                EmitBoxFace(box, n, side);
                        }
                    EmitChamfers(box);
                }
        return std::move(mesh_);
    }

private:
    // The box whose face is the flat middle of the marked face: the middle band of its cell
    // across the face, and along the face's axis the band just inside it. Inside that box no
    // chamfer runs, so the face is one whole rectangle.
    void FindMarkedBox(const MarkedFace& mark) {
        if (mark.axis < 0 || mark.axis > 2 || (mark.side != 1 && mark.side != -1))
            throw std::invalid_argument("a mark wants an axis 0..2 and a side of 1 or -1");
        if (mark.pits < 1 || mark.pits > 7) throw std::invalid_argument("a mark has 1 to 7 pits");
        const Index3 cell{mark.cell.x, mark.cell.y, mark.cell.z};
        if (!cells_.count(cell)) throw std::invalid_argument("the marked face's cell is not one of the solid's");
        if (cells_.count(Step(cell, mark.axis, mark.side))) throw std::invalid_argument("the marked face is inside the solid");
        for (int a = 0; a < 3; ++a) {
            const auto ua = static_cast<std::size_t>(a);
            Band wanted = Band::Inner;
            if (a == mark.axis && settings_.bevel > 0) wanted = mark.side > 0 ? Band::NearHigh : Band::NearLow;
            const auto& intervals = axes_[ua].intervals;
            const auto found = std::find_if(intervals.begin(), intervals.end(), [&](const Interval& i) {
                return i.band == wanted && i.firstCell == cell[ua];
            });
            markBox_[ua] = static_cast<int>(found - intervals.begin());
        }
        mark_ = mark;
    }

    // The marked face: its rectangle with the pits cut in, each pit four walls and a floor; the
    // rectangle's edges stay whole, so the faces around it meet it as they meet a plain face.
    void EmitPittedFace() {
        const MarkedFace& mark = *mark_;
        const int n = mark.axis, p = (n + 1) % 3, q = (n + 2) % 3;
        const auto un = static_cast<std::size_t>(n), up = static_cast<std::size_t>(p), uq = static_cast<std::size_t>(q);
        const int plane = markBox_[un] + (mark.side > 0 ? 1 : 0);
        const int p0 = markBox_[up], q0 = markBox_[uq];
        const auto corner = [&](int atP, int atQ) { return GridPoint(At(n, plane, p, atP, q, atQ)); };
        const std::array<double, 3> outward = AxisVector(n, mark.side);
        const double unit = settings_.unit, face = axes_[un].planes[static_cast<std::size_t>(plane)];
        const double depth = MarkPitDepth * unit, half = MarkPitSide * unit / 2, pitch = MarkPitPitch * unit;
        const Index3 cell{mark.cell.x, mark.cell.y, mark.cell.z};
        // The lines of the pits across the face, six along either way: a pit's sides on each
        // of the grid's three lines, around the middle of the cell's face.
        const auto lines = [&](int axis) {
            const double middle = (cell[static_cast<std::size_t>(axis)] + 0.5) * unit;
            return std::array<double, 6>{middle - pitch - half, middle - pitch + half, middle - half,
                                         middle + half,         middle + pitch - half, middle + pitch + half};
        };
        const std::array<double, 6> alongP = lines(p), alongQ = lines(q);
        std::map<std::array<int, 3>, std::uint32_t> made;
        const auto point = [&](int i, int j, bool floor) {
            const std::array<int, 3> key{i, j, floor ? 1 : 0};
            if (const auto found = made.find(key); found != made.end()) return found->second;
            std::array<double, 3> at{};
            at[un] = floor ? face - mark.side * depth : face;
            at[up] = alongP[static_cast<std::size_t>(i)];
            at[uq] = alongQ[static_cast<std::size_t>(j)];
            const auto id = static_cast<std::uint32_t>(mesh_.points.size());
            mesh_.points.push_back({at[0], at[1], at[2]});
            made.emplace(key, id);
            return id;
        };
        // Between the rectangle's edges and the pits' grid: four trapezoids, each fanned from
        // its corner on the rectangle.
        Polygon({corner(p0, q0), point(0, 0, false), point(0, 1, false), point(0, 2, false), point(0, 3, false),
                 point(0, 4, false), point(0, 5, false), corner(p0, q0 + 1)},
                outward);
        Polygon({corner(p0, q0 + 1), point(0, 5, false), point(1, 5, false), point(2, 5, false), point(3, 5, false),
                 point(4, 5, false), point(5, 5, false), corner(p0 + 1, q0 + 1)},
                outward);
        Polygon({corner(p0 + 1, q0 + 1), point(5, 5, false), point(5, 4, false), point(5, 3, false), point(5, 2, false),
                 point(5, 1, false), point(5, 0, false), corner(p0 + 1, q0)},
                outward);
        Polygon({corner(p0 + 1, q0), point(5, 0, false), point(4, 0, false), point(3, 0, false), point(2, 0, false),
                 point(1, 0, false), point(0, 0, false), corner(p0, q0)},
                outward);
        std::set<std::array<int, 2>> pits;
        for (const auto& [column, row] : MarkPattern(mark.pits)) pits.insert({2 * (column + 1), 2 * (row + 1)});
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j) {
                if (!pits.count({i, j})) {
                    Polygon({point(i, j, false), point(i + 1, j, false), point(i + 1, j + 1, false), point(i, j + 1, false)},
                            outward);
                    continue;
                }
                Polygon({point(i, j, true), point(i + 1, j, true), point(i + 1, j + 1, true), point(i, j + 1, true)}, outward);
                // Each wall faces into the pit, away from the solid behind it.
                Polygon({point(i, j, false), point(i, j + 1, false), point(i, j + 1, true), point(i, j, true)},
                        AxisVector(p, 1));
                Polygon({point(i + 1, j, false), point(i + 1, j + 1, false), point(i + 1, j + 1, true), point(i + 1, j, true)},
                        AxisVector(p, -1));
                Polygon({point(i, j, false), point(i + 1, j, false), point(i + 1, j, true), point(i, j, true)},
                        AxisVector(q, 1));
                Polygon({point(i, j + 1, false), point(i + 1, j + 1, false), point(i + 1, j + 1, true), point(i, j + 1, true)},
                        AxisVector(q, -1));
            }
    }

    std::size_t Linear(const Index3& b) const {
        return static_cast<std::size_t>((b[0] * size_[1] + b[1]) * size_[2] + b[2]);
    }

    const Interval& IntervalOf(const Index3& box, int axis) const {
        return axes_[static_cast<std::size_t>(axis)].intervals[static_cast<std::size_t>(box[static_cast<std::size_t>(axis)])];
    }

    // A box is solid (before the chamfers) when every cell it reaches into is one of the set:
    // that is what moving each outer face inwards by the gap leaves.
    bool CoversOnlyCells(const Index3& box) const {
        const Interval &x = IntervalOf(box, 0), &y = IntervalOf(box, 1), &z = IntervalOf(box, 2);
        for (int cx = x.firstCell; cx <= x.lastCell; ++cx)
            for (int cy = y.firstCell; cy <= y.lastCell; ++cy)
                for (int cz = z.firstCell; cz <= z.lastCell; ++cz)
                    if (!cells_.count({cx, cy, cz})) return false;
        return true;
    }

    bool Inside(const Index3& box) const {
        for (std::size_t a = 0; a < 3; ++a)
            if (box[a] < 0 || box[a] >= size_[a]) return false;
        return inside_[Linear(box)] != 0;
    }

    static Index3 Step(Index3 box, int axis, int by) {
        box[static_cast<std::size_t>(axis)] += by;
        return box;
    }

    // Two solid boxes that share only an edge would make that edge belong to four triangles.
    void RefuseEdgeContacts() const {
        for (int i = -1; i < size_[0]; ++i)
            for (int j = -1; j < size_[1]; ++j)
                for (int k = -1; k < size_[2]; ++k)
                    for (int p = 0; p < 3; ++p) {
                        const int q = (p + 1) % 3;
                        const Index3 b{i, j, k};
                        const bool b00 = Inside(b), b10 = Inside(Step(b, p, 1)), b01 = Inside(Step(b, q, 1)),
                                   b11 = Inside(Step(Step(b, p, 1), q, 1));
                        if (b00 == b11 && b10 == b01 && b00 != b10)
                            throw std::invalid_argument("cells that touch only along an edge make no printable solid");
                    }
    }

    // The chamfer wedge along axis a cuts this box when the box lies in the bevel of two faces
    // that meet at a convex edge: its faces toward both are surface.
    bool HasWedge(const Index3& box, int a) const {
        const int p = (a + 1) % 3, q = (a + 2) % 3;
        const int sp = FaceSide(IntervalOf(box, p).band), sq = FaceSide(IntervalOf(box, q).band);
        return sp != 0 && sq != 0 && !Inside(Step(box, p, sp)) && !Inside(Step(box, q, sq));
    }

    // What of the box's face on axis n, side `side`, is solid.
    Section SectionOf(const Index3& box, int n, int side) const {
        if (!Inside(box)) return Section::Empty;
        bool half = false;
        for (int a = 0; a < 3; ++a) {
            if (!HasWedge(box, a)) continue;
            if (a == n)
                half = true;  // the wedge's cross-section: the corner at its edge cut off
            else if (FaceSide(IntervalOf(box, n).band) == side)
                return Section::Empty;  // the chamfer takes the whole face but for one line
        }
        return half ? Section::Half : Section::Full;
    }

    // The grid point at plane indices (i, j, k).
    std::uint32_t GridPoint(const Index3& at) {
        const long long key =
            ((static_cast<long long>(at[0]) * (size_[1] + 1) + at[1]) * (size_[2] + 1) + at[2]) * 2;
        const auto found = ids_.find(key);
        if (found != ids_.end()) return found->second;
        const auto id = static_cast<std::uint32_t>(mesh_.points.size());
        mesh_.points.push_back({axes_[0].planes[static_cast<std::size_t>(at[0])],
                                axes_[1].planes[static_cast<std::size_t>(at[1])],
                                axes_[2].planes[static_cast<std::size_t>(at[2])]});
        ids_.emplace(key, id);
        return id;
    }

    // The point where three mitred chamfers meet: the middle of the corner box.
    std::uint32_t MitrePoint(const Index3& box) {
        const long long key = static_cast<long long>(Linear(box)) * 2 + 1;
        const auto found = ids_.find(key);
        if (found != ids_.end()) return found->second;
        const auto id = static_cast<std::uint32_t>(mesh_.points.size());
        MeshPoint m{};
        double* coords[3] = {&m.x, &m.y, &m.z};
        for (std::size_t a = 0; a < 3; ++a)
            *coords[a] = (axes_[a].planes[static_cast<std::size_t>(box[a])] +
                          axes_[a].planes[static_cast<std::size_t>(box[a]) + 1]) / 2;
        mesh_.points.push_back(m);
        ids_.emplace(key, id);
        return id;
    }

    // A flat convex polygon, its corners in order around it, turned to face along outward.
    void Polygon(std::vector<std::uint32_t> corners, const std::array<double, 3>& outward) {
        const MeshPoint &a = mesh_.points[corners[0]], &b = mesh_.points[corners[1]], &c = mesh_.points[corners[2]];
        const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
        const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
        const double facing =
            (uy * vz - uz * vy) * outward[0] + (uz * vx - ux * vz) * outward[1] + (ux * vy - uy * vx) * outward[2];
        if (facing < 0) std::reverse(corners.begin(), corners.end());
        for (std::size_t i = 1; i + 1 < corners.size(); ++i)
            mesh_.triangles.push_back({corners[0], corners[i], corners[i + 1]});
    }

    static std::array<double, 3> AxisVector(int axis, int side) {
        std::array<double, 3> v{0, 0, 0};
        v[static_cast<std::size_t>(axis)] = side;
        return v;
    }

    // The plane index at the face end (toward the wedge's edge) or the far end of a box's band.
    int FaceEnd(const Index3& box, int axis) const {
        return box[static_cast<std::size_t>(axis)] + (FaceSide(IntervalOf(box, axis).band) > 0 ? 1 : 0);
    }
    int FarEnd(const Index3& box, int axis) const {
        return box[static_cast<std::size_t>(axis)] + (FaceSide(IntervalOf(box, axis).band) > 0 ? 0 : 1);
    }

    static Index3 At(int n, int along, int p, int atP, int q, int atQ) {
        Index3 at{};
        at[static_cast<std::size_t>(n)] = along;
        at[static_cast<std::size_t>(p)] = atP;
        at[static_cast<std::size_t>(q)] = atQ;
        return at;
    }

    // The part of the box's face that is solid on this side and not on the other is surface.
    void EmitBoxFace(const Index3& box, int n, int side) {
        const Index3 next = Step(box, n, side);
        const Section mine = SectionOf(box, n, side), theirs = SectionOf(next, n, -side);
        if (mine == Section::Empty || mine == theirs) return;
        if (mine == Section::Half && theirs == Section::Full) return;  // the neighbour writes it
        const int p = (n + 1) % 3, q = (n + 2) % 3;
        const int plane = box[static_cast<std::size_t>(n)] + (side > 0 ? 1 : 0);
        const auto point = [&](int atP, int atQ) { return GridPoint(At(n, plane, p, atP, q, atQ)); };
        const std::array<double, 3> outward = AxisVector(n, side);
        if (mine == Section::Full && theirs == Section::Empty) {
            const int p0 = box[static_cast<std::size_t>(p)], q0 = box[static_cast<std::size_t>(q)];
            Polygon({point(p0, q0), point(p0 + 1, q0), point(p0 + 1, q0 + 1), point(p0, q0 + 1)}, outward);
            return;
        }
        const Index3& cut = mine == Section::Half ? box : next;  // the box whose wedge ends or runs here
        const int faceP = FaceEnd(cut, p), farP = FarEnd(cut, p), faceQ = FaceEnd(cut, q), farQ = FarEnd(cut, q);
        if (mine == Section::Half)  // theirs is empty: the cross-section of the wedged box
            Polygon({point(farP, farQ), point(faceP, farQ), point(farP, faceQ)}, outward);
        else  // theirs is half: a chamfer ends on this face, and the corner it leaves is surface
            Polygon({point(faceP, faceQ), point(farP, faceQ), point(faceP, farQ)}, outward);
    }

    void EmitChamfers(const Index3& box) {
        std::array<bool, 3> wedge{};
        int count = 0;
        for (int a = 0; a < 3; ++a) count += (wedge[static_cast<std::size_t>(a)] = HasWedge(box, a)) ? 1 : 0;
        if (count == 0) return;
        if (count == 2) throw std::logic_error("two chamfers meet without a third");
        for (int a = 0; a < 3; ++a) {
            if (!wedge[static_cast<std::size_t>(a)]) continue;
            const int p = (a + 1) % 3, q = (a + 2) % 3;
            const std::array<double, 3> outward = [&] {
                std::array<double, 3> v{0, 0, 0};
                v[static_cast<std::size_t>(p)] = FaceSide(IntervalOf(box, p).band);
                v[static_cast<std::size_t>(q)] = FaceSide(IntervalOf(box, q).band);
                return v;
            }();
            const int faceP = FaceEnd(box, p), farP = FarEnd(box, p), faceQ = FaceEnd(box, q), farQ = FarEnd(box, q);
            const auto point = [&](int along, int atP, int atQ) { return GridPoint(At(a, along, p, atP, q, atQ)); };
            if (count == 1) {
                const int lo = box[static_cast<std::size_t>(a)], hi = lo + 1;
                Polygon({point(lo, faceP, farQ), point(lo, farP, faceQ), point(hi, farP, faceQ), point(hi, faceP, farQ)},
                        outward);
            } else {
                // A corner: each chamfer narrows to the middle of the box, where the three meet.
                const int farA = FarEnd(box, a);
                Polygon({point(farA, faceP, farQ), point(farA, farP, faceQ), MitrePoint(box)}, outward);
            }
        }
    }

    PrintSettings settings_;
    std::set<Index3> cells_;
    std::array<AxisGrid, 3> axes_;
    Index3 size_{};
    std::vector<char> inside_;
    std::map<long long, std::uint32_t> ids_;
    std::optional<MarkedFace> mark_;
    Index3 markBox_{};
    PieceMesh mesh_;
};

std::string Millimetres(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// The cells of piece k as the viewer shows them. The viewer draws the grid's y axis as depth and
// its layers upwards, a mirror image of the grid's own axes; turning y around gives the same
// shapes in the printer's right-handed axes (z up), so that the screws keep their hand.
std::vector<FigureCell> ShownCells(int piece) {
    const PieceShape shape = TableShape(piece);
    std::vector<FigureCell> cells;
    for (int i = 0; i < shape.size; ++i) {
        const FigureCell& c = shape.cells[static_cast<std::size_t>(i)];
        cells.push_back({c.x, -c.y, c.z});
    }
    return cells;
}

// A cell turned by one of the 24 turns, and a step by its linear part (the same map).
FigureCell Turned(int turn, const FigureCell& c) { return ImageOfCell(SpaceSymmetries[static_cast<std::size_t>(turn)], c); }

// The cells moved to start at 0 on every axis.
std::vector<FigureCell> FromZero(std::vector<FigureCell> cells) {
    FigureCell lo{INT32_MAX, INT32_MAX, INT32_MAX};
    for (const FigureCell& c : cells) lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
    for (FigureCell& c : cells) c = {c.x - lo.x, c.y - lo.y, c.z - lo.z};
    return cells;
}

// Every cell stands on the plate or on another cell.
bool RestsWithoutOverhang(const std::vector<FigureCell>& cells) {
    const std::set<FigureCell> set(cells.begin(), cells.end());
    return std::all_of(cells.begin(), cells.end(), [&](const FigureCell& c) { return c.z == 0 || set.count({c.x, c.y, c.z - 1}); });
}

// How a lying ranks, lower first: its height, then whether its longer side does not run along x.
// The cells start at 0 on every axis.
std::pair<int, int> LyingRank(const std::vector<FigureCell>& lying) {
    FigureCell hi{0, 0, 0};
    for (const FigureCell& c : lying) hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
    return {hi.z, hi.x >= hi.y ? 0 : 1};
}

// The cells turned so that they rest on the plate with nothing overhanging: every cell stands
// on the lowest layer or on another cell. Of those ways the lowest, then the one whose longer
// side runs along x; moved to start at 0 on every axis.
std::vector<FigureCell> LyingCells(const std::vector<FigureCell>& cells) {
    std::vector<FigureCell> best;
    std::pair<int, int> bestRank{INT32_MAX, 1};
    for (int t = 0; t < TurnCount; ++t) {
        std::vector<FigureCell> turned;
        for (const FigureCell& c : cells) turned.push_back(Turned(t, c));
        turned = FromZero(std::move(turned));
        if (!RestsWithoutOverhang(turned)) continue;
        if (const std::pair<int, int> rank = LyingRank(turned); rank < bestRank) {
            best = std::move(turned);
            bestRank = rank;
        }
    }
    return best;
}

void Move(PieceMesh& mesh, double dx, double dy, double dz) {
    for (MeshPoint& p : mesh.points) p = {p.x + dx, p.y + dy, p.z + dz};
}

// Every cell reached from the first through shared faces.
void CheckConnected(const std::vector<FigureCell>& cells) {
    if (cells.empty()) throw std::invalid_argument("no cells make no solid");
    const std::set<FigureCell> all(cells.begin(), cells.end());
    std::set<FigureCell> reached{cells.front()};
    std::vector<FigureCell> todo{cells.front()};
    while (!todo.empty()) {
        const FigureCell c = todo.back();
        todo.pop_back();
        for (const FigureCell& n : {FigureCell{c.x - 1, c.y, c.z}, FigureCell{c.x + 1, c.y, c.z}, FigureCell{c.x, c.y - 1, c.z},
                                    FigureCell{c.x, c.y + 1, c.z}, FigureCell{c.x, c.y, c.z - 1}, FigureCell{c.x, c.y, c.z + 1}})
            if (all.count(n) && reached.insert(n).second) todo.push_back(n);
    }
    if (reached.size() != all.size()) throw std::invalid_argument("cells that share no faces make no one solid");
}

void CheckRoomForPits(const PrintSettings& s) {
    // The outermost pits reach a pitch and a side from the middle (a half side past their own
    // middle), and keep a half side more inside the flat.
    const double most = s.unit * (0.5 - MarkPitPitch - MarkPitSide);
    if (!(s.gap + s.bevel <= most))
        throw PrintSettingsError("with marks, gap and bevel together must be at most an eighth of the unit (" +
                                 Millimetres(most) + " mm), to keep the pits inside the flat of a face, not " +
                                 Millimetres(s.gap + s.bevel));
}

}  // namespace

void CheckPrintSettings(const PrintSettings& s) {
    const auto within = [](double v, double lo, double hi) { return v >= lo && v <= hi; };
    const auto zeroOr = [&](double v, double hi) { return v == 0 || within(v, MinPrintStep, hi); };
    if (!within(s.unit, MinPrintUnit, MaxPrintUnit))
        throw PrintSettingsError("unit must be from " + Millimetres(MinPrintUnit) + " to " + Millimetres(MaxPrintUnit) +
                                 " mm, not " + Millimetres(s.unit));
    if (!zeroOr(s.gap, MaxPrintGap))
        throw PrintSettingsError("gap must be 0 or from " + Millimetres(MinPrintStep) + " to " +
                                 Millimetres(MaxPrintGap) + " mm, not " + Millimetres(s.gap));
    if (!zeroOr(s.bevel, s.unit / 4))
        throw PrintSettingsError("bevel must be 0 or from " + Millimetres(MinPrintStep) + " mm to a quarter of the unit (" +
                                 Millimetres(s.unit / 4) + " mm), not " + Millimetres(s.bevel));
    const double most = (s.unit - MinPrintStep) / 2;
    if (!(s.gap + s.bevel <= most))
        throw PrintSettingsError("gap and bevel together must be at most " + Millimetres(most) +
                                 " mm, to leave every face a flat middle, not " + Millimetres(s.gap + s.bevel));
    if (s.marks) CheckRoomForPits(s);
}

std::vector<std::array<int, 2>> MarkPattern(int pits) {
    static const std::array<std::vector<std::array<int, 2>>, 7> patterns = {{
        {{0, 0}},
        {{-1, -1}, {1, 1}},
        {{-1, -1}, {0, 0}, {1, 1}},
        {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}},
        {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}},
        {{-1, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}},
        {{-1, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {1, 1}},
    }};
    if (pits < 1 || pits > 7) throw std::invalid_argument("a mark has 1 to 7 pits");
    return patterns[static_cast<std::size_t>(pits - 1)];
}

PieceMesh SolidOfCells(const std::vector<FigureCell>& cells, const PrintSettings& settings, const MarkedFace& mark) {
    CheckPrintSettings(settings);
    CheckRoomForPits(settings);
    CheckConnected(cells);
    return SolidBuilder(cells, settings, &mark).Build();
}

PieceMesh SolidOfCells(const std::vector<FigureCell>& cells, const PrintSettings& settings) {
    CheckPrintSettings(settings);
    if (cells.empty()) return {};
    CheckConnected(cells);
    return SolidBuilder(cells, settings).Build();
}

MarkedLying LyingForMark(int piece, std::span<const PlacedPieces> solutions) {
    if (solutions.empty()) throw std::invalid_argument("a mark wants at least one assembled solution");
    const auto k = static_cast<std::size_t>(piece);
    const FigureCell up{0, 0, 1};
    const std::array<FigureCell, 6> steps = {{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};
    const auto sorted = [](std::vector<FigureCell> cells) {
        std::sort(cells.begin(), cells.end());
        return cells;
    };
    // For each solution, in the printer's axes (y turned around as ShownCells turns it, so that
    // a turn and not a mirroring takes the assembled piece onto a lying of the printed one): the
    // lyings and their cells whose upward face, for some turn that takes the assembled piece onto
    // the lying, has no cell of the solution beyond it.
    using OutsideFace = std::pair<std::vector<FigureCell>, FigureCell>;
    std::vector<std::set<OutsideFace>> outside;
    std::vector<FigureCell> firstMine;
    for (const PlacedPieces& solution : solutions) {
        if (!IsPlacementOf(piece, solution.cells.at(k)))
            throw std::invalid_argument("the assembled piece " + std::to_string(piece) + " is not its shape");
        std::set<FigureCell> filled;
        for (const auto& cells : solution.cells)
            for (const FigureCell& c : cells) filled.insert({c.x, -c.y, c.z});
        std::vector<FigureCell> mine;
        for (const FigureCell& c : solution.cells.at(k)) mine.push_back({c.x, -c.y, c.z});
        if (firstMine.empty()) firstMine = mine;
        std::set<OutsideFace>& faces = outside.emplace_back();
        for (int t = 0; t < TurnCount; ++t) {
            std::vector<FigureCell> turned;
            for (const FigureCell& c : mine) turned.push_back(Turned(t, c));
            turned = FromZero(turned);
            if (!RestsWithoutOverhang(turned)) continue;  // no lying a mark is put on
            const std::vector<FigureCell> lying = sorted(turned);
            for (const FigureCell& d : steps) {
                if (Turned(t, d) != up) continue;
                for (std::size_t i = 0; i < mine.size(); ++i)
                    if (!filled.count({mine[i].x + d.x, mine[i].y + d.y, mine[i].z + d.z})) faces.insert({lying, turned[i]});
            }
        }
    }
    // Every lying without overhang, each once, the printed one first, then as LyingCells ranks
    // them; each upward face scored, the best kept.
    const std::vector<FigureCell> printed = sorted(LyingCells(ShownCells(piece)));
    std::vector<std::vector<FigureCell>> lyings{printed};
    for (int t = 0; t < TurnCount; ++t) {
        std::vector<FigureCell> lying;
        for (const FigureCell& c : firstMine) lying.push_back(Turned(t, c));
        lying = sorted(FromZero(lying));
        if (RestsWithoutOverhang(lying) && std::find(lyings.begin(), lyings.end(), lying) == lyings.end())
            lyings.push_back(lying);
    }
    std::stable_sort(lyings.begin() + 1, lyings.end(), [](const auto& a, const auto& b) { return LyingRank(a) < LyingRank(b); });
    std::optional<MarkedLying> best;
    std::tuple<bool, bool, int, int, int> bestScore{};
    for (std::size_t l = 0; l < lyings.size(); ++l) {
        const std::vector<FigureCell>& lying = lyings[l];
        const std::set<FigureCell> set(lying.begin(), lying.end());
        for (const FigureCell& top : lying) {
            if (set.count({top.x, top.y, top.z + 1})) continue;
            const OutsideFace face{lying, top};
            int count = 0;
            for (const std::set<OutsideFace>& faces : outside) count += faces.count(face) ? 1 : 0;
            // Outside in the first solution, then the printed lying, then outside in the most
            // solutions, then the highest face (the first in the lying's order on a tie).
            const std::tuple<bool, bool, int, int, int> score{outside.front().count(face) != 0, l == 0,
                                                             -static_cast<int>(l), count, top.z};
            if (!best || score > bestScore) {
                best = MarkedLying{lying, {top, 2, 1, MarkPits(piece)}, std::get<0>(score), count};
                bestScore = score;
            }
        }
    }
    return *best;
}

const std::vector<PlacedPieces>& CubeSolutions() {
    static const std::vector<PlacedPieces> all = [] {
        std::vector<PlacedPieces> placed;
        for (const Rows& rows : SolveAll()) placed.push_back(PlacedPiecesOfReplay(ReplaySolution(rows)));
        return placed;
    }();
    return all;
}

std::array<PieceMesh, PieceCount> PrintedPieces(const PrintSettings& settings) {
    // One plate as deep as the pieces need, its rows as wide as a 220 mm plate holds at the
    // default unit, scaled with the unit: no piece is wider, so none is refused.
    const PrintBed rows{11 * settings.unit, std::numeric_limits<double>::infinity()};
    std::vector<std::vector<PieceMesh>> plates = PiecesOnPlates(settings, rows);
    std::array<PieceMesh, PieceCount> pieces;
    std::move(plates.front().begin(), plates.front().end(), pieces.begin());
    return pieces;
}

std::vector<std::vector<PieceMesh>> PiecesOnPlates(const PrintSettings& settings, const PrintBed& bed) {
    CheckPrintSettings(settings);
    const double spacing = settings.unit / 2;
    std::vector<std::vector<PieceMesh>> plates(1);
    double x = 0, y = 0, rowDepth = 0;
    for (int k = 0; k < PieceCount; ++k) {
        PieceMesh mesh;
        if (settings.marks) {
            // The same for every size: found once.
            static const std::array<MarkedLying, PieceCount> lyings = [] {
                std::array<MarkedLying, PieceCount> all;
                for (int piece = 0; piece < PieceCount; ++piece)
                    all[static_cast<std::size_t>(piece)] = LyingForMark(piece, CubeSolutions());
                return all;
            }();
            const MarkedLying& lying = lyings[static_cast<std::size_t>(k)];
            mesh = SolidOfCells(lying.cells, settings, lying.face);
        } else {
            mesh = SolidOfCells(LyingCells(ShownCells(k)), settings);
        }
        mesh.piece = k;
        MeshPoint lo{1e300, 1e300, 1e300}, hi{-1e300, -1e300, -1e300};
        for (const MeshPoint& p : mesh.points) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
        const double width = hi.x - lo.x, depth = hi.y - lo.y;
        if (width > bed.width || depth > bed.depth)
            throw PrintSettingsError("piece " + std::to_string(k) + " lies " + Millimetres(width) + " x " +
                                     Millimetres(depth) + " mm, more than the bed of " + Millimetres(bed.width) + " x " +
                                     Millimetres(bed.depth) + " mm");
        if (x > 0 && x + width > bed.width) {
            x = 0;
            y += rowDepth + spacing;
            rowDepth = 0;
        }
        if (y > 0 && y + depth > bed.depth) {
            plates.emplace_back();
            x = y = rowDepth = 0;
        }
        Move(mesh, x - lo.x, y - lo.y, -lo.z);
        x += width + spacing;
        rowDepth = std::max(rowDepth, depth);
        plates.back().push_back(std::move(mesh));
    }
    return plates;
}

}  // namespace pelk
