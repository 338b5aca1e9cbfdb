// Turning and zooming on the picture: drags move the angle sliders by the whole movement since
// the press and wrap, the wheel and keys zoom, a double-click brings back the first frame, and
// single keys act while the picture has the focus or no control has it.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QPushButton>
#include <QPointF>
#include <QScrollBar>
#include <QString>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <string>
#include <vector>

#include "render/view_settings.h"
#include "tests/support/viewer_fixture.h"
#include "tests/ui/picture_events.h"
#include "ui/form/Pelk_alle.h"
#include "ui/form/scroll_bar.h"
#include "ui/picture/picture_controller.h"
#include "ui/picture/view_state.h"

using namespace pelk::test;

namespace {

// Drags, clicks and half notches land here, well away from the legend column at the right. It is
// also the default point of Wheel, so every gesture that names no other place meets the same part
// of the picture.
constexpr QPointF Middle(300, 300);

// Drag takes absolute positions, not offsets. The result therefore means "right by so many pixels"
// only for a drag that is pressed at Middle.
QList<QPointF> RightBy(int pixels) { return {Middle + QPointF(pixels, 0)}; }

float Zoom() { return ViewerPicture().View().Settings().zoom; }

}  // namespace

// Each test puts a list on disk, presses start, sends events to the picture and then reads the
// outcome from several sides: slider values, text fields, view settings and the presented frame.
// QObject has to be the first base because moc requires it. Most expected angles build on 25, 25,
// 0, the X, Y and Z angles a fresh window starts with.
class PictureTurningTest : public QObject, protected ViewerFixture {
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and again before every data row, so no row
    // inherits angles, zoom or focus from the one before.
    void init() { MakeWindow(); }
    // This runs after a failed check too, since QVERIFY and QCOMPARE merely return from the test
    // function. The global Form1 is thus released before the next row makes its own.
    void cleanup() { DestroyWindow(); }

    void anglesWrapAroundTheCircle_data() {
        QTest::addColumn<int>("degrees");
        QTest::addColumn<int>("wrapped");
        // Both 0 and 360 are kept as they are, so the wrap depends on the side it comes from.
        // Above the circle the results lie in 1 to 360 (720 gives 360, 721 gives 1); below it they
        // lie in 0 to 359 (-360 gives 0, -361 gives 359).
        const int cases[][2] = {{0, 0}, {25, 25}, {360, 360}, {361, 1}, {365, 5}, {720, 360}, {721, 1},
                                {-1, 359}, {-5, 355}, {-360, 0}, {-361, 359}};
        for (const auto& c : cases) QTest::addRow("%d", c[0]) << c[0] << c[1];
    }
    void anglesWrapAroundTheCircle() {
        QFETCH(int, degrees);
        QFETCH(int, wrapped);
        QCOMPARE(WrapAngle(degrees), wrapped);
    }

    // Angles are listed as X, Y, Z. Horizontal movement turns Y and vertical movement turns X, or
    // with Shift horizontal movement alone turns Z. Halves are cut toward zero: 11 pixels give 5
    // and -11 give -5, not -6.
    void aDragTurnsByHalfTheWholeMovementRoundedTowardZero_data() {
        QTest::addColumn<QList<int>>("start");
        QTest::addColumn<QList<QPointF>>("moves");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QList<int>>("expected");
        const QList<int> first = {25, 25, 0};
        QTest::newRow("right 10: Y +5") << first << RightBy(10) << false << QList<int>{25, 30, 0};
        QTest::newRow("right 11: Y +5") << first << RightBy(11) << false << QList<int>{25, 30, 0};
        QTest::newRow("left 11: Y -5") << first << RightBy(-11) << false << QList<int>{25, 20, 0};
        QTest::newRow("down 7: X +3") << first << QList<QPointF>{Middle + QPointF(0, 7)} << false << QList<int>{28, 25, 0};
        QTest::newRow("up 3: X -1") << first << QList<QPointF>{Middle + QPointF(0, -3)} << false << QList<int>{24, 25, 0};
        // The two axes are halved separately: -9 across takes 4 from Y, and 21 down adds 10 to X.
        QTest::newRow("diagonal") << first << QList<QPointF>{Middle + QPointF(-9, 21)} << false << QList<int>{35, 21, 0};
        QTest::newRow("one pixel: nothing") << first << RightBy(1) << false << first;
        QList<QPointF> smallSteps;
        // Halving each one-pixel step by itself would give 0 every time and leave Y at 25.
        // Measured from the press, the last position gives 41 / 2 = 20, hence 45.
        for (int x = 1; x <= 41; ++x) smallSteps << Middle + QPointF(x, 0);
        QTest::newRow("41 steps of 1 px as one of 41") << first << smallSteps << false << QList<int>{25, 45, 0};
        // The last move is back on the press point, so the whole movement is zero and the starting
        // angles must return exactly, without rounding left over from the way out.
        QTest::newRow("there and back") << first << QList<QPointF>{Middle + QPointF(60, 40), Middle} << false << first;
        QTest::newRow("past 360 comes 1") << QList<int>{25, 360, 0} << RightBy(2) << false << QList<int>{25, 1, 0};
        QTest::newRow("over the end") << QList<int>{25, 358, 0} << RightBy(10) << false << QList<int>{25, 3, 0};
        QTest::newRow("below 0 comes 359") << QList<int>{0, 25, 0} << QList<QPointF>{Middle + QPointF(0, -2)} << false
                                           << QList<int>{359, 25, 0};
        // 1440 pixels are 720 degrees. 25 + 720 = 745 has to lose two full circles, so a wrap that
        // subtracts 360 just once would fail here.
        QTest::newRow("twice round") << first << RightBy(1440) << false << QList<int>{25, 25, 0};
        QTest::newRow("Shift right 20: Z +10") << first << RightBy(20) << true << QList<int>{25, 25, 10};
        QTest::newRow("Shift left 4: Z wraps") << first << RightBy(-4) << true << QList<int>{25, 25, 358};
        QTest::newRow("Shift ignores vertical") << first << QList<QPointF>{Middle + QPointF(6, 30)} << true
                                                << QList<int>{25, 25, 3};
    }
    void aDragTurnsByHalfTheWholeMovementRoundedTowardZero() {
        QFETCH(QList<int>, start);
        QFETCH(QList<QPointF>, moves);
        QFETCH(bool, shift);
        QFETCH(QList<int>, expected);
        QVERIFY(Start(WriteList("list.txt", SolutionLines(3))).isEmpty());
        // The angles are set after the start and before the frame is kept, so that the later
        // comparison shows the effect of the drag alone.
        Form1->ScrollBar1->setValue(start[0]);
        Form1->ScrollBar2->setValue(start[1]);
        Form1->ScrollBar3->setValue(start[2]);
        const QImage before = Form1->Surface->PresentedFrame();
        // Boxes returns the message boxes shown during the drag; an empty list means that no
        // movement led to an error report.
        QVERIFY(Boxes([&] { Drag(Middle, moves, shift ? Qt::ShiftModifier : Qt::NoModifier); }).isEmpty());
        QCOMPARE(Angles(), expected);
        // Sliders, fields and picture are one state.
        QCOMPARE(Form1->Edit1->text(), QString::number(expected[0]));
        QCOMPARE(Form1->Edit2->text(), QString::number(expected[1]));
        QCOMPARE(Form1->Edit3->text(), QString::number(expected[2]));
        // Rows that end where they began, such as "there and back" and "twice round", have no new
        // picture to expect and skip this check.
        if (expected != start) QVERIFY(Form1->Surface->PresentedFrame() != before);
    }

    // One frame per movement, however many sliders it moves.
    void aDiagonalStepDrawsOnce() {
        QVERIFY(Start(WriteList("list.txt", SolutionLines(3))).isEmpty());
        // Every redraw writes the Y field: once from the cleared text to 30 for one redraw, twice
        // (through 25, still unchanged when X is redrawn first) for a redraw per slider.
        Form1->Edit2->setText(QString());
        int writes = 0;
        // Connected after the clearing, so that the clearing is not counted. QLineEdit emits
        // textChanged only when the text really differs, which is why the field must not still
        // hold 25 when the drag begins.
        connect(Form1->Edit2, &QLineEdit::textChanged, this, [&writes] { ++writes; });
        Drag(Middle, {Middle + QPointF(10, 10)});
        QCOMPARE(Angles(), (QList<int>{30, 30, 0}));
        QCOMPARE(writes, 1);
    }

    void aLineThatCannotBeDrawnEndsTheDragWithOneReport() {
        // The second line has an x where a number belongs, so it can be selected but not drawn.
        const std::vector<std::string> lines = {SolutionLine(0), "2 0 2 38 x 56 82 68 "};
        QVERIFY(Start(WriteList("list.txt", lines)).isEmpty());
        // Selecting the bad line reports it once by itself. That box is taken here, so the next
        // count belongs to the drag alone.
        QList<SeenBox> boxes = Boxes([] { Form1->ScrollBar4->setValue(1); });
        QCOMPARE(boxes.size(), 1);
        QList<QPointF> moves;
        // Steps of two pixels make each of the 50 moves worth a whole degree, so each would ask
        // for a new frame if the drag went on.
        for (int x = 2; x <= 100; x += 2) moves << Middle + QPointF(x, 0);
        boxes = Boxes([&] { Drag(Middle, moves); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("'x' is not a valid integer value."));
        // The first move turns Y by one degree and fails to draw, which ends the drag. Had the
        // other moves counted, Y would have reached 25 + 50 = 75.
        QCOMPARE(Angles(), (QList<int>{25, 26, 0}));
    }

    // The zoom is followed through one chain of wheel turns, so each expected value depends on the
    // turns before it: one step up, then three down, leaves two steps below the default.
    void theWheelZoomsInStepsOfTenPercentBetweenHalfAndThreeTimes() {
        QVERIFY(Start(WriteList("list.txt", SolutionLines(3))).isEmpty());
        const QImage first = Form1->Surface->PresentedFrame();
        Wheel(1);
        QCOMPARE(Zoom(), 1.1f);
        const QImage larger = Form1->Surface->PresentedFrame();
        QVERIFY(larger != first);
        // The cube grows: more of the middle is covered.
        const QRect middle(150, 50, 500, 470);
        QVERIFY(CountNotBlack(larger, middle) > CountNotBlack(first, middle));
        Wheel(-3);
        QCOMPARE(Zoom(), ZoomedBy(1.0f, -2));
        // Checks the same value without ZoomedBy: two steps down divide by 1.1 twice, which is 1 /
        // 1.21, about 0.826.
        QVERIFY(std::abs(Zoom() - 1.0f / 1.21f) < 1e-5f);
        QVERIFY(CountNotBlack(Form1->Surface->PresentedFrame(), middle) < CountNotBlack(first, middle));
        // Far more notches than the range holds. The surplus must be dropped at the limit, or the
        // turns back would first have to work it off.
        Wheel(-30);
        QCOMPARE(Zoom(), MinimumZoom);
        Wheel(60);
        QCOMPARE(Zoom(), MaximumZoom);
        // As many steps back as forth from the default: the first frame again, pixel for pixel.
        Wheel(-60);
        // Eight steps down from 1 is the first that passes one half (1.1 to the power -7 is about
        // 0.513, to the power -8 about 0.467). Coming back must give exactly 1, whereas
        // multiplying the limit by 1.1 eight times would give about 1.07.
        Wheel(8);
        QCOMPARE(Zoom(), 1.0f);
        QCOMPARE(Form1->Surface->PresentedFrame(), first);
    }

    void halfNotchesAddUp() {
        QVERIFY(Start(WriteList("list.txt", SolutionLines(3))).isEmpty());
        QWidget* picture = Form1->Surface;
        for (int i = 0; i < 2; ++i) {
            // The event is built by hand because Wheel sends whole notches of 120 units. 60 is
            // half of one: the first changes nothing but is remembered, and the second completes
            // the step.
            QWheelEvent half(Middle, picture->mapToGlobal(Middle), QPoint(), QPoint(0, 60), Qt::NoButton,
                             Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(picture, &half);
            QCOMPARE(Zoom(), i == 0 ? 1.0f : 1.1f);
        }
    }

    void aDoubleClickBringsBackTheFirstFrame() {
        QVERIFY(Start(WriteList("list.txt", SolutionLines(3))).isEmpty());
        const QImage first = Form1->Surface->PresentedFrame();
        // Every kind of change is made before the reset: this drag brings X to 10 and Y to 63, the
        // next turns Z by 25, and then zoom and explode follow.
        Drag(Middle, {Middle + QPointF(77, -31)});
        Drag(Middle, RightBy(50), Qt::ShiftModifier);
        Wheel(4);
        ViewerPicture().View().Change([](pelk::ViewSettings& view) { view.explode = 1.0f; });
        // Without this check the final comparison would also pass if none of the changes had
        // reached the picture.
        QVERIFY(Form1->Surface->PresentedFrame() != first);
        DoubleClick(Middle);
        QCOMPARE(Angles(), (QList<int>{25, 25, 0}));
        QVERIFY(ViewerPicture().View().Settings() == pelk::ViewSettings{});
        QCOMPARE(Form1->Surface->PresentedFrame(), first);
    }

    void aDoubleClickInTheLegendColumnResetsNothing() {
        QVERIFY(Start(WriteList("list.txt", SolutionLines(3))).isEmpty());
        Form1->ScrollBar2->setValue(90);
        Wheel(2);
        // The place is a fraction of the width, so it stays in the legend column whatever size the
        // picture has.
        DoubleClick(QPointF(0.95 * Form1->Surface->width(), 200));
        QCOMPARE(Angles(), (QList<int>{25, 90, 0}));
        QCOMPARE(Zoom(), ZoomedBy(1.0f, 2));
    }

    void aPressHandlerThatTakesThePressStopsTurnAndReset() {
        QVERIFY(Start(WriteList("list.txt", SolutionLines(3))).isEmpty());
        QList<QPointF> seen;
        // A handler that returns true takes the press. This one does so in the top 100 pixels and
        // lets presses further down go on to the turn.
        ViewerPicture().AddPressHandler([&seen](QPointF at, bool) {
            seen << at;
            return at.y() < 100;
        });
        Form1->ScrollBar2->setValue(90);
        DoubleClick(QPointF(300, 50));
        Drag(QPointF(300, 50), {QPointF(340, 50)});
        QCOMPARE(Angles(), (QList<int>{25, 90, 0}));
        QCOMPARE(seen.size(), 3);  // both presses of the double-click, and the drag's
        Drag(Middle, RightBy(40));
        // A press that the handler declines still turns: 40 pixels add 20 to the 90 set above.
        QCOMPARE(Angles(), (QList<int>{25, 110, 0}));
    }

    void keysOnTheFocusedPicture_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QList<int>>("angles");
        QTest::addColumn<int>("line");
        QTest::addColumn<float>("zoom");
        const float zoomIn = ZoomedBy(1.0f, 1), zoomOut = ZoomedBy(1.0f, -1);
        QTest::newRow("Right: Y +5") << int(Qt::Key_Right) << 0 << QList<int>{25, 30, 0} << 1 << 1.0f;
        QTest::newRow("Left: Y -5") << int(Qt::Key_Left) << 0 << QList<int>{25, 20, 0} << 1 << 1.0f;
        QTest::newRow("Down: X +5") << int(Qt::Key_Down) << 0 << QList<int>{30, 25, 0} << 1 << 1.0f;
        QTest::newRow("Up: X -5") << int(Qt::Key_Up) << 0 << QList<int>{20, 25, 0} << 1 << 1.0f;
        QTest::newRow("Shift+Right: Z +5") << int(Qt::Key_Right) << int(Qt::ShiftModifier) << QList<int>{25, 25, 5} << 1
                                           << 1.0f;
        QTest::newRow("Shift+Left: Z wraps") << int(Qt::Key_Left) << int(Qt::ShiftModifier)
                                             << QList<int>{25, 25, 355} << 1 << 1.0f;
        QTest::newRow("Page Down: next line") << int(Qt::Key_PageDown) << 0 << QList<int>{25, 25, 0} << 2 << 1.0f;
        QTest::newRow("Page Up: previous line") << int(Qt::Key_PageUp) << 0 << QList<int>{25, 25, 0} << 0 << 1.0f;
        QTest::newRow("+: zoom in") << int(Qt::Key_Plus) << 0 << QList<int>{25, 25, 0} << 1 << zoomIn;
        // The keypad's plus arrives with KeypadModifier set, which must not keep it from zooming.
        QTest::newRow("keypad +") << int(Qt::Key_Plus) << int(Qt::KeypadModifier) << QList<int>{25, 25, 0} << 1 << zoomIn;
        QTest::newRow("-: zoom out") << int(Qt::Key_Minus) << 0 << QList<int>{25, 25, 0} << 1 << zoomOut;
    }
    void keysOnTheFocusedPicture() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QList<int>, angles);
        QFETCH(int, line);
        QFETCH(float, zoom);
        QVERIFY(Start(WriteList("list.txt", SolutionLines(3))).isEmpty());
        Form1->ScrollBar4->setValue(1);
        // A click gives the picture the focus.
        QTest::mouseClick(Form1->Surface, Qt::LeftButton, Qt::NoModifier, Middle.toPoint());
        // QCOMPARE wants both sides to have the same type, hence the cast to QWidget.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form1->Surface));
        const QImage before = Form1->Surface->PresentedFrame();
        QVERIFY(Boxes([&] { QTest::keyClick(Form1->Surface, Qt::Key(key), Qt::KeyboardModifiers(modifiers)); }).isEmpty());
        QCOMPARE(Angles(), angles);
        QCOMPARE(Form1->ScrollBar4->value(), line);
        QCOMPARE(Form1->Edit7->text(), QString::fromStdString(SolutionLine(line)));
        QCOMPARE(Zoom(), zoom);
        QVERIFY(Form1->Surface->PresentedFrame() != before);
    }

    void keysElsewhereKeepTheirOwnMeaning() {
        QVERIFY(Start(WriteList("list.txt", SolutionLines(3))).isEmpty());
        // No focus after the start: the keys reach the window, and act on the picture.
        QVERIFY(NoControlFocused());
        QTest::keyClick(Form1, Qt::Key_Right);
        QTest::keyClick(Form1, Qt::Key_Plus);
        QCOMPARE(Angles(), (QList<int>{25, 30, 0}));
        QCOMPARE(Zoom(), ZoomedBy(1.0f, 1));
        QVERIFY(NoControlFocused());
        // A focused slider steps by one.
        Form1->ScrollBar2->setFocus();
        // The slider's own step takes Y from 30 to 31; if the picture handled the key as well, 5
        // more degrees would be added.
        QTest::keyClick(Form1->ScrollBar2, Qt::Key_Right);
        QCOMPARE(Angles(), (QList<int>{25, 31, 0}));
        // A text field keeps its keys.
        Form1->Edit7->setFocus();
        // With the cursor at the very front, Right has a character to pass, and the move from 0 to
        // 1 shows that the field got the key.
        Form1->Edit7->setCursorPosition(0);
        QTest::keyClick(Form1->Edit7, Qt::Key_Right);
        QCOMPARE(Form1->Edit7->cursorPosition(), 1);
        QTest::keyClick(Form1->Edit7, Qt::Key_Plus);
        QCOMPARE(Zoom(), ZoomedBy(1.0f, 1));
        QCOMPARE(Angles(), (QList<int>{25, 31, 0}));
    }

    // Before the start the picture takes neither the focus nor any turn, so Space still starts.
    void beforeTheStartThePictureDoesNothing() {
        const QString name = WriteList("list.txt", SolutionLines(3));
        Form1->Edit8->setText(name);
        QTest::mouseClick(Form1->Surface, Qt::LeftButton, Qt::NoModifier, Middle.toPoint());
        // The click must leave the focus on the start button, since the Space key further down
        // relies on it.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form1->Button1));
        Drag(Middle, RightBy(40));
        Wheel(3);
        DoubleClick(Middle);
        QCOMPARE(Angles(), (QList<int>{25, 25, 0}));
        QCOMPARE(Zoom(), 1.0f);
        QVERIFY(!Form1->Surface->HasPresentedFrame());
        QVERIFY(Boxes([] { QTest::keyClick(Form1->Button1, Qt::Key_Space); }).isEmpty());
        QVERIFY(Form1->Viewing());
        // The earlier drag of 40 pixels would have made this 45 if it had been stored and applied
        // at the start.
        QCOMPARE(Form1->Edit2->text(), QStringLiteral("25"));
    }
};

// Supplies a main function with a QApplication, which widgets need, and runs the private slots as
// tests.
QTEST_MAIN(PictureTurningTest)
#include "picture_turning_test.moc"
