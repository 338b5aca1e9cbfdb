#pragma once
// The fixed description of the puzzle: pieces, their orientations as index steps through the
// padded grid, the drawing offset of each step, and the piece colours.
#include <array>
#include <cstdint>

namespace pelk {

inline constexpr int PieceCount = 7;
inline constexpr int RowCount = 85;
inline constexpr int StepCount = 17;

// One orientation of a piece: put at anchor a it occupies a, a+s1, a+s1+s2, a+s1+s2+s3.
struct OrientationRow {
    std::int32_t s1, s2, s3;
};

// x, y, z in drawing coordinates (grid x, grid layer z, grid y), or red, green, blue.
struct Vec3f {
    float x, y, z;
    friend constexpr bool operator==(const Vec3f&, const Vec3f&) = default;
};

//                                                     piece  0   1   2   3   4   5   6
inline constexpr std::array<std::int32_t, PieceCount> PieceFirstRow = {0, 1, 25, 37, 49, 61, 73};
inline constexpr std::array<std::int32_t, PieceCount> PieceLastRow  = {0, 24, 36, 48, 60, 72, 84};

// Red, green, blue of each piece, 0..1.
inline constexpr std::array<Vec3f, PieceCount> PieceColours = {{
    {1.0f, 0.0f, 0.0f},  // 0: three arms on a corner
    {0.0f, 1.0f, 0.0f},  // 1: L of four
    {0.0f, 0.5f, 1.0f},  // 2: T of four
    {0.0f, 0.0f, 1.0f},  // 3: zigzag
    {1.0f, 1.0f, 0.0f},  // 4: screw
    {0.0f, 1.0f, 1.0f},  // 5: its mirror image
    {0.5f, 0.0f, 0.5f},  // 6: bend of three
}};

// Row r: the index steps s1, s2, s3 between the piece's cells in increasing index order.
// Piece 6 has three cubes: its zero third step names its last cell twice.
inline constexpr std::array<OrientationRow, RowCount> OrientationTable = {{
    // piece 0
    { 1,  3, 12},                                                                 //  0
    // piece 1
    { 1,  1, 14}, { 4,  4, 16}, { 1,  1, 16}, { 4,  4,  8}, { 4,  1,  1},        //  1.. 5
    { 4,  3,  1}, { 1,  1,  4}, { 1,  3,  4}, { 1,  1,  2}, { 4,  4,  1},        //  6..10
    { 2,  1,  1}, { 1,  4,  4}, { 4, 16, 16}, { 1, 16, 16}, { 4, 12, 16},        // 11..15
    { 1, 15, 16}, {16, 12,  4}, {16, 15,  1}, {16, 16,  4}, {16, 16,  1},        // 16..20
    {16,  1,  1}, { 8,  4,  4}, {14,  1,  1}, {16,  4,  4},                      // 21..24
    // piece 2
    { 1,  1, 15}, { 4,  4, 12}, {15,  1,  1}, {12,  4,  4}, { 1,  1,  3},        // 25..29
    { 4,  1,  3}, { 3,  1,  1}, { 3,  1,  4}, {16,  4, 12}, {16,  1, 15},        // 30..34
    {12,  4, 16}, {15,  1, 16},                                                  // 35..36
    // piece 3; row 42 is the zigzag's twelfth orientation, which no other row holds
    { 1, 16,  1}, { 4,  8,  4}, { 1, 14,  1}, { 4, 16,  4}, { 1,  4,  1},        // 37..41
    { 3,  1,  3}, { 1,  2,  1}, { 4,  1,  4}, {16,  4, 16}, {16,  1, 16},        // 42..46
    {12,  4, 12}, {15,  1, 15},                                                  // 47..48
    // piece 4
    { 1,  4, 11}, { 1,  3, 16}, { 4,  1, 16}, { 3,  1, 12}, {16,  4,  1},        // 49..53
    {13,  3,  1}, {11,  1,  4}, {15,  1,  3}, { 4, 12,  1}, { 1, 11,  4},        // 54..58
    { 4, 15,  1}, { 1, 16,  4},                                                  // 59..60
    // piece 5
    { 4,  1, 11}, { 3,  1, 15}, { 1,  4, 16}, { 1,  3, 13}, {16,  1,  4},        // 61..65
    {12,  1,  3}, {11,  4,  1}, {16,  3,  1}, { 4, 16,  1}, { 1, 12,  4},        // 66..70
    { 4, 11,  1}, { 1, 15,  4},                                                  // 71..72
    // piece 6
    { 1, 15,  0}, { 4, 16,  0}, { 1, 16,  0}, { 4, 12,  0}, { 4,  1,  0},        // 73..77
    { 3,  1,  0}, { 1,  4,  0}, { 1,  3,  0}, {16,  1,  0}, {12,  4,  0},        // 78..82
    {15,  1,  0}, {16,  4,  0},                                                  // 83..84
}};

// Step s: the drawing offset (dx, dy, dz) between two consecutive cubes of a row. The table
// fixes one grid reading per step (2 is "one line on, two cells back", not "two cells along x").
// Steps 7, 9 and 10 are used by no row.
inline constexpr std::array<Vec3f, StepCount> StepVectors = {{
    { 0, 0,  0},  //  0
    { 1, 0,  0},  //  1
    {-2, 0,  1},  //  2
    {-1, 0,  1},  //  3
    { 0, 0,  1},  //  4
    { 1, 0,  1},  //  5
    { 2, 0,  1},  //  6
    { 0, 0,  0},  //  7
    { 0, 1, -2},  //  8
    { 0, 0,  0},  //  9
    { 0, 0,  0},  // 10
    {-1, 1, -1},  // 11
    { 0, 1, -1},  // 12
    { 1, 1, -1},  // 13
    {-2, 1,  0},  // 14
    {-1, 1,  0},  // 15
    { 0, 1,  0},  // 16
}};

// The first piece whose row range holds row; 0 when none does.
constexpr int PieceOfRow(std::int32_t row) {
    for (int k = 0; k < PieceCount; ++k)
        if (PieceFirstRow[k] <= row && row <= PieceLastRow[k]) return k;
    return 0;
}

constexpr bool RowExists(std::int32_t row) { return row >= 0 && row < RowCount; }

}  // namespace pelk
