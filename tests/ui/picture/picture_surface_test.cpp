// The picture's drawing surface keeps OpenGL tidy: reading a frame leaves the pixel-store state
// as it found it, and whatever happens to the widget (the picture moved to another window, hidden
// and shown again) it shows its last frame and the next redraw draws the same frame with no
// OpenGL error.
#include <GL/gl.h>
#include <GL/glext.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QPushButton>
#include <QPaintEvent>
#include <QRect>
#include <QRegion>
#include <QSignalSpy>
#include <QString>
#include <QTest>
#include <QWidget>

#include <array>
#include <memory>

#include "render/widget_window.h"
#include "tests/support/viewer_fixture.h"
#include "ui/form/Pelk_alle.h"
#include "ui/form/scroll_bar.h"

using namespace pelk::test;

namespace {

// The first OpenGL error the surface's context has recorded since the last look, and the rest
// cleared; GL_NO_ERROR when there is none.
GLenum FirstError() {
    Form1->Surface->MakeCurrent();
    GLenum first = GL_NO_ERROR;
    for (int i = 0; i < 16; ++i) {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR) break;
        if (first == GL_NO_ERROR) first = error;
    }
    return first;
}

GLint Integer(GLenum name) {
    GLint value = -1;
    glGetIntegerv(name, &value);
    return value;
}

// Redraws the frame at these angles on the current line, through a real change of the slider.
void DrawAt(int angleX) {
    Form1->ScrollBar1->setValue(angleX == 0 ? 1 : angleX - 1);
    Form1->ScrollBar1->setValue(angleX);
    QCoreApplication::processEvents();
}

constexpr int ReferenceAngle = 40;

// Everything the picture repainted since it was made, as one region.
class RepaintedRegion : public QObject {
public:
    explicit RepaintedRegion(QWidget* widget) { widget->installEventFilter(this); }
    QRegion region;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

}  // namespace

class PictureSurfaceTest : public QObject, protected ViewerFixture {
    Q_OBJECT
private:
    QImage reference_;

    // The window started on a short list, the frame at the reference angle drawn and kept.
    void StartAndDraw() {
        MakeWindow();
        if (QTest::currentTestFailed()) return;
        const QString path = WriteList(QStringLiteral("list.txt"), SolutionLines(3));
        QCOMPARE(Start(path).size(), 0);
        QVERIFY(Form1->Button1->isHidden());
        DrawAt(ReferenceAngle);
        reference_ = Form1->Surface->PresentedFrame();
        QVERIFY(!reference_.isNull());
        QCOMPARE(FirstError(), GLenum(GL_NO_ERROR));
    }

    // What the surface shows when it paints, cut to the frame at its bottom left.
    static QImage ShownFrame(const QImage& frame) {
        const QImage shown = Form1->Surface->grab().toImage().convertToFormat(frame.format());
        const int ratio = qRound(shown.devicePixelRatio());
        return shown.copy(QRect(0, shown.height() - frame.height() / ratio * ratio, frame.width(), frame.height()));
    }

    // Draws again after whatever happened to the surface: the same frame and no error.
    void ExpectSameFrameAfterRedraw(const char* after) {
        DrawAt(ReferenceAngle + 10);
        DrawAt(ReferenceAngle);
        QVERIFY2(Form1->Surface->HasPresentedFrame(), after);
        QVERIFY2(Form1->Surface->PresentedFrame() == reference_, after);
        QCOMPARE(FirstError(), GLenum(GL_NO_ERROR));
    }

private slots:
    void cleanup() { DestroyWindow(); }

    void readingAFrameLeavesThePackAlignmentAsItFoundIt() {
        StartAndDraw();
        if (QTest::currentTestFailed()) return;
        for (GLint alignment : {1, 2, 8, 4}) {
            Form1->Surface->MakeCurrent();
            glPixelStorei(GL_PACK_ALIGNMENT, alignment);
            QVERIFY(Form1->Surface->PresentedFrame() == reference_);
            Form1->Surface->MakeCurrent();
            QCOMPARE(Integer(GL_PACK_ALIGNMENT), alignment);
        }
        QCOMPARE(FirstError(), GLenum(GL_NO_ERROR));
    }

    // Settings other drawing might leave behind: rows longer than the frame, an offset, a buffer
    // bound to read into. The frame is read whole and right, and they stay as they were.
    void readingAFrameReadsRightWhateverThePixelStoreHolds() {
        StartAndDraw();
        if (QTest::currentTestFailed()) return;
        Form1->Surface->MakeCurrent();
        QOpenGLExtraFunctions& gl = *QOpenGLContext::currentContext()->extraFunctions();
        GLuint buffer = 0;
        gl.glGenBuffers(1, &buffer);
        gl.glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer);
        gl.glBufferData(GL_PIXEL_PACK_BUFFER, 64, nullptr, GL_STREAM_READ);
        glPixelStorei(GL_PACK_ROW_LENGTH, reference_.width() + 3);
        glPixelStorei(GL_PACK_SKIP_ROWS, 2);
        glPixelStorei(GL_PACK_SKIP_PIXELS, 1);
        const GLint readBinding = Integer(GL_READ_FRAMEBUFFER_BINDING);

        QVERIFY(Form1->Surface->PresentedFrame() == reference_);
        Form1->Surface->MakeCurrent();
        QCOMPARE(Integer(GL_PACK_ROW_LENGTH), reference_.width() + 3);
        QCOMPARE(Integer(GL_PACK_SKIP_ROWS), 2);
        QCOMPARE(Integer(GL_PACK_SKIP_PIXELS), 1);
        QCOMPARE(Integer(GL_PIXEL_PACK_BUFFER_BINDING), GLint(buffer));
        QCOMPARE(Integer(GL_READ_FRAMEBUFFER_BINDING), readBinding);
        QCOMPARE(FirstError(), GLenum(GL_NO_ERROR));

        gl.glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        gl.glDeleteBuffers(1, &buffer);
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        glPixelStorei(GL_PACK_SKIP_ROWS, 0);
        glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
        ExpectSameFrameAfterRedraw("after reading");
    }

    void presentingLeavesTheFramebufferBindingsAsItFoundThem() {
        StartAndDraw();
        if (QTest::currentTestFailed()) return;
        Form1->Surface->MakeCurrent();
        const GLint read = Integer(GL_READ_FRAMEBUFFER_BINDING);
        const GLint draw = Integer(GL_DRAW_FRAMEBUFFER_BINDING);
        QCOMPARE(read, draw);  // the back framebuffer, ready for the next frame
        DrawAt(ReferenceAngle + 1);
        Form1->Surface->MakeCurrent();
        QCOMPARE(Integer(GL_READ_FRAMEBUFFER_BINDING), read);
        QCOMPARE(Integer(GL_DRAW_FRAMEBUFFER_BINDING), draw);
    }

    void hidingAndShowingThePictureKeepsItsFrames() {
        StartAndDraw();
        if (QTest::currentTestFailed()) return;
        Form1->Surface->hide();
        QCoreApplication::processEvents();
        Form1->Surface->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        QVERIFY(ShownFrame(reference_) == reference_);
        ExpectSameFrameAfterRedraw("after hiding and showing the picture");

        Form1->hide();
        QCoreApplication::processEvents();
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        QVERIFY(ShownFrame(reference_) == reference_);
        ExpectSameFrameAfterRedraw("after hiding and showing the window");
    }

    // The context belongs to the picture, not to the window it sits in: in another window it is
    // the same context, and the next redraw draws through the handles the form holds.
    void movingThePictureToAnotherWindowAndBackKeepsItsFrames() {
        StartAndDraw();
        if (QTest::currentTestFailed()) return;
        QWidget* home = Form1->Surface->parentWidget();
        const QRect place = Form1->Surface->geometry();
        QOpenGLContext* first = Form1->Surface->Context();

        auto other = std::make_unique<QWidget>();
        other->resize(place.size());
        Form1->Surface->setParent(other.get());
        Form1->Surface->show();
        other->show();
        QVERIFY(QTest::qWaitForWindowExposed(other.get()));
        QVERIFY(Form1->Surface->IsValid());
        QCOMPARE(Form1->Surface->Context(), first);
        QCOMPARE(FirstError(), GLenum(GL_NO_ERROR));
        // Before any redraw the picture still shows the last frame.
        QVERIFY(ShownFrame(reference_) == reference_);
        QVERIFY(Form1->Surface->PresentedFrame() == reference_);
        ExpectSameFrameAfterRedraw("in another window");

        Form1->Surface->setParent(home);
        Form1->Surface->setGeometry(place);
        Form1->Surface->lower();
        Form1->Surface->show();
        other.reset();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        QVERIFY(Form1->Surface->IsValid());
        QVERIFY(ShownFrame(reference_) == reference_);
        ExpectSameFrameAfterRedraw("back in the main window");
    }

    // A new frame is painted once and then told as shown; what the window paints under the picture
    // is that frame.
    void eachPresentedFrameIsPaintedAndToldAsShownOnce() {
        StartAndDraw();
        if (QTest::currentTestFailed()) return;
        QTest::qWait(50);  // the reference frame's own news delivered
        QSignalSpy shown(Form1->Surface, &pelk::WidgetWindow::FrameShown);
        DrawAt(ReferenceAngle + 20);
        QTRY_COMPARE(shown.count(), 1);
        const QImage frame = Form1->Surface->PresentedFrame();
        QVERIFY(frame != reference_);
        QVERIFY(ShownFrame(frame) == frame);
        // Repainting an unchanged frame (the window exposed again) tells nothing new.
        Form1->Surface->repaint();
        QTest::qWait(50);
        QCOMPARE(shown.count(), 1);
        DrawAt(ReferenceAngle);
        QTRY_COMPARE(shown.count(), 2);
        QVERIFY(ShownFrame(reference_) == reference_);
    }

    // The speed of the picture rests on this: a control over it that changes repaints the
    // picture under itself only, and draws nothing with OpenGL.
    void aControlThatChangesRepaintsOnlyThePictureUnderIt() {
        StartAndDraw();
        if (QTest::currentTestFailed()) return;
        QTest::qWait(50);
        QSignalSpy shown(Form1->Surface, &pelk::WidgetWindow::FrameShown);
        RepaintedRegion repainted(Form1->Surface);
        Form1->Edit7->setText(QStringLiteral("en anden tekst"));
        QTRY_VERIFY(!repainted.region.isEmpty());
        QTest::qWait(50);
        // The field and the picture share a parent.
        QCOMPARE(Form1->Edit7->parentWidget(), Form1->Surface->parentWidget());
        const QRect field = Form1->Edit7->geometry().translated(-Form1->Surface->pos());
        QVERIFY(field.contains(repainted.region.boundingRect()));
        QCOMPARE(shown.count(), 0);
        QVERIFY(Form1->Surface->PresentedFrame() == reference_);
    }

    void closingAfterAMoveReleasesEverything() {
        StartAndDraw();
        if (QTest::currentTestFailed()) return;
        auto other = std::make_unique<QWidget>();
        QWidget* home = Form1->Surface->parentWidget();
        Form1->Surface->setParent(other.get());
        other->show();
        QVERIFY(QTest::qWaitForWindowExposed(other.get()));
        Form1->Surface->setParent(home);
        Form1->Surface->show();
        other.reset();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        Form1->close();
        QVERIFY(!Form1->Surface->HasPresentedFrame());
        QVERIFY(Form1->Surface->PresentedFrame().isNull());
    }
};

QTEST_MAIN(PictureSurfaceTest)
#include "picture_surface_test.moc"
