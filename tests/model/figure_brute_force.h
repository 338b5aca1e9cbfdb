#pragma once
// A second way to count a figure's fillings, written the slow and obvious way and sharing nothing
// with the figure solver but the orientation table: the pieces are read from the table here, the
// turns of space are made here by repeating quarter turns, the empty cells are a std::set and
// the classes of fillings are found by putting every image of every filling in a std::set.
#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <vector>

#include "model/cell_grid.h"
#include "model/tables.h"

namespace pelk::brute {

using Point = std::array<int, 3>;  // x, y, z with z the height
using Shape = std::vector<Point>;  // sorted

// A turn or mirroring as a 3x3 matrix of -1, 0 and 1.
using Matrix = std::array<std::array<int, 3>, 3>;

inline constexpr Matrix Identity = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

inline Point Apply(const Matrix& m, const Point& p) {
    Point q{};
    for (int i = 0; i < 3; ++i) q[i] = m[i][0] * p[0] + m[i][1] * p[1] + m[i][2] * p[2];
    return q;
}

inline Matrix Times(const Matrix& a, const Matrix& b) {
    Matrix c{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) c[i][j] += a[i][k] * b[k][j];
    return c;
}

// Every product of quarter turns about x and about y: the 24 turns.
inline std::vector<Matrix> Turns() {
    const Matrix aboutX = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}};
    const Matrix aboutY = {{{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}};
    std::set<Matrix> found = {Identity};
    for (bool grew = true; grew;) {
        grew = false;
        for (const Matrix& m : std::set<Matrix>(found))
            for (const Matrix& q : {aboutX, aboutY}) grew |= found.insert(Times(q, m)).second;
    }
    return {found.begin(), found.end()};
}

// The turns, then each turn after the mirroring x -> -x.
inline std::vector<Matrix> TurnsAndMirrorings() {
    std::vector<Matrix> all = Turns();
    const Matrix mirror = {{{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    for (const Matrix& m : Turns()) all.push_back(Times(m, mirror));
    return all;
}

inline bool IsMirroring(const Matrix& m) {
    const int det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                    m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    return det < 0;
}

// Sorted and moved so that the least point is at the origin.
inline Shape Normal(Shape cells) {
    std::sort(cells.begin(), cells.end());
    const Point first = cells.front();
    for (Point& p : cells) p = {p[0] - first[0], p[1] - first[1], p[2] - first[2]};
    return cells;
}

// The first row of the piece's range, read at the first anchor where every cell is in the cube.
inline Shape PieceFromTable(int piece) {
    const OrientationRow& s = OrientationTable[static_cast<std::size_t>(PieceFirstRow[static_cast<std::size_t>(piece)])];
    for (int anchor = 0;; ++anchor) {
        const std::array<int, 4> indices = {anchor, anchor + s.s1, anchor + s.s1 + s.s2, anchor + s.s1 + s.s2 + s.s3};
        if (!std::all_of(indices.begin(), indices.end(), IsPlayable)) continue;
        std::set<Point> cells;
        for (int index : indices) cells.insert({index % 4, index / 4 % 4, index / 16});
        return Normal({cells.begin(), cells.end()});
    }
}

inline std::set<Shape> Orientations(const Shape& shape) {
    std::set<Shape> all;
    for (const Matrix& m : Turns()) {
        Shape turned;
        for (const Point& p : shape) turned.push_back(Apply(m, p));
        all.insert(Normal(turned));
    }
    return all;
}

// A figure's cells with the piece placed beforehand on each (-1 for none).
using Marked = std::map<Point, int>;

inline int MirrorPiece(int piece) { return piece == 4 ? 5 : piece == 5 ? 4 : piece; }

// The marked cells moved by m and back into the positive corner.
inline Marked Image(const Marked& cells, const Matrix& m) {
    Point least = {1 << 30, 1 << 30, 1 << 30};
    std::vector<std::pair<Point, int>> moved;
    for (const auto& [p, piece] : cells) {
        const Point q = Apply(m, p);
        for (int i = 0; i < 3; ++i) least[i] = std::min(least[i], q[i]);
        moved.push_back({q, piece >= 0 && IsMirroring(m) ? MirrorPiece(piece) : piece});
    }
    Marked image;
    for (const auto& [q, piece] : moved) image[{q[0] - least[0], q[1] - least[1], q[2] - least[2]}] = piece;
    return image;
}

struct Counts {
    long long all = 0;
    long long distinct = 0;
};

class Search {
public:
    // cells: the figure, each with its pre-placed piece or -1.
    explicit Search(const Marked& figure) : figure_(figure) {
        for (int piece = 0; piece < PieceCount; ++piece) orientations_[piece] = Orientations(PieceFromTable(piece));
        for (const auto& [p, piece] : figure) {
            if (piece < 0)
                free_.insert(p);
            else
                used_[piece] = true;
        }
        filling_ = figure;
    }

    Counts Run() {
        Place();
        Counts counts;
        counts.all = static_cast<long long>(fillings_.size());
        std::vector<Matrix> symmetries;
        const Marked normal = Image(figure_, Identity);
        for (const Matrix& m : TurnsAndMirrorings())
            if (Image(figure_, m) == normal) symmetries.push_back(m);
        std::set<Marked> classes;
        for (const Marked& filling : fillings_) {
            Marked least = Image(filling, symmetries.front());
            for (const Matrix& m : symmetries) least = std::min(least, Image(filling, m));
            classes.insert(least);
        }
        counts.distinct = static_cast<long long>(classes.size());
        return counts;
    }

private:
    void Place() {
        if (free_.empty()) {
            fillings_.push_back(filling_);
            return;
        }
        // The least empty cell is the least cell of whatever piece covers it.
        const Point first = *free_.begin();
        for (int piece = 0; piece < PieceCount; ++piece) {
            if (used_[piece]) continue;
            for (const Shape& shape : orientations_[piece]) {
                Shape cells;
                for (const Point& p : shape) cells.push_back({p[0] + first[0], p[1] + first[1], p[2] + first[2]});
                if (!std::all_of(cells.begin(), cells.end(), [&](const Point& p) { return free_.count(p) != 0; })) continue;
                for (const Point& p : cells) {
                    free_.erase(p);
                    filling_[p] = piece;
                }
                used_[piece] = true;
                Place();
                used_[piece] = false;
                for (const Point& p : cells) {
                    free_.insert(p);
                    filling_[p] = -1;
                }
            }
        }
    }

    Marked figure_;
    std::array<std::set<Shape>, PieceCount> orientations_;
    std::set<Point> free_;
    std::array<bool, PieceCount> used_{};
    Marked filling_;
    std::vector<Marked> fillings_;
};

}  // namespace pelk::brute
