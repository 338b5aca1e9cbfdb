/*
 * Builds the field texts for one frame from the slider positions and the list, choosing Edit7 by
 * whether the list holds readable figures.
 */
#include "ui/form/field_texts.h"

#include "model/errors.h"
#include "model/figure_solution_list.h"
#include "ui/form/readable_figures.h"

FieldTexts FormatFieldTexts(const pelk::SliderPositions& sliders, const pelk::StringList& list) {
    FieldTexts texts{std::to_string(sliders.angleX), std::to_string(sliders.angleY), std::to_string(sliders.angleZ), {}};
    const pelk::FigureSolutionList* figures = ReadableFigures(list);
    if (figures == nullptr) {
        texts.Edit7 = list.SolutionLine(sliders.line);
    } else if (figures->Count() == 0 && sliders.line == 0) {
        // The fields show bytes as Latin-1.
        texts.Edit7 = "ingen l\xF8sning";
    } else {
        const std::string& line = figures->Line(sliders.line);
        // "12 0012..." gives "12"; without a space, find returns npos and the whole line stays.
        texts.Edit7 = line.substr(0, line.find(' '));
    }
    return texts;
}
