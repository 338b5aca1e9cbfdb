#pragma once
// A figure being made on the picture: its cubes in one colour standing on a floor grid, the cube
// under the pointer lit, a ghost cube where a click would add one, the layers above a height left
// out. RedrawScene draws it in place of the list's solution while ViewSettings carries one, and
// DesignPick finds what the pointer is over in the same frame.
#include <array>
#include <optional>
#include <vector>

#include "model/placed_pieces.h"
#include "render/scene.h"
#include "render/view_settings.h"

namespace pelk {

// The cubes under the pointer and the cube it would add stand out in these colours.
inline constexpr Vec3f DesignHighlightColour = {0.95f, 0.80f, 0.35f};
inline constexpr Vec3f DesignGhostColour = {0.55f, 0.85f, 1.0f};
inline constexpr Vec3f DesignFloorColour = {0.35f, 0.40f, 0.45f};

// How far the floor grid reaches beyond the figure on every side, in cells.
inline constexpr int DesignFloorMargin = 2;

struct DesignScene {
    std::vector<FigureCell> cells;
    // The highest layer drawn (z); the layers above it are left out and cannot be picked.
    int shownTop = 0;
    std::optional<FigureCell> highlighted;
    std::optional<FigureCell> ghost;

    bool operator==(const DesignScene&) const = default;
};

// The smallest box holding the cells, as BoundsOf gives it: the origin's cell for none.
CellBounds BoundsOfCells(const std::vector<FigureCell>& cells);

// The floor's height (the figure's lowest layer) and the cells of the floor grid, x and y from
// min to max; a figure without cubes stands on a grid about the origin.
struct DesignFloor {
    int z = 0;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
};
DesignFloor FloorOf(const std::vector<FigureCell>& cells);

// The six faces of a cube, as the way out of it.
enum class CubeFace { Left, Right, Back, Front, Bottom, Top };
FigureCell Beside(const FigureCell& cell, CubeFace face);

// What a point of the picture is over: a shown cube and the face the pointer meets first, or a
// cell of the floor grid (the cell a cube on the floor would take there), or nothing.
struct DesignHit {
    enum class Kind { Nothing, Cube, Floor } kind = Kind::Nothing;
    FigureCell cell{};
    CubeFace face = CubeFace::Top;
    // The cell a click adds: beside the cube's face, or the floor cell.
    FigureCell Adding() const { return kind == Kind::Cube ? Beside(cell, face) : cell; }
};

// The point (x to the right, y down, in pixels from the picture's top left corner) of the frame
// RedrawScene draws of design with these sliders and view.
DesignHit DesignPick(const DesignScene& design, const SliderPositions& sliders, const ViewSettings& view, double x,
                     double y);

// The framing of a design: the whole figure's, hidden layers included, so that hiding them moves
// nothing.
PlacedPieces DesignShape(const DesignScene& design);

// Draws the design; the current matrix must place the cell at (0, 0, 0).
void DrawDesign(const DesignScene& design);

}  // namespace pelk
