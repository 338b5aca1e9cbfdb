#pragma once
// A figure's identity: its cells up to moving and the 24 turns of space. Its mirror image is
// another figure (unless a turn makes it its own), so that "the same figure" is one comparison
// of keys and "is it known?" one look-up. Any number of cells, anywhere.
#include <compare>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "model/placed_pieces.h"

namespace pelk {

// The least of the figure's 24 turned images, each moved so that its box starts at the origin,
// as its cells in increasing order. Cells given twice count once. Coordinates lie within
// ±(2^30 - 1), so that a turned and moved one is still an int; a file or the designer's box
// comes nowhere near.
class FigureKey {
public:
    FigureKey() = default;

    const std::vector<FigureCell>& Cells() const { return cells_; }
    int CellCount() const { return static_cast<int>(cells_.size()); }

    friend bool operator==(const FigureKey&, const FigureKey&) = default;
    friend std::strong_ordering operator<=>(const FigureKey& a, const FigureKey& b) { return a.cells_ <=> b.cells_; }

private:
    friend FigureKey CanonicalKey(const std::vector<FigureCell>& cells);
    explicit FigureKey(std::vector<FigureCell> cells) : cells_(std::move(cells)) {}

    std::vector<FigureCell> cells_;
};

FigureKey CanonicalKey(const std::vector<FigureCell>& cells);

// The key of the figure's mirror image. Equal to CanonicalKey exactly when a turn makes the
// figure its own mirror image.
FigureKey MirrorKey(const std::vector<FigureCell>& cells);

// How many of the 48 turns and mirrorings of space map the cells onto themselves after a
// move: 48 for the cube (and for no cells or one), 1 for a figure without any symmetry.
int SymmetryCount(const std::vector<FigureCell>& cells);

struct FigureKeyHash {
    std::size_t operator()(const FigureKey& key) const noexcept;
};

}  // namespace pelk

template <>
struct std::hash<pelk::FigureKey> : pelk::FigureKeyHash {};
