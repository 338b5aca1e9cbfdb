// The viewing screen: every slider change redraws, failures keep the last frame, the solution
// slider covers the list loaded, and a close stops everything.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QScrollBar>
#include <QSize>
#include <QString>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include "model/solution_list.h"
#include "render/widget_window.h"
#include "tests/support/viewer_fixture.h"
#include "ui/form/Pelk_alle.h"
#include "ui/form/scroll_bar.h"

using namespace pelk::test;

namespace {

// Turns the slider number of the data tables, 1 to 4, into the form's control; number 4 is the
// solution slider. The number indexes the array directly, so it must stay in that range. The array
// is filled on each call, so it reads whatever window Form1 points to at that moment.
TScrollBar* Slider(int number) {
    TScrollBar* sliders[] = {Form1->ScrollBar1, Form1->ScrollBar2, Form1->ScrollBar3, Form1->ScrollBar4};
    return sliders[number - 1];
}

// The field that shows what the slider selects.
QLineEdit* FieldOf(int number) {
    // Same numbering as Slider, but the fields jump from Edit3 to Edit7: Edit4 to Edit6 are the
    // axis captions and no slider writes them.
    QLineEdit* fields[] = {Form1->Edit1, Form1->Edit2, Form1->Edit3, Form1->Edit7};
    return fields[number - 1];
}

// The text a redraw should leave in FieldOf(number). Sliders 1 to 3 show the bare position, so (2,
// 26) gives "26"; slider 4 shows the list line at that index, so (4, 641) gives SolutionLine(641).
// This holds for lists written from SolutionLines, whose line n is SolutionLine(n).
QString FieldTextFor(int number, int position) {
    if (number == 4) return QString::fromStdString(SolutionLine(position));
    return QString::number(position);
}

// Asks the widget's style where it draws the thumb, so that a mouse press hits it under whichever
// style is active. The option is filled by hand because QScrollBar keeps its own filler protected.
// Range, position and page step decide the thumb's length and place, so call this after the list
// is loaded and the range is set. The point is in the slider's own coordinates, which the QTest
// mouse calls expect.
QPoint ThumbCentre(QScrollBar* slider) {
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    option.upsideDown = slider->invertedAppearance();
    return slider->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, slider).center();
}

}  // namespace

// Each test runs on a window made by init and starts the viewer with a list file of its own, since
// the sliders are hidden until then. Three traces tell what a slider change did: the boxes seen
// while the action ran, the text of the slider's field, and the presented frame. A marker text put
// into a field shows that no redraw happened, because a redraw would overwrite it.
class SlidersTest : public QObject, protected ViewerFixture {
    Q_OBJECT
private slots:
    void init() { MakeWindow(); }
    void cleanup() { DestroyWindow(); }

    void keysMoveEachSliderAndRedraw_data() {
        QTest::addColumn<int>("slider");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        struct Key {
            const char* name;
            Qt::Key key;
        };
        const Key keys[] = {{"Right", Qt::Key_Right}, {"Left", Qt::Key_Left},     {"Down", Qt::Key_Down},
                            {"Up", Qt::Key_Up},       {"PageDown", Qt::Key_PageDown}, {"PageUp", Qt::Key_PageUp},
                            {"Home", Qt::Key_Home},   {"End", Qt::Key_End}};
        // Each start lies strictly between 0 and the slider's maximum, so all eight keys have
        // somewhere to go and each row must change the frame. A start at an end would make the
        // last check of the test fail for the keys that point outwards.
        const int starts[] = {25, 25, 7, 640};
        // 1281 is the last index of the 1282 lines the test loads, so the two numbers must change
        // together.
        const int maxima[] = {360, 360, 360, 1281};
        for (int slider = 1; slider <= 4; ++slider) {
            const int start = starts[slider - 1];
            for (const Key& k : keys) {
                int expected = start;
                switch (k.key) {
                case Qt::Key_Right:
                case Qt::Key_Down:
                // The page keys move by one like the arrows, as the page step is 1. From 7, slider
                // 3 goes to 8 with Right, Down or PageDown, to 6 with Left, Up or PageUp, to 0
                // with Home and to 360 with End.
                case Qt::Key_PageDown: expected = start + 1; break;
                case Qt::Key_Left:
                case Qt::Key_Up:
                case Qt::Key_PageUp: expected = start - 1; break;
                case Qt::Key_Home: expected = 0; break;
                default: expected = maxima[slider - 1]; break;
                }
                QTest::addRow("ScrollBar%d %s", slider, k.name) << slider << start << int(k.key) << expected;
            }
        }
    }
    void keysMoveEachSliderAndRedraw() {
        QFETCH(int, slider);
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, expected);
        QVERIFY(Start(WriteList("list.txt", SolutionLines(1282))).isEmpty());
        // Sliders 1 and 2 already stand at 25 after the start, so only sliders 3 and 4 move here.
        Slider(slider)->setValue(start);
        QCOMPARE(FieldOf(slider)->text(), FieldTextFor(slider, start));
        // Taken after the slider reached its start position, so the comparison at the end sees the
        // effect of the key alone.
        const QImage before = Form1->Surface->PresentedFrame();

        // Qt gives a widget the keyboard focus only within the active window, so the activation
        // comes before setFocus.
        QApplication::setActiveWindow(Form1);
        Slider(slider)->setFocus();
        QVERIFY(Boxes([&] { QTest::keyClick(Slider(slider), Qt::Key(key)); }).isEmpty());
        QCOMPARE(Slider(slider)->value(), expected);
        QCOMPARE(FieldOf(slider)->text(), FieldTextFor(slider, expected));
        QVERIFY(Form1->Surface->PresentedFrame() != before);
    }

    void aStepThatLeavesThePositionDrawsNothing_data() {
        QTest::addColumn<int>("slider");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("key");
        // Each row presses a key that points past the end the slider already stands on, or to that
        // very end.
        QTest::newRow("Left at 0") << 3 << 0 << int(Qt::Key_Left);
        QTest::newRow("Home at 0") << 4 << 0 << int(Qt::Key_Home);
        QTest::newRow("Right at 360") << 1 << 360 << int(Qt::Key_Right);
        QTest::newRow("End at 360") << 2 << 360 << int(Qt::Key_End);
    }
    void aStepThatLeavesThePositionDrawsNothing() {
        QFETCH(int, slider);
        QFETCH(int, position);
        QFETCH(int, key);
        QVERIFY(Start(WriteList("list.txt", SolutionLines(3))).isEmpty());
        // This must come before the marker text: moving to 360 redraws and would wipe it out.
        Slider(slider)->setValue(position);
        // A redraw would write the field again.
        FieldOf(slider)->setText(QStringLiteral("untouched"));
        QTest::keyClick(Slider(slider), Qt::Key(key));
        QCOMPARE(Slider(slider)->value(), position);
        QCOMPARE(FieldOf(slider)->text(), QStringLiteral("untouched"));
    }

    void theSolutionSliderRunsToTheLastLine_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("maximum");
        // Positions count from 0, so the maximum is the line count less one: 10 lines give 0..9.
        // One line gives 0..0, where End cannot move and the field still holds the line of the
        // first frame.
        QTest::newRow("one line") << 1 << 0;
        QTest::newRow("ten lines") << 10 << 9;
        QTest::newRow("the described 1282 lines") << 1282 << 1281;
        QTest::newRow("the complete 1440 lines") << 1440 << 1439;
    }
    void theSolutionSliderRunsToTheLastLine() {
        QFETCH(int, lines);
        QFETCH(int, maximum);
        QVERIFY(Start(WriteList("list.txt", SolutionLines(lines))).isEmpty());
        QCOMPARE(Form1->ScrollBar4->minimum(), 0);
        QCOMPARE(Form1->ScrollBar4->maximum(), maximum);
        QVERIFY(Boxes([] { QTest::keyClick(Form1->ScrollBar4, Qt::Key_End); }).isEmpty());
        QCOMPARE(Form1->ScrollBar4->value(), maximum);
        QCOMPARE(Form1->Edit7->text(), QString::fromStdString(SolutionLine(maximum)));
    }

    // A drag of the thumb far past the end of a short list stops at its last line and reports
    // nothing, where a range past the list's end reported every position on the way.
    void draggingPastTheEndOfAShortListStopsAtItsLastLine() {
        QVERIFY(Start(WriteList("list.txt", SolutionLines(10))).isEmpty());
        QScrollBar* slider = Form1->ScrollBar4;
        // Measured after the start, when the range is already 0..9 and the thumb has its final
        // length.
        const QPoint thumb = ThumbCentre(slider);
        const QList<SeenBox> boxes = Boxes([&] {
            QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, thumb);
            // Steps of 7 pixels pass through the positions on the way and go on up to 200 pixels
            // beyond the right edge, where the value has to stay at 9.
            for (int x = thumb.x(); x < slider->width() + 200; x += 7) QTest::mouseMove(slider, QPoint(x, thumb.y()));
            QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, QPoint(slider->width() + 200, thumb.y()));
        });
        QVERIFY(boxes.isEmpty());
        QCOMPARE(slider->value(), 9);
        QCOMPARE(Form1->Edit7->text(), QString::fromStdString(SolutionLine(9)));
        // At the end a further step changes and draws nothing.
        Form1->Edit7->setText(QStringLiteral("untouched"));
        QVERIFY(Boxes([&] { QTest::keyClick(slider, Qt::Key_Right); }).isEmpty());
        QCOMPARE(slider->value(), 9);
        QCOMPARE(Form1->Edit7->text(), QStringLiteral("untouched"));
    }

    void aLineThatDoesNotParseKeepsTheLastFrameAndShowsTheLine() {
        const std::vector<std::string> lines = {SolutionLine(0), "2 0 2 38 x 56 82 68 "};
        QVERIFY(Start(WriteList("list.txt", lines)).isEmpty());
        // Turns X from 25 to 26, so the frame kept below is a redrawn one and differs from the
        // first frame of the start.
        QTest::keyClick(Form1->ScrollBar1, Qt::Key_Right);
        const QImage last = Form1->Surface->PresentedFrame();
        const QList<SeenBox> boxes = Boxes([] { QTest::keyClick(Form1->ScrollBar4, Qt::Key_Right); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("'x' is not a valid integer value."));
        QCOMPARE(Form1->Surface->PresentedFrame(), last);
        QCOMPARE(Form1->Edit1->text(), QString::fromStdString(lines[1]));
        QCOMPARE(Form1->Edit2->text(), QStringLiteral("25"));
        QCOMPARE(Form1->Edit7->text(), QString::fromStdString(lines[0]));
        // The widget shows that frame again when it is exposed again.
        Form1->hide();
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        // QImage treats images of different formats as unequal, so the grab is converted before
        // the comparison.
        QCOMPARE(Form1->Surface->grab().toImage().convertToFormat(QImage::Format_RGBX8888), last);
        // After a failure the next frame is drawn from the bare projection again.
        QTest::keyClick(Form1->ScrollBar4, Qt::Key_Left);
        QCOMPARE(Form1->Surface->PresentedFrame(), last);
    }

    void anErrorEndsASliderDragInProgress() {
        // Both lines after the first are bad, so the drag fails whether it lands on position 1 or
        // 2. For that reason only the end of the message is compared further down.
        const std::vector<std::string> lines = {SolutionLine(0), "2 0 2 38 x 56 82 68 ", "3 0 2 38 y 56 82 68 "};
        QVERIFY(Start(WriteList("list.txt", lines)).isEmpty());
        QScrollBar* slider = Form1->ScrollBar4;
        const QPoint thumb = ThumbCentre(slider);
        QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, thumb);
        // Proves that the press hit the thumb; without it the later check for a released slider
        // would pass with no drag at all.
        QVERIFY(slider->isSliderDown());
        const QList<SeenBox> boxes =
            Boxes([&] { QTest::mouseMove(slider, QPoint(slider->width() - 20, thumb.y())); });
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes[0].text.endsWith(QStringLiteral("is not a valid integer value.")));
        QVERIFY(!slider->isSliderDown());
        // Moving on without the button draws nothing more.
        const int reached = slider->value();
        // Were the drag still alive, moving back to x = 10 would change the position.
        QVERIFY(Boxes([&] { QTest::mouseMove(slider, QPoint(10, thumb.y())); }).isEmpty());
        QCOMPARE(slider->value(), reached);
        QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, QPoint(10, thumb.y()));
    }

    void afterTheCloseQueuedChangesTouchNothing() {
        QVERIFY(Start(WriteList("list.txt", SolutionLines(3))).isEmpty());
        QVERIFY(Form1->close());
        QVERIFY(GLContext.IsEmpty());
        QVERIFY(!pelk::SolutionList);
        QVERIFY(Boxes([] { Form1->ScrollBar1->setValue(90); Form1->ScrollBar4->setValue(2); }).isEmpty());
        QCOMPARE(Form1->Edit1->text(), QStringLiteral("25"));
        QCOMPARE(Form1->Edit7->text(), QString::fromStdString(SolutionLine(0)));
    }
};

// Generates main with a QApplication. The moc include after it is needed because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_MAIN(SlidersTest)
#include "sliders_test.moc"
