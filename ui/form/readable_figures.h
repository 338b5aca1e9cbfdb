#pragma once
// The figure list behind the shown list, for the window's parts that treat a figure's fillings
// apart from a list's lines.
#include "model/errors.h"
#include "model/figure_solution_list.h"
#include "model/solution_list.h"

// The figure list of list, or null for a described list and for a figure list whose figure is
// refused, whose lines stand as they are and each fail as it is shown.
inline const pelk::FigureSolutionList* ReadableFigures(const pelk::StringList& list) {
    try {
        return list.Figures();
    } catch (const pelk::FigureError&) {
        return nullptr;
    }
}
