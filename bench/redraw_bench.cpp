// What the viewer's redraw costs beyond the triangles it draws: a full headless redraw at the
// viewer's client size, beside a bare loop that issues the very same triangles with the same
// OpenGL calls (normals worked out beforehand, no parsing, no replay, no presentation). Both wait
// for the frame to be finished and are timed by the clock on the wall, so the rasterising, done
// on Mesa's own threads, is counted on both sides. The CPU column is the whole process's, Mesa's
// threads included: on a machine shared with other work it shows the frame's own cost where the
// wall clock also counts the waiting.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "model/replay.h"
#include "model/solution_parser.h"
#include "model/tables.h"
#include "render/drawing_position.h"
#include "render/cube_drawing.h"
#include "render/gl_context.h"
#include "render/headless_window.h"
#include "render/scene.h"
#include "render/view_settings.h"

namespace {

using namespace pelk;

constexpr int Width = DefaultViewWidth;
constexpr int Height = DefaultViewHeight;
const std::string Line = "1 0 2 38 34 56 82 68 ";
constexpr SliderPositions Sliders{25, 25, 0, 0};

class Surface {
public:
    Surface() : window_(Width, Height), context_(InitGL(window_, NearPlane, FarPlane)) {}
    ~Surface() { DoneGL(context_, window_); }
    bool Ok() const { return !context_.IsEmpty(); }
    const GLContext& Context() const { return context_; }
    const std::string& Why() const { return window_.FailureReason(); }

private:
    HeadlessWindow window_;
    GLContext context_;
};

// A frame of one of the views, or of 'pelk animate', beside FullRedraw (the plain view): the same
// surface, line and timing, only the view settings and angles differ.
void ViewRedraw(benchmark::State& state, ViewSettings view, SliderPositions sliders) {
    Surface surface;
    if (!surface.Ok()) {
        state.SkipWithError(("no headless OpenGL: " + surface.Why()).c_str());
        return;
    }
    LightAmbient = DefaultLightAmbient;
    LightPosition = DefaultLightPosition;
    const StringList list({Line});
    for (auto _ : state) {
        benchmark::DoNotOptimize(RedrawScene(surface.Context(), list, sliders, view));
        glFinish();
    }
}

// The plain view: the viewer's first frame.
void FullRedraw(benchmark::State& state) { ViewRedraw(state, ViewSettings{}, Sliders); }

ViewSettings Viewed(int step, float arriving, float explode, std::uint8_t hidden, bool centre, bool viewerLight) {
    ViewSettings view;
    view.step = step;
    view.arriving = arriving;
    view.explode = explode;
    view.hidden = hidden;
    view.turnAboutCentre = centre;
    view.lightFromViewer = viewerLight;
    return view;
}

// One piece as the bare loop issues it: its colour, the moves between its cubes.
struct BarePiece {
    Vec3f colour;
    std::array<Vec3f, 4> moves;
};

BarePiece Bare(std::int32_t row) {
    const OrientationRow& r = OrientationTable[row];
    return {PieceColours[PieceOfRow(row)], {Vec3f{0, 0, 0}, StepVectors[r.s1], StepVectors[r.s2], StepVectors[r.s3]}};
}

void IssuePiece(const BarePiece& piece, const std::array<Vec3f, 12>& normals) {
    glColor3f(piece.colour.x, piece.colour.y, piece.colour.z);
    for (const Vec3f& move : piece.moves) {
        glTranslatef(move.x, move.y, move.z);
        for (std::size_t t = 0; t < CubeTriangles.size(); ++t) {
            const Vec3f& p0 = CubeVertices[CubeTriangles[t][0]];
            const Vec3f& p1 = CubeVertices[CubeTriangles[t][1]];
            const Vec3f& p2 = CubeVertices[CubeTriangles[t][2]];
            glBegin(GL_TRIANGLES);
            glNormal3f(normals[t].x, normals[t].y, normals[t].z);
            glVertex3f(p0.x, p0.y, p0.z);
            glVertex3f(p1.x, p1.y, p1.z);
            glVertex3f(p2.x, p2.y, p2.z);
            glEnd();
        }
    }
}

void BareTriangles(benchmark::State& state) {
    Surface surface;
    if (!surface.Ok()) {
        state.SkipWithError(("no headless OpenGL: " + surface.Why()).c_str());
        return;
    }
    // Everything the redraw works out per frame is worked out once here.
    std::array<Vec3f, 12> normals{};
    for (std::size_t t = 0; t < CubeTriangles.size(); ++t)
        normals[t] = FaceNormal(CubeVertices[CubeTriangles[t][0]], CubeVertices[CubeTriangles[t][1]],
                                CubeVertices[CubeTriangles[t][2]]);
    const ReplayResult replay = ReplaySolution(ParseLineText(Line));
    std::vector<std::pair<Vec3f, BarePiece>> solution;  // anchor position, piece
    for (const Placement& p : replay.placements) solution.push_back({DrawingPosition(p.anchor), Bare(p.row)});
    std::vector<BarePiece> legend;
    for (std::int32_t row : PieceFirstRow) legend.push_back(Bare(row));

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glLightfv(GL_LIGHT0, GL_AMBIENT, DefaultLightAmbient.data());
    glLightfv(GL_LIGHT0, GL_POSITION, DefaultLightPosition.data());
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    glClearColor(0, 0, 0, 0);

    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glPushMatrix();
        glTranslatef(0, 0, -15);
        glPushMatrix();
        glRotatef(float(Sliders.angleX), 1, 0, 0);
        glRotatef(float(Sliders.angleY), 0, 1, 0);
        glRotatef(float(Sliders.angleZ), 0, 0, 1);
        for (const auto& [anchor, piece] : solution) {
            glPushMatrix();
            glTranslatef(anchor.x, anchor.y, anchor.z);
            IssuePiece(piece, normals);
            glPopMatrix();
        }
        glPopMatrix();
        glScalef(0.5f, 0.5f, 0.5f);
        glTranslatef(12, 12, 0);
        for (const BarePiece& piece : legend) {
            glTranslatef(0, -3, 0);
            glPushMatrix();
            IssuePiece(piece, normals);
            glPopMatrix();
        }
        glPopMatrix();
        glFinish();
    }
}

BENCHMARK(FullRedraw)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true)->MeasureProcessCPUTime()->UseRealTime();
#define PELK_VIEW_BENCHMARK(name, view, sliders)                                                      \
    BENCHMARK_CAPTURE(ViewRedraw, name, view, sliders)                                                \
        ->Unit(benchmark::kMicrosecond)                                                               \
        ->Repetitions(15)                                                                             \
        ->ReportAggregatesOnly(true)                                                                  \
        ->MeasureProcessCPUTime()                                                                     \
        ->UseRealTime()
PELK_VIEW_BENCHMARK(AssemblyStep4Arriving, Viewed(4, 0.5f, 0.0f, 0, false, false), Sliders);
PELK_VIEW_BENCHMARK(AssemblyLastPieceArriving, Viewed(7, 0.2f, 0.0f, 0, false, false), Sliders);
PELK_VIEW_BENCHMARK(Exploded, Viewed(7, 1.0f, 1.5f, 0, false, false), Sliders);
PELK_VIEW_BENCHMARK(TwoHidden, Viewed(7, 1.0f, 0.0f, 0x24, false, false), Sliders);
PELK_VIEW_BENCHMARK(CentreAndViewerLight, Viewed(7, 1.0f, 0.0f, 0, true, true), Sliders);
PELK_VIEW_BENCHMARK(EverythingAtOnce, Viewed(5, 0.3f, 1.0f, 0x02, true, true), Sliders);
PELK_VIEW_BENCHMARK(AnimationTurnFrame, Viewed(7, 1.0f, 0.0f, 0, false, false), (SliderPositions{25, 160, 0, 0}));
BENCHMARK(BareTriangles)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
