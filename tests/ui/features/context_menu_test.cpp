// The picture's context menu and its items: opening another list (also by dropping a file),
// going to a line, saving and copying the presented frame, resetting the view, full screen and
// the about box; and nothing of it before the start.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QInputDialog>
#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <QMimeData>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <initializer_list>
#include <string>
#include <vector>

#include "model/solution_list.h"
#include "pelk_version.h"
#include "tests/support/viewer_fixture.h"
#include "tests/ui/picture_events.h"
#include "ui/features/line_jump.h"
#include "ui/features/list_opening.h"
#include "ui/features/picture_export.h"
#include "ui/form/Pelk_alle.h"
#include "ui/form/error_report.h"
#include "ui/form/scroll_bar.h"
#include "ui/picture/picture_commands.h"
#include "ui/picture/picture_controller.h"
#include "ui/picture/view_state.h"

using namespace pelk::test;

namespace {

// Drives the viewer window with keys, clicks, drops and menu items, then reads the outcome from
// Form1, SolutionList and ViewerPicture(), which the tests share as global state. QTest calls
// init() and cleanup() around each test and each data row, so a window never carries over to the
// next. Most tests call Start() with a small list first, since there is no SolutionList before
// that. Where a dialog is expected, AnswerDialog takes the action that opens it and the answer to
// give; Boxes collects the message boxes that come up while its action runs.
const QStringList MenuItems = {QStringLiteral("Åbn liste…"),        QStringLiteral("Figurbibliotek…"),
                               QStringLiteral("Importér figurer…"),  QStringLiteral("Ny figur"),
                               QStringLiteral("Rediger figur"),      QStringLiteral("Gå til linje…"),
                               QStringLiteral("Næste forskellige løsning"), QStringLiteral("Forrige forskellige løsning"),
                               QStringLiteral("Naboløsninger"),      QStringLiteral("Vej til løsning…"),
                               QStringLiteral("Nulstil visning"),    QStringLiteral("Statuslinje"),
                               QStringLiteral("Drej om midten"),     QStringLiteral("Kanter"),
                               QStringLiteral("Lys fra synsretningen"), QStringLiteral("Samling"),
                               QStringLiteral("Afspil samling"),     QStringLiteral("Næste brik"),
                               QStringLiteral("Forrige brik"),       QStringLiteral("Afspilningens fart"),
                               QStringLiteral("Adskil brikkerne"),   QStringLiteral("Vis alle brikker"),
                               QStringLiteral("Gem billede…"),       QStringLiteral("Kopiér billede"),
                               QStringLiteral("Fuld skærm"),         QStringLiteral("Om Pelk")};

// Null when no popup is open and also when the open popup is not a menu, so a test can poll this
// until the menu is there.
QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

// The item texts of a menu as shown, without the key shown beside them; a line between sections
// as "-". Items of a mode not entered (making a figure) are not shown.
QStringList ItemsOf(const QMenu& menu) {
    // Looks at the top level only: a submenu such as "Samling" counts as one item under its own
    // title.
    QStringList items;
    for (QAction* action : menu.actions()) {
        if (!action->isVisible()) continue;
        // The key stands after a tab in the item's text, so "Prøve\tT" becomes "Prøve". A text
        // without a tab is kept whole.
        items << (action->isSeparator() ? QStringLiteral("-") : action->text().section(QLatin1Char('\t'), 0, 0));
    }
    return items;
}

void PressOnPicture(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Focus goes to the picture first because the same key can mean something else elsewhere:
    // Ctrl+C in Edit7 copies the selected text, not the frame.
    Form1->Surface->setFocus();
    QTest::keyClick(Form1->Surface, key, modifiers);
}

// What must not change when opening a list fails.
struct Shown {
    // Compared by address and not owned. Another list object therefore counts as a change even
    // when its lines are equal to the old ones.
    const pelk::StringList* list;
    int count, line, maximum;
    QString edit1, edit7, fileName;
    // QImage compares by content, so a redraw that gives the same pixels is no change.
    QImage frame;

    // The values fill the fields by position and must stay in the order of the declarations above.
    // Needs a started viewer, since SolutionList is dereferenced.
    static Shown Now() {
        return {pelk::SolutionList.get(), pelk::SolutionList->Count(), Form1->ScrollBar4->value(),
                Form1->ScrollBar4->maximum(), Form1->Edit1->text(), Form1->Edit7->text(), ViewerPicture().ListFileName(),
                Form1->Surface->PresentedFrame()};
    }
    // Being defaulted, it takes in a field added later without further work, but Now() must then
    // fill that field too.
    bool operator==(const Shown&) const = default;
};

// A failing QVERIFY records the failure and returns from the function it stands in, here this
// helper, so the calling test still runs its next line.
void DropFile(const QString& path) { QVERIFY(DropFileOnWindow(path)); }

// Environment variables put back as they were, set or not, when the test is done with them.
class EnvironmentKept {
public:
    // The pointers to the names are stored, not the characters, so the names must live as long as
    // this object. String literals do.
    explicit EnvironmentKept(std::initializer_list<const char*> names) {
        // Whether the variable was set is kept apart from its value, because an unset variable and
        // an empty one both read as empty.
        for (const char* name : names) kept_.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
    }
    ~EnvironmentKept() {
        // Runs on each way out of the test, also when a failed check returns early, so later tests
        // see the environment as it was.
        for (const Kept& k : kept_) k.set ? qputenv(k.name, k.value) : qunsetenv(k.name);
    }
    // A copy would put the variables back a second time, at the end of its own life and perhaps
    // over a newer setting.
    EnvironmentKept(const EnvironmentKept&) = delete;
    EnvironmentKept& operator=(const EnvironmentKept&) = delete;

private:
    struct Kept {
        const char* name;
        bool set;
        QByteArray value;
    };
    std::vector<Kept> kept_;
};

}  // namespace

// QTest finds the tests as private slots through the meta-object and runs them in the order they
// are declared. A slot ending in _data gives the rows for the test of the same name without that
// ending. QObject has to stay the first base, which moc requires.
class ContextMenuTest : public QObject, protected ViewerFixture {
    Q_OBJECT
private slots:
    void init() { MakeWindow(); }
    // Called after a failed test as well. The test that opens the menu leaves it open, so the menu
    // is closed here before the window goes.
    void cleanup() {
        if (QMenu* menu = OpenMenu()) menu->close();
        DestroyWindow();
    }

    // Three ways in, one expected result: each row runs the test below once, and the column "how"
    // picks the branch that sends the input.
    void theMenuOpensFromTheMouseAndTheKeyboard_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("right-click") << QStringLiteral("right-click");
        QTest::newRow("Menu key") << QStringLiteral("Menu key");
        QTest::newRow("Shift+F10") << QStringLiteral("Shift+F10");
    }
    void theMenuOpensFromTheMouseAndTheKeyboard() {
        QFETCH(QString, how);
        QVERIFY(Start(WriteList("list.txt", SolutionLines(3))).isEmpty());
        if (how == QStringLiteral("right-click"))
            RightClick();
        else if (how == QStringLiteral("Menu key"))
            PressOnPicture(Qt::Key_Menu);
        else
            PressOnPicture(Qt::Key_F10, Qt::ShiftModifier);
        // Polls, because the menu need not be up yet when the call that sends the input returns.
        QTRY_VERIFY(OpenMenu() != nullptr);
        QStringList items = ItemsOf(*OpenMenu());
        // The separators are taken out so that texts and order can be compared with MenuItems;
        // their number is checked on its own. Seven sections have six lines between them.
        items.removeAll(QStringLiteral("-"));
        QCOMPARE(items, MenuItems);
        // The sections stand apart: list, line, view, assembly, picture, window, help.
        QCOMPARE(ItemsOf(*OpenMenu()).count(QStringLiteral("-")), 6);
    }

    void beforeTheStartTheMenuAndShortcutsDoNothing() {
        RightClick();
        // Gives a menu that opens late the time to appear; without the wait the next check could
        // pass too early.
        QTest::qWait(20);
        QVERIFY(OpenMenu() == nullptr);
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        } shortcuts[] = {{Qt::Key_O, Qt::ControlModifier}, {Qt::Key_G, Qt::ControlModifier},
                         {Qt::Key_S, Qt::ControlModifier}, {Qt::Key_C, Qt::ControlModifier},
                         {Qt::Key_F11, Qt::NoModifier}};
        // The keys go to Button1, the widget that has the focus on the start screen.
        for (const auto& shortcut : shortcuts) {
            // The result says whether a dialog came up, and here none may. Should one open after
            // all, it is rejected so that the test fails instead of waiting for an answer.
            bool dialog = AnswerDialog<QDialog>([&] { QTest::keyClick(Form1->Button1, shortcut.key, shortcut.modifiers); },
                                                [](QDialog& d) { d.reject(); });
            QVERIFY(!dialog);
        }
        // Ctrl+C and F11 open no dialog even when they work, so their effects are looked for
        // separately, here and on the clipboard.
        QVERIFY(!Form1->isFullScreen());
        QVERIFY(QGuiApplication::clipboard()->image().isNull());
        // The start screen is as it was, its button still focused.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form1->Button1));
        QVERIFY(!pelk::SolutionList);
    }

    void openingAListShowsItsLineZeroInPlaceOfTheOld() {
        QVERIFY(Start(WriteList("first.txt", SolutionLines(3))).isEmpty());
        // Line and angle are moved off their starting values first. Otherwise the later checks
        // could not tell a line set back to 0, or an angle that was kept, from one never touched.
        Form1->ScrollBar4->setValue(2);
        Form1->ScrollBar2->setValue(90);
        std::vector<std::string> lines = SolutionLines(10);
        lines[0] = "1 0 2 38 81 56 28 68 ";
        const QString second = WriteList("second.txt", lines);
        const bool asked = AnswerDialog<QFileDialog>(
            [] { PressOnPicture(Qt::Key_O, Qt::ControlModifier); },
            [&](QFileDialog& dialog) {
                dialog.selectFile(second);
                // accept() is protected in QFileDialog but public in QDialog. The call is virtual,
                // so the file dialog's own version still runs.
                static_cast<QDialog&>(dialog).accept();
            });
        QVERIFY(asked);
        QCOMPARE(pelk::SolutionList->Count(), 10);
        QCOMPARE(ViewerPicture().ListFileName(), second);
        // The scroll bar counts lines from 0, so ten lines give a maximum of 9.
        QCOMPARE(Form1->ScrollBar4->maximum(), 9);
        QCOMPARE(Form1->ScrollBar4->value(), 0);
        QCOMPARE(Form1->Edit7->text(), QString::fromStdString(lines[0]));
        // The angles stay; the picture is the new line 0 at them.
        QCOMPARE(Form1->Edit2->text(), QStringLiteral("90"));
        const QImage shown = Form1->Surface->PresentedFrame();
        Form1->ScrollBar4->setValue(1);
        Form1->ScrollBar4->setValue(0);
        QCOMPARE(Form1->Surface->PresentedFrame(), shown);
    }

    void aListThatFailsChangesNothing_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("directory");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty file") << QByteArray() << false << QStringLiteral("List index out of bounds (0)");
        QTest::newRow("line 0 does not parse") << QByteArray("1 0 2 38 x 56 82 68 \n") << false
                                               << QStringLiteral("'x' is not a valid integer value.");
        QTest::newRow("line 0 names no row") << QByteArray("1 85 2 38 34 56 82 68 \n") << false
                                             << QString::fromUtf8("Ugyldig række 85.");
        QTest::newRow("a directory") << QByteArray() << true << QStringLiteral("Filnavn eksisterer ikke!");
    }
    void aListThatFailsChangesNothing() {
        QFETCH(QByteArray, content);
        QFETCH(bool, directory);
        QFETCH(QString, message);
        QVERIFY(Start(WriteList("first.txt", SolutionLines(3))).isEmpty());
        Form1->ScrollBar4->setValue(1);
        // Taken once and compared after both attempts, so the second also proves that nothing has
        // piled up from the first.
        const Shown before = Shown::Now();
        QString path = folder_.filePath(QStringLiteral("bad"));
        if (directory)
            QVERIFY(QDir(folder_.path()).mkdir(QStringLiteral("bad")));
        else
            path = WriteFile(QStringLiteral("bad.txt"), content);
        // As "Åbn liste…" runs it, and as a dropped file.
        QList<SeenBox> boxes = Boxes([&] { RunReported([&] { OpenList(ViewerPicture(), path); }); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, message);
        QVERIFY(Shown::Now() == before);
        // The wait is inside the lambda because the drop may be acted on after DropFile has
        // returned, and the box has to come up while Boxes is still collecting.
        boxes = Boxes([&] {
            DropFile(path);
            QTest::qWait(50);
        });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, message);
        QVERIFY(Shown::Now() == before);
    }

    void aDroppedListReplacesTheOld() {
        QVERIFY(Start(WriteList("first.txt", SolutionLines(3))).isEmpty());
        const QString second = WriteList("second.txt", SolutionLines(5));
        // The new count is awaited inside Boxes, so an error box shown at any time up to then
        // would be caught. A list that opens well shows none.
        QVERIFY(Boxes([&] {
                    DropFile(second);
                    QTRY_COMPARE(pelk::SolutionList->Count(), 5);
                }).isEmpty());
        QCOMPARE(Form1->ScrollBar4->maximum(), 4);
        QCOMPARE(ViewerPicture().ListFileName(), second);
    }

    // Typed numbers count from 1 and the scroll bar from 0, so "5" leads to value 4. The rows with
    // a message expect 2, the line the test starts on: a refused entry does not move the picture.
    void goToLineCountsFromOne_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("message");
        QTest::newRow("5") << QStringLiteral("5") << 4 << QString();
        QTest::newRow("spaces around") << QStringLiteral(" 10 ") << 9 << QString();
        QTest::newRow("1") << QStringLiteral("1") << 0 << QString();
        QTest::newRow("0") << QStringLiteral("0") << 2 << QStringLiteral("Linje 0 findes ikke: listen har linje 1 til 10.");
        QTest::newRow("past the end") << QStringLiteral("11") << 2
                                      << QStringLiteral("Linje 11 findes ikke: listen har linje 1 til 10.");
        QTest::newRow("not a number") << QStringLiteral("fem") << 2
                                      << QString::fromUtf8("»fem« er ikke et linjenummer.");
    }
    void goToLineCountsFromOne() {
        QFETCH(QString, typed);
        QFETCH(int, line);
        QFETCH(QString, message);
        QVERIFY(Start(WriteList("list.txt", SolutionLines(10))).isEmpty());
        Form1->ScrollBar4->setValue(2);
        QString offered;
        QList<SeenBox> boxes;
        // Boxes is nested in the opening action because the message for a bad entry comes after
        // the dialog is accepted, while the key press is still being handled. Collecting from
        // outside that call would be too late.
        const bool asked = AnswerDialog<QInputDialog>(
            [&] { boxes = Boxes([] { PressOnPicture(Qt::Key_G, Qt::ControlModifier); }); },
            [&](QInputDialog& dialog) {
                // Read before the next line overwrites it with the typed text.
                offered = dialog.textValue();
                dialog.setTextValue(typed);
                dialog.accept();
            });
        QVERIFY(asked);
        QCOMPARE(offered, QStringLiteral("3"));  // the line shown, counted from 1
        QCOMPARE(Form1->ScrollBar4->value(), line);
        // The text field has to follow the scroll bar, also when the entry was refused and the
        // line stayed.
        QCOMPARE(Form1->Edit7->text(), QString::fromStdString(SolutionLine(line)));
        if (message.isEmpty()) {
            QVERIFY(boxes.isEmpty());
        } else {
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(boxes[0].text, message);
        }
    }

    void theSavedPictureIsThePresentedFrame() {
        QVERIFY(Start(WriteList("list.txt", SolutionLines(10))).isEmpty());
        // Value 6 is the seventh line, hence the name "linje-7.png" offered further down. Line and
        // angle are both changed so that the saved picture is not simply the first frame.
        Form1->ScrollBar4->setValue(6);
        Form1->ScrollBar1->setValue(60);
        const QString path = folder_.filePath(QStringLiteral("saved.png"));
        QString offered;
        const bool asked = AnswerDialog<QFileDialog>(
            [] { PressOnPicture(Qt::Key_S, Qt::ControlModifier); },
            [&](QFileDialog& dialog) {
                // The proposed name is read before selectFile replaces it. value(0) gives an empty
                // string when nothing is selected, so the comparison below fails cleanly instead
                // of reading past the end of the list.
                offered = QFileInfo(dialog.selectedFiles().value(0)).fileName();
                dialog.selectFile(path);
                static_cast<QDialog&>(dialog).accept();
            });
        QVERIFY(asked);
        QCOMPARE(offered, QStringLiteral("linje-7.png"));
        // The format is given explicitly, so a file written in another format does not load and
        // leaves the image null.
        QImage saved(path, "PNG");
        QVERIFY(!saved.isNull());
        // The picture says the save is done ("Gemt: saved.png") for a moment, then is the frame
        // that was saved again.
        QVERIFY(saved.convertToFormat(QImage::Format_RGBX8888) !=
                Form1->Surface->PresentedFrame().convertToFormat(QImage::Format_RGBX8888));
        // Both images are brought to one pixel format first, since QImage also compares formats
        // and the one loaded from a PNG may differ from the one presented. The notice has 1.5
        // seconds to go away.
        QTRY_COMPARE_WITH_TIMEOUT(Form1->Surface->PresentedFrame().convertToFormat(QImage::Format_RGBX8888),
                                  saved.convertToFormat(QImage::Format_RGBX8888), 1500);
        QCOMPARE(saved.size(), Form1->Surface->PresentedFrame().size());
    }

    // Two failures, each ending in one message box: a target folder that does not exist, then an
    // image without content written over an existing file.
    void aSaveThatFailsSaysSoAndLeavesNoFile() {
        QVERIFY(Start(WriteList("list.txt", SolutionLines(3))).isEmpty());
        const QImage frame = Form1->Surface->PresentedFrame();
        QTemporaryDir folder;
        const QString missingFolder = folder.filePath(QStringLiteral("no such folder/linje-1.png"));
        QList<SeenBox> boxes = Boxes([&] { RunReported([&] { SavePicture(frame, missingFolder); }); });
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes[0].text.startsWith(QStringLiteral("Billedet kunne ikke gemmes i ")));
        // Nor may the missing folder be made on the way; the listing at the end of the test would
        // show it.
        QVERIFY(!QFileInfo::exists(missingFolder));
        // An image that cannot be written leaves an older file of that name as it was.
        const QString older = folder.filePath(QStringLiteral("older.png"));
        {
            // The inner block closes the file, so its content is on disk before SavePicture is
            // tried on the same name.
            QFile file(older);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("older");
        }
        // A null QImage has no pixels to write, so the save fails although the folder can be
        // written to.
        boxes = Boxes([&] { RunReported([&] { SavePicture(QImage(), older); }); });
        QCOMPARE(boxes.size(), 1);
        QFile file(older);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("older"));
        // Hidden files and folders are listed too, so a temporary file left behind by the failed
        // save would be found.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("older.png")});
    }

    // A line that is no line and a picture that is not saved each fail with a type of their own.
    void lineAndSaveFailuresHaveTheirOwnTypes() {
        QVERIFY(Start(WriteList("list.txt", SolutionLines(3))).isEmpty());
        // With three lines, 1 to 3 can be typed. "0" and "4" are the nearest numbers outside on
        // either side, and "fem" is no number at all. Starting on value 1 shows that none of them
        // moves the picture.
        Form1->ScrollBar4->setValue(1);
        for (const QString& typed : {QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("fem")})
            QVERIFY_THROWS_EXCEPTION(LineNumberError, GoToTypedLine(ViewerPicture(), typed));
        QCOMPARE(Form1->ScrollBar4->value(), 1);
        const QString path = folder_.filePath(QStringLiteral("no such folder/linje-2.png"));
        // Called directly, without RunReported, so that the exception reaches the check instead of
        // becoming a message box.
        QVERIFY_THROWS_EXCEPTION(PictureSaveError, SavePicture(Form1->Surface->PresentedFrame(), path));
        // Here the folder exists and the image is at fault. The type is the same, and no file of
        // that name may remain.
        QVERIFY_THROWS_EXCEPTION(PictureSaveError, SavePicture(QImage(), folder_.filePath(QStringLiteral("none.png"))));
        QVERIFY(!QFileInfo::exists(folder_.filePath(QStringLiteral("none.png"))));
    }

    void copyPutsTheFrameOnTheClipboardButNotInATextField() {
        QVERIFY(Start(WriteList("list.txt", SolutionLines(3))).isEmpty());
        // Emptied first, so an image found afterwards can only have come from the key press.
        QGuiApplication::clipboard()->clear();
        PressOnPicture(Qt::Key_C, Qt::ControlModifier);
        const QImage copied = QGuiApplication::clipboard()->image();
        QVERIFY(!copied.isNull());
        // The notice "Kopieret" is not in the copy; once it is gone the picture is the copy again.
        QTRY_COMPARE_WITH_TIMEOUT(Form1->Surface->PresentedFrame().convertToFormat(QImage::Format_RGBX8888),
                                  copied.convertToFormat(QImage::Format_RGBX8888), 1500);
        // In a text field Ctrl+C copies the selected text.
        Form1->Edit7->setFocus();
        // Selects the first three characters, the same three that left(3) gives below.
        Form1->Edit7->setSelection(0, 3);
        QTest::keyClick(Form1->Edit7, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), Form1->Edit7->text().left(3));
        // The text has replaced the picture copied before. Had the key also run the picture's copy
        // command, an image would be here.
        QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasImage());
    }

    void resetFromTheMenuBringsBackTheFirstFrame() {
        QVERIFY(Start(WriteList("list.txt", SolutionLines(3))).isEmpty());
        const QImage first = Form1->Surface->PresentedFrame();
        // One angle and the zoom are changed, so the reset has to undo both before the frame can
        // equal the first one again.
        Form1->ScrollBar3->setValue(200);
        ViewerPicture().Zoom(5);
        bool told = false;
        // Resetting must have been emitted by the time trigger() returns, because the flag is
        // checked right after it with no wait.
        connect(&ViewerPicture().View(), &ViewState::Resetting, this, [&told] { told = true; });
        QAction* reset = MenuItem(QStringLiteral("Nulstil visning"));
        QVERIFY(reset != nullptr);
        reset->trigger();
        QVERIFY(told);
        // The angles a freshly started view has, in degrees as the scroll bars give them.
        QCOMPARE(Angles(), (QList<int>{25, 25, 0}));
        QCOMPARE(Form1->Surface->PresentedFrame(), first);
    }

    void fullScreenTogglesWithF11AndEscLeaves() {
        QVERIFY(Start(WriteList("list.txt", SolutionLines(3))).isEmpty());
        PressOnPicture(Qt::Key_F11);
        // The window system may carry out the change of state later, so each switch is polled for.
        // The next key is sent only once the switch is seen.
        QTRY_VERIFY(Form1->isFullScreen());
        QVERIFY(MenuItem(QStringLiteral("Fuld skærm"))->isChecked());
        PressOnPicture(Qt::Key_F11);
        QTRY_VERIFY(!Form1->isFullScreen());
        PressOnPicture(Qt::Key_F11);
        QTRY_VERIFY(Form1->isFullScreen());
        PressOnPicture(Qt::Key_Escape);
        QTRY_VERIFY(!Form1->isFullScreen());
        // Out of full screen, Esc does nothing.
        PressOnPicture(Qt::Key_Escape);
        QVERIFY(!Form1->isFullScreen());
        // Esc ends full screen but not the viewing itself: the viewer stays on the picture and
        // does not fall back to the start screen.
        QVERIFY(Form1->Viewing());
    }

    void theAboutBoxGivesTheVersionAndTheMouseAndKeys() {
        QVERIFY(Start(WriteList("list.txt", SolutionLines(3))).isEmpty());
        // The item is triggered directly, without opening the menu.
        const QList<SeenBox> boxes = Boxes([] { MenuItem(QStringLiteral("Om Pelk"))->trigger(); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].title, QStringLiteral("Om Pelk"));
        const QString& text = boxes[0].text;
        // PELK_VERSION is a string literal that the preprocessor puts in, joined to the text
        // before it at compile time.
        QVERIFY(text.contains(QStringLiteral("version " PELK_VERSION)));
        // A sample of the mouse actions and keys, not the full list. On failure the missing part
        // is printed, since the loop alone would not tell which it was.
        for (const QString& part : {QStringLiteral("Træk med venstre knap"), QStringLiteral("Rullehjul"),
                                    QStringLiteral("Dobbeltklik"), QStringLiteral("Ctrl+O"), QStringLiteral("Ctrl+B"), QStringLiteral("Ctrl+G"),
                                    QStringLiteral("Ctrl+S"), QStringLiteral("F11"), QStringLiteral("PgUp"),
                                    QStringLiteral("Forlad fuld skærm")})
            QVERIFY2(text.contains(part), qPrintable(part));
    }

    // The about box tells of figure files, and where the figures that come with Pelk are: the
    // folder found in the data folders, or that none was found.
    void theAboutBoxNamesFigureFilesAndTheirFolder_data() {
        QTest::addColumn<bool>("installed");
        QTest::newRow("installed") << true;
        QTest::newRow("not installed") << false;
    }
    void theAboutBoxNamesFigureFilesAndTheirFolder() {
        QFETCH(bool, installed);
        QTemporaryDir data;
        const QString figures = QDir(data.path()).filePath(QStringLiteral("pelk/figures"));
        // The rows differ in this alone: the folder is made or it is not. Pelk is expected to look
        // for pelk/figures below the data folders set next.
        if (installed) QVERIFY(QDir().mkpath(figures));
        // Has to be constructed before the first qputenv, or it would record the test's values as
        // the ones to put back.
        const EnvironmentKept kept({"XDG_DATA_HOME", "XDG_DATA_DIRS"});
        qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
        // Points at a folder that does not exist, so figures installed on the machine cannot be
        // found and turn the second row around.
        qputenv("XDG_DATA_DIRS", QFile::encodeName(QDir(data.path()).filePath(QStringLiteral("none"))));
        QVERIFY(Start(WriteList("list.txt", SolutionLines(3))).isEmpty());
        const QList<SeenBox> boxes = Boxes([] { MenuItem(QStringLiteral("Om Pelk"))->trigger(); });
        QCOMPARE(boxes.size(), 1);
        const QString& text = boxes[0].text;
        QVERIFY2(text.contains(QStringLiteral("En figurfil (*.soma)")), qPrintable(text));
        // Compared in the platform's own notation, with the separators the user would see in the
        // box.
        if (installed)
            QVERIFY2(text.contains(QStringLiteral("ligger i mappen ") + QDir::toNativeSeparators(figures)), qPrintable(text));
        else
            QVERIFY2(text.contains(QStringLiteral("share/pelk/figures, men blev ikke fundet her")), qPrintable(text));
    }

    // A feature registers a key and a menu item in one place; both work and the about box lists them.
    void aRegisteredCommandGetsItsKeyItsItemAndItsHelpRow() {
        // The command's lambdas change and read these two locals, so they show how often it ran
        // and what its tick should be. Each run flips checked.
        int runs = 0;
        bool checked = false;
        // Registered before Start(), and the key, the item and the help row are all there
        // afterwards.
        ViewerPicture().Commands().Add({.text = QStringLiteral("Prøve"),
                                        .section = MenuSection::Assembly,
                                        .submenu = QStringLiteral("Samling"),
                                        .keys = {QKeyCombination(Qt::Key_T)},
                                        .run = [&] { ++runs, checked = !checked; },
                                        .isChecked = [&] { return checked; }});
        int starting = 0;
        // Both counters begin at 0. At each signal they must be equal, 0 and 0 for the key, 1 and
        // 1 for the menu item; if the signal came after the run, runs would be one ahead.
        connect(&ViewerPicture().Commands(), &PictureCommands::commandStarting, this, [&] {
            // Told before the command runs.
            QCOMPARE(runs, starting);
            ++starting;
        });
        QVERIFY(Start(WriteList("list.txt", SolutionLines(3))).isEmpty());
        PressOnPicture(Qt::Key_T);
        QCOMPARE(runs, 1);
        QCOMPARE(starting, 1);
        // Reaches the menu's actions without showing it, so no popup has to be opened and closed.
        QMenu& menu = ViewerPicture().Commands().Menu();
        QMenu* assembly = nullptr;
        for (QAction* action : menu.actions())
            if (action->menu() != nullptr && action->text() == QStringLiteral("Samling")) assembly = action->menu();
        QVERIFY(assembly != nullptr);
        // After the steps the viewer registers there itself.
        QAction* item = assembly->actions().value(assembly->actions().size() - 1);
        QCOMPARE(item->text(), QStringLiteral("Prøve\tT"));
        // One run so far, by the key, so checked is true and the item must carry the tick.
        QVERIFY(item->isChecked());
        // The item runs the same command as the key and sends the same signal, so both counters go
        // to 2.
        item->trigger();
        QCOMPARE(runs, 2);
        QCOMPARE(starting, 2);
        bool listed = false;
        // The help row puts the submenu's title before the item's text, "Samling: Prøve". Other
        // commands have rows here too, so the list is searched and not compared whole.
        for (const HelpRow& row : ViewerPicture().Commands().HelpRows())
            listed = listed || (row.input == QStringLiteral("T") && row.effect == QStringLiteral("Samling: Prøve"));
        QVERIFY(listed);
    }
};

// Makes main() with a QApplication, which widgets need, and runs the class above. The class is
// declared in a .cpp file, so the code moc makes for it has to be included after it.
QTEST_MAIN(ContextMenuTest)
#include "context_menu_test.moc"
