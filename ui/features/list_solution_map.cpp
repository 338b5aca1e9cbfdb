/*
 * Builds a map whose points are classes of a list's solutions and whose links join neighbouring
 * fillings, and answers how to walk it. MapOfList classifies the solutions, takes one filling per
 * class and links them; StepAlong and NextNeighbour then work on the result. Points, classes and
 * fillings share one index.
 */
#include "ui/features/list_solution_map.h"

#include <algorithm>

#include "model/errors.h"
#include "model/figure_classes.h"
#include "model/figure_solution_list.h"
#include "model/placed_pieces.h"
#include "model/replay.h"
#include "model/solution_parser.h"
#include "ui/form/readable_figures.h"

// The first member stands for its class; a point outside the map gives -1.
int ListSolutionMap::FirstLine(int point) const {
    if (point < 0 || point >= classes.Count()) return -1;
    return classes.members[static_cast<std::size_t>(point)].front();
}

// A figure list gives its pieces directly, any other list by replaying the line. An incomplete
// filling, one that does not fit the figure, or a line that throws a PelkError gives nothing.
std::optional<pelk::FigureSolution> FillingOfLine(const pelk::StringList& list, const pelk::Figure& figure, int line) {
    try {
        pelk::PlacedPieces pieces;
        if (const pelk::FigureSolutionList* figures = ReadableFigures(list))
            pieces = figures->Pieces(line);
        else
            pieces = pelk::PlacedPiecesOfReplay(pelk::ReplaySolution(pelk::ParseLineText(list.Line(line))));
        pelk::FigureSolution filling{};
        if (!pelk::IsCompleteSolution(pieces) || !pelk::SolutionOfPlacedPieces(figure, pieces, filling)) return {};
        return filling;
    } catch (const pelk::PelkError&) {
        return {};
    }
}

ListSolutionMap MapOfList(const pelk::StringList& list) {
    ListSolutionMap result;
    const pelk::FigureSolutionList* figures = ReadableFigures(list);
    if (figures != nullptr) {
        result.figure = figures->GetFigure();
        result.classes = pelk::ClassifyFigureSolutions(*figures);
    } else {
        result.figure = pelk::CubeFigure();
        result.classes = pelk::ClassifySolutions(list.Lines());
    }
    // Every member of a class is a complete solution, so each first line gives its filling.
    for (int point = 0; point < result.classes.Count(); ++point)
        result.fillings.push_back(FillingOfLine(list, result.figure, result.FirstLine(point)).value_or(pelk::FigureSolution{}));
    // A line without a filling still added an empty one above, which keeps fillings in step with
    // the classes.
    result.map = pelk::BuildSolutionMap(result.figure, result.fillings);
    return result;
}

// The index in SymmetriesOf of the first symmetry that turns filling into image, or -1 if none
// does.
int ImageNumber(const pelk::Figure& figure, const pelk::FigureSolution& filling, const pelk::FigureSolution& image) {
    const std::vector<pelk::FigureSymmetry> symmetries = pelk::SymmetriesOf(figure);
    for (std::size_t s = 0; s < symmetries.size(); ++s)
        if (pelk::ImageOfSolution(filling, symmetries[s]) == image) return static_cast<int>(s);
    return -1;
}

// The filling shown may be a turned or mirrored image of the one stored for from. So the neighbour
// is worked out from shown itself, then matched to an image of to's stored filling, whose number
// goes into the step. Points without a link between them give nothing.
std::optional<MapStep> StepAlong(const ListSolutionMap& map, const pelk::FigureSolution& shown, int from, int to) {
    if (from < 0 || from >= map.map.points || to < 0 || to >= map.map.points) return {};
    const auto& at = map.map.linksAt[static_cast<std::size_t>(from)];
    const auto link = std::find_if(at.begin(), at.end(), [&](int l) { return map.map.Across(l, from) == to; });
    if (link == at.end()) return {};
    const pelk::FigureSolution& other = map.fillings[static_cast<std::size_t>(to)];
    const std::optional<pelk::FigureSolution> beside =
        pelk::NeighbourFilling(map.figure, shown, other, map.map.links[static_cast<std::size_t>(*link)].k);
    if (!beside) return {};
    const int image = ImageNumber(map.figure, other, *beside);
    if (image < 0) return {};
    return MapStep{from, to, map.FirstLine(to), image, pelk::MovingPieces(shown, *beside)};
}

// Goes round the links in order, starting after the one that leads back to cameFrom. With
// neighbours 4, 7 and 9, coming from 7 gives 9 and from 9 gives 4, as (2 + 1) % 3 is 0. If
// cameFrom is no neighbour the first is taken; a lone neighbour is returned even when it is
// cameFrom.
int NextNeighbour(const pelk::SolutionMap& map, int at, int cameFrom) {
    if (at < 0 || at >= map.points) return -1;
    const auto& links = map.linksAt[static_cast<std::size_t>(at)];
    if (links.empty()) return -1;
    for (std::size_t i = 0; i < links.size(); ++i)
        if (map.Across(links[i], at) == cameFrom) return map.Across(links[(i + 1) % links.size()], at);
    return map.Across(links.front(), at);
}
