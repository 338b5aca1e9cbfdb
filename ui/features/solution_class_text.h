#pragma once
// What the picture's tooltip (and the status line) says about the line shown: the list and the
// line's place in it, which of the list's distinct solutions it is, and which other lines are the
// same solution turned or mirrored.
#include <cstdint>
#include <string>
#include <vector>

#include <QString>

#include "model/figure_obstacle.h"
#include "model/figure_verdict.h"
#include "model/solution_classes.h"

// How many other lines of a solution are named before the rest are only counted.
inline constexpr int NamedOtherLines = 8;

// "facit.txt · linje 208 af 1440 · løsning 12 af 240 · samme som linje 12, 338, 488, 841, 912",
// lines counted from 1 as 'pelk check' counts them, at most NamedOtherLines others named and then
// "og N flere"; "… · ingen gyldig løsning" for a line in no class. listName is shown as given.
QString SolutionClassText(const QString& listName, std::int32_t lineCount, const pelk::SolutionClasses& classes,
                          std::int32_t line);

// Why a figure has no filling, as a person says it: "en del på 14 terninger kan ikke fyldes",
// "kan ikke bygges: skakbrætfarverne går ikke op (17 mod 10)", or "ingen løsning" where only the
// search found that out.
QString NoFillingText(const pelk::FillCheck& check);

// What the figure designer's band says of a figure as it stands: "27 terninger · 376 løsninger ·
// 188 forskellige"; the count of cubes and why it cannot be built ("27 terninger · en del på 5
// terninger kan ikke fyldes", or "25 terninger: der mangler 2" where the reason counts them
// itself); "27 terninger · tæller…" while the count runs.
QString FigureVerdictText(const pelk::FigureVerdict& verdict, bool counting);

// Whether the figure is a known one: "samme figur som arch", "spejlbillede af arch" (several
// names joined by " / "), else "ny figur".
QString KnownFigureText(const std::vector<std::string>& same, const std::vector<std::string>& mirror);
