// How long the viewer takes from an input event on the picture to the frame it causes: a drag
// step, a wheel notch and an arrow key, each a few hundred times, posted to the real window on an
// X server (run under xvfb-run). Two times per event: until the frame is presented (the handler
// has redrawn and copied the frame to the front buffer) and until the window has put it on the
// screen (the widget's frameSwapped). Prints the median and the 95th percentile of each, in milliseconds.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/solution_parser.h"
#include "model/solver.h"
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

// Sends the event made by make(i) for each i; the handler draws and presents before it returns,
// and the widget then puts the frame on the screen.
void Measure(const char* kind, const std::function<QEvent*(int)>& make) {
    pelk::WidgetWindow& picture = *Form1->Surface;
    std::vector<double> presented, onScreen;
    QElapsedTimer clock;
    for (int i = 0; i < EventsPerKind; ++i) {
        QEventLoop loop;
        bool swapped = false;
        const auto connection = QObject::connect(&picture, &QOpenGLWidget::frameSwapped, &loop, [&] {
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
    if (presented.empty()) return;
    const Figures toFrame = Summarise(presented), toScreen = Summarise(onScreen);
    std::printf("%-12s %4zu events   to the presented frame: median %6.2f ms, p95 %6.2f ms   "
                "to the screen: median %6.2f ms, p95 %6.2f ms\n",
                kind, presented.size(), toFrame.median, toFrame.p95, toScreen.median, toScreen.p95);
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
    QWidget* picture = Form1->Surface;
    picture->setFocus();
    const QPointF middle(300, 300);
    std::printf("event to frame at %dx%d device pixels, Mesa's software renderer\n", Form1->Surface->FrameWidth(),
                Form1->Surface->FrameHeight());

    QMouseEvent press(QEvent::MouseButtonPress, middle, picture->mapToGlobal(middle), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(picture, &press);
    // Every step moves 2 pixels on, a new degree each time.
    Measure("drag step", [&](int i) {
        const QPointF at = middle + QPointF(2 * (i + 1), 0);
        return new QMouseEvent(QEvent::MouseMove, at, picture->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                               Qt::NoModifier);
    });
    QMouseEvent release(QEvent::MouseButtonRelease, middle, picture->mapToGlobal(middle), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(picture, &release);
    // In and out by turns, never at an end of the range.
    Measure("wheel notch", [&](int i) {
        return new QWheelEvent(middle, picture->mapToGlobal(middle), QPoint(), QPoint(0, i % 2 == 0 ? 120 : -120),
                               Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    });
    Measure("arrow key", [](int) { return new QKeyEvent(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier); });
    return 0;
}
