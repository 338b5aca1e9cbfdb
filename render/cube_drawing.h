#pragma once
// Everything on screen is made of unit cubes: twelve flat triangles each, one computed normal per
// triangle, drawn in immediate mode into the current OpenGL context.
#include <array>
#include <cstdint>

#include "model/tables.h"

namespace pelk {

// Corners of a unit cube centred on the origin.
inline constexpr std::array<Vec3f, 8> CubeVertices = {{
    //  x      y      z
    {-0.5f, -0.5f, -0.5f},  // 0
    { 0.5f, -0.5f, -0.5f},  // 1
    {-0.5f,  0.5f, -0.5f},  // 2
    { 0.5f,  0.5f, -0.5f},  // 3
    {-0.5f, -0.5f,  0.5f},  // 4
    { 0.5f, -0.5f,  0.5f},  // 5
    {-0.5f,  0.5f,  0.5f},  // 6
    { 0.5f,  0.5f,  0.5f},  // 7
}};

// Two triangles a face, each counter-clockwise seen from outside, so that the normal rule of
// SetFaceNormal points outwards.
inline constexpr std::array<std::array<std::int16_t, 3>, 12> CubeTriangles = {{
    {0, 2, 3}, {3, 1, 0},  // back   (0, 0, -1)
    {4, 5, 7}, {7, 6, 4},  // front  (0, 0,  1)
    {0, 1, 5}, {5, 4, 0},  // bottom (0, -1, 0)
    {1, 3, 7}, {7, 5, 1},  // right  (1, 0,  0)
    {3, 2, 6}, {6, 7, 3},  // top    (0, 1,  0)
    {2, 0, 4}, {4, 6, 2},  // left   (-1, 0, 0)
}};

// The unit normal of triangle p0, p1, p2: (p0 - p1) x (p0 - p2), normalised.
Vec3f FaceNormal(const Vec3f& p0, const Vec3f& p1, const Vec3f& p2);

// Makes FaceNormal(p0, p1, p2) the current normal.
void SetFaceNormal(const Vec3f& p0, const Vec3f& p1, const Vec3f& p2);

// How dark a cube's edges are against its colour, while ScopedCubeEdges is on: darker than the
// faces that only the ambient light reaches (0.45), so that an edge shows on every face.
inline constexpr float EdgeShare = 0.25f;

// While one lives with on set, every cube drawn also gets its twelve edges, unlit, in EdgeShare of
// the current colour, and faces are pushed back a little in depth so the edges lie in front of
// them. Off, nothing is drawn or set differently.
class ScopedCubeEdges {
public:
    explicit ScopedCubeEdges(bool on);
    ~ScopedCubeEdges();
    ScopedCubeEdges(const ScopedCubeEdges&) = delete;
    ScopedCubeEdges& operator=(const ScopedCubeEdges&) = delete;

private:
    bool on_;
    bool before_;
};

// Moves the current matrix by (dx, dy, dz), for good, and draws a unit cube on the new origin.
void DrawCube(float dx, float dy, float dz);

// Draws the piece of row in its colour with its first cube on the current origin, the other cubes
// chained along the row's step vectors. Leaves the matrix moved to the last cube. A row outside
// the table draws nothing: it has no steps to chain.
void DrawPiece(std::int32_t row);

// DrawPiece in another colour (the legend's dimmed entries).
void DrawPiece(std::int32_t row, const Vec3f& colour);

}  // namespace pelk
