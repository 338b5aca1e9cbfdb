#include "cli/commands/instruction_sheet.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "render/assembly_view.h"

namespace pelk {

namespace {

struct Vec {
    double x, y, z;
};

Vec operator+(const Vec& a, const Vec& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator*(double s, const Vec& a) { return {s * a.x, s * a.y, s * a.z}; }
double Dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Towards the viewer, in the figure's coordinates (z up): the third row of the sliders' turn,
// whose drawing axes are the figure's x, z and y.
Vec TowardsViewer(const SheetAngle& angle) {
    const double a = angle.angleX * std::numbers::pi / 180.0, b = angle.angleY * std::numbers::pi / 180.0;
    return {-std::cos(a) * std::sin(b), std::cos(a) * std::cos(b), std::sin(a)};
}

// The cells that are in, on a box one cell larger than the figure on every side, so that a ray
// leaves it before it leaves the box.
class Occupancy {
public:
    Occupancy(const PlacedPieces& pieces, const PieceOrder& order, int step) {
        const CellBounds bounds = BoundsOf(pieces);
        low_ = {bounds.min.x - 1, bounds.min.y - 1, bounds.min.z - 1};
        size_ = {bounds.max.x - bounds.min.x + 3, bounds.max.y - bounds.min.y + 3, bounds.max.z - bounds.min.z + 3};
        in_.assign(static_cast<std::size_t>(size_.x) * size_.y * size_.z, false);
        for (int i = 0; i <= step; ++i)
            for (const FigureCell& cell : pieces.cells[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])])
                in_[Index(cell)] = true;
    }

    bool Inside(const FigureCell& c) const {
        return c.x >= low_.x && c.y >= low_.y && c.z >= low_.z && c.x < low_.x + size_.x && c.y < low_.y + size_.y &&
               c.z < low_.z + size_.z;
    }
    bool In(const FigureCell& c) const { return Inside(c) && in_[Index(c)]; }

    // Whether the ray from p towards the viewer meets a cell that is in.
    bool Blocked(const Vec& p, const Vec& towards) const {
        constexpr double Stride = 0.04;
        for (double t = Stride;; t += Stride) {
            const Vec at = p + t * towards;
            const FigureCell cell{static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)),
                                  static_cast<int>(std::lround(at.z))};
            if (!Inside(cell)) return false;
            if (in_[Index(cell)]) return true;
        }
    }

private:
    std::size_t Index(const FigureCell& c) const {
        return (static_cast<std::size_t>(c.z - low_.z) * size_.y + (c.y - low_.y)) * size_.x + (c.x - low_.x);
    }
    FigureCell low_{}, size_{};
    std::vector<bool> in_;
};

}  // namespace

double SeenArea(const PlacedPieces& pieces, const PieceOrder& order, int step, const SheetAngle& angle) {
    const Occupancy occupancy(pieces, order, step);
    const Vec towards = TowardsViewer(angle);
    // Each face sampled at the centres of a 4 x 4 grid over it.
    constexpr int Samples = 4;
    constexpr std::array<FigureCell, 6> normals = {{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};
    double area = 0.0;
    for (const FigureCell& cell : pieces.cells[static_cast<std::size_t>(order[static_cast<std::size_t>(step)])])
        for (const FigureCell& n : normals) {
            const Vec normal{double(n.x), double(n.y), double(n.z)};
            const double facing = Dot(normal, towards);
            if (facing <= 1e-9) continue;
            if (occupancy.In({cell.x + n.x, cell.y + n.y, cell.z + n.z})) continue;
            // Two directions across the face.
            const Vec u = n.x != 0 ? Vec{0, 1, 0} : Vec{1, 0, 0};
            const Vec v = n.z != 0 ? Vec{0, 1, 0} : Vec{0, 0, 1};
            const Vec centre = Vec{double(cell.x), double(cell.y), double(cell.z)} + 0.501 * normal;
            int seen = 0;
            for (int i = 0; i < Samples; ++i)
                for (int j = 0; j < Samples; ++j) {
                    const double a = (i + 0.5) / Samples - 0.5, b = (j + 0.5) / Samples - 0.5;
                    if (!occupancy.Blocked(centre + a * u + b * v, towards)) ++seen;
                }
            area += facing * seen / (Samples * Samples);
        }
    return area;
}

SheetPlan PlanSheet(const PlacedPieces& solution) {
    SheetPlan plan;
    plan.build = AssemblyBuild(solution);
    const PlacedPieces& pieces = plan.build.standing;
    const PieceOrder& order = plan.build.order.pieces;
    const BuildOrder& build = plan.build.order;
    int previous = 0;
    for (int i = 0; i < PieceCount; ++i) {
        SheetStep& step = plan.steps[static_cast<std::size_t>(i)];
        step.piece = order[static_cast<std::size_t>(i)];
        double best = SeenArea(pieces, order, i, SheetAngles[static_cast<std::size_t>(previous)]);
        step.angle = previous;
        for (int a = 0; a < static_cast<int>(SheetAngles.size()); ++a) {
            const double seen = SeenArea(pieces, order, i, SheetAngles[static_cast<std::size_t>(a)]);
            if (seen > best + 1e-9) best = seen, step.angle = a;
        }
        previous = step.angle;
        const auto& cells = pieces.cells[static_cast<std::size_t>(step.piece)];
        if (!cells.empty()) {
            const auto [low, high] = std::minmax_element(cells.begin(), cells.end(),
                                                         [](const FigureCell& a, const FigureCell& b) { return a.z < b.z; });
            step.lowestLayer = low->z;
            step.highestLayer = high->z;
        }
        step.held = std::find(build.held.begin(), build.held.end(), step.piece) != build.held.end();
        step.blocked = std::find(build.blocked.begin(), build.blocked.end(), step.piece) != build.blocked.end();
    }
    return plan;
}

std::string LayerText(const SheetStep& step) {
    std::string text = "lag " + std::to_string(step.lowestLayer + 1);
    if (step.highestLayer != step.lowestLayer) text += "\u2013" + std::to_string(step.highestLayer + 1);
    return text;
}

}  // namespace pelk
