#include "model/figure_key.h"

#include <algorithm>
#include <array>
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

// A cell of an image moved to the origin, as one number that orders as the cell does (x, then y,
// then z): 21 bits each.
constexpr int PackBits = 21;
constexpr long long PackLimit = 1LL << PackBits;

std::uint64_t Pack(long long x, long long y, long long z) {
    return static_cast<std::uint64_t>(x) << (2 * PackBits) | static_cast<std::uint64_t>(y) << PackBits | static_cast<std::uint64_t>(z);
}

// The least image under the symmetries from first to last (the turns, or the mirrorings). A look-up
// after each change of a figure makes 24 of them, so they are sorted as packed numbers where the
// figure's box allows.
std::vector<FigureCell> LeastImage(const std::vector<FigureCell>& cells, std::size_t first, std::size_t last) {
    FigureCell least{INT_MAX, INT_MAX, INT_MAX}, most{INT_MIN, INT_MIN, INT_MIN};
    for (const FigureCell& c : cells) {
        least = {std::min(least.x, c.x), std::min(least.y, c.y), std::min(least.z, c.z)};
        most = {std::max(most.x, c.x), std::max(most.y, c.y), std::max(most.z, c.z)};
    }
    const bool packs = cells.empty() || (static_cast<long long>(most.x) - least.x < PackLimit &&
                                         static_cast<long long>(most.y) - least.y < PackLimit &&
                                         static_cast<long long>(most.z) - least.z < PackLimit);
    if (!packs) {
        std::vector<FigureCell> best;
        for (std::size_t s = first; s < last; ++s) {
            std::vector<FigureCell> image = ImageAtOrigin(cells, SpaceSymmetries[s]);
            if (s == first || image < best) best = std::move(image);
        }
        return best;
    }
    std::vector<std::uint64_t> image(cells.size()), best;
    for (std::size_t s = first; s < last; ++s) {
        const SpaceSymmetry& symmetry = SpaceSymmetries[s];
        // Each axis of the image is an axis of the cells, perhaps reversed: its least value is
        // that axis's least or most, reversed.
        const std::array<long long, 3> lo = {least.x, least.y, least.z}, hi = {most.x, most.y, most.z};
        std::array<long long, 3> offset{};
        for (std::size_t i = 0; i < 3; ++i) {
            const auto axis = static_cast<std::size_t>(symmetry.axis[i]);
            offset[i] = symmetry.sign[i] > 0 ? -lo[axis] : hi[axis];
        }
        for (std::size_t k = 0; k < cells.size(); ++k) {
            const std::array<long long, 3> c = {cells[k].x, cells[k].y, cells[k].z};
            image[k] = Pack(symmetry.sign[0] * c[static_cast<std::size_t>(symmetry.axis[0])] + offset[0],
                            symmetry.sign[1] * c[static_cast<std::size_t>(symmetry.axis[1])] + offset[1],
                            symmetry.sign[2] * c[static_cast<std::size_t>(symmetry.axis[2])] + offset[2]);
        }
        std::sort(image.begin(), image.end());
        if (s == first || image < best) best = image;
    }
    std::vector<FigureCell> key;
    key.reserve(best.size());
    constexpr std::uint64_t Mask = PackLimit - 1;
    for (std::uint64_t packed : best)
        key.push_back({static_cast<int>(packed >> (2 * PackBits)), static_cast<int>(packed >> PackBits & Mask), static_cast<int>(packed & Mask)});
    return key;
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
