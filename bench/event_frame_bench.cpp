// How long the viewer takes from an input event on the picture to the frame it causes: a drag
// step, a wheel notch and an arrow key, each a few hundred times, posted to the real window on an
// X server (run under xvfb-run). Two times per event: until the frame is presented (the handler
// has redrawn and copied the frame to the front buffer) and until the window has put it on the
// screen (the picture's FrameShown, once the window's repaint that carried the frame has been
// flushed; the anchor's frameSwapped). Prints the median and the 95th percentile of each, in
// milliseconds.
//
// In the same run, the anchor: the smallest top-level QOpenGLWidget of the same size
// (compatibility profile) that answers the same events with update() and draws as many lit
// triangles in immediate mode as the viewer's first frame (56 unit cubes, 672 triangles). Its
// lines begin with "anchor "; the ratios of the viewer's times to the screen to the anchor's end
// the output.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLWidget>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/solution_parser.h"
#include "model/solver.h"
#include "render/cube_drawing.h"
#include "render/gl_context.h"
#include "render/scene.h"
#include "render/view_settings.h"
#include "render/widget_window.h"
#include "ui/entry/viewer_window.h"
#include "ui/form/Pelk_alle.h"

namespace {

constexpr int EventsPerKind = 300;

struct Figures {
    double median, p95;
};

Figures Summarise(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    auto at = [&](double fraction) { return times[static_cast<std::size_t>(fraction * double(times.size() - 1) + 0.5)]; };
    return {at(0.5), at(0.95)};
}

// The anchor: a bare top-level OpenGL widget that turns its cubes a little on each event and
// asks for a repaint, drawing in paintGL as plainly as immediate mode allows.
class Anchor : public QOpenGLWidget {
public:
    Anchor() {
        QSurfaceFormat surface = format();
        surface.setProfile(QSurfaceFormat::CompatibilityProfile);
        surface.setDepthBufferSize(24);
        setFormat(surface);
        setWindowTitle(QStringLiteral("anchor"));
        resize(pelk::DefaultViewWidth, pelk::DefaultViewHeight);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void mouseMoveEvent(QMouseEvent*) override { Turn(); }
    void wheelEvent(QWheelEvent*) override { Turn(); }
    void keyPressEvent(QKeyEvent*) override { Turn(); }

    void paintGL() override {
        const int width = int(this->width() * devicePixelRatioF()), height = int(this->height() * devicePixelRatioF());
        glViewport(0, 0, width, height);
        pelk::LoadFrustum(width, height, pelk::NearPlane, pelk::FarPlane);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHTING);
        glLightfv(GL_LIGHT0, GL_AMBIENT, pelk::DefaultLightAmbient.data());
        glLightfv(GL_LIGHT0, GL_POSITION, pelk::DefaultLightPosition.data());
        glEnable(GL_LIGHT0);
        glEnable(GL_COLOR_MATERIAL);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(0.0f, 0.0f, -pelk::SceneDepth);
        glRotatef(float(angle_), 0.0f, 1.0f, 0.0f);
        // 27 cubes of a 3x3x3 block and a column of 29 beside it, as the cube and its legend.
        for (int i = 0; i < 56; ++i) {
            glPushMatrix();
            glColor3f(0.2f + 0.1f * float(i % 7), 0.5f, 0.8f - 0.1f * float(i % 7));
            if (i < 27)
                pelk::DrawCube(float(i % 3) - 1.0f, float(i / 3 % 3) - 1.0f, float(i / 9) - 1.0f);
            else
                pelk::DrawCube(6.0f + float((i - 27) % 2), 0.5f * float(i - 27) - 7.0f, 0.0f);
            glPopMatrix();
        }
        glDisable(GL_COLOR_MATERIAL);
    }

private:
    void Turn() {
        angle_ = (angle_ + 1) % 360;
        update();
    }
    int angle_ = 0;
};

// Connects the signal by which a picture tells that its frame is on the screen.
using ScreenSignal = std::function<QMetaObject::Connection(QObject& receiver, std::function<void()> shown)>;

// Sends the event made by make(i) for each i to target; the handler (the viewer's draws and
// presents before it returns) is followed by the widget putting the frame on the screen.
Figures Measure(QWidget& picture, const ScreenSignal& onScreenSignal, const char* kind,
                const std::function<QEvent*(int)>& make, const char* prefix = "") {
    std::vector<double> presented, onScreen;
    QElapsedTimer clock;
    for (int i = 0; i < EventsPerKind; ++i) {
        QEventLoop loop;
        bool swapped = false;
        const auto connection = onScreenSignal(loop, [&] {
            swapped = true;
            loop.quit();
        });
        QTimer::singleShot(1000, &loop, &QEventLoop::quit);
        std::unique_ptr<QEvent> event(make(i));
        clock.start();
        QCoreApplication::sendEvent(&picture, event.get());
        const double presentedAt = double(clock.nsecsElapsed()) / 1e6;
        if (!swapped) loop.exec();
        const double swappedAt = double(clock.nsecsElapsed()) / 1e6;
        QObject::disconnect(connection);
        if (!swapped) {
            std::fprintf(stderr, "%s: event %d put no frame on the screen\n", kind, i);
            continue;
        }
        presented.push_back(presentedAt);
        onScreen.push_back(swappedAt);
    }
    if (presented.empty()) return {0.0, 0.0};
    const Figures toFrame = Summarise(presented), toScreen = Summarise(onScreen);
    std::printf("%s%-12s %4zu events   to the presented frame: median %6.2f ms, p95 %6.2f ms   "
                "to the screen: median %6.2f ms, p95 %6.2f ms\n",
                prefix, kind, presented.size(), toFrame.median, toFrame.p95, toScreen.median, toScreen.p95);
    std::fflush(stdout);
    return toScreen;
}

// The three kinds of event, sent to picture: a drag of 2 pixels a step (the button pressed
// before and released after), wheel notches in and out by turns, the right arrow key.
std::array<Figures, 3> MeasureAll(QWidget& picture, const ScreenSignal& onScreen, const char* prefix) {
    const QPointF middle(300, 300);
    QMouseEvent press(QEvent::MouseButtonPress, middle, picture.mapToGlobal(middle), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&picture, &press);
    std::array<Figures, 3> figures{};
    // Every step moves 2 pixels on, a new degree each time.
    figures[0] = Measure(picture, onScreen, "drag step", [&](int i) {
        const QPointF at = middle + QPointF(2 * (i + 1), 0);
        return new QMouseEvent(QEvent::MouseMove, at, picture.mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                               Qt::NoModifier);
    }, prefix);
    QMouseEvent release(QEvent::MouseButtonRelease, middle, picture.mapToGlobal(middle), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&picture, &release);
    // In and out by turns, never at an end of the range.
    figures[1] = Measure(picture, onScreen, "wheel notch", [&](int i) {
        return new QWheelEvent(middle, picture.mapToGlobal(middle), QPoint(), QPoint(0, i % 2 == 0 ? 120 : -120),
                               Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    }, prefix);
    figures[2] = Measure(picture, onScreen, "arrow key", [](int) {
        return new QKeyEvent(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    }, prefix);
    return figures;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QTemporaryDir folder;
    const QString list = folder.filePath(QStringLiteral("facit.txt"));
    {
        QFile file(list);
        if (!file.open(QIODevice::WriteOnly)) return 1;
        const std::vector<pelk::Rows> fills = pelk::SolveAll();
        for (std::size_t i = 0; i < fills.size(); ++i)
            file.write(QByteArray::fromStdString(pelk::FormatSolutionLine(static_cast<int>(i + 1), fills[i])));
    }
    const ViewerWindow window;
    Form1->show();
    if (!QTest::qWaitForWindowExposed(Form1)) return 1;
    StartWithFile(*Form1, list);
    if (!Form1->Viewing()) return 1;
    pelk::WidgetWindow& picture = *Form1->Surface;
    picture.setFocus();
    std::printf("event to frame at %dx%d device pixels, Mesa's software renderer\n", picture.FrameWidth(),
                picture.FrameHeight());
    const std::array<Figures, 3> viewer = MeasureAll(
        picture,
        [&picture](QObject& receiver, std::function<void()> shown) {
            return QObject::connect(&picture, &pelk::WidgetWindow::FrameShown, &receiver, std::move(shown));
        },
        "");
    Form1->hide();

    Anchor anchor;
    anchor.show();
    if (!QTest::qWaitForWindowExposed(&anchor)) return 1;
    anchor.activateWindow();
    anchor.setFocus();
    const std::array<Figures, 3> bare = MeasureAll(
        anchor,
        [&anchor](QObject& receiver, std::function<void()> shown) {
            return QObject::connect(&anchor, &QOpenGLWidget::frameSwapped, &receiver, std::move(shown));
        },
        "anchor ");

    const char* kinds[] = {"drag step", "wheel notch", "arrow key"};
    for (std::size_t k = 0; k < viewer.size(); ++k) {
        std::printf("%-12s to the screen / anchor's: median %5.2fx, p95 %5.2fx\n", kinds[k],
                    bare[k].median > 0 ? viewer[k].median / bare[k].median : 0.0,
                    bare[k].p95 > 0 ? viewer[k].p95 / bare[k].p95 : 0.0);
    }
    return 0;
}
