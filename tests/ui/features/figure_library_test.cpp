// The figure library under Xvfb, with data and cache folders of the test's own: it holds the
// installed figures and the user's, counts each as the figure solver does, draws their pictures
// and keeps both in the cache; the search keeps the figures whose name or id holds its text; the
// sort by solutions follows the counts; opening one from the menu shows its solutions as opening
// its file does. And the import: each figure of 27 cubes written as a file of its own, never over
// another, the others skipped with their reason.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "formats/burr_puzzle.h"
#include "formats/collector_notation.h"
#include "model/figure_drawing.h"
#include "model/figure_solver.h"
#include "model/solution_list.h"
#include "tests/support/viewer_fixture.h"
#include "ui/features/figure_import.h"
#include "ui/features/figure_library.h"
#include "ui/features/library_dialog.h"
#include "ui/features/library_folders.h"
#include "ui/features/library_model.h"
#include "ui/picture/picture_controller.h"
#include "tests/ui/picture_events.h"

using namespace pelk::test;

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

qint64 DistinctOf(const QString& path) {
    const pelk::FigureCounts counts = pelk::CountFigureSolutions(pelk::ParseFigureDrawing(ReadAll(path).toStdString()));
    return counts.all > 0 ? counts.distinct : -2;
}

void Copy(const char* name, const QString& folder) {
    QDir().mkpath(folder);
    QVERIFY(QFile::copy(QStringLiteral(PELK_FIGURES_DIR "/") + QString::fromLatin1(name), folder + u'/' + QString::fromLatin1(name)));
}

}  // namespace

class FigureLibraryTest : public QObject, protected ViewerFixture {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(xdg_.isValid());
        qputenv("XDG_DATA_HOME", (xdg_.path() + QStringLiteral("/data")).toLocal8Bit());
        qputenv("XDG_DATA_DIRS", (xdg_.path() + QStringLiteral("/installed")).toLocal8Bit());
        qputenv("XDG_CACHE_HOME", (xdg_.path() + QStringLiteral("/cache")).toLocal8Bit());
        for (const char* name : {"arch.soma", "bench.soma", "roof.soma", "wall.soma"}) Copy(name, Installed());
        for (const char* name : {"ziggurat.soma", "plate.soma"}) Copy(name, UserFiguresFolder());
    }
    void init() { MakeWindow(); }
    void cleanup() { DestroyWindow(); }

    // The installed figures, then the user's; every one counted as the figure solver counts it,
    // and the counts and pictures kept in the cache.
    void holdsTheInstalledAndTheUsersFiguresCountedAsTheSolverCounts() {
        const QStringList files = LibraryFiles();
        QCOMPARE(files.size(), 6);
        QVERIFY(files.first().startsWith(QFileInfo(Installed()).canonicalFilePath()));
        QVERIFY(files.last().startsWith(UserFiguresFolder()));
        LibraryDialog dialog(files, LibraryCacheFolder());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        LibraryModel& model = dialog.Figures();
        QTRY_VERIFY_WITH_TIMEOUT(model.AllCounted(), 60000);
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row);
            QCOMPARE(index.data(LibraryModel::DistinctRole).toLongLong(), DistinctOf(index.data(LibraryModel::FileRole).toString()));
        }
        // The pictures the grid shows arrive, drawn by the scene: something besides the background.
        QTRY_VERIFY_WITH_TIMEOUT(!model.index(0).data(Qt::DecorationRole).value<QImage>().isNull(), 30000);
        const QImage picture = model.index(0).data(Qt::DecorationRole).value<QImage>();
        int lit = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) lit += qGray(picture.pixel(x, y)) > 40;
        QVERIFY2(lit > picture.width() * picture.height() / 20, qPrintable(QString::number(lit)));
        const QDir cache(LibraryCacheFolder());
        QCOMPARE(ReadAll(cache.filePath(QStringLiteral("counts"))).count('\n'), 6);
        QVERIFY(!cache.entryList({QStringLiteral("*.png")}).isEmpty());

        // A second opening takes the counts from the cache at once.
        LibraryDialog again(files, LibraryCacheFolder());
        QTRY_VERIFY_WITH_TIMEOUT(again.Figures().AllCounted(), 2000);
    }

    // The search keeps what holds its text in the name or the id, in any case; the sort by
    // solutions puts the most first and the unbuildable last.
    void searchesByNameOrIdAndSortsByNameOrSolutions() {
        LibraryDialog dialog(LibraryFiles(), LibraryCacheFolder());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Figures().AllCounted(), 60000);
        QAbstractItemModel& shown = *dialog.View().model();
        QCOMPARE(shown.rowCount(), 6);
        QTest::keyClicks(&dialog.Search(), QStringLiteral("AR"));
        QCOMPARE(shown.rowCount(), 1);
        QVERIFY(dialog.FileAt(0).endsWith(QStringLiteral("arch.soma")));
        dialog.Search().clear();
        QTest::keyClicks(&dialog.Search(), QStringLiteral("zigg"));
        QCOMPARE(shown.rowCount(), 1);
        dialog.Search().clear();
        QTest::keyClicks(&dialog.Search(), QStringLiteral("nothing like it"));
        QCOMPARE(shown.rowCount(), 0);
        dialog.Search().clear();
        QCOMPARE(shown.rowCount(), 6);

        // By name: arch, bench, plate, roof, wall, ziggurat.
        QStringList names;
        for (int row = 0; row < shown.rowCount(); ++row) names << shown.index(row, 0).data().toString();
        QCOMPARE(names, (QStringList{"arch", "bench", "plate", "roof", "wall", "ziggurat"}));

        dialog.Order().setCurrentIndex(1);
        QList<qint64> counts;
        for (int row = 0; row < shown.rowCount(); ++row) counts << shown.index(row, 0).data(LibraryModel::DistinctRole).toLongLong();
        QList<qint64> expected;
        for (const QString& file : LibraryFiles()) expected << DistinctOf(file);
        std::sort(expected.begin(), expected.end(), [](qint64 a, qint64 b) { return (a < 0) != (b < 0) ? a >= 0 : a > b; });
        QCOMPARE(counts, expected);
        QVERIFY(shown.index(5, 0).data().toString() == QStringLiteral("wall"));
    }

    // From the menu: choosing a figure opens it as its file opens, its solutions on the lines.
    void opensTheChosenFigureFromTheMenu() {
        QVERIFY(Start(WriteList(QStringLiteral("list.txt"), SolutionLines(3))).isEmpty());
        QAction* item = MenuItem(QStringLiteral("Figurbibliotek…"));
        QVERIFY(item);
        QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));
        bool driven = false;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<LibraryDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                QTimer::singleShot(50, this, [&] { if (auto* d = QApplication::activeModalWidget()) d->close(); });
                return;
            }
            QTest::keyClicks(&dialog->Search(), QStringLiteral("roof"));
            dialog->View().setCurrentIndex(dialog->View().model()->index(0, 0));
            QTest::keyClick(&dialog->View(), Qt::Key_Return);
            driven = true;
        });
        item->trigger();
        QVERIFY(driven);
        QCOMPARE(QFileInfo(ViewerPicture().ListFileName()).fileName(), QStringLiteral("roof.soma"));
        const pelk::FigureCounts counts = pelk::CountFigureSolutions(pelk::ParseFigureDrawing(ReadAll(Installed() + QStringLiteral("/roof.soma")).toStdString()));
        QCOMPARE(ViewerPicture().LastLine() + 1, static_cast<int>(counts.all));
    }

    // Each figure of 27 cubes into a file of its own with its name first; a name taken gets a
    // number; the others are skipped with why, and the box says it all.
    void importsEachFigureIntoTheUsersFolderAndSaysWhatWasSkipped() {
        QTemporaryDir into;
        const QString good = QStringLiteral(PELK_FIGURES_DIR "/arch.soma");
        const QString small = WriteFile(QStringLiteral("lille.soma"), "xxx\nxxx\nxxx\n\nxxx\nxxx\nxx.\n");
        const QString tab = WriteFile(QStringLiteral("tab.soma"), "xx\tx\n");
        const ImportSummary first = ImportFigures({good, small, tab}, into.path());
        QCOMPARE(first.read, 1);
        QCOMPARE(first.skipped.size(), 2);
        QVERIFY2(first.skipped[0].contains(QStringLiteral("lille")) && first.skipped[0].contains(QStringLiteral("17")),
                 qPrintable(first.skipped[0]));
        QVERIFY(first.skipped[1].contains(QStringLiteral("tab")));
        const QByteArray written = ReadAll(into.path() + QStringLiteral("/arch.soma"));
        QVERIFY(written.startsWith("# arch\n"));
        QCOMPARE(pelk::ParseFigureDrawing(written.toStdString()).cells, pelk::ParseFigureDrawing(ReadAll(good).toStdString()).cells);

        const ImportSummary second = ImportFigures({good}, into.path());
        QCOMPARE(second.written, QStringList{into.path() + QStringLiteral("/arch-2.soma")});
        QCOMPARE(ReadAll(into.path() + QStringLiteral("/arch.soma")), written);

        const QString text = ImportSummaryText(first, into.path());
        QVERIFY(text.contains(QStringLiteral("1 figurer indlæst")));
        QVERIFY(text.contains(QStringLiteral("2 sprunget over")));
        QVERIFY(text.contains(QStringLiteral("0 forkerte løsninger")));
    }

    // The box of an import through the menu says in Danish why each figure or file was not taken
    // and what is wrong with each given solution, by file and line.
    void theImportBoxSaysEveryReasonInDanish() {
        const pelk::Figure steps = pelk::ParseFigureDrawing(ReadAll(QStringLiteral(PELK_FIGURES_DIR "/steps.soma")).toStdString());
        // The given solution with the mirror pair swapped, then a figure of three cells.
        std::string notation = pelk::WriteCollectorNotation({{"SOMA-T", "Trappe", steps, pelk::SolveFigure(steps).at(0)}});
        for (std::size_t i = notation.find("\n/"); i < notation.size(); ++i)
            if (notation[i] == '5' || notation[i] == '6') notation[i] = notation[i] == '5' ? '6' : '5';
        notation += "/SOMA-L\n;lille\n/11.\n/1..\n";
        const QString collection = WriteFile(QStringLiteral("samling.txt"), QByteArray::fromStdString(notation));
        std::string others = pelk::WriteBurrPuzzle(steps, "opgave", "Trappe", false);
        others.replace(others.find("<shape id=\"2\" count=\"1\"/>"), 26, "<shape id=\"7\" count=\"1\"/>");
        const QString puzzle = WriteFile(QStringLiteral("andre.xmpuzzle"), QByteArray::fromStdString(others));
        const QString broken =
            WriteFile(QStringLiteral("brudt.xmpuzzle"), QByteArray::fromStdString(pelk::WriteBurrPuzzle(steps, "opgave", "Trappe").substr(0, 30)));

        QVERIFY(Start(WriteList(QStringLiteral("list.txt"), SolutionLines(2))).isEmpty());
        QList<SeenBox> boxes;
        const bool asked = AnswerDialog<QFileDialog>(
            [&] { boxes = Boxes([] { MenuItem(QStringLiteral("Importér figurer…"))->trigger(); }); },
            [&](QFileDialog& dialog) {
                dialog.setDirectory(QFileInfo(collection).absolutePath());
                auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                QVERIFY(name != nullptr);
                name->setText(QStringLiteral("\"samling.txt\" \"andre.xmpuzzle\" \"brudt.xmpuzzle\""));
                static_cast<QDialog&>(dialog).accept();
                QTimer::singleShot(5000, &dialog, [&dialog] {
                    if (dialog.isVisible()) static_cast<QDialog&>(dialog).reject();
                });
            });
        QVERIFY(asked);
        QCOMPARE(boxes.size(), 1);
        const QStringList lines = boxes[0].text.split(u'\n');
        const QString folder = QDir::toNativeSeparators(UserFiguresFolder());
        int stepsRows = 0;
        // The views point into this text, which must outlive the loop.
        const std::string before = notation.substr(0, notation.find("/SOMA-L"));
        for (const std::string_view line : pelk::SplitLineViews(before))
            stepsRows += line.starts_with('/') && !line.starts_with("/SOMA");
        const QStringList expected = {
            QStringLiteral("1 figurer indlæst i %1.").arg(folder),
            QStringLiteral("3 sprunget over:"),
            QStringLiteral("  %1:%2: SOMA-L: 3 terninger; de syv brikker fylder 27").arg(collection).arg(stepsRows + 4),
            QStringLiteral("  %1: opgave: form 7 (Trappe) er ikke en af de syv brikker").arg(puzzle),
            QStringLiteral("  %1: gzip-dataene slutter for tidligt").arg(broken),
            QStringLiteral("1 forkerte løsninger:"),
            QStringLiteral("  %1:3: SOMA-T: brik 5 står ikke, hvor dens terninger siger (spejlbillede?)").arg(collection),
        };
        QCOMPARE(lines.size(), expected.size());
        for (const QString& line : expected) QVERIFY2(lines.contains(line), qPrintable(line + QStringLiteral("\n--- in ---\n") + boxes[0].text));
        QVERIFY(QFileInfo::exists(UserFiguresFolder() + QStringLiteral("/SOMA-T.soma")));
    }

private:
    QString Installed() const { return xdg_.path() + QStringLiteral("/installed/pelk/figures"); }

    QTemporaryDir xdg_;
};

QTEST_MAIN(FigureLibraryTest)
#include "figure_library_test.moc"
