#include "model/piece_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "model/piece_shapes.h"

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
    SolidBuilder(const std::vector<FigureCell>& cells, const PrintSettings& settings) : settings_(settings) {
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
    }

    PieceMesh Build() {
        RefuseEdgeContacts();
        for (int i = 0; i < size_[0]; ++i)
            for (int j = 0; j < size_[1]; ++j)
                for (int k = 0; k < size_[2]; ++k) {
                    const Index3 box{i, j, k};
                    if (!Inside(box)) continue;
                    for (int n = 0; n < 3; ++n)
                        for (int side : {-1, 1}) EmitBoxFace(box, n, side);
                    EmitChamfers(box);
                }
        return std::move(mesh_);
    }

private:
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

// The cells turned so that they rest on the plate with nothing overhanging: every cell stands
// on the lowest layer or on another cell. Of those ways the lowest, then the one whose longer
// side runs along x; moved to start at 0 on every axis.
std::vector<FigureCell> LyingCells(const std::vector<FigureCell>& cells) {
    std::vector<FigureCell> best;
    int bestHeight = INT32_MAX;
    bool bestAlongX = false;
    for (int t = 0; t < TurnCount; ++t) {
        std::vector<FigureCell> turned;
        for (const FigureCell& c : cells) turned.push_back(ImageOfCell(SpaceSymmetries[static_cast<std::size_t>(t)], c));
        FigureCell lo{INT32_MAX, INT32_MAX, INT32_MAX}, hi{INT32_MIN, INT32_MIN, INT32_MIN};
        for (const FigureCell& c : turned) {
            lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
            hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
        }
        for (FigureCell& c : turned) c = {c.x - lo.x, c.y - lo.y, c.z - lo.z};
        const std::set<FigureCell> set(turned.begin(), turned.end());
        const bool supported = std::all_of(turned.begin(), turned.end(), [&](const FigureCell& c) {
            return c.z == 0 || set.count({c.x, c.y, c.z - 1});
        });
        if (!supported) continue;
        const int height = hi.z - lo.z;
        const bool alongX = hi.x - lo.x >= hi.y - lo.y;
        if (height < bestHeight || (height == bestHeight && alongX && !bestAlongX)) {
            best = turned;
            bestHeight = height;
            bestAlongX = alongX;
        }
    }
    return best;
}

void Move(PieceMesh& mesh, double dx, double dy, double dz) {
    for (MeshPoint& p : mesh.points) p = {p.x + dx, p.y + dy, p.z + dz};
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
}

PieceMesh SolidOfCells(const std::vector<FigureCell>& cells, const PrintSettings& settings) {
    CheckPrintSettings(settings);
    if (cells.empty()) return {};
    // Every cell reached from the first through shared faces.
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
    return SolidBuilder(cells, settings).Build();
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
        PieceMesh mesh = SolidOfCells(LyingCells(ShownCells(k)), settings);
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
