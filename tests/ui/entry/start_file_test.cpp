// Which list the start action loads: the installed complete list for the untouched default name
// when the working folder has none, never in place of a typed name; and the start from a file
// named on the command line, which behaves exactly as the typed name and the button.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <string>

#include "model/solution_list.h"
#include "tests/support/viewer_fixture.h"
#include "ui/entry/viewer_window.h"
#include "ui/form/Pelk_alle.h"
#include "ui/form/list_file.h"
#include "ui/form/scroll_bar.h"

using namespace pelk::test;

class StartFileTest : public QObject, protected ViewerFixture {
    Q_OBJECT
private:
    QTemporaryDir data_;         // stands for an installed tree's share/
    QTemporaryDir userData_;     // the user's own data folder, empty
    QTemporaryDir workFolder_;   // where the viewer was started
    QString installedList_;
    QString startFolder_;

    void InstallList(int lines) {
        QVERIFY(QDir(data_.path()).mkpath(QStringLiteral("pelk")));
        installedList_ = data_.filePath(QStringLiteral("pelk/facit.txt"));
        QFile file(installedList_);
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (const std::string& line : SolutionLines(lines)) file.write(QByteArray::fromStdString(line) + "\n");
    }

    void WriteWorkingList(const QString& name, int lines) {
        QFile file(workFolder_.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (const std::string& line : SolutionLines(lines)) file.write(QByteArray::fromStdString(line) + "\n");
    }

    static int LoadedLines() { return pelk::SolutionList ? pelk::SolutionList->Count() : -1; }
    static bool Viewing() { return Form1->Edit7->isVisible() && !Form1->Button1->isVisible(); }

    // The user presses "Start fremviser" with the field as it is.
    static QList<SeenBox> PressStart() {
        BoxReader reader;
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        return reader.Seen();
    }

    // The user clears the field and types name.
    static void Type(const QString& name) {
        Form1->Edit8->setFocus();
        Form1->Edit8->selectAll();
        QTest::keyClick(Form1->Edit8, Qt::Key_Backspace);
        QTest::keyClicks(Form1->Edit8, name);
    }

    static void ExpectMissingFileMessage(const QList<SeenBox>& boxes) {
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("Filnavn eksisterer ikke!"));
        QVERIFY(!Viewing());
        QCOMPARE(LoadedLines(), -1);
    }

private slots:
    void initTestCase() {
        QVERIFY(data_.isValid() && userData_.isValid() && workFolder_.isValid());
        // The lookup is the real one; only the folders it searches are ours.
        qputenv("XDG_DATA_HOME", QFile::encodeName(userData_.path()));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(data_.path()));
        startFolder_ = QDir::currentPath();
        QVERIFY(QDir::setCurrent(workFolder_.path()));
    }
    void cleanupTestCase() { QDir::setCurrent(startFolder_); }

    void init() {
        QFile::remove(workFolder_.filePath(QStringLiteral("facit.txt")));
        QDir(data_.path()).removeRecursively();
        QVERIFY(QDir().mkpath(data_.path()));
        MakeWindow();
    }
    void cleanup() { DestroyWindow(); }

    void theUntouchedDefaultNameLoadsTheInstalledList() {
        InstallList(5);
        QCOMPARE(InstalledCompleteList(), installedList_);
        QCOMPARE(Form1->Edit8->text(), QStringLiteral("facit.txt"));
        QVERIFY(PressStart().isEmpty());
        QVERIFY(Viewing());
        QCOMPARE(LoadedLines(), 5);
        QCOMPARE(Form1->Edit7->text(), QString::fromStdString(SolutionLine(0)));
    }

    void aListInTheWorkingFolderComesBeforeTheInstalledOne() {
        InstallList(5);
        WriteWorkingList(QStringLiteral("facit.txt"), 2);
        QVERIFY(PressStart().isEmpty());
        QCOMPARE(LoadedLines(), 2);
    }

    void withNothingInstalledTheDefaultNameIsMissing() {
        QVERIFY(InstalledCompleteList().isEmpty());
        ExpectMissingFileMessage(PressStart());
    }

    void aTypedDefaultNameIsNeverReplaced() {
        InstallList(5);
        Type(QStringLiteral("facit.txt"));
        QCOMPARE(Form1->Edit8->text(), QStringLiteral("facit.txt"));
        ExpectMissingFileMessage(PressStart());
    }

    void anotherTypedNameIsLoadedAsItStands() {
        InstallList(5);
        WriteWorkingList(QStringLiteral("other.txt"), 3);
        Type(QStringLiteral("other.txt"));
        QVERIFY(PressStart().isEmpty());
        QCOMPARE(LoadedLines(), 3);
    }

    void aFileFromTheCommandLineStartsAtOnce() {
        InstallList(5);
        WriteWorkingList(QStringLiteral("three.txt"), 3);
        QList<SeenBox> boxes = Boxes([] { StartWithFile(*Form1, QStringLiteral("three.txt")); });
        QVERIFY(boxes.isEmpty());
        QVERIFY(Viewing());
        QCOMPARE(Form1->Edit8->text(), QStringLiteral("three.txt"));
        QCOMPARE(LoadedLines(), 3);
        QCOMPARE(Form1->Edit7->text(), QString::fromStdString(SolutionLine(0)));
    }

    void aFigureFileIsSolvedOnOpeningAndItsSolutionsShown() {
        // The cube drawn as a figure file: three slices of three rows, a comment first.
        QFile file(workFolder_.filePath(QStringLiteral("terning.soma")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("# the cube\nxxx\nxxx\nxxx\n\nxxx\nxxx\nxxx\n\nxxx\nxxx\nxxx\n");
        file.close();
        QList<SeenBox> boxes = Boxes([] { StartWithFile(*Form1, QStringLiteral("terning.soma")); });
        QVERIFY(boxes.isEmpty());
        QVERIFY(Viewing());
        QVERIFY(pelk::SolutionList && pelk::SolutionList->Figures());
        QCOMPARE(pelk::SolutionList->SolutionCount(), 11520);
        // The line slider runs over the solutions, and the field shows the solution's label.
        QCOMPARE(Form1->ScrollBar4->maximum(), 11519);
        QCOMPARE(Form1->Edit7->text(), QStringLiteral("1"));
        Form1->ScrollBar4->setValue(11519);
        QCOMPARE(Form1->Edit7->text(), QStringLiteral("11520"));
        QVERIFY(pelk::SolutionList->SolutionLine(11519).starts_with("11520 "));
    }

    void aRefusedFigureIsReportedAndNothingIsShown() {
        QFile file(workFolder_.filePath(QStringLiteral("short.soma")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("xxx\nxxx\n");
        file.close();
        QList<SeenBox> boxes = Boxes([] { StartWithFile(*Form1, QStringLiteral("short.soma")); });
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes[0].text.contains(QStringLiteral("6")));
    }

    void aMissingFileFromTheCommandLineGetsTheTypedNamesMessage() {
        QList<SeenBox> boxes = Boxes([] { StartWithFile(*Form1, QStringLiteral("no-such-list.txt")); });
        ExpectMissingFileMessage(boxes);
        QCOMPARE(Form1->Edit8->text(), QStringLiteral("no-such-list.txt"));
        QVERIFY(Form1->Label1->isVisible());
    }

    // Named on the command line, the default name is a typed name like any other.
    void theDefaultNameFromTheCommandLineIsNotReplaced() {
        InstallList(5);
        ExpectMissingFileMessage(Boxes([] { StartWithFile(*Form1, QStringLiteral("facit.txt")); }));
    }
};

QTEST_MAIN(StartFileTest)
#include "start_file_test.moc"
