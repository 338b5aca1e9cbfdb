// What the pointer is over in a figure being made: the ray through a pixel, followed back from the
// point PicturePoint puts there, meets the cube and face drawn at that pixel, or the floor cell,
// or nothing; hidden layers are looked through.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "render/design_scene.h"
#include "render/drawing_position.h"
#include "render/scene_framing.h"

namespace pelk::test {
namespace {

struct View {
    const char* name;
    SliderPositions sliders;
    bool aboutCentre;
    float zoom;
    int width, height;
};

// From above at several turns, and one from below the floor.
constexpr View Views[] = {
    {"the first frame", {25, 25, 0, 0}, false, 1.0f, DefaultViewWidth, DefaultViewHeight},
    {"about the centre, zoomed", {25, 115, 0, 0}, true, 2.0f, 400, 380},
    {"tilted and rolled", {40, 205, 10, 0}, true, 1.2f, 500, 300},
    {"from below", {330, 60, 0, 0}, false, 1.0f, 640, 480},
};

ViewSettings SettingsOf(const View& v) {
    ViewSettings view;
    view.width = v.width;
    view.height = v.height;
    view.zoom = v.zoom;
    view.turnAboutCentre = v.aboutCentre;
    return view;
}

// The outward normal of a face, in drawing coordinates.
std::array<double, 3> Normal(CubeFace face) {
    switch (face) {
    case CubeFace::Left: return {-1, 0, 0};
    case CubeFace::Right: return {1, 0, 0};
    case CubeFace::Bottom: return {0, -1, 0};
    case CubeFace::Top: return {0, 1, 0};
    case CubeFace::Back: return {0, 0, -1};
    case CubeFace::Front: return {0, 0, 1};
    }
    return {};
}

DesignScene Design(std::vector<FigureCell> cells, int shownTop) {
    DesignScene design;
    design.cells = std::move(cells);
    design.shownTop = shownTop;
    return design;
}

// A point at an offset from a cell's centre, in drawing coordinates.
Vec3f Near(const FigureCell& cell, Vec3f offset) {
    const Vec3f at = DrawingPosition(cell);
    return {at.x + offset.x, at.y + offset.y, at.z + offset.z};
}

constexpr CubeFace Faces[] = {CubeFace::Left, CubeFace::Right, CubeFace::Back,
                              CubeFace::Front, CubeFace::Bottom, CubeFace::Top};

DesignHit PickAt(const DesignScene& design, const View& v, const Vec3f& point) {
    const ViewSettings view = SettingsOf(v);
    const auto pixel = PicturePoint(DesignShape(design), false, v.sliders, view, point);
    return DesignPick(design, v.sliders, view, pixel[0], pixel[1]);
}

TEST(DesignPick, FindsEveryFaceOfALoneCubeThatFacesTheViewer) {
    const DesignScene design = Design({{0, 0, 0}}, 0);
    for (const View& v : Views) {
        const auto towards = TowardsViewer(v.sliders);
        for (CubeFace face : Faces) {
            const auto n = Normal(face);
            const double facing = n[0] * towards[0] + n[1] * towards[1] + n[2] * towards[2];
            if (facing < 0.2) continue;
            // Off the face's centre, so that no edge is near.
            const Vec3f point{float(n[0] * 0.5 + (n[0] == 0 ? 0.1 : 0)), float(n[1] * 0.5 + (n[1] == 0 ? -0.15 : 0)),
                              float(n[2] * 0.5 + (n[2] == 0 ? 0.2 : 0))};
            const DesignHit hit = PickAt(design, v, point);
            SCOPED_TRACE(v.name);
            ASSERT_EQ(hit.kind, DesignHit::Kind::Cube);
            EXPECT_EQ(hit.cell, (FigureCell{0, 0, 0}));
            EXPECT_EQ(hit.face, face) << "face " << static_cast<int>(face);
            EXPECT_EQ(hit.Adding(), Beside({0, 0, 0}, face));
        }
    }
}

TEST(DesignPick, TheNearerOfTwoCubesOnOneRayIsTheOneHit) {
    // A column of three: the top face of the highest is what is seen from above, and it is the
    // one whose top a click adds to.
    const DesignScene design = Design({{1, 1, 0}, {1, 1, 1}, {1, 1, 2}}, 2);
    const DesignHit hit = PickAt(design, Views[0], Near(FigureCell{1, 1, 2}, Vec3f{0.1f, 0.5f, 0.1f}));
    ASSERT_EQ(hit.kind, DesignHit::Kind::Cube);
    EXPECT_EQ(hit.cell, (FigureCell{1, 1, 2}));
    EXPECT_EQ(hit.Adding(), (FigureCell{1, 1, 3}));
}

TEST(DesignPick, AHiddenLayerIsLookedThrough) {
    // The same point with the top cube hidden: the pointer is no longer over it.
    const DesignScene design = Design({{1, 1, 0}, {1, 1, 1}, {1, 1, 2}}, 1);
    const DesignHit hit = PickAt(design, Views[0], Near(FigureCell{1, 1, 2}, Vec3f{0.1f, 0.5f, 0.1f}));
    EXPECT_FALSE(hit.kind == DesignHit::Kind::Cube && hit.cell == (FigureCell{1, 1, 2}));
    // Its layer's top is seen instead where the hidden cube stood on it.
    const DesignHit below = PickAt(design, Views[0], Near(FigureCell{1, 1, 1}, Vec3f{0.0f, 0.5f, 0.0f}));
    ASSERT_EQ(below.kind, DesignHit::Kind::Cube);
    EXPECT_EQ(below.cell, (FigureCell{1, 1, 1}));
    EXPECT_EQ(below.face, CubeFace::Top);
}

TEST(DesignPick, TheFloorGridAroundTheFigureTakesACubeOnTheLowestLayer) {
    const DesignScene design = Design({{0, 0, 3}}, 3);
    struct Row {
        FigureCell floorCell;
        bool onGrid;
    };
    const Row rows[] = {
        {{2, 0, 3}, true},  {{-2, 1, 3}, true}, {{1, 2, 3}, true},   {{2, 2, 3}, true},  {{-2, 2, 3}, true},
        {{2, -2, 3}, true}, {{-2, -2, 3}, true}, {{3, 0, 3}, false}, {{0, 3, 3}, false}, {{-3, -1, 3}, false},
    };
    for (const View& v : {Views[0], Views[1], Views[2]})
        for (const Row& row : rows) {
            SCOPED_TRACE(v.name);
            // A cell behind the cube, as this view looks, may lie in its shadow; those are left out.
            const auto towards = TowardsViewer(v.sliders);
            if (row.floorCell.x * towards[0] + row.floorCell.y * towards[2] <= 0.0) continue;
            const Vec3f at = DrawingPosition(row.floorCell);
            const DesignHit hit = PickAt(design, v, {at.x + 0.2f, at.y - 0.5f, at.z - 0.1f});
            if (!row.onGrid) {
                EXPECT_NE(hit.kind, DesignHit::Kind::Floor);
                continue;
            }
            ASSERT_EQ(hit.kind, DesignHit::Kind::Floor) << row.floorCell.x << "," << row.floorCell.y;
            EXPECT_EQ(hit.cell, row.floorCell);
            EXPECT_EQ(hit.Adding(), row.floorCell);
        }
}

TEST(DesignPick, TheFloorIsNotTakenFromBelow) {
    // Seen from below, a point of the floor beside the cube is no place to add one.
    const DesignScene design = Design({{0, 0, 0}}, 0);
    EXPECT_NE(PickAt(design, Views[3], Near(FigureCell{2, 0, 0}, Vec3f{0.0f, -0.5f, 0.0f})).kind, DesignHit::Kind::Floor);
}

TEST(DesignPick, APixelAwayFromTheFigureAndTheFloorIsOverNothing) {
    const DesignScene design = Design({{0, 0, 0}}, 0);
    for (const View& v : Views) {
        const ViewSettings view = SettingsOf(v);
        EXPECT_EQ(DesignPick(design, v.sliders, view, 1.0, 1.0).kind, DesignHit::Kind::Nothing) << v.name;
    }
}

TEST(PictureRay, PassesThroughThePointsThatPicturePointPutsOnItsPixel) {
    PlacedPieces shape;
    shape.cells[0] = {{0, 0, 0}, {3, 1, 0}, {1, 2, 2}};
    for (const View& v : Views) {
        const ViewSettings view = SettingsOf(v);
        for (const Vec3f point : {Vec3f{0, 0, 0}, Vec3f{2.5f, -0.5f, 1.0f}, Vec3f{-1, 3, 2}}) {
            const auto pixel = PicturePoint(shape, false, v.sliders, view, point);
            const PictureRayLine ray = PictureRay(shape, false, v.sliders, view, pixel[0], pixel[1]);
            // The point lies on the line: its offset from the eye is a positive multiple of the way.
            const std::array<double, 3> offset = {point.x - ray.origin[0], point.y - ray.origin[1], point.z - ray.origin[2]};
            const auto& d = ray.direction;
            const double t = (offset[0] * d[0] + offset[1] * d[1] + offset[2] * d[2]) / (d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
            EXPECT_GT(t, 0.0);
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(offset[i], t * d[i], 1e-3) << v.name;
        }
    }
}

}  // namespace
}  // namespace pelk::test
