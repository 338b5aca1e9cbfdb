// Seeing how a solution is built, in the window: the step keys, playing the assembly and stopping
// it, pulling the pieces apart, hiding pieces from the legend, turning about the centre and light
// from the viewer, by keys on the focused picture and by the context menu; what stays when the
// line changes and what is remembered between runs.
#include <QAction>
#include <QElapsedTimer>
#include <QMenu>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

#include "model/build_order.h"
#include "model/solution_list.h"
#include "model/tables.h"
#include "render/assembly_view.h"
#include "render/cube_drawing.h"
#include "render/legend_drawing.h"
#include "render/solution_drawing.h"
#include "tests/support/viewer_fixture.h"
#include "tests/ui/picture_events.h"
#include "ui/picture/picture_commands.h"
#include "ui/picture/picture_controller.h"
#include "ui/picture/picture_texts.h"
#include "ui/picture/view_state.h"

using namespace pelk::test;

namespace {

const pelk::ViewSettings& Settings() { return ViewerPicture().View().Settings(); }

void Press(Qt::Key key) {
    Form1->Surface->setFocus();
    QTest::keyClick(Form1->Surface, key);
}

void Click(QPoint at) {
    SendMouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

void Trigger(const QString& text) {
    QAction* action = MenuItem(text);
    QVERIFY2(action != nullptr, qPrintable(text));
    QVERIFY2(action->isEnabled(), qPrintable(text));
    action->trigger();
}

// The middle of legend entry k's band, in the picture's own pixels.
QPoint LegendEntry(int k) {
    const int width = Form1->Surface->width(), height = Form1->Surface->height();
    for (int row = 0; row < height; ++row)
        if (pelk::LegendPieceAtRow(row + 0.5, width, height) == k) {
            int last = row;
            while (last + 1 < height && pelk::LegendPieceAtRow(last + 1.5, width, height) == k) ++last;
            return {width - width / 20, (row + last) / 2};
        }
    return {};
}

// The step's note as the picture lays it over a frame of this size.
pelk::OverlayPixels Note(const QImage& frame, const QString& text) {
    const QWidget& picture = ViewerPicture().Picture();
    return StepNotePixels(text, picture.font(), picture.devicePixelRatioF(), frame.width(), frame.height(),
                          static_cast<int>(pelk::LegendColumnLeft(frame.width(), frame.height())));
}

// Whether the frame shows the note with this text: every pixel the note covers fully is the
// note's own, and there are such pixels.
bool ShowsNote(const QImage& frame, const QString& text) {
    const pelk::OverlayPixels note = Note(frame, text);
    int opaque = 0;
    for (int y = 0; y < note.height; ++y)
        for (int x = 0; x < note.width; ++x) {
            const std::uint8_t* p = &note.rgba[(static_cast<std::size_t>(y) * note.width + x) * 4];
            if (p[3] != 255) continue;
            ++opaque;
            const QRgb shown = frame.pixel(note.left + x, note.top + y);
            if (qRed(shown) != p[0] || qGreen(shown) != p[1] || qBlue(shown) != p[2]) return false;
        }
    return opaque > 0;
}

// A heap that leaves a piece in the air whichever way it lies: upright is as good as any.
const char* const OverhangFigure =
    "# overhang: a heap that leaves a piece in the air whichever way it lies\n"
    ".....\n...x.\n.....\n.....\n\n"
    "...x.\n...xx\n.....\n.....\n\n"
    "...xx\nxx.xx\nxx..x\nxxx..\n\n"
    "...xx\n...xx\n.xxxx\n.xxx.\n";

}  // namespace

class AssemblyViewsTest : public QObject, protected ViewerFixture {
    Q_OBJECT
private slots:
    void init() {
        MakeWindow();
        QVERIFY(Start(WriteList("list.txt", SolutionLines(3))).isEmpty());
    }
    void cleanup() {
        if (QMenu* menu = OpenMenu()) menu->close();
        // The playback's speed is remembered; each test starts from the default.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "pelk", "Pelk_dovur").remove("view/secondsPerPiece");
        DestroyWindow();
    }

    void theNumberKeysShowTheFirstPiecesOnlyWhileThePictureHasTheFocus() {
        const QImage whole = Form1->Surface->PresentedFrame();
        for (int k = 1; k <= 7; ++k) {
            Press(static_cast<Qt::Key>(Qt::Key_0 + k));
            QCOMPARE(Settings().step, k);
        }
        Press(Qt::Key_3);
        QVERIFY(Form1->Surface->PresentedFrame() != whole);
        Press(Qt::Key_7);
        QCOMPARE(Form1->Surface->PresentedFrame(), whole);
        // With the focus on a slider the keys are the slider's.
        Form1->ScrollBar1->setFocus();
        QTest::keyClick(Form1->ScrollBar1, Qt::Key_2);
        QCOMPARE(Settings().step, 7);
    }

    void eCAndLToggleTheirViews() {
        struct Toggle {
            Qt::Key key;
            bool (*on)(const pelk::ViewSettings&);
        };
        const Toggle toggles[] = {
            {Qt::Key_E, [](const pelk::ViewSettings& v) { return v.explode > 0.0f; }},
            {Qt::Key_C, [](const pelk::ViewSettings& v) { return v.turnAboutCentre; }},
            {Qt::Key_L, [](const pelk::ViewSettings& v) { return v.lightFromViewer; }},
            {Qt::Key_K, [](const pelk::ViewSettings& v) { return v.edges; }},
        };
        for (const Toggle& t : toggles) {
            const QImage before = Form1->Surface->PresentedFrame();
            Press(t.key);
            QVERIFY(t.on(Settings()));
            QVERIFY(Form1->Surface->PresentedFrame() != before);
            Press(t.key);
            QVERIFY(!t.on(Settings()));
            QCOMPARE(Form1->Surface->PresentedFrame(), before);
        }
    }

    void aClickOnALegendPieceHidesItAndASecondShowsIt() {
        Form1->ScrollBar2->setValue(100);
        for (int k = 0; k < 7; ++k) {
            Click(LegendEntry(k));
            QCOMPARE(int(Settings().hidden), 1 << k);
            Click(LegendEntry(k));
            QCOMPARE(int(Settings().hidden), 0);
        }
        // A double-click in the legend column resets nothing, and turns nothing: it shows that
        // piece alone, and a second one shows all again.
        DoubleClick(LegendEntry(2));
        QCOMPARE(Form1->ScrollBar2->value(), 100);
        QCOMPARE(int(Settings().hidden), 0x7f & ~(1 << 2));
        DoubleClick(LegendEntry(2));
        QCOMPARE(int(Settings().hidden), 0);
        Click(LegendEntry(5));
        QCOMPARE(int(Settings().hidden), 1 << 5);
        // A hidden piece's legend entry is dimmed: its front face is no longer in full colour.
        const QImage frame = Form1->Surface->PresentedFrame();
        const QPoint at = LegendEntry(5) * Form1->Surface->devicePixelRatio();
        const Shade full = LegendFrontShades()[5];
        QCOMPARE(CountNear(frame, QRect(at - QPoint(40, 12), QSize(80, 24)), full.r, full.g, full.b), 0);
        QCOMPARE(Form1->ScrollBar2->value(), 100);
    }

    void theMenuItemsDoWhatTheKeysDo() {
        Trigger(QStringLiteral("3 brikker"));
        QCOMPARE(Settings().step, 3);
        QVERIFY(MenuItem(QStringLiteral("3 brikker"))->isChecked());
        QVERIFY(!MenuItem(QStringLiteral("7 brikker"))->isChecked());
        Trigger(QStringLiteral("Adskil brikkerne"));
        QVERIFY(Settings().explode > 0.0f);
        Trigger(QStringLiteral("Drej om midten"));
        QVERIFY(Settings().turnAboutCentre);
        Trigger(QStringLiteral("Lys fra synsretningen"));
        QVERIFY(Settings().lightFromViewer);
        QVERIFY(MenuItem(QStringLiteral("Adskil brikkerne"))->isChecked());
        QVERIFY(MenuItem(QStringLiteral("Drej om midten"))->isChecked());
        QVERIFY(MenuItem(QStringLiteral("Lys fra synsretningen"))->isChecked());

        Click(LegendEntry(1));
        Trigger(QStringLiteral("Vis alle brikker"));
        QCOMPARE(int(Settings().hidden), 0);
        QCOMPARE(Settings().step, 7);
        QVERIFY(!MenuItem(QStringLiteral("Vis alle brikker"))->isEnabled());

        Trigger(QStringLiteral("Afspil samling"));
        QVERIFY(Settings().step < 7);
        Trigger(QStringLiteral("Nulstil visning"));
        QCOMPARE(Settings().step, 7);
        QCOMPARE(Settings().arriving, 1.0f);
        QCOMPARE(Settings().explode, 0.0f);
        QVERIFY(!Settings().turnAboutCentre);
        QVERIFY(!Settings().lightFromViewer);
        QTest::qWait(100);
        QCOMPARE(Settings().step, 7);  // the reset stopped the playing
    }

    void playingTheAssemblyEndsOnTheWholeCube() {
        const QImage whole = Form1->Surface->PresentedFrame();
        int frames = 0;
        connect(&ViewerPicture().View(), &ViewState::Changed, this, [&frames] { ++frames; });
        Press(Qt::Key_Space);
        QCOMPARE(Settings().step, 0);
        // Pieces only ever come in, and the picture moves on by itself from a timer.
        int lastStep = 0;
        QElapsedTimer clock;
        clock.start();
        while (Settings().step < 7 || Settings().arriving < 1.0f) {
            QVERIFY(Settings().step >= lastStep);
            lastStep = Settings().step;
            QVERIFY2(clock.elapsed() < 10000, "the assembly never ended");
            QTest::qWait(5);
        }
        QTest::qWait(100);
        QCOMPARE(Settings().step, 7);
        QCOMPARE(Settings().arriving, 1.0f);
        QCOMPARE(Form1->Surface->PresentedFrame(), whole);
        QVERIFY2(frames >= 20, qPrintable(QString::number(frames)));
    }

    void anyKeySliderOrMenuStopsThePlayingAtAWholeStep_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Esc") << QStringLiteral("Esc");
        QTest::newRow("a key") << QStringLiteral("key");
        QTest::newRow("a slider") << QStringLiteral("slider");
        QTest::newRow("the line slider") << QStringLiteral("line");
        QTest::newRow("the menu") << QStringLiteral("menu");
    }
    void anyKeySliderOrMenuStopsThePlayingAtAWholeStep() {
        QFETCH(QString, how);
        Press(Qt::Key_Space);
        QTest::qWait(700);  // the second piece is on its way
        if (how == QStringLiteral("Esc"))
            Press(Qt::Key_Escape);
        else if (how == QStringLiteral("key"))
            Press(Qt::Key_Right);
        else if (how == QStringLiteral("slider"))
            Form1->ScrollBar3->setValue(40);
        else if (how == QStringLiteral("line"))
            Form1->ScrollBar4->setValue(1);
        else
            RightClick();
        const int step = Settings().step;
        QVERIFY(step >= 1 && step < 7);
        QCOMPARE(Settings().arriving, 1.0f);
        QTest::qWait(600);
        QCOMPARE(Settings().step, step);
        QCOMPARE(Settings().arriving, 1.0f);
    }

    // From any piece shown alone, a double-click on another shows that one alone; on a piece
    // that is hidden it does the same.
    void aDoubleClickShowsOnePieceAloneAndAnotherShowsAll() {
        DoubleClick(LegendEntry(4));
        QCOMPARE(int(Settings().hidden), 0x7f & ~(1 << 4));
        DoubleClick(LegendEntry(0));
        QCOMPARE(int(Settings().hidden), 0x7f & ~(1 << 0));
        DoubleClick(LegendEntry(0));
        QCOMPARE(int(Settings().hidden), 0);
        Click(LegendEntry(6));
        DoubleClick(LegendEntry(6));
        QCOMPARE(int(Settings().hidden), 0x7f & ~(1 << 6));
    }

    void theStepKeysGoOnePieceForwardAndBackWithoutPlaying() {
        Press(Qt::Key_3);
        Press(Qt::Key_Period);
        QCOMPARE(Settings().step, 4);
        for (int k = 0; k < 6; ++k) Press(Qt::Key_Comma);
        QCOMPARE(Settings().step, 0);
        Trigger(QStringLiteral("Næste brik"));
        QCOMPARE(Settings().step, 1);
        for (int k = 0; k < 9; ++k) Press(Qt::Key_Period);
        QCOMPARE(Settings().step, 7);
        QVERIFY(!MenuItem(QStringLiteral("Næste brik"))->isEnabled());
        Trigger(QStringLiteral("Forrige brik"));
        QCOMPARE(Settings().step, 6);
        QCOMPARE(Settings().arriving, 1.0f);
        // During the playing a step key stops it at a whole step and steps from there.
        Press(Qt::Key_Space);
        QTest::qWait(500);
        Press(Qt::Key_Period);
        QCOMPARE(Settings().arriving, 1.0f);
        const int step = Settings().step;
        QTest::qWait(500);
        QCOMPARE(Settings().step, step);
    }

    void spacePausesThePlayingAndResumesIt() {
        Press(Qt::Key_Space);
        QTest::qWait(500);
        Press(Qt::Key_Space);
        const pelk::ViewSettings paused = Settings();
        QVERIFY(paused.step < 7);
        QTest::qWait(500);
        QVERIFY(Settings() == paused);
        // It goes on from where it stood, never back to the empty cube.
        Press(Qt::Key_Space);
        QTest::qWait(50);
        QVERIFY(Settings().step > paused.step || (Settings().step == paused.step && Settings().arriving >= paused.arriving));
        QTRY_VERIFY_WITH_TIMEOUT(Settings().step == 7 && Settings().arriving == 1.0f, 10000);
        // Esc stops a paused playing, landing the piece on its way.
        Press(Qt::Key_Space);
        QTest::qWait(300);
        Press(Qt::Key_Space);
        Press(Qt::Key_Escape);
        QCOMPARE(Settings().arriving, 1.0f);
        QTest::qWait(300);
        QCOMPARE(Settings().arriving, 1.0f);
        Press(Qt::Key_Space);  // starts anew from the empty cube
        QCOMPARE(Settings().step, 0);
    }

    void thePlaybackSpeedIsChosenInTheMenuAndRemembered() {
        QVERIFY(MenuItem(QStringLiteral("Hurtigere afspilning"))->isEnabled());
        Trigger(QStringLiteral("Hurtigere afspilning"));
        QVERIFY(!MenuItem(QStringLiteral("Hurtigere afspilning"))->isEnabled());
        for (int k = 0; k < 3; ++k) Trigger(QStringLiteral("Langsommere afspilning"));
        QVERIFY(!MenuItem(QStringLiteral("Langsommere afspilning"))->isEnabled());
        DestroyWindow();
        MakeWindow();
        QVERIFY(Start(WriteList("list.txt", SolutionLines(3))).isEmpty());
        QVERIFY(!MenuItem(QStringLiteral("Langsommere afspilning"))->isEnabled());
        // At 1.6 s a piece the first one is still on its way after 0.7 s; at the default speed the
        // second would be.
        Press(Qt::Key_Space);
        QTest::qWait(700);
        QCOMPARE(Settings().step, 1);
        QVERIFY(Settings().arriving < 1.0f);
    }

    // The speed submenu checks the speed in use, whichever way it was chosen, and only that one.
    void theSpeedSubmenuChecksTheSpeedInUse() {
        const QStringList speeds = {QStringLiteral("1,6 sekund pr. brik"), QStringLiteral("0,8 sekund pr. brik"),
                                    QStringLiteral("0,4 sekund pr. brik"), QStringLiteral("0,2 sekund pr. brik")};
        auto checked = [&speeds] {
            QStringList on;
            for (const QString& speed : speeds) {
                QAction* item = MenuItem(speed);
                if (item == nullptr) return QStringList{QStringLiteral("no item ") + speed};
                if (!item->isCheckable()) return QStringList{QStringLiteral("not checkable ") + speed};
                if (item->isChecked()) on << speed;
            }
            return on;
        };
        // In the speed submenu, below the two steps.
        QAction* submenu = MenuItem(QStringLiteral("Afspilningens fart"));
        QVERIFY(submenu != nullptr && submenu->menu() != nullptr);
        QStringList items;
        for (QAction* item : submenu->menu()->actions()) items << item->text();
        QCOMPARE(items, QStringList({QStringLiteral("Langsommere afspilning"), QStringLiteral("Hurtigere afspilning")}) + speeds);

        QCOMPARE(checked(), QStringList{QStringLiteral("0,4 sekund pr. brik")});
        Trigger(QStringLiteral("Hurtigere afspilning"));
        QCOMPARE(checked(), QStringList{QStringLiteral("0,2 sekund pr. brik")});
        Trigger(QStringLiteral("1,6 sekund pr. brik"));
        QCOMPARE(checked(), QStringList{QStringLiteral("1,6 sekund pr. brik")});
        QVERIFY(!MenuItem(QStringLiteral("Langsommere afspilning"))->isEnabled());
        Trigger(QStringLiteral("Hurtigere afspilning"));
        QCOMPARE(checked(), QStringList{QStringLiteral("0,8 sekund pr. brik")});
        // Choosing the speed in use again keeps it checked.
        Trigger(QStringLiteral("0,8 sekund pr. brik"));
        QCOMPARE(checked(), QStringList{QStringLiteral("0,8 sekund pr. brik")});
        // Remembered, and shown so after a restart.
        DestroyWindow();
        MakeWindow();
        QVERIFY(Start(WriteList("list.txt", SolutionLines(3))).isEmpty());
        QCOMPARE(checked(), QStringList{QStringLiteral("0,8 sekund pr. brik")});
        // A remembered speed between two offered ones checks none.
        Trigger(QStringLiteral("Hurtigere afspilning"));
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "pelk", "Pelk_dovur").setValue("view/secondsPerPiece", 0.3);
        DestroyWindow();
        MakeWindow();
        QVERIFY(Start(WriteList("list.txt", SolutionLines(3))).isEmpty());
        QCOMPARE(checked(), QStringList());
    }

    void stepHiddenPiecesAndExplodeStayWhenTheLineChanges() {
        Press(Qt::Key_4);
        Press(Qt::Key_E);
        Click(LegendEntry(3));
        const pelk::ViewSettings before = Settings();
        Form1->ScrollBar4->setValue(2);
        QVERIFY(Settings() == before);
    }

    void centreAndLightAreRememberedBetweenRuns() {
        Press(Qt::Key_C);
        Press(Qt::Key_L);
        Press(Qt::Key_K);
        Press(Qt::Key_E);
        Press(Qt::Key_3);
        DestroyWindow();
        MakeWindow();
        QVERIFY(Start(WriteList("list.txt", SolutionLines(3))).isEmpty());
        QVERIFY(Settings().turnAboutCentre);
        QVERIFY(Settings().lightFromViewer);
        QVERIFY(Settings().edges);
        QCOMPARE(Settings().explode, 0.0f);
        QCOMPARE(Settings().step, 7);
        Trigger(QStringLiteral("Nulstil visning"));
        DestroyWindow();
        MakeWindow();
        QVERIFY(Start(WriteList("list.txt", SolutionLines(3))).isEmpty());
        QVERIFY(!Settings().turnAboutCentre);
        QVERIFY(!Settings().lightFromViewer);
        QVERIFY(!Settings().edges);
    }

    // The bench is built on its seat and the mushroom lying on its left side: while the steps
    // show, or the assembly plays, the picture says so; with every piece in it says nothing. The
    // cube, built on its bottom, never has anything to say.
    void aFigureBuiltLyingAnotherWaySaysSoWhileTheStepsShow_data() {
        QTest::addColumn<QString>("figure");
        QTest::addColumn<QString>("advice");
        QTest::newRow("bench") << QStringLiteral("bench.soma") << QStringLiteral("byg den på hovedet, og vend den til sidst");
        QTest::newRow("mushroom") << QStringLiteral("mushroom.soma")
                                  << QStringLiteral("byg den liggende på venstre side, og rejs den til sidst");
    }
    void aFigureBuiltLyingAnotherWaySaysSoWhileTheStepsShow() {
        QFETCH(QString, figure);
        QFETCH(QString, advice);
        QVERIFY(!ShowsNote(Form1->Surface->PresentedFrame(), advice));
        for (int k = 1; k <= 6; ++k) {
            Press(static_cast<Qt::Key>(Qt::Key_0 + k));
            const QImage frame = Form1->Surface->PresentedFrame();
            const pelk::OverlayPixels note = Note(frame, advice);
            QCOMPARE(CountNear(frame, QRect(note.left, note.top, note.width, note.height), 240, 240, 240), 0);
        }
        Press(Qt::Key_7);

        DestroyWindow();
        MakeWindow();
        QVERIFY(Start(QStringLiteral(PELK_FIGURES_DIR "/") + figure).isEmpty());
        const QImage whole = Form1->Surface->PresentedFrame();
        QVERIFY(!ShowsNote(whole, advice));
        for (const Qt::Key key : {Qt::Key_1, Qt::Key_3, Qt::Key_6}) {
            Press(key);
            QVERIFY2(ShowsNote(Form1->Surface->PresentedFrame(), advice), qPrintable(QString::number(Settings().step)));
        }
        Press(Qt::Key_7);
        QCOMPARE(Form1->Surface->PresentedFrame(), whole);
        // From the empty figure on while it plays, and gone when it ends on the whole figure.
        Press(Qt::Key_Space);
        QVERIFY(ShowsNote(Form1->Surface->PresentedFrame(), advice));
        QTRY_VERIFY_WITH_TIMEOUT(Settings().step == 7 && Settings().arriving == 1.0f, 10000);
        QTest::qWait(50);
        QCOMPARE(Form1->Surface->PresentedFrame(), whole);
    }

    // A figure that leaves a piece in the air whichever way it lies is built on its own bottom,
    // and the step whose piece must be held up says so, by the number the legend gives it.
    void aStepWhosePieceMustBeHeldUpSaysSo() {
        DestroyWindow();
        MakeWindow();
        QVERIFY(Start(WriteFile(QStringLiteral("overhang.soma"), OverhangFigure)).isEmpty());
        const pelk::Build build = pelk::BuildOfSolution(*pelk::SolutionList, 0);
        QCOMPARE(build.stance, pelk::BuildStance::Upright);
        QVERIFY(!build.order.held.empty());
        for (int step = 1; step <= 7; ++step) {
            Press(static_cast<Qt::Key>(Qt::Key_0 + step));
            const int piece = build.order.pieces[static_cast<std::size_t>(step - 1)];
            const bool held = std::find(build.order.held.begin(), build.order.held.end(), piece) != build.order.held.end();
            const QString note = QStringLiteral("trin %1: hold brikken oppe").arg(step);
            QCOMPARE(ShowsNote(Form1->Surface->PresentedFrame(), note), held && step < 7);
        }
    }

    // With the edges on, each piece's cubes are outlined in a darker shade of its colour: the
    // picture holds many more of those darker pixels than without.
    void theEdgesAreDrawnInADarkerShadeOfEachPiece() {
        const QImage plain = Form1->Surface->PresentedFrame();
        Press(Qt::Key_K);
        const QImage edged = Form1->Surface->PresentedFrame();
        const auto dark = [&](const QImage& frame) {
            int count = 0;
            for (const pelk::Vec3f& c : pelk::PieceColours)
                count += CountNear(frame, frame.rect(), int(std::lround(255 * c.x * pelk::EdgeShare)),
                                   int(std::lround(255 * c.y * pelk::EdgeShare)), int(std::lround(255 * c.z * pelk::EdgeShare)));
            return count;
        };
        QVERIFY2(dark(edged) > dark(plain) + 20, qPrintable(QStringLiteral("%1 %2").arg(dark(edged)).arg(dark(plain))));
    }
};

QTEST_MAIN(AssemblyViewsTest)
#include "assembly_views_test.moc"
