#include "render/assembly_playback.h"

#include <algorithm>
#include <cmath>

namespace pelk {

AssemblyMoment AssemblyAt(double seconds) {
    if (!(seconds >= 0.0)) return {0, 1.0f};
    if (seconds >= AssemblySeconds) return {PieceCount, 1.0f};
    const double pieces = seconds / ArrivalSeconds;
    // Just short of AssemblySeconds the division may round up to a whole PieceCount.
    const int arrived = std::min(static_cast<int>(std::floor(pieces)), PieceCount - 1);
    const double share = std::min(pieces - arrived, 1.0);
    // Quick at first and settling gently: 1 - (1 - s)^2.
    const double eased = 1.0 - (1.0 - share) * (1.0 - share);
    return {arrived + 1, static_cast<float>(eased)};
}

}  // namespace pelk
