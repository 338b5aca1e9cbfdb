#pragma once
// What the pieces are called wherever a person reads about them: printed sheets, the pieces'
// 3MF objects, pelk show and its JSON. One text for each piece, its number, a short Danish name
// and its colour, so that a piece found on a sheet is the piece found in the slicer and the
// viewer's legend.
#include <array>
#include <string>
#include <string_view>

#include "model/tables.h"

namespace pelk {

// Pieces 4 and 5 are named by the hand of their twist as the viewer shows them: seen along the
// middle pair of cubes, the far arm is turned from the near one like a right-hand (piece 4) or
// left-hand (piece 5) screw thread.
inline constexpr std::array<std::string_view, PieceCount> PieceNames = {
    "hjørne", "L", "T", "zigzag", "højreskrue", "venstreskrue", "vinkel",
};

// The colour of PieceColours in a word.
inline constexpr std::array<std::string_view, PieceCount> PieceColourNames = {
    "rød", "grøn", "lyseblå", "blå", "gul", "turkis", "lilla",
};

// "0 hjørne (rød)": the number, the name and the colour.
inline std::string PieceLabel(int piece) {
    const auto k = static_cast<std::size_t>(piece);
    return std::to_string(piece) + " " + std::string(PieceNames.at(k)) + " (" + std::string(PieceColourNames.at(k)) + ")";
}

}  // namespace pelk
