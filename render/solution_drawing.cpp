/*
 * Turns one entry of a solution list into pieces and draws them on the current matrix.
 * ReadSolution fills a DrawnSolution, MoveToImage may then swap its pieces for a symmetric image,
 * and DrawSolution draws the result, so they must run in that order. ShownPieces and ShownShape
 * choose between the pieces or shape as placed and as built. Of the functions here, only
 * ReadSolution writes the shared CellGrid and SolutionRows, and only for a described line.
 */
#include "render/solution_drawing.h"

#include <GL/gl.h>

#include <algorithm>

#include "model/cell_grid.h"
#include "model/figure.h"
#include "model/figure_solution_list.h"
#include "render/cube_drawing.h"
#include "render/drawing_position.h"
#include "render/gl_guards.h"

namespace pelk {

namespace {

// Changes the current matrix, so callers hold a ScopedMatrix around it; otherwise one piece's
// offset would carry over to the next.
void MoveToStage(const StagedPiece& stage) {
    // A piece at home takes no move at all, so the assembled cube's frame stays exact.
    if (stage.offset != Vec3f{0.0f, 0.0f, 0.0f}) glTranslatef(stage.offset.x, stage.offset.y, stage.offset.z);
}

// ShownPieces, ShownShape and DrawSolution all decide by this one test, so the framing and the
// drawing agree on the stance.
bool StandsTurned(const DrawnSolution& solution, const ViewSettings& view) {
    return solution.build.IsTurned() && StandsAsBuilt(view);
}

}  // namespace

DrawnSolution ReadSolution(const StringList& list, std::int32_t index, const LineObserver& showLine) {
    DrawnSolution solution;
    if (const FigureSolutionList* figures = list.Figures()) {
        solution.described = false;
        for (const FigureCell& cell : figures->GetFigure().cells) solution.shape.cells[0].push_back(cell);
        solution.shape.order[0] = 0;
        // A figure that cannot be filled is still shown, as the shape nobody can build.
        if (!(figures->Count() == 0 && index == 0)) {
            if (showLine) showLine(figures->Line(index));
            solution.pieces = figures->Pieces(index);
        }
    } else {
        // Cleared first, so that a line that then fails to parse or replay does not leave the
        // previous line's cells in the grid.
        ClearGrid(CellGrid);
        SolutionRows = ParseSolutionLine(list, index, showLine);
        solution.replay = ReplaySolution(SolutionRows);
        CellGrid = solution.replay.grid;
        solution.pieces = PlacedPiecesOfReplay(solution.replay);
    }
    solution.build = AssemblyBuild(solution.pieces);
    if (solution.build.IsTurned()) solution.standingShape = StandAs(solution.shape, solution.build.stance);
    return solution;
}

void MoveToImage(DrawnSolution& solution, const StringList& list, int image) {
    if (image <= 0 || !IsCompleteSolution(solution.pieces)) return;
    const FigureSolutionList* figures = list.Figures();
    const Figure figure = figures != nullptr ? figures->GetFigure() : CubeFigure();
    const std::vector<FigureSymmetry> symmetries = SymmetriesOf(figure);
    FigureSolution filling{};
    // Nothing in solution has changed up to here, so each early return leaves it whole. With n
    // symmetries, images 1 to n - 1 move the pieces and image n does not.
    if (image >= static_cast<int>(symmetries.size()) || !SolutionOfPlacedPieces(figure, solution.pieces, filling)) return;
    // The shape needs no such move, since a symmetry maps the figure onto its own cells.
    solution.pieces = PlacedPiecesOf(figure, ImageOfSolution(filling, symmetries[static_cast<std::size_t>(image)]));
    solution.build = AssemblyBuild(solution.pieces);
    // The image may be built standing otherwise than the line.
    solution.standingShape = solution.build.IsTurned() ? StandAs(solution.shape, solution.build.stance) : PlacedPieces{};
    // The replay still holds the line's own rows and anchors, so this flag keeps DrawSolution from
    // drawing by them.
    solution.moved = true;
}

Build BuildOfSolution(const StringList& list, std::int32_t index) {
    if (const FigureSolutionList* figures = list.Figures()) {
        // A figure without fillings has nothing to build.
        if (figures->Count() == 0 && index == 0) return AssemblyBuild(PlacedPieces{});
        return AssemblyBuild(figures->Pieces(index));
    }
    return AssemblyBuild(PlacedPiecesOfReplay(ReplaySolution(ParseLineText(list.Line(index)))));
}

// The reference points into solution and is good only as long as solution lives.
const PlacedPieces& ShownPieces(const DrawnSolution& solution, const ViewSettings& view) {
    return StandsTurned(solution, view) ? solution.build.standing : solution.pieces;
}

const PlacedPieces& ShownShape(const DrawnSolution& solution, const ViewSettings& view) {
    return StandsTurned(solution, view) ? solution.standingShape : solution.shape;
}

void DrawPlacements(const ReplayResult& replay, const Staging& staged) {
    const auto& placements = replay.placements;
    for (std::size_t i = 0; i < placements.size(); ++i) {
        const StagedPiece& stage = staged[static_cast<std::size_t>(placements[i].piece)];
        // Only the drawing is skipped for a piece left out; the move to the next anchor below
        // still happens, or the later pieces would land in the wrong place.
        if (stage.drawn) {
            const ScopedMatrix piece;
            MoveToStage(stage);
            DrawPiece(placements[i].row);
        }
        if (i + 1 == placements.size()) break;
        // The moves are relative: after each one the origin sits on the next anchor.
        const Vec3f from = DrawingPosition(placements[i].anchor);
        const Vec3f to = DrawingPosition(placements[i + 1].anchor);
        // With anchors drawn at x = 0, 2 and 5 the moves are 2 and then 3, which add up to 5.
        glTranslatef(to.x - from.x, to.y - from.y, to.z - from.z);
    }
}

void DrawPlacedPieces(const PlacedPieces& pieces, const Staging& staged) {
    for (std::size_t k = 0; k < pieces.cells.size(); ++k) {
        // The index k is the piece number, shared by the cells, the staging and the colours.
        if (!staged[k].drawn) continue;
        const ScopedMatrix piece;
        MoveToStage(staged[k]);
        const Vec3f& colour = PieceColours[k];
        glColor3f(colour.x, colour.y, colour.z);
        for (const FigureCell& cell : pieces.cells[k]) {
            const ScopedMatrix cube;
            const Vec3f at = DrawingPosition(cell);
            DrawCube(at.x, at.y, at.z);
        }
    }
}

bool ShowsBareShape(const DrawnSolution& solution, const ViewSettings& view) {
    // A described line has an empty shape, so it goes on to its pieces even at step 0.
    if (solution.described) return false;
    return view.step <= 0 || std::all_of(solution.pieces.cells.begin(), solution.pieces.cells.end(),
                                         [](const auto& cells) { return cells.empty(); });
}

void DrawSolution(const DrawnSolution& solution, const ViewSettings& view) {
    if (ShowsBareShape(solution, view)) {
        const ScopedCubeEdges edges(true);
        glColor3f(ShapeColour.x, ShapeColour.y, ShapeColour.z);
        for (const FigureCell& cell : ShownShape(solution, view).cells[0]) {
            const ScopedMatrix cube;
            const Vec3f at = DrawingPosition(cell);
            DrawCube(at.x, at.y, at.z);
        }
        return;
    }
    const PlacedPieces& shown = ShownPieces(solution, view);
    // Staged from the pieces as shown, so the offsets suit the stance being drawn; the order names
    // pieces by number, which turning leaves alone.
    const Staging staged = StageAssembly(shown, solution.build.order.pieces, view);
    // The replay's rows and anchors place the pieces as the line does, not turned.
    if (solution.described && !solution.moved && !StandsTurned(solution, view))
        DrawPlacements(solution.replay, staged);
    else
        DrawPlacedPieces(shown, staged);
}

// Does not call MoveToImage, so view.image has no effect through this overload.
ReplayResult DrawSolution(const StringList& list, std::int32_t index, const LineObserver& showLine,
                          const ViewSettings& view) {
    const DrawnSolution solution = ReadSolution(list, index, showLine);
    DrawSolution(solution, view);
    return solution.replay;
}

}  // namespace pelk
