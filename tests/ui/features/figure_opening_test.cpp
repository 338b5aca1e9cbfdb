// Figures in the window: every door a file comes in by (the start screen, the command line,
// "Åbn liste…" and a dropped file) opens every kind of list and figure alike; a figure that cannot
// be filled is shown as its bare shape with the reason, and every control still works; a refused
// figure is told in Danish with its file and line; a figure's status line names the figure.
#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QList>
#include <QMimeData>
#include <QObject>
#include <QSettings>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

#include <string>
#include <vector>

#include "formats/burr_puzzle.h"
#include "formats/collector_notation.h"
#include "model/figure_drawing.h"
#include "model/figure_solution_list.h"
#include "model/figure_solver.h"
#include "model/solution_list.h"
#include "render/solution_drawing.h"
#include "render/widget_window.h"
#include "tests/support/viewer_fixture.h"
#include "tests/ui/picture_events.h"
#include "ui/entry/viewer_window.h"
#include "ui/form/Pelk_alle.h"
#include "ui/form/scroll_bar.h"
#include "ui/picture/picture_controller.h"

using namespace pelk::test;

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString Figures(const char* name) { return QStringLiteral(PELK_FIGURES_DIR "/") + QString::fromLatin1(name); }

QString StatusText() {
    const QString text = PictureTooltip();
    QToolTip::hideText();
    return text;
}

// The solutions of the figure drawn in a figure file, as the model finds them.
int SolutionsOf(const QString& path) {
    const QByteArray text = ReadAll(path);
    return static_cast<int>(pelk::SolveFigure(pelk::ParseFigureDrawing(text.toStdString())).size());
}

void DropFile(const QString& path) { QVERIFY(DropFileOnWindow(path)); }

enum class Door { StartScreen, CommandLine, Dialog, Drop };

const QList<QPair<Door, const char*>> Doors = {
    {Door::StartScreen, "start screen"}, {Door::CommandLine, "command line"}, {Door::Dialog, "Åbn liste…"}, {Door::Drop, "dropped"}};

// A figure file of the project in the collectors' notation, with its first solution.
QByteArray Notation(const char* file, const char* id, const char* name) {
    const pelk::Figure figure = pelk::ParseFigureDrawing(ReadAll(Figures(file)).toStdString());
    return QByteArray::fromStdString(pelk::WriteCollectorNotation({{id, name, figure, pelk::SolveFigure(figure).at(0)}}));
}

QByteArray Puzzle(const char* file, const char* name, bool packed) {
    const pelk::Figure figure = pelk::ParseFigureDrawing(ReadAll(Figures(file)).toStdString());
    return QByteArray::fromStdString(pelk::WriteBurrPuzzle(figure, "opgave", name, packed));
}

// A pixel of the frame that is not the black background, in the cube's part of the picture.
int ShapePixels(const QImage& frame) { return CountNotBlack(frame, QRect(0, 0, frame.width() * 3 / 4, frame.height())); }

}  // namespace

class FigureOpeningTest : public QObject, protected ViewerFixture {
    Q_OBJECT
private slots:
    void init() {
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "pelk", "Pelk_dovur").remove("view/statusLine");
        MakeWindow();
    }
    void cleanup() {
        QToolTip::hideText();
        DestroyWindow();
    }

    // Every kind through every door: the same list, the same first line, no box.
    void everyDoorOpensEveryKind_data() {
        QTest::addColumn<int>("door");
        QTest::addColumn<QString>("kind");
        for (const auto& [door, doorName] : Doors)
            for (const char* kind : {"described list", "figure file", "figure file without comments", "figure list",
                                     "figure without solutions"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QString::fromUtf8(doorName), QString::fromLatin1(kind))))
                    << static_cast<int>(door) << QString::fromLatin1(kind);
    }
    void everyDoorOpensEveryKind() {
        QFETCH(int, door);
        QFETCH(QString, kind);

        QString path;
        int solutions = 0;
        QString name, label;
        if (kind == QStringLiteral("described list")) {
            path = WriteList(QStringLiteral("list.txt"), SolutionLines(4));
            solutions = 4;
            name = QStringLiteral("list.txt");
            label = QString::fromStdString(SolutionLine(0));
        } else if (kind == QStringLiteral("figure file")) {
            path = Figures("arch.soma");
            solutions = SolutionsOf(path);
            name = QStringLiteral("arch");
            label = QStringLiteral("1");
        } else if (kind == QStringLiteral("figure file without comments")) {
            QByteArray text = ReadAll(Figures("arch.soma"));
            text = text.mid(text.indexOf('\n') + 1);
            QVERIFY(!text.contains('#'));
            path = WriteFile(QStringLiteral("bue.soma"), text);
            solutions = SolutionsOf(path);
            name = QStringLiteral("bue");
            label = QStringLiteral("1");
        } else if (kind == QStringLiteral("figure list")) {
            // As pelk solve writes it.
            const pelk::Figure figure = pelk::ParseFigureDrawing(ReadAll(Figures("steps.soma")).toStdString());
            const std::vector<pelk::FigureSolution> found = pelk::SolveFigure(figure);
            path = WriteFile(QStringLiteral("trappe-losninger.txt"),
                             QByteArray::fromStdString(pelk::FormatFigureSolutionList(figure, found, "steps")));
            solutions = static_cast<int>(found.size());
            name = QStringLiteral("steps");
            label = QStringLiteral("1");
        } else {
            path = Figures("halves.soma");
            name = QStringLiteral("halves");
            label = QStringLiteral("ingen løsning");
        }
        QVERIFY(!path.isEmpty());

        QList<SeenBox> boxes;
        OpenThrough(static_cast<Door>(door), path, boxes);
        if (QTest::currentTestFailed()) return;
        QVERIFY2(boxes.isEmpty(), boxes.isEmpty() ? "" : qPrintable(boxes[0].text));
        QVERIFY(Form1->Viewing());
        QCOMPARE(ViewerPicture().ListFileName(), path);
        QCOMPARE(pelk::SolutionList->SolutionCount(), solutions);
        QCOMPARE(Form1->ScrollBar4->maximum(), std::max(0, solutions - 1));
        QCOMPARE(Form1->ScrollBar4->value(), 0);
        QCOMPARE(Form1->Edit7->text(), label);
        QVERIFY(ShapePixels(Form1->Surface->PresentedFrame()) > 1000);
        QVERIFY2(StatusText().startsWith(name + QStringLiteral(" · ")), qPrintable(StatusText()));
    }

    // A figure in the collectors' notation or in a puzzle opens through every door as its .soma
    // file does: solved, its solutions shown, its name on the status line.
    void everyDoorOpensAFigureOfEveryFormat_data() {
        QTest::addColumn<int>("door");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("name");
        for (const auto& [door, doorName] : Doors) {
            const QString row = QString::fromUtf8(doorName);
            QTest::newRow(qPrintable(row + QStringLiteral(", notation"))) << static_cast<int>(door) << QStringLiteral("trappe.txt")
                                                                          << Notation("steps.soma", "SOMA-T1", "Trappe")
                                                                          << QStringLiteral("Trappe");
            QTest::newRow(qPrintable(row + QStringLiteral(", notation without a name")))
                << static_cast<int>(door) << QStringLiteral("trappe.som") << Notation("steps.soma", "SOMA-T2", "")
                << QStringLiteral("SOMA-T2");
            QTest::newRow(qPrintable(row + QStringLiteral(", packed puzzle"))) << static_cast<int>(door) << QStringLiteral("trappe.xmpuzzle")
                                                                               << Puzzle("steps.soma", "Trappe", true)
                                                                               << QStringLiteral("Trappe");
            QTest::newRow(qPrintable(row + QStringLiteral(", plain puzzle"))) << static_cast<int>(door) << QStringLiteral("trappe.xml")
                                                                              << Puzzle("steps.soma", "", false)
                                                                              << QStringLiteral("opgave");
            QTest::newRow(qPrintable(row + QStringLiteral(", page")))
                << static_cast<int>(door) << QStringLiteral("trappe.htm")
                << "<html><body><pre>\n" + Notation("steps.soma", "SOMA-T3", "Side") + "</pre></body></html>\n"
                << QStringLiteral("Side");
        }
    }
    void everyDoorOpensAFigureOfEveryFormat() {
        QFETCH(int, door);
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, name);
        const QString path = WriteFile(file, content);
        const int solutions = SolutionsOf(Figures("steps.soma"));

        QList<SeenBox> boxes;
        // The dialog's first filter offers the file.
        OpenThrough(static_cast<Door>(door), path, boxes, file.mid(file.lastIndexOf(u'.')));
        if (QTest::currentTestFailed()) return;
        QVERIFY2(boxes.isEmpty(), boxes.isEmpty() ? "" : qPrintable(boxes[0].text));
        QVERIFY(Form1->Viewing());
        QCOMPARE(ViewerPicture().ListFileName(), path);
        QCOMPARE(pelk::SolutionList->SolutionCount(), solutions);
        QCOMPARE(Form1->ScrollBar4->maximum(), solutions - 1);
        QCOMPARE(Form1->Edit7->text(), QStringLiteral("1"));
        QVERIFY(ShapePixels(Form1->Surface->PresentedFrame()) > 1000);
        QVERIFY2(StatusText().startsWith(name + QStringLiteral(" · ")), qPrintable(StatusText()));
    }

    // A file of several figures, or of none the viewer can show, or broken: a Danish box, by the
    // command line as by a drop, and the list shown before stays as it was.
    void aFileOfManyFiguresOrNoneOrBrokenIsToldAndChangesNothing_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::newRow("several") << QStringLiteral("samling.txt")
                                 << Notation("steps.soma", "SOMA-A", "A") + "prosa\n" + Notation("arch.soma", "SOMA-B", "B") +
                                        Notation("roof.soma", "SOMA-C", "")
                                 << QStringLiteral("samling.txt rummer 3 figurer, og der vises én figur ad gangen. Brug "
                                                   "\"Importér figurer…\" for at lægge dem i \"Figurbibliotek…\".");
        QTest::newRow("of another size") << QStringLiteral("lille.txt") << QByteArray("forord\n/SOMA-L\n;lille\n/11.\n/1..\n")
                                         << QStringLiteral("lille.txt, linje 2: SOMA-L er sprunget over: 3 terninger; de syv brikker fylder 27.");
        QTest::newRow("no figure") << QStringLiteral("tom.som") << QByteArray("kun prosa\n")
                                   << QStringLiteral("tom.som rummer ingen figur af de syv brikker.");
        QByteArray cut = Puzzle("steps.soma", "Trappe", true);
        cut.truncate(30);
        QTest::newRow("broken gzip") << QStringLiteral("brudt.xmpuzzle") << cut
                                     << QStringLiteral("brudt.xmpuzzle: gzip-dataene slutter for tidligt.");
        QTest::newRow("other pieces") << QStringLiteral("andre.xml")
                                      << Puzzle("steps.soma", "Trappe", false).replace("<shape id=\"2\" count=\"1\"/>", "<shape id=\"7\" count=\"1\"/>")
                                      << QStringLiteral("andre.xml: opgave: form 7 (Trappe) er ikke en af de syv brikker.");
    }
    void aFileOfManyFiguresOrNoneOrBrokenIsToldAndChangesNothing() {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        const QString path = WriteFile(file, content);
        QList<SeenBox> boxes = Boxes([&] { StartWithFile(*Form1, path); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, message);
        QVERIFY(!Form1->Viewing());

        DropIsToldAndChangesNothing(path, message);
    }

    // A figure nobody can fill: its shape, the reason, and a window whose every control works.
    void aFigureWithoutSolutionsIsShownWithItsReason() {
        QVERIFY(Start(Figures("halves.soma")).isEmpty());
        QVERIFY(Form1->Viewing());
        QCOMPARE(Form1->Edit1->text(), QStringLiteral("25"));
        QCOMPARE(Form1->Edit7->text(), QStringLiteral("ingen løsning"));
        QCOMPARE(StatusText(), QStringLiteral("halves · en del på 14 terninger kan ikke fyldes"));
        // Drawn in the shape's one colour: no piece's colour anywhere in the cube's part.
        const QImage shape = Form1->Surface->PresentedFrame();
        QVERIFY(ShapePixels(shape) > 1000);

        // The sliders turn it, the keys act, the menu opens lists.
        QList<SeenBox> boxes = Boxes([] {
            Form1->ScrollBar2->setValue(90);
            Form1->Surface->setFocus();
            for (Qt::Key key : {Qt::Key_N, Qt::Key_P, Qt::Key_PageDown, Qt::Key_Right, Qt::Key_Comma, Qt::Key_Period,
                                Qt::Key_Space, Qt::Key_E})
                QTest::keyClick(Form1->Surface, key);
            QTest::qWait(100);
        });
        QVERIFY2(boxes.isEmpty(), boxes.isEmpty() ? "" : qPrintable(boxes[0].text));
        // 90 on the slider, and the right arrow's turn on top.
        QCOMPARE(Form1->Edit2->text(), QString::number(Form1->ScrollBar2->value()));
        QVERIFY(Form1->ScrollBar2->value() > 90);
        QVERIFY(Form1->Surface->PresentedFrame() != shape);
        boxes = Boxes([] { Form1->ScrollBar4->setValue(Form1->ScrollBar4->maximum()); });
        QVERIFY(boxes.isEmpty());

        const QString list = WriteList(QStringLiteral("list.txt"), SolutionLines(3));
        boxes = Boxes([&] {
            DropFile(list);
            QTRY_COMPARE(pelk::SolutionList->SolutionCount(), 3);
        });
        QVERIFY(boxes.isEmpty());
        QCOMPARE(Form1->Edit7->text(), QString::fromStdString(SolutionLine(0)));
    }

    // Each reason the shape gives before any search, and the search's own "no".
    void theReasonIsTheFirstThatHolds_data() {
        QTest::addColumn<QByteArray>("figure");
        QTest::addColumn<QString>("reason");
        // Two blocks of 13 and 14 cubes.
        QTest::newRow("a part") << QByteArray("xxxxxxx.xxxxxxx\nxxxxxx..xxxxxxx\n") << QStringLiteral("en del på 13 terninger kan ikke fyldes");
        // One flat part of 27: two rows joined by teeth, more teeth on the front row, and the
        // teeth all of one colour.
        QTest::newRow("colours") << QByteArray("xxxxxxxxxx\n..x.x.x.x.\n.xxxxxxxxx\n..x.x.x.x.\n")
                                 << QStringLiteral("kan ikke bygges: skakbrætfarverne går ikke op (18 mod 9)");
        QTest::newRow("the search") << ReadAll(Figures("wall.soma")) << QStringLiteral("ingen løsning");
    }
    void theReasonIsTheFirstThatHolds() {
        QFETCH(QByteArray, figure);
        QFETCH(QString, reason);
        QVERIFY(Start(WriteFile(QStringLiteral("figur.soma"), "# figur\n" + figure)).isEmpty());
        QCOMPARE(StatusText(), QStringLiteral("figur · ") + reason);
    }

    // A refused figure, from a figure file or at the head of a figure list, is told in Danish with
    // its file and line, through any door, and changes nothing.
    void aRefusedFigureIsToldInDanishWithItsFileAndLine_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::newRow("a tab") << QStringLiteral("tab.soma") << QByteArray("# tab\nxxx\nx\txx\n")
                               << QStringLiteral("tab.soma, linje 3: et tabulatortegn har ingen kolonne.");
        QTest::newRow("26 cells") << QStringLiteral("kort.soma")
                                  << QByteArray("xxx\nxxx\nxxx\n\nxxx\nxxx\nxxx\n\nxxx\nxxx\nxx.\n")
                                  << QStringLiteral("kort.soma: en figur har 27 terninger; denne har 26.");
        QTest::newRow("a letter") << QStringLiteral("bogstav.soma")
                                  << QByteArray("ppp\nxxx\nxxx\n\nxxx\nxxx\nxxx\n\nxxx\nxxx\nxxx\n")
                                  << QStringLiteral("bogstav.soma, linje 1: 'p' markerer 3 terninger; brik 5 har 4.");
        QTest::newRow("an unended figure list") << QStringLiteral("liste.txt") << QByteArray("# pelk figure\n# xxx\n1 000\n")
                                                << QStringLiteral("liste.txt, linje 3: figuren slutter ikke med \"# end of figure\" før den første løsning.");
    }
    void aRefusedFigureIsToldInDanishWithItsFileAndLine() {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        const QString path = WriteFile(file, content);
        QList<SeenBox> boxes = Start(path);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, message);
        QVERIFY(!Form1->Viewing());

        DropIsToldAndChangesNothing(path, message);
    }

    // A line of a figure list that is no filling: Danish, with the list's file and line.
    void aBadFillingIsToldInDanish() {
        const pelk::Figure figure = pelk::ParseFigureDrawing(ReadAll(Figures("steps.soma")).toStdString());
        std::string text = pelk::FormatFigureSolutionList(figure, pelk::SolveFigure(figure), "steps");
        text += "99 000000000000000000000000000\n";
        const QString path = WriteFile(QStringLiteral("trin.txt"), QByteArray::fromStdString(text));
        QVERIFY(Start(path).isEmpty());
        const int last = Form1->ScrollBar4->maximum();
        const int lineOfIt = static_cast<int>(pelk::StringList::SplitLines(text).size());
        const QList<SeenBox> boxes = Boxes([&] { Form1->ScrollBar4->setValue(last); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("trin.txt, linje %1: brik 0 dækker 27 terninger; den har 4.").arg(lineOfIt));
    }

    // The status line: on at first for a figure, off for a described list, and the user's own
    // choice kept over both.
    void theStatusLineIsOnForFiguresUntilTheUserChooses() {
        QVERIFY(Start(WriteList(QStringLiteral("list.txt"), SolutionLines(3))).isEmpty());
        QVERIFY(!MenuItem(QStringLiteral("Statuslinje"))->isChecked());
        const QImage plain = Form1->Surface->PresentedFrame();
        const QString arch = Figures("arch.soma");
        QVERIFY(Boxes([&] {
                    DropFile(arch);
                    QTRY_COMPARE(ViewerPicture().ListFileName(), arch);
                }).isEmpty());
        QVERIFY(MenuItem(QStringLiteral("Statuslinje"))->isChecked());
        const int all = SolutionsOf(arch);
        QVERIFY2(StatusText().startsWith(QStringLiteral("arch · linje 1 af %1 · løsning 1 af ").arg(all)), qPrintable(StatusText()));
        // The band is drawn at the bottom of the picture.
        const QImage figure = Form1->Surface->PresentedFrame();
        const int band = figure.height() * 9 / 10;
        QVERIFY(CountNotBlack(figure, QRect(0, band, figure.width() * 3 / 4, figure.height() - band)) > 100);

        // Turned off by the user, it stays off for figures too.
        MenuItem(QStringLiteral("Statuslinje"))->trigger();
        DestroyWindow();
        MakeWindow();
        QVERIFY(Start(arch).isEmpty());
        QVERIFY(!MenuItem(QStringLiteral("Statuslinje"))->isChecked());
        Q_UNUSED(plain);
    }

private:
    // Opens path through the door; the boxes it showed go to boxes. Through the dialog, offered is
    // an ending the dialog's first filter must list (none: not checked). Another list is shown
    // first for the dialog and a drop, so that the new one has something to replace.
    void OpenThrough(Door how, const QString& path, QList<SeenBox>& boxes, const QString& offered = {}) {
        if (how == Door::StartScreen) {
            boxes = Start(path);
        } else if (how == Door::CommandLine) {
            boxes = Boxes([&] { StartWithFile(*Form1, path); });
        } else {
            QVERIFY(Start(WriteList(QStringLiteral("first.txt"), SolutionLines(2))).isEmpty());
            if (how == Door::Dialog) {
                const bool asked = AnswerDialog<QFileDialog>(
                    [&] {
                        boxes = Boxes([] {
                            Form1->Surface->setFocus();
                            QTest::keyClick(Form1->Surface, Qt::Key_O, Qt::ControlModifier);
                        });
                    },
                    [&](QFileDialog& dialog) {
                        if (!offered.isEmpty())
                            QVERIFY2(dialog.nameFilters().value(0).contains(QStringLiteral("*") + offered),
                                     qPrintable(dialog.nameFilters().value(0)));
                        dialog.selectFile(path);
                        static_cast<QDialog&>(dialog).accept();
                        // A dialog that did not take the file must not hold the run up: it is
                        // closed, and the row fails on what it finds below.
                        QTimer::singleShot(5000, &dialog, [&dialog] {
                            if (dialog.isVisible()) static_cast<QDialog&>(dialog).reject();
                        });
                    });
                QVERIFY(asked);
            } else {
                boxes = Boxes([&] {
                    DropFile(path);
                    QTRY_COMPARE(ViewerPicture().ListFileName(), path);
                });
            }
        }
    }

    // A list is shown, path is dropped on it: one box says message, and the list and its picture
    // stay as they were.
    void DropIsToldAndChangesNothing(const QString& path, const QString& message) {
        const QString list = WriteList(QStringLiteral("list.txt"), SolutionLines(3));
        QVERIFY(Start(list).isEmpty());
        const QImage before = Form1->Surface->PresentedFrame();
        const QList<SeenBox> boxes = Boxes([&] {
            DropFile(path);
            QTest::qWait(50);
        });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, message);
        QCOMPARE(ViewerPicture().ListFileName(), list);
        QCOMPARE(pelk::SolutionList->SolutionCount(), 3);
        QCOMPARE(Form1->Surface->PresentedFrame(), before);
    }
};

QTEST_MAIN(FigureOpeningTest)

#include "figure_opening_test.moc"
