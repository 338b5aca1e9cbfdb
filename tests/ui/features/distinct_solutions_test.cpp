// The distinct solutions in the viewer: the picture's tooltip names the line's solution and the
// other lines of it, and N, P and their menu items walk the first lines of the solutions.
#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QPoint>
#include <QSettings>
#include <QString>
#include <QTest>
#include <QToolTip>

#include <memory>
#include <string>
#include <vector>

#include "model/solution_list.h"
#include "model/solver.h"
#include "render/widget_window.h"
#include "tests/support/viewer_fixture.h"
#include "ui/form/Pelk_alle.h"
#include "ui/form/scroll_bar.h"
#include "ui/picture/picture_commands.h"
#include "ui/picture/picture_controller.h"

using namespace pelk::test;

namespace {

// Line number of the complete list, without its end: the fixture ends the lines it writes.
std::string CompleteLine(int number) {
    static const std::vector<pelk::Rows> fills = pelk::SolveAll();
    std::string line = pelk::FormatSolutionLine(number, fills[static_cast<std::size_t>(number - 1)]);
    // FormatSolutionLine ends its line itself; left in, that end would double the one the fixture
    // writes.
    line.pop_back();
    return line;
}

// Lines 12, 208, 1 and 338 of the complete list: 12, 208 and 338 are one solution, 1 another.
std::vector<std::string> SmallList() {
    return {CompleteLine(12), CompleteLine(208), "ingen løsning", CompleteLine(1), CompleteLine(338)};
}

QString Tooltip() { return PictureTooltip(); }

}  // namespace

// Qt Test runs init and cleanup around each slot and each data row, so every case has a window of
// its own. A test gives the viewer its list with Start and then compares scroll bar positions,
// which count from 0, with texts, which count lines from 1.
class DistinctSolutionsTest : public QObject, protected ViewerFixture {
    Q_OBJECT
private slots:
    void init() { MakeWindow(); }
    void cleanup() {
        // The tooltip belongs to the application, not to the window, so one left by the hovering
        // test could still be visible in a later one.
        QToolTip::hideText();
        // The choice is stored outside the window and would outlive it. A failed check returns
        // from its test at once, so the status line test cannot be relied on to switch the line
        // off again; this runs after a failure too.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "pelk", "Pelk_dovur").remove("view/statusLine");
        DestroyWindow();
    }

    void tooltipNamesTheSolutionAndItsOtherLines_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("text");
        QTest::newRow("first of its solution") << 0 << QStringLiteral("small.txt · linje 1 af 5 · løsning 1 af 2 · samme som linje 2, 5");
        QTest::newRow("inside it") << 1 << QStringLiteral("small.txt · linje 2 af 5 · løsning 1 af 2 · samme som linje 1, 5");
        QTest::newRow("invalid line") << 2 << QStringLiteral("small.txt · linje 3 af 5 · ingen gyldig løsning");
        // With no other line of the same solution, the whole "samme som" part is gone, not just
        // its numbers.
        QTest::newRow("alone in the list") << 3 << QStringLiteral("small.txt · linje 4 af 5 · løsning 2 af 2");
    }
    void tooltipNamesTheSolutionAndItsOtherLines() {
        QFETCH(int, line);
        QFETCH(QString, text);
        QVERIFY(Start(WriteList("small.txt", SmallList())).isEmpty());
        // What Boxes returns is dropped, since one row goes to the invalid line; the test on the
        // complete list does demand that no box opens.
        Boxes([&] { Form1->ScrollBar4->setValue(line); });
        QCOMPARE(Tooltip(), text);
    }

    void tooltipOnTheCompleteList() {
        std::vector<std::string> lines;
        for (int number = 1; number <= 1440; ++number) lines.push_back(CompleteLine(number));
        QVERIFY(Start(WriteList("facit.txt", lines)).isEmpty());
        QVERIFY(Boxes([] { Form1->ScrollBar4->setValue(207); }).isEmpty());
        QCOMPARE(Tooltip(), QStringLiteral("facit.txt · linje 208 af 1440 · løsning 12 af 240 · samme som linje 12, 338, 488, 841, 912"));
    }

    // The mouse resting on the picture brings the tooltip up by itself.
    void hoveringShowsTheTooltip() {
        QVERIFY(Start(WriteList("small.txt", SmallList())).isEmpty());
        // Two different points, so that the second call is a real movement within the picture and
        // not just the pointer's arrival.
        QTest::mouseMove(Form1->Surface, Form1->Surface->rect().center() - QPoint(5, 5));
        QTest::mouseMove(Form1->Surface, Form1->Surface->rect().center());
        // Qt asks for a tooltip only when the pointer has rested for a while, so this polls
        // instead of checking at once.
        QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 5000);
        QCOMPARE(QToolTip::text(), QStringLiteral("small.txt · linje 1 af 5 · løsning 1 af 2 · samme som linje 2, 5"));
    }

    // Another list shown in place of the first has classes of its own.
    void anotherListIsClassedWhenShown() {
        QVERIFY(Start(WriteList("small.txt", SmallList())).isEmpty());
        QCOMPARE(Tooltip(), QStringLiteral("small.txt · linje 1 af 5 · løsning 1 af 2 · samme som linje 2, 5"));
        ViewerPicture().ShowList(
            std::make_unique<pelk::StringList>(std::vector<std::string>{CompleteLine(1), CompleteLine(12)}),
            QStringLiteral("other.txt"));
        QCOMPARE(Tooltip(), QStringLiteral("other.txt · linje 1 af 2 · løsning 1 af 2"));
    }

    // The first lines of the two solutions are at positions 0 and 3. N goes to the nearest of them
    // after the line shown and P to the nearest before it, so P from 1 gives 0, the start of the
    // same solution, and P from 4 gives 3. At 4 there is none after, and N stays though 4 is not a
    // first line itself.
    void keysWalkTheFirstLinesAndStayAtTheEnds_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        QTest::newRow("N from the first solution") << 0 << int(Qt::Key_N) << 3;
        QTest::newRow("N from inside the first") << 1 << int(Qt::Key_N) << 3;
        QTest::newRow("N past the invalid line") << 2 << int(Qt::Key_N) << 3;
        QTest::newRow("N at the last solution stays") << 3 << int(Qt::Key_N) << 3;
        QTest::newRow("N after it stays") << 4 << int(Qt::Key_N) << 4;
        QTest::newRow("P from the last line") << 4 << int(Qt::Key_P) << 3;
        QTest::newRow("P from the second solution") << 3 << int(Qt::Key_P) << 0;
        QTest::newRow("P from inside the first") << 1 << int(Qt::Key_P) << 0;
        QTest::newRow("P at the first stays") << 0 << int(Qt::Key_P) << 0;
    }
    void keysWalkTheFirstLinesAndStayAtTheEnds() {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, expected);
        QVERIFY(Start(WriteList("small.txt", SmallList())).isEmpty());
        Boxes([&] { Form1->ScrollBar4->setValue(from); });
        Form1->Surface->setFocus();
        // Only boxes opened by the key press are counted; whatever the move to the starting line
        // brought up is left out.
        const QList<SeenBox> boxes = Boxes([&] { QTest::keyClick(Form1->Surface, static_cast<Qt::Key>(key)); });
        QCOMPARE(Form1->ScrollBar4->value(), expected);
        QVERIFY(boxes.isEmpty());
    }

    void menuItemsWalkLikeTheKeys() {
        QVERIFY(Start(WriteList("small.txt", SmallList())).isEmpty());
        QAction* next = MenuItem(QStringLiteral("Næste forskellige løsning"));
        QAction* previous = MenuItem(QStringLiteral("Forrige forskellige løsning"));
        // Checked before use: a changed menu text would otherwise end in a call through a null
        // pointer and take the remaining tests down with it.
        QVERIFY(next != nullptr);
        QVERIFY(previous != nullptr);
        next->trigger();
        QCOMPARE(Form1->ScrollBar4->value(), 3);
        QCOMPARE(Tooltip(), QStringLiteral("small.txt · linje 4 af 5 · løsning 2 af 2"));
        // Position 3 is the last first line, so a second trigger must leave it there, as the N key
        // does.
        next->trigger();
        QCOMPARE(Form1->ScrollBar4->value(), 3);
        previous->trigger();
        QCOMPARE(Form1->ScrollBar4->value(), 0);
    }

    // A figure file is solved on opening; its solutions are classed by the figure's own
    // symmetries: the bench has four, so 24 fillings are 6 solutions of 4 lines each.
    void aFiguresSolutionsAreWalkedByItsOwnSymmetries() {
        QVERIFY(Start(QStringLiteral(PELK_FIGURES_DIR "/bench.soma")).isEmpty());
        QCOMPARE(Form1->ScrollBar4->maximum(), 23);
        const QString first = Tooltip();
        QVERIFY2(first.startsWith(QStringLiteral("bench · linje 1 af 24 · løsning 1 af 6 · samme som linje ")), qPrintable(first));
        // Three other lines and the one shown make the four lines of a solution.
        QCOMPARE(first.section(QStringLiteral("samme som linje "), 1).split(QStringLiteral(", ")).size(), 3);
        Form1->Surface->setFocus();
        QList<int> firsts{Form1->ScrollBar4->value()};
        // Five presses reach solutions 2 to 6 and the sixth must change nothing. If the walk
        // stopped at more lines than it should, firsts would grow to seven and the size check
        // would fail.
        for (int k = 0; k < 6; ++k) {
            QTest::keyClick(Form1->Surface, Qt::Key_N);
            if (Form1->ScrollBar4->value() != firsts.back()) firsts << Form1->ScrollBar4->value();
        }
        QCOMPARE(firsts.size(), 6);
        for (qsizetype k = 0; k < firsts.size(); ++k) {
            Boxes([&] { Form1->ScrollBar4->setValue(firsts[k]); });
            // The k-th stop must be solution k + 1, so the walk neither skips a solution nor takes
            // them out of order.
            QVERIFY2(Tooltip().startsWith(QStringLiteral("bench · linje %1 af 24 · løsning %2 af 6").arg(firsts[k] + 1).arg(k + 1)),
                     qPrintable(Tooltip()));
        }
        QTest::keyClick(Form1->Surface, Qt::Key_P);
        // The loop ended on firsts[5], so one step back is firsts[4]. The size check above keeps
        // both indexes valid.
        QCOMPARE(Form1->ScrollBar4->value(), firsts[4]);
    }

    // At an end, N, P, Page Up and Page Down draw a notice into the picture, gone within a second;
    // the line stays and no box opens.
    void anEndReachedShowsANoticeForAMoment_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("key");
        QTest::newRow("N at the last solution") << 3 << int(Qt::Key_N);
        QTest::newRow("P at the first") << 0 << int(Qt::Key_P);
        QTest::newRow("Page Up at the first line") << 0 << int(Qt::Key_PageUp);
        QTest::newRow("Page Down at the last line") << 4 << int(Qt::Key_PageDown);
    }
    void anEndReachedShowsANoticeForAMoment() {
        QFETCH(int, line);
        QFETCH(int, key);
        QVERIFY(Start(WriteList("small.txt", SmallList())).isEmpty());
        Boxes([&] { Form1->ScrollBar4->setValue(line); });
        // Taken after the move to the line, so that the notice is the only thing that can make the
        // next frame differ.
        const QImage before = Form1->Surface->PresentedFrame();
        Form1->Surface->setFocus();
        const QList<SeenBox> boxes = Boxes([&] { QTest::keyClick(Form1->Surface, static_cast<Qt::Key>(key)); });
        QVERIFY(boxes.isEmpty());
        QCOMPARE(Form1->ScrollBar4->value(), line);
        const QImage notice = Form1->Surface->PresentedFrame();
        QVERIFY(notice != before);
        // Drawn in the cube's part, not over the legend column.
        const int legend = Form1->Surface->PresentedFrame().width() * 86 / 100;
        // The strip compared runs from 86 hundredths of the width to the right edge: in a frame
        // 1000 pixels wide, 140 columns from 860 on.
        QCOMPARE(notice.copy(legend, 0, notice.width() - legend, notice.height()),
                 before.copy(legend, 0, before.width() - legend, before.height()));
        // The whole frame must come back, pixel for pixel, so nothing of the notice may stay
        // behind.
        QTRY_COMPARE_WITH_TIMEOUT(Form1->Surface->PresentedFrame(), before, 1500);
    }

    void stepsInsideTheListShowNoNotice() {
        QVERIFY(Start(WriteList("small.txt", SmallList())).isEmpty());
        Form1->Surface->setFocus();
        QTest::keyClick(Form1->Surface, Qt::Key_PageDown);
        const QImage second = Form1->Surface->PresentedFrame();
        // Longer than a notice lasts. One drawn by the step would be in the frame kept above and
        // gone from the next, and the two would differ.
        QTest::qWait(1200);
        QCOMPARE(Form1->Surface->PresentedFrame(), second);
    }

    // The status line says what the tooltip says, at the bottom of the picture; off, the picture
    // is as before, and the choice is remembered.
    void theStatusLineIsDrawnAtTheBottomAndRemembered() {
        QVERIFY(Start(WriteList("small.txt", SmallList())).isEmpty());
        const QImage plain = Form1->Surface->PresentedFrame();
        QAction* item = MenuItem(QStringLiteral("Statuslinje"));
        QVERIFY(item != nullptr);
        QVERIFY(!item->isChecked());
        item->trigger();
        const QImage status = Form1->Surface->PresentedFrame();
        QVERIFY(status != plain);
        // Only the lowest tenth may change: of 600 rows, those from 540 down.
        const int top = status.height() * 9 / 10;
        QCOMPARE(status.copy(0, 0, status.width(), top), plain.copy(0, 0, plain.width(), top));
        // It follows the line shown.
        Boxes([&] { Form1->ScrollBar4->setValue(1); });
        const QImage second = Form1->Surface->PresentedFrame();
        Boxes([&] { Form1->ScrollBar4->setValue(0); });
        QCOMPARE(Form1->Surface->PresentedFrame(), status);
        QVERIFY(second.copy(0, top, second.width(), second.height() - top) !=
                status.copy(0, top, status.width(), status.height() - top));

        // A new window has only the stored setting to go by, so an equal frame shows that the
        // choice was saved and read back.
        DestroyWindow();
        MakeWindow();
        QVERIFY(Start(WriteList("small.txt", SmallList())).isEmpty());
        QCOMPARE(Form1->Surface->PresentedFrame(), status);
        // Looked up again, because the earlier pointer came from the window destroyed above.
        item = MenuItem(QStringLiteral("Statuslinje"));
        QVERIFY(item->isChecked());
        item->trigger();
        QCOMPARE(Form1->Surface->PresentedFrame(), plain);
    }

    // Before the start there is no list: the keys and the tooltip do nothing.
    void nothingBeforeTheStart() {
        // The window exists from init on, but Start has not been called, so the key reaches a
        // picture without any list behind it.
        Form1->Surface->setFocus();
        QTest::keyClick(Form1->Surface, Qt::Key_N);
        QCOMPARE(Form1->ScrollBar4->value(), 0);
        QCOMPARE(Tooltip(), QString());
    }
};

QTEST_MAIN(DistinctSolutionsTest)

#include "distinct_solutions_test.moc"
