// The real window driven through thousands of random slider changes, good lines and bad ones
// mixed, every error box closed as soon as it opens. Afterwards the drawing state is back at its
// base, the next good frame is the same picture as before the soak, and memory has not crept up.
#include <unistd.h>

#include <GL/gl.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <array>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "model/solver.h"
#include "render/widget_window.h"
#include "tests/support/resident_memory.h"
#include "tests/support/viewer_fixture.h"
#include "ui/form/Pelk_alle.h"
#include "ui/form/scroll_bar.h"

#if defined(__SANITIZE_ADDRESS__)
#define PELK_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELK_UNDER_ASAN 1
#endif
#endif

namespace {

// The kinds of report a soak may see, by a piece of their text.
const std::array<std::pair<const char*, const char*>, 4> ErrorKinds = {{
    {"conversion", "is not a valid integer value"},
    {"list index", "List index out of bounds"},
    {"row", "Ugyldig r\u00e6kke"},
    {"outside the cube", "uden for terningen"},
}};

// Lines a file may hold that the viewer cannot show, one of each way to fail.
const std::vector<std::string> BadLines = {
    "x 0 2 38 34 56 82 68 ",         // a label that is no number
    "1 0 2 38 34 56 82 68",          // no space after the last row
    "1 0 2  38 34 56 82 68 ",        // an empty field
    "1 0 2 38 34 56 82 2147483648 ", // past 32 bits
    "",                              // an empty line
    "\xe6\xf8\xe5 0 2 38 34 56 82 68 ",
    "1 85 2 38 34 56 82 68 ",        // no such row
    "1 11 44 1 7 57 77 17 ",         // the last piece reaches past the grid
};

// Presses OK on every message box as soon as it is shown, from a zero timer inside the box's own
// modal loop, and counts the reports by kind.
class BoxCloser : public QObject {
public:
    BoxCloser() { qApp->installEventFilter(this); }
    ~BoxCloser() override { qApp->removeEventFilter(this); }

    int Count() const { return count_; }
    const QMap<QString, int>& ByKind() const { return byKind_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box == nullptr || event->type() != QEvent::Show) return false;
        ++count_;
        QString kind = QStringLiteral("other: ") + box->text();
        for (const auto& [name, text] : ErrorKinds)
            if (box->text().contains(QString::fromUtf8(text))) kind = QString::fromUtf8(name);
        ++byKind_[kind];
        QTimer::singleShot(0, box, [box] { box->button(QMessageBox::Ok)->click(); });
        return false;
    }

private:
    int count_ = 0;
    QMap<QString, int> byKind_;
};

struct DrawingState {
    GLint stackDepth = 0;
    GLboolean colourMaterial = GL_TRUE;
    std::array<GLfloat, 16> projection{};
};

DrawingState ReadDrawingState() {
    DrawingState state;
    Form1->Surface->MakeCurrent();
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &state.stackDepth);
    state.colourMaterial = glIsEnabled(GL_COLOR_MATERIAL);
    glGetFloatv(GL_PROJECTION_MATRIX, state.projection.data());
    return state;
}

TScrollBar* Slider(int index) {
    const std::array<TScrollBar*, 4> sliders = {Form1->ScrollBar1, Form1->ScrollBar2, Form1->ScrollBar3,
                                                Form1->ScrollBar4};
    return sliders[static_cast<std::size_t>(index)];
}

// The picture and the fields every check comes back to.
constexpr std::array<int, 4> Reference = {40, 300, 75, 0};

}  // namespace

class WindowSoakTest : public QObject, protected pelk::test::ViewerFixture {
    Q_OBJECT
private slots:
    void initTestCase() {
        const std::vector<pelk::Rows> fills = pelk::SolveAll();
        QVERIFY(fills.size() > 1282);
        for (std::size_t i = 0; i < fills.size(); ++i) {
            std::string line = pelk::FormatSolutionLine(static_cast<int>(i + 1), fills[i]);
            line.pop_back();
            completeList_.push_back(line);
        }
        // Every 23rd line spoilt, never line 0: the start must show a good frame.
        for (std::size_t i = 23, k = 0; i < completeList_.size(); i += 23, ++k)
            completeList_[i] = BadLines[k % BadLines.size()];
    }

    void cleanup() { DestroyWindow(); }

    // More lines than the slider's described range: the slider reaches every one of them.
    void thousandsOfChangesOnTheCompleteList() {
        Soak(completeList_, 3000, 7, {"conversion", "row", "outside the cube"});
    }

    // The solution slider covers a short list exactly: no change reaches past its end.
    void changesOverAShortList() {
        Soak(std::vector<std::string>(completeList_.begin(), completeList_.begin() + 300), 1500, 11,
             {"conversion", "row", "outside the cube"});
    }

private:
    void StartOn(const std::vector<std::string>& lines) {
        const QString path = WriteList(QStringLiteral("soak.txt"), lines);
        QVERIFY(!path.isEmpty());
        MakeWindow();
        if (QTest::currentTestFailed()) return;
        QCOMPARE(Start(path).size(), 0);
        QVERIFY(Form1->Button1->isHidden());
    }

    bool LineIsBad(const std::vector<std::string>& lines, int position) const {
        if (position >= static_cast<int>(lines.size())) return true;
        const std::string& line = lines[static_cast<std::size_t>(position)];
        for (const std::string& bad : BadLines)
            if (line == bad) return true;
        return false;
    }

    // Sets the line first, so that turning the angles on a bad line reports nothing; every
    // redraw reads all four sliders, so the last one shows the positions given.
    void SetSliders(const std::array<int, 4>& positions) {
        for (int i : {3, 0, 1, 2}) Slider(i)->setValue(positions[static_cast<std::size_t>(i)]);
        QCoreApplication::processEvents();
    }

    void Soak(const std::vector<std::string>& lines, int changes, unsigned seed, const QStringList& expectedKinds) {
        StartOn(lines);
        if (QTest::currentTestFailed()) return;
        BoxCloser boxes;
        const DrawingState base = ReadDrawingState();
        QCOMPARE(base.stackDepth, 1);

        SetSliders(Reference);
        QCOMPARE(boxes.Count(), 0);
        const QImage referenceFrame = Form1->Surface->PresentedFrame();
        QVERIFY(!referenceFrame.isNull());

        std::mt19937 random(seed);
        const std::array<Qt::Key, 6> keys = {Qt::Key_Right, Qt::Key_Left, Qt::Key_PageDown,
                                             Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End};
        const int warmUp = changes / 6;
        long residentAfterWarmUp = 0;
        int wrongBoxCounts = 0;
        for (int change = 0; change < changes; ++change) {
            if (change == warmUp) residentAfterWarmUp = pelk::test::ResidentKiB(getpid());
            // The solution slider moves as often as the three angles together.
            const int slider = random() % 2 == 0 ? 3 : static_cast<int>(random() % 3);
            TScrollBar* bar = Slider(slider);
            const int before = bar->value();
            const int boxesBefore = boxes.Count();
            if (random() % 8 == 0) {
                QTest::keyClick(bar, keys[random() % keys.size()]);
            } else {
                bar->setValue(static_cast<int>(random() % static_cast<unsigned>(bar->maximum() + 1)));
            }
            // A change redraws once: one box for a bad line, none for a good one; no change, no redraw.
            const bool redrawn = bar->value() != before;
            const int expectedBoxes = redrawn && LineIsBad(lines, Form1->ScrollBar4->value()) ? 1 : 0;
            if (boxes.Count() - boxesBefore != expectedBoxes && ++wrongBoxCounts <= 5)
                qWarning("change %d: slider %d %d -> %d gave %d boxes, expected %d", change, slider + 1, before,
                         bar->value(), boxes.Count() - boxesBefore, expectedBoxes);
            if (change % 16 == 0) QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        const long residentAfterSoak = pelk::test::ResidentKiB(getpid());
        QCOMPARE(wrongBoxCounts, 0);

        // A failed redraw leaves the drawing at its base too.
        const int badPosition = static_cast<int>(lines.size()) > 23 ? 23 : Form1->ScrollBar4->maximum();
        const int boxesBeforeBad = boxes.Count();
        Slider(3)->setValue(Form1->ScrollBar4->value() == badPosition ? 0 : badPosition);
        Slider(3)->setValue(badPosition);
        QVERIFY(boxes.Count() > boxesBeforeBad);
        const DrawingState afterFailure = ReadDrawingState();
        QCOMPARE(afterFailure.stackDepth, 1);
        QCOMPARE(afterFailure.colourMaterial, GLboolean(GL_FALSE));
        QCOMPARE(afterFailure.projection, base.projection);

        // The next good redraw draws the picture it drew before the soak.
        const int boxesBeforeGood = boxes.Count();
        SetSliders(Reference);
        QCOMPARE(boxes.Count(), boxesBeforeGood);
        const DrawingState afterSuccess = ReadDrawingState();
        QCOMPARE(afterSuccess.stackDepth, 1);
        QCOMPARE(afterSuccess.colourMaterial, GLboolean(GL_FALSE));
        QCOMPARE(afterSuccess.projection, base.projection);
        QCOMPARE(Form1->Edit1->text(), QString::number(Reference[0]));
        QCOMPARE(Form1->Edit7->text(), QString::fromStdString(lines[0]));
        QCOMPARE(Form1->Surface->PresentedFrame(), referenceFrame);

        QString kinds;
        for (auto it = boxes.ByKind().begin(); it != boxes.ByKind().end(); ++it)
            kinds += QStringLiteral(" %1: %2;").arg(it.key()).arg(it.value());
        const long growth = residentAfterSoak - residentAfterWarmUp;
        std::printf("soak: %d changes, %d error boxes (%s ), resident %ld KiB after warm-up, %ld KiB after, growth %ld KiB\n",
                    changes, boxes.Count(), qPrintable(kinds), residentAfterWarmUp, residentAfterSoak, growth);
        for (const QString& kind : boxes.ByKind().keys()) QVERIFY2(expectedKinds.contains(kind), qPrintable(kind));
        // The bad lines were met, and good ones too.
        for (const QString& kind : expectedKinds) QVERIFY2(boxes.ByKind().value(kind) > 0, qPrintable(kind));
        QVERIFY(boxes.Count() < changes);
#ifndef PELK_UNDER_ASAN
        // Under AddressSanitizer freed memory is held back on purpose, so only a plain build can tell.
        QVERIFY2(growth < 4 * 1024, qPrintable(QStringLiteral("resident memory grew by %1 KiB").arg(growth)));
#endif
    }

    std::vector<std::string> completeList_;
};

QTEST_MAIN(WindowSoakTest)
#include "window_soak_test.moc"
