// The viewer by keyboard alone: after Enter on the start button no control has the focus, yet the
// picture's keys and its menu act at once; Tab walks the form's controls in their order and then
// the picture; a focused slider shows its focus. Keys go in through the window system's path, to
// whatever the window gives them to.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QPushButton>
#include <QScrollBar>
#include <QString>
#include <QTest>
#include <QWindow>

#include <string>
#include <vector>

#include "render/view_settings.h"
#include "render/widget_window.h"
#include "tests/support/viewer_fixture.h"
#include "tests/ui/picture_events.h"
#include "ui/entry/viewer_window.h"
#include "ui/form/Pelk_alle.h"
#include "ui/form/scroll_bar.h"
#include "ui/picture/picture_controller.h"
#include "ui/picture/view_state.h"

using namespace pelk::test;

namespace {

const pelk::ViewSettings& Settings() { return ViewerPicture().View().Settings(); }

// A key as the window system delivers it: to the focused control, or to the window when none is.
void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Form1->windowHandle(), key, modifiers);
}

QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

// Lines 0 and 1 are one solution, line 2 another: N goes from line 0 to line 2.
std::vector<std::string> TwoSolutions() { return {SolutionLine(0), "2 " + std::string(SolutionRows[0]) + " ", SolutionLine(1)}; }

// The form's controls that Tab visits after the start, in their order, and then the picture.
QList<QWidget*> TabOrderAfterTheStart() {
    return {Form1->ScrollBar1, Form1->ScrollBar2, Form1->ScrollBar3, Form1->Edit1,      Form1->Edit2,
            Form1->Edit3,      Form1->Edit4,      Form1->Edit5,      Form1->Edit6,      Form1->ScrollBar4,
            Form1->Edit7,      Form1->Surface};
}

// The grey of the slider alone, drawn as it is shown.
QImage Look(QScrollBar& slider) { return slider.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Pixels of the highlight colour along the edge of a slider's picture.
int HighlightOnTheEdge(const QImage& image, const QColor& highlight) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool edge = x < 2 || y < 2 || x >= image.width() - 2 || y >= image.height() - 2;
            if (edge && Near(image.pixel(x, y), highlight.red(), highlight.green(), highlight.blue(), 8)) ++count;
        }
    return count;
}

}  // namespace

class KeyboardOnlyTest : public QObject, protected ViewerFixture {
    Q_OBJECT
private slots:
    void init() { MakeWindow(); }
    void cleanup() {
        if (QMenu* menu = OpenMenu()) menu->close();
        DestroyWindow();
    }

    // The start by keyboard, then each of the picture's keys at once, with no control focused.
    void afterEnterThePicturesKeysActWithoutAFocusedControl_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QList<int>>("angles");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("newPicture");  // line 1 is line 0's solution again
        const QList<int> first = {25, 25, 0};
        QTest::newRow("Right") << int(Qt::Key_Right) << 0 << QList<int>{25, 30, 0} << 0 << 7 << true;
        QTest::newRow("Up") << int(Qt::Key_Up) << 0 << QList<int>{20, 25, 0} << 0 << 7 << true;
        QTest::newRow("Shift+Left") << int(Qt::Key_Left) << int(Qt::ShiftModifier) << QList<int>{25, 25, 355} << 0 << 7
                                    << true;
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 0 << first << 1 << 7 << false;
        QTest::newRow("N") << int(Qt::Key_N) << 0 << first << 2 << 7 << true;
        QTest::newRow("3") << int(Qt::Key_3) << 0 << first << 0 << 3 << true;
        QTest::newRow("comma") << int(Qt::Key_Comma) << 0 << first << 0 << 6 << true;
    }
    void afterEnterThePicturesKeysActWithoutAFocusedControl() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QList<int>, angles);
        QFETCH(int, line);
        QFETCH(int, step);
        QFETCH(bool, newPicture);
        const std::vector<std::string> lines = TwoSolutions();
        Form1->Edit8->setText(WriteList("list.txt", lines));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form1->Button1));
        QVERIFY(Boxes([] { Key(Qt::Key_Return); }).isEmpty());
        QVERIFY(Form1->Viewing());
        // The rule stays: after the start no control has the focus.
        QVERIFY(NoControlFocused());
        const QImage before = Form1->Surface->PresentedFrame();
        QVERIFY(Boxes([&] { Key(Qt::Key(key), Qt::KeyboardModifiers(modifiers)); }).isEmpty());
        QCOMPARE(Angles(), angles);
        QCOMPARE(Form1->ScrollBar4->value(), line);
        QCOMPARE(Form1->Edit7->text(), QString::fromStdString(lines[std::size_t(line)]));
        QCOMPARE(Settings().step, step);
        QCOMPARE(Form1->Surface->PresentedFrame() != before, newPicture);
        // Acting on the picture hands it no focus.
        QVERIFY(NoControlFocused());
    }

    void withoutAFocusedControlTheMenuKeysOpenThePicturesMenu_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
        QTest::newRow("Menu key") << int(Qt::Key_Menu) << 0;
    }
    void withoutAFocusedControlTheMenuKeysOpenThePicturesMenu() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QVERIFY(Start(WriteList("list.txt", SolutionLines(3))).isEmpty());
        QVERIFY(NoControlFocused());
        Key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(OpenMenu() != nullptr);
        QCOMPARE(OpenMenu(), &ViewerPicture().Commands().Menu());
        // It opens over the picture.
        QVERIFY(Form1->Surface->rect().contains(Form1->Surface->mapFromGlobal(OpenMenu()->pos())));
    }

    void aKeyWithoutAFocusedControlStopsAPlayingAssembly() {
        QVERIFY(Start(WriteList("list.txt", SolutionLines(3))).isEmpty());
        Key(Qt::Key_Space);
        QTest::qWait(100);
        QVERIFY(Settings().step < 7);
        Key(Qt::Key_Right);
        const pelk::ViewSettings stopped = Settings();
        QCOMPARE(stopped.arriving, 1.0f);
        QTest::qWait(600);
        QVERIFY(Settings() == stopped);
        QCOMPARE(Angles(), (QList<int>{25, 30, 0}));
    }

    // Tab from no control runs through the form's controls as before, then reaches the picture,
    // whose keys then act; Shift+Tab goes back the same way.
    void tabWalksTheControlsInTheirOrderAndThenThePicture() {
        QVERIFY(Start(WriteList("list.txt", SolutionLines(3))).isEmpty());
        QVERIFY(NoControlFocused());
        const QList<QWidget*> order = TabOrderAfterTheStart();
        QList<QWidget*> walked;
        for (qsizetype i = 0; i < order.size() + 1; ++i) {
            Key(Qt::Key_Tab);
            walked << QApplication::focusWidget();
        }
        QCOMPARE(walked, order + QList<QWidget*>{Form1->ScrollBar1});
        Key(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form1->Surface));
        Key(Qt::Key_Right);
        QCOMPARE(Angles(), (QList<int>{25, 30, 0}));
        Key(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form1->Edit7));
    }

    // The window keeps no control focused when it comes back: after a dialog, after another
    // window, and when it is first activated after a start from the command line.
    void aWindowThatComesBackFocusesNoControl_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("another window") << QStringLiteral("another window");
        QTest::newRow("a dialog") << QStringLiteral("a dialog");
        QTest::newRow("a start from the command line") << QStringLiteral("command line");
    }
    void aWindowThatComesBackFocusesNoControl() {
        QFETCH(QString, how);
        const QString list = WriteList("list.txt", TwoSolutions());
        if (how == QStringLiteral("command line")) {
            QApplication::setActiveWindow(nullptr);
            QVERIFY(Boxes([&] { StartWithFile(*Form1, list); }).isEmpty());
        } else {
            QVERIFY(Start(list).isEmpty());
            if (how == QStringLiteral("a dialog"))
                QCOMPARE(Boxes([] { MenuItem(QStringLiteral("Om Pelk"))->trigger(); }).size(), 1);
            QApplication::setActiveWindow(nullptr);
        }
        QVERIFY(Form1->Viewing());
        QApplication::setActiveWindow(Form1);
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(Form1));
        QVERIFY(NoControlFocused());
        Key(Qt::Key_N);
        QCOMPARE(Form1->ScrollBar4->value(), 2);
        // Tab still begins at the first slider.
        Key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form1->ScrollBar1));
    }

    // A control that had the focus gets it back with the window.
    void aFocusedControlGetsTheFocusBackWithTheWindow() {
        QVERIFY(Start(WriteList("list.txt", SolutionLines(3))).isEmpty());
        Form1->ScrollBar2->setFocus();
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(Form1);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form1->ScrollBar2));
    }

    // A control with the focus keeps its keys: the picture acts only when none has it.
    void aFocusedControlKeepsItsKeys() {
        QVERIFY(Start(WriteList("list.txt", TwoSolutions())).isEmpty());
        Key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form1->ScrollBar1));
        Key(Qt::Key_Right);
        Key(Qt::Key_N);
        QCOMPARE(Angles(), (QList<int>{26, 25, 0}));
        QCOMPARE(Form1->ScrollBar4->value(), 0);
        Form1->Edit7->setFocus();
        Form1->Edit7->setCursorPosition(0);
        Key(Qt::Key_N);
        QCOMPARE(Form1->Edit7->text().left(1), QStringLiteral("n"));
        QCOMPARE(Form1->ScrollBar4->value(), 0);
        QCOMPARE(Settings().step, 7);
    }

    // Unfocused, a slider looks as the style draws a scroll bar; focused, it shows a frame in the
    // highlight colour, and loses it with the focus.
    void aFocusedSliderShowsItsFocus() {
        QVERIFY(Start(WriteList("list.txt", SolutionLines(3))).isEmpty());
        const QColor highlight = Form1->palette().color(QPalette::Highlight);
        for (TScrollBar* slider : {Form1->ScrollBar1, Form1->ScrollBar2, Form1->ScrollBar3, Form1->ScrollBar4}) {
            const QString name = slider->objectName();
            if (QWidget* focused = QApplication::focusWidget(); focused != Form1 && focused != nullptr) focused->clearFocus();
            QScrollBar plain(Qt::Horizontal, slider->parentWidget());
            plain.setGeometry(slider->geometry());
            plain.setRange(slider->minimum(), slider->maximum());
            plain.setPageStep(slider->pageStep());
            plain.setValue(slider->value());
            plain.show();
            const QImage unfocused = Look(*slider);
            QVERIFY2(unfocused == Look(plain), qPrintable(name));
            QVERIFY2(HighlightOnTheEdge(unfocused, highlight) == 0, qPrintable(name));

            for (int tabs = 0; tabs < 20 && QApplication::focusWidget() != slider; ++tabs) Key(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(slider));
            const QImage focused = Look(*slider);
            QVERIFY2(focused != unfocused, qPrintable(name));
            // A frame all round: the two long edges at least, two pixels deep.
            QVERIFY2(HighlightOnTheEdge(focused, highlight) >= 4 * slider->width() - 8, qPrintable(name));

            Key(Qt::Key_Tab);
            QVERIFY2(Look(*slider) == unfocused, qPrintable(name));
        }
        // A click gives the focus, and shows it, too.
        QTest::mouseClick(Form1->ScrollBar2, Qt::LeftButton, Qt::NoModifier, QPoint(60, 8));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form1->ScrollBar2));
        QVERIFY(HighlightOnTheEdge(Look(*Form1->ScrollBar2), highlight) > 0);
    }
};

QTEST_MAIN(KeyboardOnlyTest)
#include "keyboard_only_test.moc"
