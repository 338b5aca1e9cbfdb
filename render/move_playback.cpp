#include "render/move_playback.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "render/assembly_playback.h"

namespace pelk {

namespace {

std::uint8_t PieceBit(int piece) {
    return piece >= 0 && piece < PieceCount ? static_cast<std::uint8_t>(1u << piece) : std::uint8_t{0};
}

}  // namespace

double MoveSeconds(int movingPieces) { return 2.0 * std::max(movingPieces, 0) * ArrivalSeconds; }

MoveMoment MoveAt(const std::vector<int>& moving, double seconds) {
    const int count = static_cast<int>(moving.size());
    if (!(seconds >= 0.0) || count == 0) return {count == 0 && seconds >= 0.0, {}};
    if (seconds >= MoveSeconds(count)) return {true, {}};
    double pieces = seconds / ArrivalSeconds;
    // A moment meant to be a piece's start may divide to just under it.
    if (const double whole = std::round(pieces); std::fabs(pieces - whole) < 1e-9) pieces = whole;
    const int passed = std::min(static_cast<int>(std::floor(pieces)), 2 * count - 1);
    const double share = std::min(pieces - passed, 1.0);

    MoveMoment moment;
    moment.arriving = passed >= count;
    const int on = moment.arriving ? passed - count : passed;
    // Going up, the ones before are gone; coming down, the ones after are still to come.
    for (int i = 0; i < count; ++i)
        if (moment.arriving ? i > on : i < on) moment.lift.away |= PieceBit(moving[static_cast<std::size_t>(i)]);
    const int piece = moving[static_cast<std::size_t>(on)];
    if (PieceBit(piece) != 0) {
        moment.lift.piece = static_cast<std::int8_t>(piece);
        // The arrival's height is (1 - s)^2 over its share s; rising is that backwards.
        const double left = moment.arriving ? 1.0 - share : share;
        moment.lift.height = static_cast<float>(left * left);
    }
    return moment;
}

}  // namespace pelk
