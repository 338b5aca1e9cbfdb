#pragma once
// The order a person can really build a solution in: each piece lowered straight down from above
// the figure, meeting no cube of a piece already in, coming to rest on the floor (the lowest layer
// of the figure's cubes) or on a cube already placed. z is up.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "model/placed_pieces.h"

namespace pelk {

// Piece numbers, the first to go in first.
using PieceOrder = std::array<std::int8_t, PieceCount>;

struct BuildOrder {
    PieceOrder pieces{};
    // Pieces that rest on nothing when they go in, neither on the floor nor on a placed cube:
    // someone holds them up. In the order they go in.
    std::vector<int> held;
    // Pieces that cannot be lowered into place at their step because a piece already in lies over
    // one of their cubes: the figure is interlocked, they must come in some other way. In the
    // order they go in. No line of the complete list has any.
    std::vector<int> blocked;

    bool IsBuildable() const { return held.empty() && blocked.empty(); }
};

// The source's own order where it is a build order. Otherwise the order with the fewest blocked
// pieces, then the fewest held ones, and of those the one that keeps the source's order longest:
// at each step the first piece, in the source's order, that can still lead to that least count.
// Where any build order exists, that is the first piece in the source's order that goes in
// now without a piece still to come lying under it. A source order that is no permutation loses
// its repeats and numbers that name no piece, and the pieces it leaves out follow in number order.
// A piece without cubes needs no holding and blocks nothing.
BuildOrder BuildOrderOf(const PlacedPieces& pieces);

enum class BuildRule : std::uint8_t {
    NotAPiece,      // the step names no piece, or one that went in before
    PassesThrough,  // lowered from above, it meets a cube of `other`, a piece already in
    Unsupported,    // it comes to rest neither on the floor nor on a cube already placed
};

struct BuildFault {
    int step;  // 0 for the first piece to go in
    int piece;
    BuildRule rule;
    int other;  // PassesThrough: the piece it meets; -1 otherwise
    friend bool operator==(const BuildFault&, const BuildFault&) = default;
};

// How a figure stands while it is built. Upright is on its own bottom; the others turn it over or
// lay it on a side, as people do with a figure that upright would leave a piece in the air (a
// bench's seat before its legs), and stand it up when it is done. The sides are named as the
// viewer's first picture shows them: x to the right, y towards the viewer.
enum class BuildStance : std::uint8_t {
    Upright,
    UpsideDown,   // turned over about the x axis: its top on the floor
    OnLeftSide,   // tipped to the left: its left side (least x) on the floor
    OnRightSide,  // tipped to the right
    OnBack,       // tipped backwards: its back (least y) on the floor
    OnFront,      // tipped forwards
};

// Every stance, in the order they are preferred where several are as good.
inline constexpr std::array<BuildStance, 6> BuildStances = {BuildStance::Upright,     BuildStance::UpsideDown,
                                                            BuildStance::OnLeftSide,  BuildStance::OnRightSide,
                                                            BuildStance::OnBack,      BuildStance::OnFront};

// The pieces turned to stand as stance says (a turn, never a mirroring: every piece keeps its
// shape), then moved so that the smallest box around them has its lowest corner where it was.
// Their order is kept. Upright gives them back unchanged.
PlacedPieces StandAs(const PlacedPieces& pieces, BuildStance stance);

// How to build a solution: which way it stands, the pieces as they then stand, and their build order.
struct Build {
    BuildStance stance = BuildStance::Upright;
    PlacedPieces standing;  // StandAs(pieces, stance): z is up while it is built
    BuildOrder order;       // BuildOrderOf(standing)

    bool IsTurned() const { return stance != BuildStance::Upright; }
};

// The stance whose build order blocks the fewest pieces, then holds the fewest up, the first in
// BuildStances of those that are as good: a solution that goes together upright without a held
// or blocked piece is built upright, exactly as BuildOrderOf builds it.
Build ChooseBuild(const PlacedPieces& pieces);

// What the builder is told of the stance, in Danish (UTF-8): how to lay it down and that it is
// turned back at the end. Empty for Upright, which needs no telling.
std::string_view StanceAdvice(BuildStance stance);

// Every rule order breaks, step by step, a PassesThrough for each piece met in the order those
// went in; empty exactly when order is a build order of pieces.
std::vector<BuildFault> BuildOrderFaults(const PlacedPieces& pieces, const PieceOrder& order);

}  // namespace pelk
