#pragma once
// The map of the solutions of the list the viewer shows, and the steps of a walk along it. Its
// points are the list's distinct solutions as the status line numbers them: point i is "løsning
// i + 1", whose first line the picture shows when it gets there. No widgets here.
#include <optional>
#include <vector>

#include "model/figure.h"
#include "model/solution_classes.h"
#include "model/solution_list.h"
#include "model/solution_map.h"

struct ListSolutionMap {
    pelk::Figure figure;  // a figure list's figure; the cube for a list of lines
    pelk::SolutionClasses classes;
    std::vector<pelk::FigureSolution> fillings;  // per point, its first line's filling
    pelk::SolutionMap map;

    // The point of the solution on that line; -1 for a line in no class.
    int PointOfLine(int line) const { return classes.ClassOf(line) - 1; }
    int FirstLine(int point) const;
};

// The map of list; a list of lines is a list of the cube's solutions.
ListSolutionMap MapOfList(const pelk::StringList& list);

// The filling on that line of list, on figure (the one MapOfList gives); nothing for a line that
// is no complete solution of it.
std::optional<pelk::FigureSolution> FillingOfLine(const pelk::StringList& list, const pelk::Figure& figure, int line);

// The number of the figure's symmetry (SymmetriesOf, the identity 0) that moves filling onto
// image; -1 when none does.
int ImageNumber(const pelk::Figure& figure, const pelk::FigureSolution& filling, const pelk::FigureSolution& image);

// One move along a link, as the picture plays it.
struct MapStep {
    int from = 0, to = 0;     // points
    int line = 0;             // the line shown at the end: the first line of to
    int image = 0;            // the symmetry that line is drawn by, so that the staying pieces stand still
    std::vector<int> moving;  // the pieces that move, numbered as in the filling shown
};

// The move from shown, a filling of point from as the picture shows it, to point to; nothing
// when the map links them not.
std::optional<MapStep> StepAlong(const ListSolutionMap& map, const pelk::FigureSolution& shown, int from, int to);

// The neighbour M goes to from point at: the one after cameFrom among at's links, in the map's
// order and round again, so that pressing on walks on instead of back; the first when the walk did
// not come from a neighbour. -1 for a point with no link.
int NextNeighbour(const pelk::SolutionMap& map, int at, int cameFrom);
