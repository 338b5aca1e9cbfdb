#pragma once
// The assembly played from an empty cube: the pieces go in one after another in placement order,
// each sliding down onto its place. The viewer's playback and 'pelk animate' both take their
// frames from here, so the two move alike.
#include "model/tables.h"

namespace pelk {

// How long one piece takes to slide in, in seconds.
inline constexpr double ArrivalSeconds = 0.4;
// From the empty cube to the whole cube.
inline constexpr double AssemblySeconds = PieceCount * ArrivalSeconds;

// A moment of the assembly, as ViewSettings' step and arriving.
struct AssemblyMoment {
    int step = 0;
    float arriving = 1.0f;
    bool operator==(const AssemblyMoment&) const = default;
};

// The assembly seconds after it started: the empty cube before 0, the whole cube from
// AssemblySeconds on. A piece slows down as it nears its place.
AssemblyMoment AssemblyAt(double seconds);

}  // namespace pelk
