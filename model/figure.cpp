/*
 * Turns a loose list of 27 cells into a checked figure, and works out its neighbours, parts,
 * symmetries and fillings. MakeFigure sorts the cells into reading order, and cell numbers, masks
 * and fillings all count by that order. IndexOfCell relies on it for a binary search, and
 * FaceNeighbours, SymmetriesOf and SolutionOfPlacedPieces look cells up through IndexOfCell.
 */
#include "model/figure.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <numeric>
#include <string>

#include "model/errors.h"

namespace pelk {

namespace {

std::string CellText(const FigureCell& c) {
    return "x " + std::to_string(c.x) + ", y " + std::to_string(c.y) + ", z " + std::to_string(c.z);
}

FigureCell MinCorner(const std::array<FigureCell, FigureCellCount>& cells) {
    FigureCell least{INT_MAX, INT_MAX, INT_MAX};
    for (const FigureCell& c : cells) least = {std::min(least.x, c.x), std::min(least.y, c.y), std::min(least.z, c.z)};
    return least;
}

}  // namespace

Figure MakeFigure(const std::vector<FigureCell>& cells, const std::vector<std::int8_t>& preplaced) {
    if (cells.size() != FigureCellCount)
        throw FigureError(0, "a figure has 27 cells; this one has " + std::to_string(cells.size()));
    if (!preplaced.empty() && preplaced.size() != cells.size())
        throw FigureError(0, "the pre-placed pieces are not given for every cell");

    // Places in the input are sorted rather than the cells, so that preplaced can be read through
    // the same order and each piece stays with its cell.
    std::vector<std::size_t> order(cells.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return ReadsBefore(cells[a], cells[b]); });

    Figure figure;
    for (std::size_t i = 0; i < order.size(); ++i) {
        figure.cells[i] = cells[order[i]];
        figure.preplaced[i] = preplaced.empty() ? NotPreplaced : preplaced[order[i]];
        // After sorting, equal cells stand next to each other, so this finds every duplicate. What
        // passes is strictly increasing, as IndexOfCell needs.
        if (i > 0 && figure.cells[i] == figure.cells[i - 1])
            throw FigureError(0, "the cell " + CellText(figure.cells[i]) + " is given twice");
    }
    // The loop below looks only for pieces 0 to 6, so a number such as 7 or -2 would slip past it.
    for (std::int8_t piece : figure.preplaced)
        if (piece != NotPreplaced && (piece < 0 || piece >= PieceCount))
            throw FigureError(0, "there is no piece " + std::to_string(piece));
    for (int piece = 0; piece < PieceCount; ++piece) {
        std::vector<FigureCell> own;
        for (std::size_t i = 0; i < figure.cells.size(); ++i)
            if (figure.preplaced[i] == piece) own.push_back(figure.cells[i]);
        if (!own.empty() && !IsPlacementOf(piece, own))
            throw FigureError(0, "the cells of pre-placed piece " + std::to_string(piece) + " are not one placement of it");
    }
    return figure;
}

Figure CubeFigure() {
    std::vector<FigureCell> cells;
    for (int z = 0; z < 3; ++z)
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) cells.push_back({x, y, z});
    return MakeFigure(cells);
}

int IndexOfCell(const Figure& figure, const FigureCell& cell) {
    const auto found = std::lower_bound(figure.cells.begin(), figure.cells.end(), cell, ReadsBefore);
    // The search stops at the first cell that does not read before the one sought, which may be a
    // later cell or the end.
    if (found == figure.cells.end() || *found != cell) return -1;
    return static_cast<int>(found - figure.cells.begin());
}

std::array<FigureMask, FigureCellCount> FaceNeighbours(const Figure& figure) {
    static constexpr std::array<FigureCell, 6> steps = {{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};
    std::array<FigureMask, FigureCellCount> neighbours{};
    for (std::size_t i = 0; i < figure.cells.size(); ++i) {
        const FigureCell& c = figure.cells[i];
        for (const FigureCell& s : steps) {
            const int j = IndexOfCell(figure, {c.x + s.x, c.y + s.y, c.z + s.z});
            if (j >= 0) neighbours[i] |= FigureMask{1} << j;
        }
    }
    return neighbours;
}

std::vector<FigureMask> PartsOf(const Figure& figure) {
    const auto neighbours = FaceNeighbours(figure);
    std::vector<FigureMask> parts;
    FigureMask left = AllFigureCells;
    while (left != 0) {
        // Each round starts from the lowest cell not yet in a part, which also orders the parts by
        // first cell, and adds neighbours until a pass adds none. In a row of cells 0, 1 and 2 the
        // mask grows from 1 to 3 to 7, and the third pass changes nothing.
        FigureMask part = FigureMask{1} << std::countr_zero(left);
        FigureMask grown = part;
        do {
            part = grown;
            for (FigureMask rest = part; rest != 0; rest &= rest - 1)
                grown |= neighbours[static_cast<std::size_t>(std::countr_zero(rest))];
        } while (grown != part);
        parts.push_back(part);
        left &= ~part;
    }
    return parts;
}

Figure ImageOfFigure(const Figure& figure, const SpaceSymmetry& symmetry) {
    std::vector<FigureCell> cells;
    std::vector<std::int8_t> preplaced;
    for (std::size_t i = 0; i < figure.cells.size(); ++i) {
        cells.push_back(ImageOfCell(symmetry, figure.cells[i]));
        const std::int8_t piece = figure.preplaced[i];
        preplaced.push_back(piece == NotPreplaced ? NotPreplaced : static_cast<std::int8_t>(ImageOfPiece(symmetry, piece)));
    }
    // MakeFigure sorts again, so cell i of the result need not be the image of cell i.
    return MakeFigure(cells, preplaced);
}

std::vector<FigureSymmetry> SymmetriesOf(const Figure& figure) {
    const FigureCell corner = MinCorner(figure.cells);
    std::vector<FigureSymmetry> symmetries;
    for (const SpaceSymmetry& symmetry : SpaceSymmetries) {
        std::array<FigureCell, FigureCellCount> images{};
        for (std::size_t i = 0; i < figure.cells.size(); ++i) images[i] = ImageOfCell(symmetry, figure.cells[i]);
        // A symmetry maps the figure's box onto itself, so the least corners must meet.
        const FigureCell imageCorner = MinCorner(images);
        FigureSymmetry found{{}, symmetry.mirroring};
        bool maps = true;
        for (std::size_t i = 0; i < images.size() && maps; ++i) {
            // Reversing an axis that runs 0..2 gives -2..0; taking off the image's corner and
            // adding the figure's brings it back, so x = 2 goes to -2 and then to 0.
            const FigureCell moved = {images[i].x - imageCorner.x + corner.x, images[i].y - imageCorner.y + corner.y,
                                      images[i].z - imageCorner.z + corner.z};
            const int j = IndexOfCell(figure, moved);
            const std::int8_t piece = figure.preplaced[i];
            const int expected = piece == NotPreplaced ? NotPreplaced : ImageOfPiece(symmetry, piece);
            // j is tested first because it is -1 for a place off the figure. When all 27 pass, the
            // images are different cells of the figure, so imageOfCell is a permutation; a failed
            // attempt may leave it part filled and is dropped.
            maps = j >= 0 && figure.preplaced[static_cast<std::size_t>(j)] == expected;
            found.imageOfCell[i] = static_cast<std::int8_t>(j);
        }
        if (maps) symmetries.push_back(found);
    }
    return symmetries;
}

FigureSolution ImageOfSolution(const FigureSolution& solution, const FigureSymmetry& symmetry) {
    FigureSolution image{};
    for (std::size_t i = 0; i < solution.size(); ++i) {
        const std::int8_t piece = solution[i];
        // imageOfCell reaches every cell once, so the whole image is written. Under a mirroring, 9
        // - piece trades 4 for 5 and 5 for 4.
        image[static_cast<std::size_t>(symmetry.imageOfCell[i])] =
            symmetry.mirroring && (piece == 4 || piece == 5) ? static_cast<std::int8_t>(9 - piece) : piece;
    }
    return image;
}

PlacedPieces PlacedPiecesOf(const Figure& figure, const FigureSolution& solution) {
    PlacedPieces pieces;
    std::size_t next = 0;
    for (std::size_t i = 0; i < solution.size(); ++i) {
        const int piece = solution[i];
        if (piece < 0 || piece >= PieceCount) continue;
        auto& cells = pieces.cells[static_cast<std::size_t>(piece)];
        // A piece enters order when its first cell is met, so this test has to come before the
        // push: a filling that begins 2, 2, 0 gives an order that begins 2, 0.
        if (cells.empty()) pieces.order[next++] = static_cast<std::int8_t>(piece);
        cells.push_back(figure.cells[i]);
    }
    // Pieces the filling lacks follow in number order, so that order stays a permutation.
    for (int piece = 0; piece < PieceCount; ++piece)
        if (pieces.cells[static_cast<std::size_t>(piece)].empty()) pieces.order[next++] = static_cast<std::int8_t>(piece);
    return pieces;
}

bool SolutionOfPlacedPieces(const Figure& figure, const PlacedPieces& pieces, FigureSolution& solution) {
    // NotPreplaced marks a cell not taken yet. The result is written as cells are read, so after
    // false it may be part filled. Whether a piece's cells have its shape is not checked.
    solution.fill(NotPreplaced);
    for (std::size_t piece = 0; piece < pieces.cells.size(); ++piece)
        for (const FigureCell& cell : pieces.cells[piece]) {
            const int i = IndexOfCell(figure, cell);
            if (i < 0 || solution[static_cast<std::size_t>(i)] != NotPreplaced) return false;
            solution[static_cast<std::size_t>(i)] = static_cast<std::int8_t>(piece);
        }
    return std::none_of(solution.begin(), solution.end(), [](std::int8_t piece) { return piece == NotPreplaced; });
}

}  // namespace pelk
