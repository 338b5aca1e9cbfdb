#pragma once
// How large the scene draws a solution and about which point it turns it, and so where a point of
// the solution lands in the picture: RedrawScene frames its drawing with these, and a caller that
// marks the picture afterwards (an arrow on a printed step) finds its places with PicturePoint.
#include <array>

#include "model/placed_pieces.h"
#include "model/tables.h"
#include "render/scene.h"
#include "render/view_settings.h"

namespace pelk {

struct Framing {
    float scale = 1.0f;
    Vec3f pivot = {0.0f, 0.0f, 0.0f};  // in drawing coordinates, cell (0, 0, 0)'s centre at the origin
};

// A figure is scaled to reach as far from the point it turns about as the cube does, so that any
// figure fits the picture as the cube does; the cube of a described line is left exactly as it is.
Framing FramingOf(const PlacedPieces& pieces, bool described, bool aboutCentre);

// The zoom drawn: the one asked for, made no larger than keeps every corner of the cube behind
// the near plane at every angle.
float ClearZoom(const ViewSettings& view);

// Where the point at drawing coordinates lands in the picture RedrawScene draws of these pieces
// with these sliders and view: x to the right and y down, in pixels from the picture's top left
// corner (pixel centres at half pixels).
std::array<double, 2> PicturePoint(const PlacedPieces& pieces, bool described, const SliderPositions& sliders,
                                   const ViewSettings& view, const Vec3f& point);

// The line of sight through a point of that picture (x to the right, y down, in pixels), in drawing
// coordinates: it starts at the eye and meets every point of the scene that PicturePoint puts at
// (x, y), the nearer ones at smaller multiples of direction.
struct PictureRayLine {
    std::array<double, 3> origin;
    std::array<double, 3> direction;
};
PictureRayLine PictureRay(const PlacedPieces& pieces, bool described, const SliderPositions& sliders,
                          const ViewSettings& view, double x, double y);

// The way to the eye from the scene these sliders turn, a unit vector in drawing coordinates: the
// eye looks down its own -z, so this is its +z with the sliders' turn undone.
std::array<double, 3> TowardsViewer(const SliderPositions& sliders);

}  // namespace pelk
