#include "ui/form/field_texts.h"

FieldTexts FormatFieldTexts(const pelk::SliderPositions& sliders, const pelk::StringList& list) {
    return {std::to_string(sliders.angleX), std::to_string(sliders.angleY), std::to_string(sliders.angleZ),
            list.SolutionLine(sliders.line)};
}
