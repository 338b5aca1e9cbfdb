// The top-level report: message texts, the full stop rule, the boxes, the application title.
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTest>

#include <new>
#include <stdexcept>

#include "model/errors.h"
#include "tests/support/viewer_fixture.h"
#include "ui/form/Pelk_alle.h"
#include "ui/form/application_title.h"
#include "ui/form/error_report.h"

using namespace pelk::test;

// Covers how an exception becomes text and an error box, and how the application title is made
// from a file name. Qt Test runs the private slots; one whose name ends in _data fills the table
// that the slot of the same name then reads row by row with QFETCH. The box tests create a
// BoxReader before they call RunReported and afterwards look at what it has seen.
class ErrorReportTest : public QObject {
    Q_OBJECT
private slots:
    // The comparison is by character code: the full stop is 46, so '!' (33) and ')' (41) get
    // nothing added, while '/' (47), digits and letters do. An empty message stays empty.
    void aFullStopIsAddedOnlyAfterCharactersThatSortAfterIt_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "'x' is not a valid integer value" << "'x' is not a valid integer value.";
        QTest::newRow("closing bracket") << "List index out of bounds (0)" << "List index out of bounds (0)";
        QTest::newRow("full stop") << "Done." << "Done.";
        QTest::newRow("exclamation mark") << "Stop!" << "Stop!";
        QTest::newRow("slash") << "a/" << "a/.";
        QTest::newRow("digit") << "row 7" << "row 7.";
        // As an unsigned code 0xE6 lies above the full stop; read as a signed 8-bit char it would
        // be negative and no stop would be added.
        QTest::newRow("8-bit letter") << QString::fromLatin1("r\xE6kke \xE6") << QString::fromLatin1("r\xE6kke \xE6.");
        QTest::newRow("empty") << "" << "";
    }
    void aFullStopIsAddedOnlyAfterCharactersThatSortAfterIt() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(WithFullStop(message), shown);
    }

    void fileTextIsLatin1AndOurOwnTextIsUtf8() {
        // The bytes C3 A6 stay two characters here, because the bad value is quoted from a file.
        // In the ReplayError below the same two bytes are UTF-8 and become one letter.
        QCOMPARE(ErrorText(pelk::ConversionError("\xC3\xA6")), QString::fromLatin1("'\xC3\xA6' is not a valid integer value"));
        QCOMPARE(ErrorText(pelk::ConversionError("")), QStringLiteral("'' is not a valid integer value"));
        QCOMPARE(ErrorText(pelk::ListIndexError(1281)), QStringLiteral("List index out of bounds (1281)"));
        QCOMPARE(ErrorText(pelk::ReplayError("Ugyldig r\xC3\xA6kke 99")), QString::fromUtf8("Ugyldig række 99"));
        // Bytes that are no UTF-8 come through one character each.
        QCOMPARE(ErrorText(std::runtime_error("bad \xFF")), QString::fromLatin1("bad \xFF"));
    }

    void aFailingHandlerIsAbandonedAndReportedInAnErrorBox_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("list error") << 0 << "List index out of bounds (5)";
        QTest::newRow("out of memory") << 1 << "std::bad_alloc.";
        QTest::newRow("not an exception class") << 2 << "Unknown exception.";
    }
    void aFailingHandlerIsAbandonedAndReportedInAnErrorBox() {
        QFETCH(int, kind);
        QFETCH(QString, text);
        bool ranOn = false;
        BoxReader reader;
        RunReported([&] {
            if (kind == 0) throw pelk::ListIndexError(5);
            if (kind == 1) throw std::bad_alloc();
            // An int has no what(), so the box can only show the fixed text for an unknown
            // exception.
            throw 42;
            ranOn = true;
        });
        // Getting here at all shows that RunReported let no exception out.
        QVERIFY(!ranOn);
        QCOMPARE(reader.Seen().size(), 1);
        QCOMPARE(reader.Seen()[0].text, text);
        QCOMPARE(reader.Seen()[0].icon, QMessageBox::Critical);
        QCOMPARE(reader.Seen()[0].title, ApplicationTitle());
        QCOMPARE(reader.Seen()[0].buttons, QStringList{QStringLiteral("OK")});
    }

    void aHandlerThatSucceedsShowsNothing() {
        bool ran = false;
        BoxReader reader;
        RunReported([&] { ran = true; });
        QVERIFY(ran);
        QVERIFY(reader.Seen().isEmpty());
    }

    // The folder is dropped first, so the point in "/a.b/" does not count. The name is then cut at
    // its first point, not its last. The first letter keeps its case and the rest become lower
    // case.
    void theTitleIsTheProgramNameUpToItsFirstPoint_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::newRow("the viewer") << "/usr/local/bin/Pelk_dovur" << "Pelk_dovur";
        QTest::newRow("upper case") << "PELK_DOVUR.EXE" << "Pelk_dovur";
        QTest::newRow("lower case first letter") << "pelk.bin" << "pelk";
        QTest::newRow("several points") << "/a.b/Viewer.tar.gz" << "Viewer";
        QTest::newRow("8-bit letters") << QString::fromUtf8("ÆBLE") << QString::fromUtf8("Æble");
        QTest::newRow("point first") << ".hidden" << "";
    }
    void theTitleIsTheProgramNameUpToItsFirstPoint() {
        QFETCH(QString, file);
        QFETCH(QString, title);
        QCOMPARE(ApplicationTitleOf(file), title);
    }

    // Depends on the name of the test executable: renaming the build target means changing this
    // text too.
    void thisProgramsTitleComesFromItsFile() {
        QCOMPARE(ApplicationTitle(), QStringLiteral("error_report_test"));
    }
};

QTEST_MAIN(ErrorReportTest)
#include "error_report_test.moc"
