/*
 * Packs the triangles of all solids into one binary STL string, working out each normal from the
 * order of the triangle's corners.
 */
#include "cli/io/stl_file.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace pelk {

namespace {

static_assert(std::numeric_limits<float>::is_iec559, "STL stores IEEE 754 single precision");

// Shifting puts the low byte first whatever the machine's own order: 0x01020304 becomes 04 03 02
// 01.
void PutWord(std::string& bytes, std::uint32_t word) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>(word >> shift & 0xff));
}

void PutFloat(std::string& bytes, double value) { PutWord(bytes, std::bit_cast<std::uint32_t>(static_cast<float>(value))); }

}  // namespace

std::string EncodeStl(std::span<const PieceMesh> solids) {
    std::uint32_t count = 0;
    for (const PieceMesh& solid : solids) count += static_cast<std::uint32_t>(solid.triangles.size());

    std::string bytes = "Pelk: the seven pieces of the cube, in millimetres";
    bytes.resize(80, ' ');
    // A triangle takes 50 bytes, twelve 4-byte floats and 2 more, after 80 of header and 4 of
    // count: 12 triangles make 684.
    bytes.reserve(84 + 50 * static_cast<std::size_t>(count));
    PutWord(bytes, count);
    for (const PieceMesh& solid : solids)
        for (const auto& triangle : solid.triangles) {
            const MeshPoint &a = solid.points[triangle[0]], &b = solid.points[triangle[1]], &c = solid.points[triangle[2]];
            const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
            const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
            // The cross product of the edges from a: corners (0,0,0), (1,0,0), (0,1,0) give
            // (0,0,1). Swapping two corners would turn it round.
            double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
            const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
            // A triangle without area keeps a zero normal, where dividing would give NaN.
            if (length > 0) {
                nx /= length;
                ny /= length;
                nz /= length;
            }
            for (double v : {nx, ny, nz, a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z}) PutFloat(bytes, v);
            bytes.append(2, '\0');
        }
    return bytes;
}

}  // namespace pelk
