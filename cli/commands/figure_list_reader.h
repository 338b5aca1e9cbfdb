#pragma once
// A figure solution list read one line at a time, as check and classes read lists: its figure
// from the header, then each later line a comment or a filling, so that a list of any length
// costs the memory of one line.
#include <optional>
#include <string>
#include <vector>

#include "model/figure.h"

namespace pelk {

struct ListLine;

class FigureListReader {
public:
    enum class Kind { Header, Comment, Filling };

    // Throws FigureError, with the list's line to blame, when the header is refused.
    Kind Take(const ListLine& line);
    // At the end of the list; throws FigureError when the header never ended.
    void Finish() const;

    // After the header. The faults that keep a filling line from being a filling of the figure.
    bool HasFigure() const { return figure_.has_value(); }
    const Figure& GetFigure() const { return *figure_; }
    std::vector<std::string> Faults(const ListLine& line) const;
    // The filling of a line without faults.
    static FigureSolution SolutionOfLine(const std::string& text);

private:
    std::vector<std::string> header_;
    std::optional<Figure> figure_;
};

}  // namespace pelk
