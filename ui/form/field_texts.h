#pragma once
// What the window writes into Edit1, Edit2, Edit3 and Edit7 once a frame has been presented.
#include <string>

#include "model/solution_list.h"
#include "render/scene.h"

struct FieldTexts {
    std::string Edit1, Edit2, Edit3, Edit7;
};

// The three angles in decimal and the selected line as it stands in the list; for a figure
// solution list, the filling's label (its 27 digits say nothing to a reader), or "ingen løsning"
// when the figure has none. Throws the list's index error for a line past the end.
FieldTexts FormatFieldTexts(const pelk::SliderPositions& sliders, const pelk::StringList& list);
