#include "model/build_order.h"

#include <algorithm>
#include <climits>

#include "model/piece_shapes.h"

namespace pelk {

namespace {

using PieceSet = std::uint8_t;  // bit k: piece k
constexpr PieceSet AllPieces = (1u << PieceCount) - 1;
constexpr PieceSet Bit(int piece) { return static_cast<PieceSet>(1u << piece); }

// How the pieces stack, worked out once from their cubes: everything a step's rules ask.
struct Stacking {
    // under[k]: pieces with a cube below one of k's in the same column. They must be in before k,
    // or lowering them would meet k. Two pieces sharing a cube lie under each other.
    std::array<PieceSet, PieceCount> under{};
    // over[k]: pieces with a cube above one of k's; any of them already in stops k on its way down.
    std::array<PieceSet, PieceCount> over{};
    // carriers[k]: pieces with a cube right below one of k's, on which k comes to rest.
    std::array<PieceSet, PieceCount> carriers{};
    // Pieces with a cube on the floor, and pieces without cubes, which need no holding.
    PieceSet grounded = 0;
};

Stacking StackingOf(const PlacedPieces& pieces) {
    struct Cube {
        FigureCell at;
        int piece;
    };
    std::vector<Cube> cubes;
    cubes.reserve(27);
    Stacking s;
    for (int k = 0; k < PieceCount; ++k) {
        const auto& own = pieces.cells[static_cast<std::size_t>(k)];
        if (own.empty()) s.grounded |= Bit(k);
        for (const FigureCell& c : own) cubes.push_back({c, k});
    }
    if (cubes.empty()) return s;

    // Column by column, bottom up: only cubes of one column can stand in each other's way.
    std::sort(cubes.begin(), cubes.end(), [](const Cube& a, const Cube& b) { return a.at < b.at; });
    int floor = INT_MAX;
    for (const Cube& c : cubes) floor = std::min(floor, c.at.z);
    for (auto column = cubes.begin(); column != cubes.end();) {
        const auto end = std::find_if(column, cubes.end(), [&](const Cube& c) {
            return c.at.x != column->at.x || c.at.y != column->at.y;
        });
        for (auto low = column; low != end; ++low) {
            if (low->at.z == floor) s.grounded |= Bit(low->piece);
            for (auto high = low + 1; high != end; ++high) {
                if (high->piece == low->piece) continue;
                s.under[static_cast<std::size_t>(high->piece)] |= Bit(low->piece);
                s.over[static_cast<std::size_t>(low->piece)] |= Bit(high->piece);
                if (high->at.z == low->at.z) {
                    s.under[static_cast<std::size_t>(low->piece)] |= Bit(high->piece);
                    s.over[static_cast<std::size_t>(high->piece)] |= Bit(low->piece);
                }
                if (high->at.z == low->at.z + 1) s.carriers[static_cast<std::size_t>(high->piece)] |= Bit(low->piece);
            }
        }
        column = end;
    }
    return s;
}

// The source's order as a permutation of the pieces.
PieceOrder PermutationOf(const PieceOrder& order) {
    PieceOrder result{};
    PieceSet seen = 0;
    std::size_t next = 0;
    for (std::int8_t piece : order)
        if (piece >= 0 && piece < PieceCount && !(seen & Bit(piece))) {
            seen |= Bit(piece);
            result[next++] = piece;
        }
    for (int piece = 0; piece < PieceCount; ++piece)
        if (!(seen & Bit(piece))) result[next++] = static_cast<std::int8_t>(piece);
    return result;
}

// What putting piece in costs once placed are in. A blocked piece outweighs every held one
// together: holding a piece up can be done, lowering it through another cannot.
constexpr int BlockedCost = PieceCount + 1;
int StepCost(const Stacking& s, PieceSet placed, int piece) {
    int cost = 0;
    if (s.over[static_cast<std::size_t>(piece)] & placed) cost += BlockedCost;
    if (!(s.grounded & Bit(piece)) && !(s.carriers[static_cast<std::size_t>(piece)] & placed)) cost += 1;
    return cost;
}

// Always taking the first piece in line order that has every piece under it in already. Such an
// order never meets a placed piece, and since everything that carries a piece lies under it, a
// piece's support does not depend on which of these orders it is: the held pieces are the same
// in all of them, so the one that keeps the line's order longest is the answer. False when the
// pieces lie under each other in a ring and no piece can go next.
bool TakeFirstUnblocked(const Stacking& s, const PieceOrder& line, PieceOrder& result) {
    PieceSet placed = 0;
    for (std::size_t step = 0; step < result.size(); ++step) {
        const auto next = std::find_if(line.begin(), line.end(), [&](std::int8_t piece) {
            return !(placed & Bit(piece)) && (s.under[static_cast<std::size_t>(piece)] & ~placed) == 0;
        });
        if (next == line.end()) return false;
        result[step] = *next;
        placed |= Bit(*next);
    }
    return true;
}

// An interlocked figure: the least cost over every order, by the sets of pieces already in, then
// at each step the first piece in line order that still reaches it.
PieceOrder LeastCostOrder(const Stacking& s, const PieceOrder& line) {
    std::array<int, AllPieces + 1> rest{};  // rest[placed]: least cost of putting in the others
    for (int placed = AllPieces - 1; placed >= 0; --placed) {
        int best = INT_MAX;
        for (int piece = 0; piece < PieceCount; ++piece)
            if (!(placed & Bit(piece)))
                best = std::min(best, StepCost(s, static_cast<PieceSet>(placed), piece) + rest[placed | Bit(piece)]);
        rest[static_cast<std::size_t>(placed)] = best;
    }
    PieceOrder result{};
    PieceSet placed = 0;
    for (std::size_t step = 0; step < result.size(); ++step) {
        for (std::int8_t piece : line) {
            if (placed & Bit(piece)) continue;
            const PieceSet after = placed | Bit(piece);
            if (StepCost(s, placed, piece) + rest[after] == rest[placed]) {
                result[step] = piece;
                placed = after;
                break;
            }
        }
    }
    return result;
}

}  // namespace

BuildOrder BuildOrderOf(const PlacedPieces& pieces) {
    const Stacking s = StackingOf(pieces);
    const PieceOrder line = PermutationOf(pieces.order);
    BuildOrder result;
    if (!TakeFirstUnblocked(s, line, result.pieces)) result.pieces = LeastCostOrder(s, line);

    PieceSet placed = 0;
    for (std::int8_t piece : result.pieces) {
        if (s.over[static_cast<std::size_t>(piece)] & placed) result.blocked.push_back(piece);
        if (!(s.grounded & Bit(piece)) && !(s.carriers[static_cast<std::size_t>(piece)] & placed))
            result.held.push_back(piece);
        placed |= Bit(piece);
    }
    return result;
}

namespace {

// The stance's turn of the figure's axes; every one has determinant 1.
SpaceSymmetry TurnOf(BuildStance stance) {
    switch (stance) {
    case BuildStance::Upright: break;
    case BuildStance::UpsideDown: return {{0, 1, 2}, {1, -1, -1}, false};
    case BuildStance::OnLeftSide: return {{2, 1, 0}, {-1, 1, 1}, false};   // the right side up, the top to the left
    case BuildStance::OnRightSide: return {{2, 1, 0}, {1, 1, -1}, false};  // the left side up, the top to the right
    case BuildStance::OnBack: return {{0, 2, 1}, {1, -1, 1}, false};       // the front up, the top to the back
    case BuildStance::OnFront: return {{0, 2, 1}, {1, 1, -1}, false};      // the back up, the top to the front
    }
    return SpaceSymmetries[0];
}

// Blocked pieces first, as the build order weighs them.
struct Shortfall {
    std::size_t blocked, held;
    friend auto operator<=>(const Shortfall&, const Shortfall&) = default;
};

}  // namespace

PlacedPieces StandAs(const PlacedPieces& pieces, BuildStance stance) {
    if (stance == BuildStance::Upright) return pieces;
    const SpaceSymmetry turn = TurnOf(stance);
    PlacedPieces stood;
    stood.order = pieces.order;
    bool any = false;
    FigureCell before{INT_MAX, INT_MAX, INT_MAX}, after{INT_MAX, INT_MAX, INT_MAX};
    for (std::size_t k = 0; k < pieces.cells.size(); ++k)
        for (const FigureCell& c : pieces.cells[k]) {
            const FigureCell t = ImageOfCell(turn, c);
            stood.cells[k].push_back(t);
            before = {std::min(before.x, c.x), std::min(before.y, c.y), std::min(before.z, c.z)};
            after = {std::min(after.x, t.x), std::min(after.y, t.y), std::min(after.z, t.z)};
            any = true;
        }
    if (!any) return stood;
    for (auto& cells : stood.cells)
        for (FigureCell& c : cells) c = {c.x - after.x + before.x, c.y - after.y + before.y, c.z - after.z + before.z};
    return stood;
}

Build ChooseBuild(const PlacedPieces& pieces) {
    Build best{BuildStance::Upright, pieces, BuildOrderOf(pieces)};
    Shortfall least{best.order.blocked.size(), best.order.held.size()};
    for (const BuildStance stance : BuildStances) {
        if (least == Shortfall{0, 0}) break;
        if (stance == BuildStance::Upright) continue;
        PlacedPieces standing = StandAs(pieces, stance);
        BuildOrder order = BuildOrderOf(standing);
        const Shortfall shortfall{order.blocked.size(), order.held.size()};
        if (shortfall < least) {
            least = shortfall;
            best = {stance, std::move(standing), std::move(order)};
        }
    }
    return best;
}

std::string_view StanceAdvice(BuildStance stance) {
    switch (stance) {
    case BuildStance::Upright: break;
    case BuildStance::UpsideDown: return "byg den p\u00e5 hovedet, og vend den til sidst";
    case BuildStance::OnLeftSide: return "byg den liggende p\u00e5 venstre side, og rejs den til sidst";
    case BuildStance::OnRightSide: return "byg den liggende p\u00e5 h\u00f8jre side, og rejs den til sidst";
    case BuildStance::OnBack: return "byg den liggende p\u00e5 bagsiden, og rejs den til sidst";
    case BuildStance::OnFront: return "byg den liggende p\u00e5 forsiden, og rejs den til sidst";
    }
    return {};
}

std::vector<BuildFault> BuildOrderFaults(const PlacedPieces& pieces, const PieceOrder& order) {
    int floor = INT_MAX;
    for (const auto& piece : pieces.cells)
        for (const FigureCell& c : piece) floor = std::min(floor, c.z);

    std::vector<BuildFault> faults;
    std::vector<int> placed;
    for (int step = 0; step < static_cast<int>(order.size()); ++step) {
        const int piece = order[static_cast<std::size_t>(step)];
        if (piece < 0 || piece >= PieceCount || std::find(placed.begin(), placed.end(), piece) != placed.end()) {
            faults.push_back({step, piece, BuildRule::NotAPiece, -1});
            continue;
        }
        const auto& own = pieces.cells[static_cast<std::size_t>(piece)];
        bool supported = own.empty();
        for (int other : placed) {
            bool meets = false;
            for (const FigureCell& c : own)
                for (const FigureCell& d : pieces.cells[static_cast<std::size_t>(other)]) {
                    if (d.x != c.x || d.y != c.y) continue;
                    meets = meets || d.z >= c.z;
                    supported = supported || d.z == c.z - 1;
                }
            if (meets) faults.push_back({step, piece, BuildRule::PassesThrough, other});
        }
        for (const FigureCell& c : own) supported = supported || c.z == floor;
        if (!supported) faults.push_back({step, piece, BuildRule::Unsupported, -1});
        placed.push_back(piece);
    }
    return faults;
}

}  // namespace pelk
