#pragma once
// What a user may change about the picture besides the four sliders. A default ViewSettings
// draws the viewer's first frame exactly; every caller of RedrawScene passes one.
#include <cstdint>
#include <memory>

#include "model/tables.h"

namespace pelk {

struct DesignScene;

// The frustum's depth range, and the depth the cube and the legend stand at, between the two.
inline constexpr float NearPlane = 2.0f;
inline constexpr float FarPlane = 30.0f;
inline constexpr float SceneDepth = 15.0f;

// The viewer's client area, in pixels, when nobody has resized it.
inline constexpr int DefaultViewWidth = 801;
inline constexpr int DefaultViewHeight = 570;

// The angles of the first frame, in whole degrees.
inline constexpr std::int32_t DefaultAngleX = 25;
inline constexpr std::int32_t DefaultAngleY = 25;
inline constexpr std::int32_t DefaultAngleZ = 0;

// How far the cube may be zoomed out and in, against its default size.
inline constexpr float LeastZoom = 0.5f;
inline constexpr float MostZoom = 3.0f;

// Pieces lifted out of the figure while a move from one solution to another is shown: each piece
// rises straight up and away, or comes straight down into its place, as a piece of the assembly
// does.
struct PieceLift {
    // Bit k set: piece k is out of the figure, not drawn.
    std::uint8_t away = 0;
    // The piece on its way up or down, or -1; how far above its place it stands, as a share of
    // the height a piece of the assembly arrives from: 0 is home.
    std::int8_t piece = -1;
    float height = 0.0f;

    bool operator==(const PieceLift&) const = default;
};

struct ViewSettings {
    // The viewport, in device pixels; the frustum keeps ±1 across and follows its shape.
    int width = DefaultViewWidth;
    int height = DefaultViewHeight;
    // The cube's size against its default size (the legend keeps its size).
    float zoom = 1.0f;
    // How many pieces are drawn, in placement order: 0 (an empty cube) to PieceCount.
    int step = PieceCount;
    // How far the last drawn piece has slid into its place while an assembly plays: 1 is home.
    float arriving = 1.0f;
    // Each piece moves away from the cube's centre by this times its own centre's offset.
    float explode = 0.0f;
    // Bit k set: piece k (legend order) is left out of the cube.
    std::uint8_t hidden = 0;
    // The rotations turn the cube about its own centre instead of the corner cube on cell 0.
    bool turnAboutCentre = false;
    // A light along the line of sight replaces the light fixed in the cube's axes.
    bool lightFromViewer = false;
    // The column of the seven pieces at the right.
    bool legend = true;
    // The solution stands as it is built (upside down or on a side, where its build turns it)
    // even with every piece in, as a printed step shows it. While the view shows fewer than all
    // pieces, or one still sliding in, it stands so anyway; with every piece in and this off it
    // stands on its own bottom, turned back as the builder turns it at the end.
    bool asBuilt = false;
    // The edges of every unit cube drawn in a darker shade of its colour, so that the cubes of a
    // piece can be counted.
    bool edges = false;
    // The pieces drawn are the solution's moved by its figure's symmetry of this number (the
    // figure's SymmetriesOf, the identity first; the cube's for a list of lines): one solution
    // shown as it lies beside the one it was reached from.
    int image = 0;
    PieceLift lift{};
    // A figure being made (design_scene.h), drawn in place of the list's solution; none by default.
    std::shared_ptr<const DesignScene> design;

    bool operator==(const ViewSettings&) const = default;
};

}  // namespace pelk
