#pragma once
// Random face-connected shapes of unit cubes for the figure benchmarks, always the same for one
// seed: grown a cube at a time from one cube, in a box of 7 by 7 by 4.
#include <random>
#include <set>
#include <vector>

#include "model/placed_pieces.h"

namespace pelk::bench {

inline std::vector<FigureCell> GrownShape(std::mt19937& random, int cells) {
    std::set<FigureCell> shape{{0, 0, 0}};
    std::vector<FigureCell> grown{{0, 0, 0}};
    constexpr int Steps[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    while (static_cast<int>(shape.size()) < cells) {
        const FigureCell from = grown[random() % grown.size()];
        const auto& step = Steps[random() % 6];
        const FigureCell next{from.x + step[0], from.y + step[1], from.z + step[2]};
        if (next.x < -3 || next.x > 3 || next.y < -3 || next.y > 3 || next.z < 0 || next.z > 3) continue;
        if (shape.insert(next).second) grown.push_back(next);
    }
    return {shape.begin(), shape.end()};
}

}  // namespace pelk::bench
