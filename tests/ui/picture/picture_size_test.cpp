// The picture fills the window at every size: viewport and projection follow the part of the
// client area in view by the first frame's rule, the controls keep their places over it, a small
// window scrolls steadily to reach them while the picture stays in view, and on a high-density screen the picture has the device's pixels. Run once as
// it is and once with QT_SCALE_FACTOR=2.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QObject>
#include <QRect>
#include <QScrollArea>
#include <QScrollBar>
#include <QSize>
#include <QTest>

#include <string>
#include <vector>

#include "model/solution_list.h"
#include "render/scene.h"
#include "render/view_settings.h"
#include "render/widget_window.h"
#include "tests/support/viewer_fixture.h"
#include "tests/ui/picture_events.h"
#include "ui/form/Pelk_alle.h"
#include "ui/form/scroll_bar.h"

using namespace pelk::test;

namespace {

QScrollArea* Scroller() { return Form1->findChild<QScrollArea*>(); }

QSize DevicePixels(QSize size) { return size * Form1->Surface->devicePixelRatioF(); }

QRect InViewport(QWidget& widget) { return QRect(widget.mapTo(Scroller()->viewport(), QPoint(0, 0)), widget.size()); }

// What the widget shows, pixel by pixel.
QImage OnScreen() {
    QImage shown = Form1->Surface->grab().toImage().convertToFormat(QImage::Format_RGBX8888);
    shown.setDevicePixelRatio(1.0);
    return shown;
}

// Resizes the window, or as near as it goes, and waits until the picture has been drawn at its
// new size.
void ResizeTo(QSize size) {
    Form1->resize(size);
    QTRY_COMPARE(Form1->size(), size.expandedTo(Form1->minimumSize()));
    QTRY_COMPARE(Form1->Surface->PresentedFrame().size(), DevicePixels(Form1->Surface->size()));
}

// What RedrawScene itself draws at the picture's size, for the positions shown.
QImage RedrawnHere() {
    const QSize frame = DevicePixels(Form1->Surface->size());
    pelk::ViewSettings view;
    view.width = frame.width();
    view.height = frame.height();
    const pelk::SliderPositions sliders{Form1->ScrollBar1->value(), Form1->ScrollBar2->value(),
                                        Form1->ScrollBar3->value(), Form1->ScrollBar4->value()};
    if (!Form1->Surface->BeginFrame()) return {};
    pelk::RedrawScene(GLContext, *pelk::SolutionList, sliders, view);
    return Form1->Surface->PresentedFrame();
}

// Counts the times a widget is shown or hidden.
class VisibilityChanges : public QObject {
public:
    explicit VisibilityChanges(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide) ++count;
        return false;
    }
};

}  // namespace

class PictureSizeTest : public QObject, protected ViewerFixture {
    Q_OBJECT
private slots:
    void init() { MakeWindow(); }
    void cleanup() { DestroyWindow(); }

    void theFirstFrameHasTheDevicesPixels() {
        QVERIFY(Start(WriteList("list.txt", SolutionLines(3))).isEmpty());
        const QSize expected = QSize(pelk::DefaultViewWidth, pelk::DefaultViewHeight) * qgetenv("QT_SCALE_FACTOR").toDouble();
        if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) QCOMPARE(Form1->Surface->devicePixelRatioF(), 1.0);
        else QCOMPARE(Form1->Surface->PresentedFrame().size(), expected);
        QCOMPARE(Form1->Surface->PresentedFrame().size(), DevicePixels(Form1->Surface->size()));
        // The widget shows the whole frame, pixel for pixel.
        QCOMPARE(OnScreen(), Form1->Surface->PresentedFrame());
    }

    void thePictureFillsTheWindowAtEverySize_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("larger") << QSize(1000, 700);
        QTest::newRow("wide") << QSize(1200, 450);
        QTest::newRow("tall") << QSize(600, 900);
        QTest::newRow("smaller than the controls") << QSize(150, 200);
    }
    void thePictureFillsTheWindowAtEverySize() {
        QFETCH(QSize, size);
        QVERIFY(Start(WriteList("list.txt", SolutionLines(3))).isEmpty());
        Form1->ScrollBar2->setValue(70);
        ResizeTo(size);
        // Over the part of the client area in view, also where the controls need more room and
        // scroll.
        QCOMPARE(InViewport(*Form1->Surface), Scroller()->viewport()->rect());
        const QImage shown = Form1->Surface->PresentedFrame();
        QCOMPARE(OnScreen(), shown);
        // Exactly what the scene draws at that size.
        QCOMPARE(RedrawnHere(), shown);
        // Centred as at the start: the cube turns about the middle of the picture.
        const QPoint middle(shown.width() / 2, shown.height() / 2);
        QVERIFY(CountNotBlack(shown, QRect(middle - QPoint(3, 3), QSize(7, 7))) == 49);
        QCOMPARE(shown.pixel(0, 0) & 0xffffff, 0u);
        QCOMPARE(shown.pixel(shown.width() / 2, shown.height() - 1) & 0xffffff, 0u);
    }

    void atTheDefaultSizeNothingChanges() {
        QVERIFY(Start(WriteList("list.txt", SolutionLines(3))).isEmpty());
        const QImage first = Form1->Surface->PresentedFrame();
        ResizeTo({1100, 800});
        QVERIFY(Form1->Surface->PresentedFrame() != first);
        ResizeTo({pelk::DefaultViewWidth, pelk::DefaultViewHeight});
        QCOMPARE(Form1->Surface->PresentedFrame(), first);
    }

    void theControlsKeepTheirPlacesOverThePicture() {
        QVERIFY(Start(WriteList("list.txt", SolutionLines(3))).isEmpty());
        const QList<QWidget*> controls = {Form1->ScrollBar1, Form1->ScrollBar2, Form1->ScrollBar3, Form1->Edit1,
                                          Form1->Edit4,      Form1->ScrollBar4, Form1->Edit7};
        QList<QRect> places;
        for (QWidget* control : controls) places << QRect(control->mapTo(Form1, QPoint()), control->size());
        ResizeTo({1200, 900});
        for (int i = 0; i < controls.size(); ++i) {
            QCOMPARE(QRect(controls[i]->mapTo(Form1, QPoint()), controls[i]->size()), places[i]);
            QVERIFY(controls[i]->isVisible());
        }
        // Above the picture, which lies under every one of them.
        QVERIFY(Form1->Surface->geometry().contains(Form1->Edit7->geometry()));
        QCOMPARE(Form1->childAt(Form1->Edit7->mapTo(Form1, QPoint(5, 5))), static_cast<QWidget*>(Form1->Edit7));
    }

    void aSmallWindowScrollsSteadilyToItsControls_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("across");
        QTest::addColumn<bool>("down");
        // The window goes no narrower than keeps the legend clear of the controls, so they always
        // fit across.
        QTest::newRow("narrow and low") << QSize(150, 200) << false << true;
        QTest::newRow("low") << QSize(400, 200) << false << true;
        QTest::newRow("narrow") << QSize(150, 600) << false << false;
        QTest::newRow("large enough") << QSize(500, 500) << false << false;
    }
    void aSmallWindowScrollsSteadilyToItsControls() {
        QFETCH(QSize, size);
        QFETCH(bool, across);
        QFETCH(bool, down);
        QVERIFY(Start(WriteList("list.txt", SolutionLines(3))).isEmpty());
        ResizeTo(size);
        QTRY_COMPARE(Scroller()->horizontalScrollBar()->isVisible(), across);
        QTRY_COMPARE(Scroller()->verticalScrollBar()->isVisible(), down);
        // Once settled they stay, while the picture turns and the window is drawn again.
        VisibilityChanges horizontal(Scroller()->horizontalScrollBar());
        VisibilityChanges vertical(Scroller()->verticalScrollBar());
        for (int i = 0; i < 20; ++i) {
            Form1->ScrollBar1->setValue(30 + i);
            Form1->update();
            QTest::qWait(5);
        }
        QCOMPARE(horizontal.count + vertical.count, 0);
        // Scrolled down to the end, the last controls come into view at their places; the picture
        // stays in view as it was, under them.
        const QImage before = Form1->Surface->PresentedFrame();
        Scroller()->verticalScrollBar()->setValue(Scroller()->verticalScrollBar()->maximum());
        Scroller()->horizontalScrollBar()->setValue(0);
        const QRect seen = Scroller()->viewport()->rect();
        QVERIFY(seen.contains(InViewport(*Form1->ScrollBar4)));
        QCOMPARE(Form1->ScrollBar4->geometry(), QRect(0, 416, 121, 16));
        QCOMPARE(InViewport(*Form1->Surface), seen);
        QCOMPARE(Form1->Surface->PresentedFrame(), before);
    }

    // A line that cannot be drawn is not reported again when the window changes size.
    void aResizeReportsNothing() {
        const std::vector<std::string> lines = {SolutionLine(0), "2 0 2 38 x 56 82 68 "};
        QVERIFY(Start(WriteList("list.txt", lines)).isEmpty());
        QCOMPARE(Boxes([] { Form1->ScrollBar4->setValue(1); }).size(), 1);
        const QString shownLine = Form1->Edit1->text();
        QVERIFY(Boxes([] {
                    for (int w = 700; w <= 900; w += 50) {
                        Form1->resize(w, 600);
                        QTest::qWait(10);
                    }
                }).isEmpty());
        QCOMPARE(Form1->Edit1->text(), shownLine);
        QCOMPARE(Form1->Surface->PresentedFrame().size(), DevicePixels(Form1->Surface->size()));
    }
};

QTEST_MAIN(PictureSizeTest)
#include "picture_size_test.moc"
