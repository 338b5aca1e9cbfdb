#pragma once
// What the picture's tooltip says about the line shown: which of the list's distinct solutions it
// is, and which other lines are the same solution turned or mirrored.
#include <cstdint>

#include <QString>

#include "model/solution_classes.h"

// "Linje 208 · løsning 12 af 240 · samme som linje 12, 338, 488, 841, 912", lines counted from 1
// as 'pelk check' counts them; "Linje N · ingen gyldig løsning" for a line in no class.
QString SolutionClassText(const pelk::SolutionClasses& classes, std::int32_t line);
