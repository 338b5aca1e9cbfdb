// Dialogs over the picture as a screen grab of the whole screen shows them: xwd reads the root
// window, and what it returns where a dialog lies is the dialog, not a black rectangle. The
// dialogs lie wholly within the main window, where a grabber that reads window by window reads a
// window through a lower one of the same visual and colormap.
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/viewer_fixture.h"
#include "tests/ui/picture_events.h"
#include "ui/form/Pelk_alle.h"
#include "ui/form/application_title.h"
#include "ui/form/scroll_bar.h"

using namespace pelk::test;

namespace {

// The whole screen as xwd grabs it, through netpbm into a PPM that Qt reads.
QImage GrabScreen() {
    const std::string pipeline = std::string("'") + PELK_XWD + "' -root -silent | '" + PELK_XWDTOPNM + "'";
    const ProgramOutcome grab = RunProgram("/bin/sh", {"-c", pipeline});
    if (grab.status != 0) return {};
    return QImage::fromData(QByteArray::fromStdString(grab.out), "PPM").convertToFormat(QImage::Format_RGB32);
}

// The share of the dialog's own pixels that the screen shows at the dialog's place.
double ShownShare(const QImage& screen, const QImage& dialog, QRect place) {
    if (screen.isNull() || !screen.rect().contains(place) || dialog.size() != place.size()) return 0.0;
    int same = 0;
    for (int y = 0; y < place.height(); ++y)
        for (int x = 0; x < place.width(); ++x)
            if (Near(screen.pixel(place.x() + x, place.y() + y), qRed(dialog.pixel(x, y)), qGreen(dialog.pixel(x, y)),
                     qBlue(dialog.pixel(x, y)), 2))
                ++same;
    return double(same) / (place.width() * place.height());
}

struct SeenDialog {
    QString title;
    QRect place, window;
    double shown = 0.0;
};

void Close(QDialog& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    if (box != nullptr && box->button(QMessageBox::Ok) != nullptr)
        box->button(QMessageBox::Ok)->click();
    else
        dialog.reject();
}

// Runs open, grabs the screen while the dialog it opens is up, and closes the dialog. The grab is
// repeated a few times, so that a dialog whose first paint has not reached the server yet is not
// taken for a black one.
SeenDialog SeeDialog(const std::function<void()>& open) {
    SeenDialog seen;
    const bool opened = AnswerDialog<QDialog>(open, [&seen](QDialog& dialog) {
        if (QTest::qWaitForWindowExposed(&dialog)) {
            seen.title = dialog.windowTitle();
            seen.place = dialog.geometry();
            seen.window = Form1->geometry();
            for (int attempt = 0; attempt < 10 && seen.shown < 0.95; ++attempt) {
                QTest::qWait(100);
                const QImage own = dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
                seen.shown = ShownShare(GrabScreen(), own, seen.place);
            }
        }
        Close(dialog);
    });
    if (!opened) seen.title.clear();
    return seen;
}

}  // namespace

class DialogOnScreenTest : public QObject, protected ViewerFixture {
    Q_OBJECT
private slots:
    void init() { MakeWindow(); }
    void cleanup() { DestroyWindow(); }

    void dialogsOverThePictureAreOnTheScreen_data() {
        QTest::addColumn<QString>("opens");
        QTest::addColumn<QString>("title");
        QTest::newRow("open a list") << QStringLiteral("Åbn liste…") << QStringLiteral("Åbn liste");
        QTest::newRow("go to a line") << QStringLiteral("Gå til linje…") << QStringLiteral("Gå til linje");
        QTest::newRow("a line's error") << QString() << ApplicationTitle();
    }

    void dialogsOverThePictureAreOnTheScreen() {
        QFETCH(QString, opens);
        QFETCH(QString, title);
        const std::vector<std::string> lines = {SolutionLine(0), "2 0 2 38 x 56 82 68 ", SolutionLine(2)};
        QVERIFY(Start(WriteList("list.txt", lines)).isEmpty());
        QVERIFY(Form1->Surface->HasPresentedFrame());

        const SeenDialog seen = SeeDialog([&opens] {
            if (opens.isEmpty()) {
                QTest::keyClick(Form1->ScrollBar4, Qt::Key_Right);
                return;
            }
            QAction* item = MenuItem(opens);
            QVERIFY(item != nullptr);
            item->trigger();
        });
        QCOMPARE(seen.title, title);
        QVERIFY2(seen.window.contains(seen.place), qPrintable(title));
        QVERIFY2(seen.shown >= 0.95, qPrintable(QStringLiteral("%1: %2 of the dialog's pixels on the screen")
                                                    .arg(title)
                                                    .arg(seen.shown, 0, 'f', 3)));
    }
};

QTEST_MAIN(DialogOnScreenTest)
#include "dialog_on_screen_test.moc"
