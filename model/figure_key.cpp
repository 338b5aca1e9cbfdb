#include "model/figure_key.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "model/piece_shapes.h"

namespace pelk {

namespace {

std::vector<FigureCell> DistinctCells(const std::vector<FigureCell>& cells) {
    std::vector<FigureCell> distinct = cells;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    return distinct;
}

// The cells moved so that their box starts at the origin, in increasing order.
void MoveToOrigin(std::vector<FigureCell>& cells) {
    FigureCell least{INT_MAX, INT_MAX, INT_MAX};
    for (const FigureCell& c : cells) least = {std::min(least.x, c.x), std::min(least.y, c.y), std::min(least.z, c.z)};
    for (FigureCell& c : cells) c = {c.x - least.x, c.y - least.y, c.z - least.z};
    std::sort(cells.begin(), cells.end());
}

std::vector<FigureCell> ImageAtOrigin(const std::vector<FigureCell>& cells, const SpaceSymmetry& symmetry) {
    std::vector<FigureCell> image;
    image.reserve(cells.size());
    for (const FigureCell& c : cells) image.push_back(ImageOfCell(symmetry, c));
    MoveToOrigin(image);
    return image;
}

// The least image under the symmetries from first to last (the turns, or the mirrorings).
std::vector<FigureCell> LeastImage(const std::vector<FigureCell>& cells, std::size_t first, std::size_t last) {
    std::vector<FigureCell> best;
    for (std::size_t s = first; s < last; ++s) {
        std::vector<FigureCell> image = ImageAtOrigin(cells, SpaceSymmetries[s]);
        if (s == first || image < best) best = std::move(image);
    }
    return best;
}

}  // namespace

FigureKey CanonicalKey(const std::vector<FigureCell>& cells) {
    return FigureKey(LeastImage(DistinctCells(cells), 0, TurnCount));
}

FigureKey MirrorKey(const std::vector<FigureCell>& cells) {
    // The mirrorings are the turns after one mirroring, so their least image is the mirror
    // image's key.
    return CanonicalKey(ImageAtOrigin(DistinctCells(cells), SpaceSymmetries[TurnCount]));
}

int SymmetryCount(const std::vector<FigureCell>& cells) {
    std::vector<FigureCell> own = DistinctCells(cells);
    MoveToOrigin(own);
    int count = 0;
    for (const SpaceSymmetry& symmetry : SpaceSymmetries) count += ImageAtOrigin(own, symmetry) == own;
    return count;
}

std::size_t FigureKeyHash::operator()(const FigureKey& key) const noexcept {
    // FNV-1a over the coordinates: keys differ in few cells, so every coordinate counts.
    std::uint64_t hash = 14695981039346656037u;
    auto mix = [&hash](int value) {
        hash ^= static_cast<std::uint32_t>(value);
        hash *= 1099511628211u;
    };
    mix(key.CellCount());
    for (const FigureCell& c : key.Cells()) {
        mix(c.x);
        mix(c.y);
        mix(c.z);
    }
    return static_cast<std::size_t>(hash);
}

}  // namespace pelk
