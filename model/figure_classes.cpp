/*
 * Numbers the classes of a figure's fillings from 1 in the order they are met, and collects the
 * lines of a list under those numbers.
 */
#include "model/figure_classes.h"

#include <algorithm>

#include "model/figure_solution_list.h"

namespace pelk {

FigureClassifier::FigureClassifier(const Figure& figure) : symmetries_(SymmetriesOf(figure)) {}

SolutionClassifier::Verdict FigureClassifier::Next(const FigureSolution& solution) {
    FigureSolution least = solution;
    // The symmetries form a group, so every filling of a class has the same set of images and
    // arrives at the same least one.
    for (const FigureSymmetry& symmetry : symmetries_) least = std::min(least, ImageOfSolution(solution, symmetry));
    const auto [known, isNew] = classes_.try_emplace(least, static_cast<int>(classes_.size()) + 1);
    return {known->second, isNew};
}

SolutionClasses ClassifyFigureSolutions(const FigureSolutionList& list) {
    SolutionClasses classes;
    FigureClassifier classifier(list.GetFigure());
    classes.classOfLine.assign(static_cast<std::size_t>(list.Count()), 0);
    for (std::int32_t n = 0; n < list.Count(); ++n) {
        if (!FigureSolutionLineFaults(list.GetFigure(), list.Line(n)).empty()) continue;
        const SolutionClassifier::Verdict verdict = classifier.Next(list.Solution(n));
        // A new class's number is one more than the classes before it, so its members land at
        // number - 1.
        if (verdict.first) classes.members.emplace_back();
        classes.members[static_cast<std::size_t>(verdict.number - 1)].push_back(n);
        classes.classOfLine[static_cast<std::size_t>(n)] = verdict.number;
    }
    return classes;
}

}  // namespace pelk
