// The picture at every window shape: all seven legend entries stand against the right edge as
// whole as in the first frame, in view and clear of the controls, the cube lies whole inside the
// picture, and both are the first frame's, scaled by min(width / 801, height / 570). Run on a
// wide virtual screen, so that full screen is wide too.
#include <QImage>
#include <QObject>
#include <QRect>
#include <QScrollArea>
#include <QSize>
#include <QTest>

#include <algorithm>
#include <array>

#include "render/legend_drawing.h"
#include "render/view_settings.h"
#include "render/widget_window.h"
#include "tests/support/viewer_fixture.h"
#include "ui/form/Pelk_alle.h"

using namespace pelk::test;

namespace {

struct Layout {
    std::array<int, 7> entryPixels{};  // front-lit pixels of each entry, within its own band
    // Lit legend pixels on the picture's edges: the first frame itself cuts the tip of the first
    // entry's top cube on its top row.
    int legendOnRightEdge = 0;
    int legendOnTopOrBottom = 0;
    QRect cube;  // lit pixels left of the legend column
};

Layout LayoutOf(const QImage& frame) {
    Layout layout;
    const int width = frame.width(), height = frame.height(), column = static_cast<int>(pelk::LegendColumnLeft(width, height));
    const std::vector<Shade> shades = LegendFrontShades();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = frame.pixel(x, y);
            if ((pixel & 0xffffff) == 0) continue;
            if (x < column) {
                layout.cube |= QRect(x, y, 1, 1);
                continue;
            }
            if (x == width - 1) ++layout.legendOnRightEdge;
            if (y == 0 || y == height - 1) ++layout.legendOnTopOrBottom;
            const auto piece = pelk::LegendPieceAtRow(y + 0.5, width, height);
            if (piece && Near(pixel, shades[*piece].r, shades[*piece].g, shades[*piece].b))
                ++layout.entryPixels[static_cast<std::size_t>(*piece)];
        }
    return layout;
}

// The window at size, or as near as it goes.
QImage FrameAt(QSize size, bool fullScreen) {
    if (fullScreen) {
        Form1->showFullScreen();
        [&] { QTRY_VERIFY(Form1->isFullScreen()); }();
    } else {
        Form1->resize(size);
        [&] { QTRY_COMPARE(Form1->size(), size.expandedTo(Form1->minimumSize())); }();
    }
    // The scroll area shows or hides its scroll bars a turn of the event loop after a new size,
    // and the picture follows: a frame that has been drawn for a turn that changed nothing.
    QSize drawn;
    do {
        drawn = Form1->Surface->size();
        QTest::qWait(20);
        [] { QTRY_COMPARE(Form1->Surface->PresentedFrame().size(), Form1->Surface->size()); }();
    } while (Form1->Surface->size() != drawn);
    return Form1->Surface->PresentedFrame();
}

// What the window shows of its client area: the picture and the controls over it.
QImage InView() {
    auto* scroller = Form1->findChild<QScrollArea*>();
    return scroller ? scroller->viewport()->grab().toImage().convertToFormat(QImage::Format_RGBX8888) : QImage();
}

}  // namespace

class WindowShapesTest : public QObject, protected ViewerFixture {
    Q_OBJECT
private slots:
    void init() {
        MakeWindow();
        QVERIFY(Start(WriteList("list.txt", SolutionLines(3))).isEmpty());
    }
    void cleanup() { DestroyWindow(); }

    void legendAndCubeFitEveryShape_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("fullScreen");
        QTest::newRow("1000x600") << QSize(1000, 600) << false;
        QTest::newRow("1400x850") << QSize(1400, 850) << false;
        QTest::newRow("1500x500") << QSize(1500, 500) << false;
        QTest::newRow("600x900") << QSize(600, 900) << false;
        // Lower than the controls: the picture is the part of the window in view.
        QTest::newRow("1500x260") << QSize(1500, 260) << false;
        QTest::newRow("1900x120") << QSize(1900, 120) << false;
        // Narrower than the line field would need to stay left of the legend: the window stops
        // where the legend column clears the controls.
        QTest::newRow("200x1000") << QSize(200, 1000) << false;
        QTest::newRow("200x800") << QSize(200, 800) << false;
        QTest::newRow("100x100") << QSize(100, 100) << false;
        QTest::newRow("full screen") << QSize() << true;
    }
    void legendAndCubeFitEveryShape() {
        QFETCH(QSize, size);
        QFETCH(bool, fullScreen);
        const QImage first = Form1->Surface->PresentedFrame();
        QCOMPARE(first.size(), QSize(pelk::DefaultViewWidth, pelk::DefaultViewHeight));
        const Layout described = LayoutOf(first);
        for (int k = 0; k < 7; ++k) QVERIFY2(described.entryPixels[k] > 50, qPrintable(QString::number(k)));

        const QImage frame = FrameAt(size, fullScreen);
        const Layout shaped = LayoutOf(frame);
        // The frame is all that is in view, and nothing lies over its legend column.
        const QImage seen = InView();
        QCOMPARE(seen.size(), frame.size());
        const QRect column(QPoint(static_cast<int>(pelk::LegendColumnLeft(frame.width(), frame.height())), 0),
                           frame.rect().bottomRight());
        QVERIFY(seen.copy(column) == frame.copy(column));
        const double scale = std::min(double(frame.width()) / pelk::DefaultViewWidth,
                                      double(frame.height()) / pelk::DefaultViewHeight);
        // Every entry whole: as many front-lit pixels as in the first frame, at the picture's scale.
        for (int k = 0; k < 7; ++k) {
            const double expected = described.entryPixels[k] * scale * scale;
            QVERIFY2(std::abs(shaped.entryPixels[k] - expected) <= 0.15 * expected + 4,
                     qPrintable(QStringLiteral("entry %1: %2 pixels, about %3 expected")
                                    .arg(k)
                                    .arg(shaped.entryPixels[k])
                                    .arg(expected)));
        }
        QCOMPARE(shaped.legendOnRightEdge, 0);
        QVERIFY2(shaped.legendOnTopOrBottom <= described.legendOnTopOrBottom * scale + 2,
                 qPrintable(QStringLiteral("%1 legend pixels on the top and bottom rows, %2 in the first frame")
                                .arg(shaped.legendOnTopOrBottom)
                                .arg(described.legendOnTopOrBottom)));
        // The cube whole, off every edge and clear of the legend's column, at the picture's scale.
        const QRect& cube = shaped.cube;
        QVERIFY(!cube.isEmpty());
        QVERIFY2(cube.left() > 0 && cube.top() > 0 && cube.bottom() < frame.height() - 1 &&
                     cube.right() < static_cast<int>(pelk::LegendColumnLeft(frame.width(), frame.height())) - 1,
                 qPrintable(QStringLiteral("cube at %1,%2 %3x%4").arg(cube.x()).arg(cube.y()).arg(cube.width()).arg(cube.height())));
        QVERIFY(std::abs(cube.height() - described.cube.height() * scale) <= 0.05 * described.cube.height() * scale + 2);
        QVERIFY(std::abs(cube.width() - described.cube.width() * scale) <= 0.05 * described.cube.width() * scale + 2);
    }

    void backAtTheDefaultSizeTheFrameIsTheFirst() {
        const QImage first = Form1->Surface->PresentedFrame();
        for (QSize shape : {QSize(1500, 500), QSize(1500, 260), QSize(200, 800)}) {
            FrameAt(shape, false);
            QCOMPARE(FrameAt({pelk::DefaultViewWidth, pelk::DefaultViewHeight}, false), first);
        }
    }
};

QTEST_MAIN(WindowShapesTest)
#include "window_shapes_test.moc"
