#include "render/assembly_playback.h"

#include <algorithm>
#include <cmath>

namespace pelk {

AssemblyMoment AssemblyAt(double seconds) {
    if (!(seconds >= 0.0)) return {0, 1.0f};
    if (seconds >= AssemblySeconds) return {PieceCount, 1.0f};
    double pieces = seconds / ArrivalSeconds;
    // A moment meant to be a piece's start (1.2 s is 3 pieces) may divide to just under it.
    if (const double whole = std::round(pieces); std::fabs(pieces - whole) < 1e-9) pieces = whole;
    // Just short of AssemblySeconds the division may round up to a whole PieceCount.
    const int arrived = std::min(static_cast<int>(std::floor(pieces)), PieceCount - 1);
    const double share = std::min(pieces - arrived, 1.0);
    // Quick at first and settling gently: 1 - (1 - s)^2.
    const double eased = 1.0 - (1.0 - share) * (1.0 - share);
    return {arrived + 1, static_cast<float>(eased)};
}

}  // namespace pelk
