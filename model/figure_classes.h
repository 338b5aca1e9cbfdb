#pragma once
// Which fillings of a figure are one solution: a filling and its images under the figure's own
// symmetries (model/figure.h) form a class, as the cube's lines do under the cube's.
#include <map>
#include <vector>

#include "model/figure.h"
#include "model/solution_classes.h"

namespace pelk {

class FigureSolutionList;

// Classes fillings one at a time, in order, keeping one filling per class met so far. A class is
// known by the least filling in it.
class FigureClassifier {
public:
    explicit FigureClassifier(const Figure& figure);

    SolutionClassifier::Verdict Next(const FigureSolution& solution);
    int Count() const { return static_cast<int>(classes_.size()); }

private:
    std::vector<FigureSymmetry> symmetries_;
    std::map<FigureSolution, int> classes_;
};

// The classes of a figure solution list's fillings, indexed as the list counts its fillings (from
// 0, comments skipped). A filling line that is no filling of the figure is in no class.
SolutionClasses ClassifyFigureSolutions(const FigureSolutionList& list);

}  // namespace pelk
