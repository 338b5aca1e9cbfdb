// The start button: the file check, loading, the switch to the viewing controls, the first frame,
// and the failures of the first redraw.
#include <QApplication>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPalette>
#include <QPushButton>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include "model/solution_list.h"
#include "render/widget_window.h"
#include "tests/support/viewer_fixture.h"
#include "ui/form/Pelk_alle.h"
#include "ui/form/application_title.h"
#include "ui/form/scroll_bar.h"

using namespace pelk::test;

namespace {

// What a start reveals: the seven fields and four sliders that are hidden when the window opens,
// axis captions included.
QList<QWidget*> ViewingControls() {
    return {Form1->Edit1, Form1->Edit2, Form1->Edit3, Form1->Edit4, Form1->Edit5, Form1->Edit6,
            Form1->Edit7, Form1->ScrollBar1, Form1->ScrollBar2, Form1->ScrollBar3, Form1->ScrollBar4};
}
QList<QWidget*> StartControls() { return {Form1->Edit8, Form1->Button1, Form1->Label1}; }

// Checks both groups, so a window caught halfway through the switch counts as neither screen:
// StartScreenShown and ViewingScreenShown can both be false, and a test should ask for the one it
// expects. isVisible is also false for a child of a hidden window, so the form itself has to be
// shown.
bool StartScreenShown() {
    for (QWidget* w : StartControls())
        if (!w->isVisible()) return false;
    for (QWidget* w : ViewingControls())
        if (w->isVisible()) return false;
    return true;
}

bool ViewingScreenShown() {
    for (QWidget* w : StartControls())
        if (w->isVisible()) return false;
    for (QWidget* w : ViewingControls())
        if (!w->isVisible()) return false;
    return true;
}

// The count is checked first so that boxes[0] exists. A failing QCOMPARE returns from this helper
// only: the failure is recorded, but the calling test goes on with its next line.
void ExpectErrorBox(const QList<SeenBox>& boxes, const QString& text) {
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, text);
    QCOMPARE(boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(boxes[0].title, ApplicationTitle());
    QCOMPARE(boxes[0].buttons, QStringList{QStringLiteral("OK")});
}

// These fields open with their own names as text, and the first successful redraw replaces them,
// for example with "25" in Edit2. Finding the names still there shows that the redraw never got as
// far as writing them. Edit1 is left out because a line that does not parse is shown in it.
void ExpectFieldsUntouched() {
    QCOMPARE(Form1->Edit2->text(), QStringLiteral("Edit2"));
    QCOMPARE(Form1->Edit3->text(), QStringLiteral("Edit3"));
    QCOMPARE(Form1->Edit7->text(), QStringLiteral("Edit7"));
}

}  // namespace

// Most tests write a file, hand its name to Start and judge the outcome by the boxes returned, the
// screen shown, the fields and the surface. The failures differ by how far the start got: a name
// that is no regular file leaves no list at all, a file that cannot be opened leaves an empty list
// on the start screen, and an empty or unreadable first line fails only after the switch to the
// viewing controls.
class StartActionTest : public QObject, protected ViewerFixture {
    Q_OBJECT
private slots:
    void init() { MakeWindow(); }
    void cleanup() { DestroyWindow(); }

    void aNameThatIsNoRegularFileIsMissing_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("empty name") << "empty";
        QTest::newRow("directory") << "directory";
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("device") << "device";
    }
    void aNameThatIsNoRegularFileIsMissing() {
        QFETCH(QString, kind);
        // The kind "empty" has no branch below, so its name stays the empty string.
        QString name;
        if (kind == "missing") name = folder_.filePath("no-such-list.txt");
        if (kind == "directory") name = folder_.path();
        if (kind == "device") name = QStringLiteral("/dev/null");
        if (kind == "fifo") {
            name = folder_.filePath("pipe");
            // Opening a fifo for reading waits until a writer appears. A start that opened the
            // name before checking its type would therefore hang here instead of failing.
            QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
        }
        const QList<SeenBox> boxes = Start(name);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("Filnavn eksisterer ikke!"));
        // This notice carries no icon, unlike the errors, which ExpectErrorBox wants as Critical.
        QCOMPARE(boxes[0].icon, QMessageBox::NoIcon);
        QCOMPARE(boxes[0].title, ApplicationTitle());
        QCOMPARE(boxes[0].buttons, QStringList{QStringLiteral("OK")});
        // Centred on the screen (Qt allows for a window frame it cannot see without a window manager).
        QVERIFY(std::abs(boxes[0].centre.x() - boxes[0].screenCentre.x()) <= 20);
        QVERIFY(std::abs(boxes[0].centre.y() - boxes[0].screenCentre.y()) <= 50);
        QVERIFY(StartScreenShown());
        QCOMPARE(Form1->Edit8->text(), name);
        // The check comes before the list is made, so there is none, not even an empty one.
        QVERIFY(!pelk::SolutionList);
        QVERIFY(!Form1->Surface->HasPresentedFrame());
    }

    void aSuccessfulStartShowsLineZeroTurned25And25() {
        // The three bytes at the end are letters in Latin-1 but not valid UTF-8, so decoding them
        // the wrong way would change the text in Edit7. The words after the eighth number must not
        // hinder the parsing.
        const std::string first = "1 0 2 38 34 56 82 68 en kommentar \xE6\xF8\xE5";
        const QString name = WriteList("list.txt", {first, SolutionLine(1)});
        QVERIFY(Start(name).isEmpty());
        QVERIFY(ViewingScreenShown());
        QCOMPARE(Form1->Edit1->text(), QStringLiteral("25"));
        QCOMPARE(Form1->Edit2->text(), QStringLiteral("25"));
        QCOMPARE(Form1->Edit3->text(), QStringLiteral("0"));
        // The line unchanged, its 8-bit text shown as Latin-1.
        QCOMPARE(Form1->Edit7->text(), QString::fromLatin1(first.data(), qsizetype(first.size())));
        QCOMPARE(pelk::SolutionList->Count(), 2);
        // The line slider runs from 0 to the list's last line.
        QCOMPARE(Form1->ScrollBar4->minimum(), 0);
        // Two lines give a maximum of 1, in place of the 1281 the slider has when the window
        // opens.
        QCOMPARE(Form1->ScrollBar4->maximum(), 1);
        // No control keeps the focus; Tab reaches the first slider.
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(Form1));
        // Must be checked before Tab is pressed, since that key is what moves the focus to the
        // first slider.
        QVERIFY(NoControlFocused());
        QTest::keyClick(Form1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form1->ScrollBar1));

        QVERIFY(Form1->Surface->HasPresentedFrame());
        const QImage frame = Form1->Surface->PresentedFrame();
        QCOMPARE(frame.size(), QSize(801, 570));
        // The assembled cube stands about the middle, the legend in a column at the right.
        QVERIFY(CountNotBlack(frame, QRect(250, 150, 300, 270)) > 5000);
        // The column runs from x = 560 to the right edge at 801. The area checked for the cube
        // ends at x = 549, so the two regions share no pixel. Each legend colour needs more than
        // 20 pixels close to it.
        for (const Shade& s : LegendFrontShades())
            QVERIFY2(CountNear(frame, QRect(560, 0, 241, 570), s.r, s.g, s.b) > 20,
                     qPrintable(QString("legend colour %1,%2,%3").arg(s.r).arg(s.g).arg(s.b)));
        // What the widget shows is the presented frame.
        const QImage shown = Form1->Surface->grab().toImage().convertToFormat(QImage::Format_RGBX8888);
        QCOMPARE(shown, frame);
    }

    void enterOrSpaceOnTheFocusedButtonStartsButEnterInTheNameDoesNot_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void enterOrSpaceOnTheFocusedButtonStartsButEnterInTheNameDoesNot() {
        QFETCH(int, key);
        // The name is valid from the outset, so an Enter that started the viewer from the name
        // field would succeed and be caught by the check for the start screen.
        Form1->Edit8->setText(WriteList("list.txt", SolutionLines(3)));
        QApplication::setActiveWindow(Form1);
        Form1->Edit8->setFocus();
        QVERIFY(Boxes([] { QTest::keyClick(Form1->Edit8, Qt::Key_Return); }).isEmpty());
        QVERIFY(StartScreenShown());
        Form1->Button1->setFocus();
        // Same window and same file as before; only the focus has moved to the button, so the
        // start can be put down to that.
        QVERIFY(Boxes([key] { QTest::keyClick(Form1->Button1, Qt::Key(key)); }).isEmpty());
        QVERIFY(ViewingScreenShown());
    }

    void anEmptyListShowsTheControlsAndReportsTheListError() {
        const QList<SeenBox> boxes = Start(WriteFile("empty.txt", {}));
        ExpectErrorBox(boxes, QStringLiteral("List index out of bounds (0)"));
        QVERIFY(ViewingScreenShown());
        // 0..0: no position leads past the end of the empty list but the one it starts on.
        QCOMPARE(Form1->ScrollBar4->maximum(), 0);
        QCOMPARE(Form1->ScrollBar4->value(), 0);
        // The list fails before there is a line to show, so even Edit1 keeps its opening text, in
        // contrast to a line that does not parse.
        QCOMPARE(Form1->Edit1->text(), QStringLiteral("Edit1"));
        ExpectFieldsUntouched();
        QVERIFY(!Form1->Surface->HasPresentedFrame());
        const QImage shown = Form1->Surface->grab().toImage();
        const QColor face = Form1->palette().color(QPalette::Button);
        // With no frame to present, the middle of the surface has the button colour; each channel
        // may be off by 1.
        QVERIFY(Near(shown.pixel(400, 300), face.red(), face.green(), face.blue(), 1));
    }

    void aFirstLineThatDoesNotParseIsShownAndReported_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("message");
        // The last number also needs a space after it. Without one the message quotes an empty
        // field, not "68".
        QTest::newRow("no space after the last row") << QByteArray("1 0 2 38 34 56 82 68")
                                                     << QStringLiteral("'' is not a valid integer value.");
        QTest::newRow("letter as label") << QByteArray("a 0 2 38 34 56 82 68 ")
                                         << QStringLiteral("'a' is not a valid integer value.");
        // A second space is not skipped: it ends an empty field between 0 and 2, which then fails
        // to convert.
        QTest::newRow("two spaces") << QByteArray("1 0  2 38 34 56 82 68 ")
                                    << QStringLiteral("'' is not a valid integer value.");
        QTest::newRow("8-bit field") << QByteArray("1 0 2 38 \xE6\xF8 56 82 68 ")
                                     << QString::fromLatin1("'\xE6\xF8' is not a valid integer value.");
        // These two bytes form one letter in UTF-8. The message must quote them as two Latin-1
        // characters, so decoding as UTF-8 would fail this row.
        QTest::newRow("8-bit field that reads as UTF-8") << QByteArray("1 0 2 38 \xC3\xA6 56 82 68 ")
                                                         << QString::fromLatin1("'\xC3\xA6' is not a valid integer value.");
    }
    void aFirstLineThatDoesNotParseIsShownAndReported() {
        QFETCH(QByteArray, line);
        QFETCH(QString, message);
        const QList<SeenBox> boxes = Start(WriteFile("bad.txt", line + "\n" + QByteArray::fromStdString(SolutionLine(1))));
        ExpectErrorBox(boxes, message);
        QVERIFY(ViewingScreenShown());
        // The whole offending line appears in Edit1, where a successful redraw would have put the
        // X angle.
        QCOMPARE(Form1->Edit1->text(), QString::fromLatin1(line));
        ExpectFieldsUntouched();
        QVERIFY(!Form1->Surface->HasPresentedFrame());
    }

    void aFileThatCannotBeOpenedIsReportedAndTheStartScreenStays() {
        QString name = WriteList("locked.txt", SolutionLines(2));
        // Takes away all permissions, which stops an ordinary owner but not a superuser. The loop
        // below therefore tries further candidates.
        QVERIFY(QFile::setPermissions(name, QFileDevice::Permissions()));
        // A user who reads any file still cannot read a write-only attribute of the kernel.
        const QString writeOnly[] = {name, QStringLiteral("/sys/bus/pci/rescan"),
                                     QStringLiteral("/sys/bus/pci/drivers_probe")};
        // The array holds its own copy of the name. From here on the variable means the candidate
        // chosen, and empty means none was found.
        name.clear();
        for (const QString& candidate : writeOnly) {
            struct stat info {};
            const QByteArray path = QFile::encodeName(candidate);
            // A candidate that is absent or not a regular file would end in the "Filnavn
            // eksisterer ikke!" notice and never reach the open.
            if (::stat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
            // Tries a real open instead of reading the mode bits, because those do not tell what a
            // superuser may do. A descriptor of 0 or more means the file is readable and thus
            // useless here.
            const int fd = ::open(path.constData(), O_RDONLY);
            if (fd >= 0) {
                ::close(fd);
                continue;
            }
            name = candidate;
            break;
        }
        // Skips, so that a machine without a suitable file does not count as a failure.
        if (name.isEmpty()) QSKIP("no regular file here that this user cannot open");
        const QList<SeenBox> boxes = Start(name);
        QCOMPARE(boxes.size(), 1);
        // Only the beginning and the final full stop are fixed; what stands between them is not
        // compared.
        QVERIFY2(boxes[0].text.startsWith(QStringLiteral("Cannot open file \"")), qPrintable(boxes[0].text));
        QVERIFY(boxes[0].text.endsWith(QLatin1Char('.')));
        QCOMPARE(boxes[0].icon, QMessageBox::Critical);
        // Loading fails before the controls are switched, so the user can correct the name and try
        // again.
        QVERIFY(StartScreenShown());
        // The new list stays, empty.
        QVERIFY(pelk::SolutionList);
        QCOMPARE(pelk::SolutionList->Count(), 0);
    }
};

QTEST_MAIN(StartActionTest)
#include "start_action_test.moc"
