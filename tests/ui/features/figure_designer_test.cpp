// Making a figure on the picture: a click on a face adds a cube where the ghost showed it, Shift+click
// removes one, undo and redo bring the figure back exactly, Page Up hides the top layer, Enter shows
// the solutions as an opened figure file does, Esc goes back, the band says the verdict, and
// "Gem figur…" writes a file that reads back as the same figure with the same verdict.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QProcess>
#include <QPointF>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <string>
#include <vector>

#include "model/figure_drawing.h"
#include "model/figure_key.h"
#include "model/figure_solution_list.h"
#include "model/figure_verdict.h"
#include "model/solution_list.h"
#include "render/design_scene.h"
#include "render/drawing_position.h"
#include "render/scene_framing.h"
#include "render/widget_window.h"
#include "tests/support/viewer_fixture.h"
#include "tests/ui/picture_events.h"
#include "ui/features/figure_designer.h"
#include "ui/features/library_folders.h"
#include "ui/features/solution_class_text.h"
#include "ui/form/Pelk_alle.h"
#include "ui/picture/picture_controller.h"
#include "ui/picture/view_state.h"

using namespace pelk::test;
using pelk::FigureCell;

namespace {

// The 27 cells with coordinates 0 to 2, sorted the way DesignCells sorts, so that the two vectors
// can be compared directly whatever order the cubes were added in.
std::vector<FigureCell> Cube() {
    std::vector<FigureCell> cells;
    for (int z = 0; z < 3; ++z)
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) cells.push_back({x, y, z});
    std::sort(cells.begin(), cells.end());
    return cells;
}

// Null while no figure is being made. The pointer is borrowed from the view's settings and keeps
// nothing alive, so the tests ask again after each step instead of holding on to it.
const pelk::DesignScene* Design() { return ViewerPicture().View().Settings().design.get(); }

std::vector<FigureCell> DesignCells() {
    // With no figure being made this is an empty list, so a comparison fails with a message
    // instead of reading through a null pointer.
    std::vector<FigureCell> cells = Design() ? Design()->cells : std::vector<FigureCell>{};
    std::sort(cells.begin(), cells.end());
    return cells;
}

// Where a point of the figure being made is on the picture, in the picture's own coordinates.
QPointF WhereIs(FigureCell cell, pelk::Vec3f offset) {
    PictureController& picture = ViewerPicture();
    // A copy, so setting the frame's size here does not touch the view on screen.
    pelk::ViewSettings view = picture.View().Settings();
    view.width = Form1->Surface->FrameWidth();
    view.height = Form1->Surface->FrameHeight();
    // A cell's z is its layer, but in the drawing height is y: the top face of a cell lies at y +
    // 0.5 and its floor at y - 0.5. Offsets are given in the drawing's axes, with one cube as the
    // unit.
    const pelk::Vec3f at = pelk::DrawingPosition(cell);
    // The point is projected with the shape of the figure as it stands now, so a position should
    // be worked out after the last change to the figure, not kept across it. Design() must not be
    // null here.
    const auto pixel = pelk::PicturePoint(pelk::DesignShape(*Design()), false, picture.Positions(), view,
                                          {at.x + offset.x, at.y + offset.y, at.z + offset.z});
    // The projection gives pixels of the frame and mouse events use the widget's own units. On a
    // screen with ratio 2, pixel 600 is position 300.
    const double ratio = Form1->Surface->devicePixelRatioF();
    return {pixel[0] / ratio, pixel[1] / ratio};
}

// Just off the centre of the top face of a cell.
QPointF TopOf(FigureCell cell) { return WhereIs(cell, {0.1f, 0.5f, 0.15f}); }

void Hover(QPointF at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    SendMouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, modifiers);
}

// Moves there first, with the same modifiers, as a real mouse would, so the ghost and the
// highlighted cube belong to this point before the button goes down. On release the left button is
// the one that changed but is no longer held, hence NoButton.
void Click(QPointF at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Hover(at, modifiers);
    SendMouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, modifiers);
    SendMouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, modifiers);
}

void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Form1->Surface->setFocus();
    QTest::keyClick(Form1->Surface, key, modifiers);
}

bool Has(const std::vector<FigureCell>& cells, FigureCell cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

// A file that cannot be opened reads as empty text, which then fails the caller's check of its
// beginning.
QString ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

}  // namespace

// Each test has a new window, but data_ lives as long as the test object. What a test leaves in
// that folder is therefore seen by the next one unless init or cleanup removes it.
class FigureDesignerTest : public QObject, protected ViewerFixture {
    Q_OBJECT
private slots:
    void init() {
        // The user's figures and the installed ones in folders of the test's own.
        qputenv("XDG_DATA_HOME", QFile::encodeName(data_.filePath(QStringLiteral("home"))));
        QDir().mkpath(data_.filePath(QStringLiteral("share/pelk/figures")));
        // QFile::copy does not overwrite, and the copy from the previous test is still there.
        QFile::remove(data_.filePath(QStringLiteral("share/pelk/figures/arch.soma")));
        QFile::copy(QStringLiteral(PELK_FIGURES_DIR "/arch.soma"), data_.filePath(QStringLiteral("share/pelk/figures/arch.soma")));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(data_.filePath(QStringLiteral("share"))));
        // Made last, so that the window finds the test's folders in the environment from its first
        // moment.
        MakeWindow();
    }
    void cleanup() {
        DestroyWindow();
        // A figure saved by one test would otherwise be known by name in the next, where the band
        // is expected to say "ny figur".
        QDir(data_.filePath(QStringLiteral("home"))).removeRecursively();
    }

    void untouchedWindowShowsNoFigureBeingMade() {
        QVERIFY(Start(WriteList("three.txt", SolutionLines(3))).isEmpty());
        QVERIFY(Design() == nullptr);
        QVERIFY(ViewerPicture().ModeLine().isEmpty());
        QAction* show = MenuItem(QStringLiteral("Vis løsninger"));
        QVERIFY(show != nullptr);
        // The item can be found while hidden, so finding it proves nothing; its visibility has to
        // be asked for as well.
        QVERIFY(!show->isVisible());
        QVERIFY(MenuItem(QStringLiteral("Ny figur"))->isVisible());
    }

    void newFigureIsTheCubeWithItsVerdict() {
        QVERIFY(Start(WriteList("three.txt", SolutionLines(3))).isEmpty());
        Key(Qt::Key_N, Qt::ControlModifier);
        QVERIFY(Design() != nullptr);
        QCOMPARE(DesignCells(), Cube());
        // The verdict may come some time after the figure, so the line is polled. The cube has 48
        // symmetries with reflections, and 240 × 48 = 11520. It counts as new because arch is the
        // only figure in the test's folders.
        QTRY_COMPARE(ViewerPicture().ModeLine(), QStringLiteral("27 terninger · 11520 løsninger · 240 forskellige · ny figur"));
    }

    void clickAddsWhereTheGhostShowedAndShiftClickRemoves() {
        QVERIFY(Start(WriteList("three.txt", SolutionLines(3))).isEmpty());
        Key(Qt::Key_N, Qt::ControlModifier);
        const QPointF top = TopOf({1, 1, 2});
        Hover(top);
        QVERIFY(Design()->ghost.has_value());
        // The top of the cell in layer 2 was pointed at, so the ghost stands in layer 3 above it,
        // while the highlight stays on the cube under the pointer.
        QCOMPARE(*Design()->ghost, (FigureCell{1, 1, 3}));
        QCOMPARE(*Design()->highlighted, (FigureCell{1, 1, 2}));
        Click(top);
        std::vector<FigureCell> expected = Cube();
        expected.push_back({1, 1, 3});
        // The new cell was put at the end; DesignCells returns sorted cells.
        std::sort(expected.begin(), expected.end());
        QCOMPARE(DesignCells(), expected);
        QTRY_VERIFY2(ViewerPicture().ModeLine().startsWith(QStringLiteral("28 terninger: 1 for mange")),
                     qPrintable(ViewerPicture().ModeLine()));

        // Shift over a cube shows no ghost: a click takes the cube away.
        const QPointF added = TopOf({1, 1, 3});
        Hover(added, Qt::ShiftModifier);
        QVERIFY(!Design()->ghost.has_value());
        Click(added, Qt::ShiftModifier);
        QCOMPARE(DesignCells(), Cube());
        // The position is worked out afresh, from the figure without the added cube. Taking a
        // corner leaves 26 cubes, one short of 27.
        Click(TopOf({0, 0, 2}), Qt::ShiftModifier);
        QCOMPARE(DesignCells().size(), std::size_t{26});
        QVERIFY(!Has(DesignCells(), {0, 0, 2}));
        QTRY_VERIFY2(ViewerPicture().ModeLine().startsWith(QStringLiteral("26 terninger: der mangler 1")),
                     qPrintable(ViewerPicture().ModeLine()));
    }

    void clickOnTheFloorAddsACubeOnTheLowestLayer() {
        QVERIFY(Start(WriteList("three.txt", SolutionLines(3))).isEmpty());
        Key(Qt::Key_N, Qt::ControlModifier);
        // In front of the cube, on the floor, as the first frame looks at it.
        Click(WhereIs({1, 4, 0}, {0.1f, -0.5f, 0.1f}));
        // The cube fills y from 0 to 2, so a cell at y = 4 touches none of it: a cube on the floor
        // need not join the rest.
        QVERIFY(Has(DesignCells(), {1, 4, 0}));
        QCOMPARE(DesignCells().size(), std::size_t{28});
    }

    void undoAndRedoBringTheFigureBackExactly() {
        QVERIFY(Start(WriteList("three.txt", SolutionLines(3))).isEmpty());
        Key(Qt::Key_N, Qt::ControlModifier);
        Click(TopOf({1, 1, 2}));
        const std::vector<FigureCell> added = DesignCells();
        Click(TopOf({2, 2, 2}), Qt::ShiftModifier);
        const std::vector<FigureCell> removed = DesignCells();
        // The same number as the cube, but another figure: one added on top and one corner gone.
        // This is why the steps below compare whole cell lists and not sizes.
        QCOMPARE(removed.size(), std::size_t{27});
        // The menu text names the step that would be undone, here the latest one, the removal.
        QVERIFY(MenuItem(QStringLiteral("Fortryd Fjern terning")) != nullptr);

        Key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(DesignCells(), added);
        QVERIFY(MenuItem(QStringLiteral("Fortryd Tilføj terning")) != nullptr);
        // With one step taken back, both directions are open: undo now names the adding, redo the
        // removal.
        QVERIFY(MenuItem(QStringLiteral("Gentag Fjern terning")) != nullptr);
        Key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(DesignCells(), Cube());
        // Redo has two shortcuts, Ctrl+Shift+Z and Ctrl+Y; each takes one of the two steps
        // forward.
        Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(DesignCells(), added);
        Key(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(DesignCells(), removed);
        // From the menu as well.
        MenuItem(QStringLiteral("Fortryd Fjern terning"))->trigger();
        QCOMPARE(DesignCells(), added);
    }

    void doubleClickResetsTheViewAndAddsNothing() {
        QVERIFY(Start(WriteList("three.txt", SolutionLines(3))).isEmpty());
        Key(Qt::Key_N, Qt::ControlModifier);
        Key(Qt::Key_Right);
        // Moved off its starting value first, so that the return to 25 below shows a reset really
        // took place.
        QCOMPARE(Form1->ScrollBar2->value(), 30);
        // The same face gets a cube from a single click in the tests above, so an unchanged figure
        // shows that no part of the double click counted as one.
        DoubleClick(TopOf({1, 1, 2}));
        QCOMPARE(DesignCells(), Cube());
        QCOMPARE(Form1->ScrollBar2->value(), 25);
        QVERIFY(Design() != nullptr);
    }

    void pageUpHidesTheTopLayer() {
        QVERIFY(Start(WriteList("three.txt", SolutionLines(3))).isEmpty());
        Key(Qt::Key_N, Qt::ControlModifier);
        // In a list, Page Up and Page Down step through the lines; while a figure is being made
        // they must leave the line behind it alone.
        const int line = Form1->ScrollBar4->value();
        Key(Qt::Key_PageUp);
        // Layers count from 0 here and from 1 in the band, so shownTop 1 of a figure three layers
        // high reads "lag 1–2 af 3".
        QCOMPARE(Design()->shownTop, 1);
        QTRY_VERIFY2(ViewerPicture().ModeLine().startsWith(QStringLiteral("lag 1–2 af 3 · ")), qPrintable(ViewerPicture().ModeLine()));
        // The middle layer's top is what is under the pointer now, and a click there adds
        // nothing: a hidden cube stands on it.
        Hover(TopOf({1, 1, 1}));
        QCOMPARE(*Design()->highlighted, (FigureCell{1, 1, 1}));
        Click(TopOf({1, 1, 1}));
        QCOMPARE(DesignCells(), Cube());
        Key(Qt::Key_PageUp);
        Key(Qt::Key_PageUp);
        // Two presses from 1 end at 0 and not below: the lowest layer stays in view.
        QCOMPARE(Design()->shownTop, 0);
        Key(Qt::Key_PageDown);
        Key(Qt::Key_PageDown);
        QCOMPARE(Design()->shownTop, 2);
        QCOMPARE(Form1->ScrollBar4->value(), line);
    }

    void aFigureKeepsWithinItsBox() {
        QVERIFY(Start(WriteList("three.txt", SolutionLines(3))).isEmpty());
        Key(Qt::Key_N, Qt::ControlModifier);
        // Each click on layer z puts a cube on z + 1, and the next position is worked out from the
        // figure grown so far. If the side were 5, the clicks on layers 2 and 3 would add cubes on
        // 3 and 4, the last one the box holds.
        for (int z = 2; z < DesignBoxSide - 1; ++z) Click(TopOf({1, 1, z}));
        QVERIFY(Has(DesignCells(), {1, 1, DesignBoxSide - 1}));
        const std::vector<FigureCell> full = DesignCells();
        Click(TopOf({1, 1, DesignBoxSide - 1}));
        // The cell above would be on layer DesignBoxSide, outside the box, so the click changes
        // nothing.
        QCOMPARE(DesignCells(), full);
    }

    void enterShowsTheSolutionsAsAnOpenedFigureDoes() {
        QVERIFY(Start(QStringLiteral(PELK_FIGURES_DIR "/arch.soma")).isEmpty());
        Key(Qt::Key_E, Qt::ControlModifier);
        QVERIFY(Design() != nullptr);
        // The name comes from the copy of arch that init put among the installed figures.
        QTRY_COMPARE(ViewerPicture().ModeLine(), QStringLiteral("27 terninger · 376 løsninger · 188 forskellige · samme figur som arch"));
        Key(Qt::Key_Return);
        QVERIFY(Design() == nullptr);
        QVERIFY(ViewerPicture().ModeLine().isEmpty());
        // Only a list made from a figure has Figures(); the check also guards the calls through it
        // below.
        QVERIFY(pelk::SolutionList->Figures() != nullptr);
        QCOMPARE(pelk::SolutionList->SolutionCount(), 376);
        QCOMPARE(Form1->ScrollBar4->maximum(), 375);
        // The figure behind the list is compared with the file by key, so the solutions shown are
        // shown to be those of the same shape and not just equal in number.
        QCOMPARE(pelk::CanonicalKey({pelk::SolutionList->Figures()->GetFigure().cells.begin(),
                                     pelk::SolutionList->Figures()->GetFigure().cells.end()}),
                 pelk::CanonicalKey(pelk::ParseFigureCells(ReadAll(QStringLiteral(PELK_FIGURES_DIR "/arch.soma")).toStdString()).cells));
    }

    void aFigureThatCannotBeFilledStaysWithItsVerdict() {
        QVERIFY(Start(WriteList("three.txt", SolutionLines(3))).isEmpty());
        Key(Qt::Key_N, Qt::ControlModifier);
        Click(TopOf({1, 1, 2}));
        // Pressed at once, with 28 cubes and without waiting for the verdict. Both the figure
        // being made and the list behind it must stay: Figures() is null for a list read from a
        // text file.
        Key(Qt::Key_Return);
        QVERIFY(Design() != nullptr);
        QVERIFY(pelk::SolutionList->Figures() == nullptr);
    }

    void escapeGoesBackToWhatWasShown() {
        QVERIFY(Start(WriteList("three.txt", SolutionLines(3))).isEmpty());
        // Not the line the viewer starts on, so coming back to 2 shows that the position was kept.
        Form1->ScrollBar4->setValue(2);
        const QString list = ViewerPicture().ListFileName();
        Key(Qt::Key_N, Qt::ControlModifier);
        // The figure is changed before Esc, so going back must also work from a figure that is no
        // longer the one begun with.
        Click(TopOf({1, 1, 2}));
        Key(Qt::Key_Escape);
        QVERIFY(Design() == nullptr);
        QVERIFY(ViewerPicture().ModeLine().isEmpty());
        QCOMPARE(ViewerPicture().ListFileName(), list);
        QCOMPARE(Form1->ScrollBar4->value(), 2);
        QCOMPARE(pelk::SolutionList->SolutionCount(), 3);
    }

    void saveWritesAFileThatReadsBackWithTheSameVerdict() {
        QVERIFY(Start(QStringLiteral(PELK_FIGURES_DIR "/arch.soma")).isEmpty());
        Key(Qt::Key_E, Qt::ControlModifier);
        // Made a figure of its own: the keystone moved to the end of the lintel.
        Click(TopOf({2, 0, 3}), Qt::ShiftModifier);
        // The click on layer 2 adds the cell {4, 0, 3} above it. One cube away and one added leave
        // 27, so the figure can still have solutions.
        Click(TopOf({4, 0, 2}));
        const std::vector<FigureCell> made = DesignCells();
        QCOMPARE(made.size(), std::size_t{27});
        QVERIFY(!Has(made, {2, 0, 3}));
        QVERIFY(Has(made, {4, 0, 3}));
        QTRY_VERIFY2(ViewerPicture().ModeLine().endsWith(QStringLiteral(" · ny figur")), qPrintable(ViewerPicture().ModeLine()));

        const QString folder = UserFiguresFolder();
        const QString path = QDir(folder).filePath(QStringLiteral("skrå bue.soma"));
        QString offered;
        // The first function opens the dialog by the shortcut and the second answers it once it is
        // there. The result tells whether a dialog came up at all.
        const bool asked = AnswerDialog<QFileDialog>([] { Key(Qt::Key_S, Qt::ControlModifier); },
                                                     [&](QFileDialog& dialog) {
                                                         // Read before selectFile, which may itself change
                                                         // the dialog's folder.
                                                         offered = dialog.directory().absolutePath();
                                                         dialog.selectFile(path);
                                                         // QFileDialog makes accept protected and QDialog has
                                                         // it public. The call is virtual, so the file
                                                         // dialog's own version still runs, with its checks
                                                         // of the name.
                                                         static_cast<QDialog&>(dialog).accept();
                                                         // If the dialog does not accept the name and stays
                                                         // open, it is closed after five seconds, so the test
                                                         // fails instead of waiting for ever. With the dialog
                                                         // as context, the timer is dropped when the dialog
                                                         // goes away.
                                                         QTimer::singleShot(5000, &dialog, [&dialog] {
                                                             if (dialog.isVisible()) static_cast<QDialog&>(dialog).reject();
                                                         });
                                                     });
        QVERIFY(asked);
        QCOMPARE(offered, QDir(folder).absolutePath());
        const QString text = ReadAll(path);
        QVERIFY2(text.startsWith(QStringLiteral("# skrå bue\n")), qPrintable(text));
        const pelk::FigureCells read = pelk::ParseFigureCells(text.toStdString());
        QCOMPARE(pelk::CanonicalKey(read.cells), pelk::CanonicalKey(made));
        // Known from now on, by the name of its file; and what the band says is the file's verdict.
        QTRY_VERIFY2(ViewerPicture().ModeLine().endsWith(QStringLiteral(" · samme figur som skrå bue")),
                     qPrintable(ViewerPicture().ModeLine()));
        // Judged again from the cells read back, so the band is compared with what the file holds
        // and not with the figure in memory.
        const QString verdict = FigureVerdictText(pelk::JudgeFigure(read.cells), false);
        QVERIFY2(ViewerPicture().ModeLine().startsWith(verdict), qPrintable(verdict + " / " + ViewerPicture().ModeLine()));
        // pelk describe reads the file to the same counts.
        QProcess describe;
        // The program runs as a process of its own and knows the figure only through the saved
        // file.
        describe.start(QStringLiteral(PELK_PROGRAM), {QStringLiteral("describe"), QStringLiteral("--json"), path});
        QVERIFY(describe.waitForFinished(30000));
        QCOMPARE(describe.exitCode(), 0);
        const QJsonDocument json = QJsonDocument::fromJson(describe.readAllStandardOutput());
        // A missing array or entry gives an empty object here and not a crash; its counts then
        // read as 0.
        const QJsonObject described = json.object().value(QStringLiteral("figures")).toArray().at(0).toObject();
        const QString counts = QStringLiteral("27 terninger · %1 løsninger · %2 forskellige")
                                   .arg(described.value(QStringLiteral("all")).toInteger())
                                   .arg(described.value(QStringLiteral("distinct")).toInteger());
        QVERIFY2(ViewerPicture().ModeLine().startsWith(counts), qPrintable(counts + " / " + ViewerPicture().ModeLine()));
    }

    // A name typed without an ending is saved as a figure file, so that the folder's figures and
    // "Åbn liste…" find it.
    void saveAddsTheFigureEndingToANameTypedWithoutOne() {
        QVERIFY(Start(QStringLiteral(PELK_FIGURES_DIR "/arch.soma")).isEmpty());
        Key(Qt::Key_E, Qt::ControlModifier);
        const QString folder = UserFiguresFolder();
        const bool asked = AnswerDialog<QFileDialog>([] { Key(Qt::Key_S, Qt::ControlModifier); },
                                                     [&](QFileDialog& dialog) {
                                                         dialog.selectFile(QDir(folder).filePath(QStringLiteral("bue")));
                                                         static_cast<QDialog&>(dialog).accept();
                                                         QTimer::singleShot(5000, &dialog, [&dialog] {
                                                             if (dialog.isVisible()) static_cast<QDialog&>(dialog).reject();
                                                         });
                                                     });
        QVERIFY(asked);
        // The name as typed must not exist as a file either, so the ending was added before
        // anything was written.
        QVERIFY(!QFile::exists(QDir(folder).filePath(QStringLiteral("bue"))));
        const QString text = ReadAll(QDir(folder).filePath(QStringLiteral("bue.soma")));
        QVERIFY2(text.startsWith(QStringLiteral("# bue\n")), qPrintable(text));
        // The figure is still the arch, already known by that name, so the test asks only that the
        // new name appears in the band.
        QTRY_VERIFY2(ViewerPicture().ModeLine().contains(QStringLiteral("bue")), qPrintable(ViewerPicture().ModeLine()));
    }

private:
    // Removed with all its contents when the test object is destroyed, after the last test.
    QTemporaryDir data_;
};

QTEST_MAIN(FigureDesignerTest)
#include "figure_designer_test.moc"
