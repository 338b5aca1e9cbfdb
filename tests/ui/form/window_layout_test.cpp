// The window as it opens: geometry, controls, texts, fonts, focus, the surface before any frame,
// and closing before the start.
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPalette>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QScrollBar>
#include <QSize>
#include <QString>
#include <QTest>
#include <QWidget>

#include "render/scene.h"
#include "render/widget_window.h"
#include "tests/support/viewer_fixture.h"
#include "ui/form/Pelk_alle.h"
#include "ui/form/scroll_bar.h"

using namespace pelk::test;

// Compares a newly made window with fixed tables of places, texts and fonts, then looks at the
// surface and at an early close. No test here starts the viewer with a list, so the viewing
// controls are still hidden, the fields hold their opening texts and the surface has no frame.
// init and cleanup give each test and each table row its own window, which lets the last test
// close it without affecting the others.
class WindowLayoutTest : public QObject, protected ViewerFixture {
    Q_OBJECT
private slots:
    void init() { MakeWindow(); }
    void cleanup() { DestroyWindow(); }

    void windowHasItsCaptionPlaceAndClientSize() {
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Form1"));
        // For a window, size() leaves out the frame while pos() includes it, so this is the client
        // area and the next line is the outer corner.
        QCOMPARE(Form1->size(), QSize(801, 570));
        QCOMPARE(Form1->pos(), QPoint(193, 108));
        // Fonts are compared in pixels, which do not depend on the screen's resolution.
        // pixelSize() gives -1 for a font that was set in points.
        QCOMPARE(Form1->font().pixelSize(), 11);
        QCOMPARE(Form1->palette().color(QPalette::Window), Form1->palette().color(QPalette::Button));
    }

    void controlsAreAsTheTableSays_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("fontHeight");
        QTest::addColumn<bool>("readOnly");
        // The name serves both as the row's tag and as the object name to look up. Rows that omit
        // the last argument describe an editable control.
        auto row = [](const char* name, QRect geometry, const char* text, bool shown, int fontHeight,
                      bool readOnly = false) {
            QTest::newRow(name) << QString::fromUtf8(name) << geometry << QString::fromUtf8(text) << shown << fontHeight << readOnly;
        };
        row("Edit1", {88, 96, 33, 24}, "Edit1", false, 13);
        row("Edit2", {88, 176, 33, 24}, "Edit2", false, 13);
        row("Edit3", {88, 256, 33, 24}, "Edit3", false, 13);
        row("Edit4", {0, 96, 57, 21}, "X-akse", false, 11, true);
        row("Edit5", {0, 176, 57, 21}, "Y-akse", false, 11, true);
        row("Edit6", {0, 256, 57, 21}, "Z-akse", false, 11, true);
        row("Edit7", {0, 384, 193, 21}, "Edit7", false, 11);
        // Edit8, Button1 and Label1 are the only rows shown at the opening; the others are laid
        // out but hidden until a start.
        row("Edit8", {32, 488, 169, 21}, "facit.txt", true, 11);
        row("Button1", {520, 488, 121, 25}, "Start fremviser", true, 16);
        row("Label1", {160, 16, 252, 37}, "PELK - fremviser", true, 32);
    }
    void controlsAreAsTheTableSays() {
        QFETCH(QString, name);
        // Looks the control up by its object name, so the names set on the form must match those
        // in the table.
        auto* control = Form1->findChild<QWidget*>(name);
        QVERIFY(control != nullptr);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(bool, shown);
        QFETCH(int, fontHeight);
        QFETCH(bool, readOnly);
        if (qobject_cast<QLabel*>(control) != nullptr)
            QCOMPARE(control->geometry().topLeft(), geometry.topLeft());  // its width: titleShowsItsWholeText
        else
            QCOMPARE(control->geometry(), geometry);
        QCOMPARE(control->isVisible(), shown);
        QCOMPARE(control->font().pixelSize(), fontHeight);
        // The text is read through the control's own type. The last branch takes anything that is
        // neither field nor button for a label, so a row for another kind of control needs its own
        // branch.
        if (auto* field = qobject_cast<QLineEdit*>(control)) {
            QCOMPARE(field->text(), text);
            QCOMPARE(field->isReadOnly(), readOnly);
        } else if (auto* button = qobject_cast<QPushButton*>(control)) {
            QCOMPARE(button->text(), text);
        } else {
            QCOMPARE(qobject_cast<QLabel*>(control)->text(), text);
        }
    }

    // The title grows past its laid-out width when the face here needs more, never cutting a letter.
    void titleShowsItsWholeText() {
        QLabel* title = Form1->Label1;
        QCOMPARE(title->pos(), QPoint(160, 16));
        QCOMPARE(title->height(), 37);
        // 252 is the width in the table and acts as a lower limit; the next check demands more if
        // the font needs it.
        QVERIFY(title->width() >= 252);
        QVERIFY(title->width() >= title->fontMetrics().horizontalAdvance(title->text()));
    }

    void slidersAreAsTheTableSays_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("hint");
        QTest::newRow("ScrollBar1") << QStringLiteral("ScrollBar1") << QRect(0, 128, 121, 16) << 360
                                    << 25 << QStringLiteral("X-akse");
        QTest::newRow("ScrollBar2") << QStringLiteral("ScrollBar2") << QRect(0, 208, 121, 16) << 360
                                    << 25 << QStringLiteral("Y-akse");
        QTest::newRow("ScrollBar3") << QStringLiteral("ScrollBar3") << QRect(0, 288, 121, 16) << 360
                                    << 0 << QStringLiteral("Z-akse");
        // 1281 is the maximum before any list is loaded; a start replaces it with the index of the
        // last line.
        QTest::newRow("ScrollBar4") << QStringLiteral("ScrollBar4") << QRect(0, 416, 121, 16) << 1281
                                    << 0 << QString();
    }
    void slidersAreAsTheTableSays() {
        QFETCH(QString, name);
        auto* slider = Form1->findChild<QScrollBar*>(name);
        QVERIFY(slider != nullptr);
        QFETCH(QRect, geometry);
        QFETCH(int, maximum);
        QFETCH(int, position);
        QFETCH(QString, hint);
        QCOMPARE(slider->geometry(), geometry);
        QCOMPARE(slider->orientation(), Qt::Horizontal);
        QCOMPARE(slider->minimum(), 0);
        QCOMPARE(slider->maximum(), maximum);
        QCOMPARE(slider->value(), position);
        QCOMPARE(slider->singleStep(), 1);
        // With a page step equal to the single step, PageUp and PageDown move a slider by one,
        // just like the arrow keys.
        QCOMPARE(slider->pageStep(), 1);
        QVERIFY(!slider->isVisible());
        // StrongFocus accepts the focus from Tab as well as from a click.
        QCOMPARE(slider->focusPolicy(), Qt::StrongFocus);
        // The hint is carried but the window never shows it.
        QCOMPARE(slider->statusTip(), hint);
        QVERIFY(slider->toolTip().isEmpty());
    }

    void focusStartsOnTheButtonAndTabFollowsTheTable() {
        QApplication::setActiveWindow(Form1);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form1->Button1));
        // Hidden controls belong here too, because the focus chain holds widgets whether or not
        // they are visible.
        const QList<QWidget*> order = {Form1->ScrollBar1, Form1->ScrollBar2, Form1->ScrollBar3, Form1->Edit1,
                                       Form1->Edit2,      Form1->Edit3,      Form1->Edit4,      Form1->Edit5,
                                       Form1->Edit6,      Form1->ScrollBar4, Form1->Edit7,      Form1->Button1,
                                       Form1->Edit8};
        QList<QWidget*> chain;
        // The focus chain is a ring, so the walk ends when the next widget is ScrollBar1 again.
        // Widgets not in the table are passed over, which means the test fixes the relative order
        // and not direct neighbourhood.
        for (QWidget* w = Form1->ScrollBar1; chain.size() < 40; w = w->nextInFocusChain()) {
            if (order.contains(w)) chain << w;
            if (w->nextInFocusChain() == Form1->ScrollBar1) break;
        }
        QCOMPARE(chain, order);
    }

    void surfaceShowsTheButtonFaceBeforeTheFirstFrame() {
        QVERIFY(!GLContext.IsEmpty());
        QVERIFY(!Form1->Surface->HasPresentedFrame());
        const QImage shown = Form1->Surface->grab().toImage();
        QVERIFY(!shown.isNull());
        const QColor face = Form1->palette().color(QPalette::Button);
        // Two spots near opposite corners and one in the middle, all inside the 801 by 570
        // surface, so a face painted over only part of it is noticed.
        const QPoint spots[] = {{5, 5}, {400, 300}, {790, 560}};
        for (QPoint spot : spots) QVERIFY(Near(shown.pixel(spot), face.red(), face.green(), face.blue(), 1));
    }

    void creationBindsASurfaceWithA32BitDepthBufferAndTheLight() {
        QCOMPARE(Form1->Surface->size(), QSize(801, 570));
        // The next line reads the functions from the current context, so the surface's context has
        // to be current by then.
        QVERIFY(Form1->Surface->BeginFrame());
        QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
        // The starting values differ from the expected ones where it matters: a stencil query that
        // wrote nothing would leave -1, not the 0 that is wanted.
        GLint depthBits = 0, stencilBits = -1, matrixMode = 0;
        gl->glGetIntegerv(GL_DEPTH_BITS, &depthBits);
        gl->glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
        gl->glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
        QCOMPARE(depthBits, 32);
        QCOMPARE(stencilBits, 0);
        // The projection matrix is left selected after creation, which is part of the state the
        // window must hand over.
        QCOMPARE(matrixMode, GL_PROJECTION);
        GLfloat projection[16] = {};
        gl->glGetFloatv(GL_PROJECTION_MATRIX, projection);
        // glFrustum(-1, 1, -a, a, 2, 30): m[0] = 2n / 2, m[5] = 2n / 2a with a = 570 / 801.
        QVERIFY(std::abs(projection[0] - 2.0f) < 1e-5f);
        // Here a is about 0.7116, so m[5] is about 2.8105: the vertical scale is larger than the
        // horizontal one by 801 / 570, which keeps a square from looking stretched.
        QVERIFY(std::abs(projection[5] - 2.0f / (570.0f / 801.0f)) < 1e-4f);
        QVERIFY(pelk::LightAmbient == pelk::DefaultLightAmbient);
        QVERIFY(pelk::LightPosition == pelk::DefaultLightPosition);
    }

    void closingBeforeTheStartReleasesTheSurfaceAndNothingElse() {
        QVERIFY(!GLContext.IsEmpty());
        QVERIFY(!pelk::SolutionList);
        // Closing hides the form but does not delete it, so Form1 and its Surface can still be
        // used in the checks below.
        QVERIFY(Form1->close());
        QVERIFY(GLContext.IsEmpty());
        // The surface object outlives its context, and it reports this by refusing a frame.
        QVERIFY(!Form1->Surface->BeginFrame());
        QVERIFY(!pelk::SolutionList);
        // A click that was still queued finds no window to start.
        const auto boxes = Boxes([] { Form1->Button1->click(); });
        // A start that did run would leave a box or a list behind, so both are checked.
        QVERIFY(boxes.isEmpty());
        QVERIFY(!pelk::SolutionList);
    }
};

// Supplies main and the QApplication the widgets need; the moc output is included afterwards
// because the class lives in this source file.
QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
