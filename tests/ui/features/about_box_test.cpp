// "Om Pelk" on a screen lower than its text: the whole box, its OK button too, stays within the
// screen's available height, every row of the text can still be scrolled to, and no line is cut
// off at the side. Run on a low virtual screen.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QObject>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include "tests/support/viewer_fixture.h"
#include "ui/form/Pelk_alle.h"
#include "ui/picture/picture_commands.h"
#include "ui/picture/picture_controller.h"

using namespace pelk::test;

namespace {

struct SeenAbout {
    bool seen = false;
    QRect frame, ok, available;
    QString text;
    int textHeight = 0, reachable = 0;  // the text's height, and what the scroll area can show of it
    int textWidth = 0, shownWidth = 0;  // the text's width as laid out, and the width shown of it
};

}  // namespace

class AboutBoxTest : public QObject, protected ViewerFixture {
    Q_OBJECT
private slots:
    void init() { MakeWindow(); }
    void cleanup() { DestroyWindow(); }

    void theBoxFitsALowScreen() {
        QVERIFY(Start(WriteList("list.txt", SolutionLines(3))).isEmpty());
        SeenAbout about;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(window);
                if (box == nullptr || !box->isVisible() || about.seen) continue;
                QApplication::processEvents();
                about.seen = true;
                about.frame = box->frameGeometry();
                QAbstractButton* ok = box->button(QMessageBox::Ok);
                about.ok = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
                about.available = box->screen()->availableGeometry();
                about.text = box->text();
                auto* scroll = box->findChild<QScrollArea*>();
                if (auto* label = scroll ? qobject_cast<QLabel*>(scroll->widget()) : nullptr) {
                    // All of the text, laid out at the width it is shown at.
                    about.textHeight = label->hasHeightForWidth() ? label->heightForWidth(label->width())
                                                                  : label->sizeHint().height();
                    about.reachable = scroll->verticalScrollBar()->maximum() + scroll->viewport()->height();
                    about.textWidth = std::max(label->width(), label->minimumSizeHint().width());
                    about.shownWidth = scroll->viewport()->width();
                    about.text = label->text();
                }
                ok->click();
            }
        });
        poll.start(20);
        QAction* item = MenuItem(QStringLiteral("Om Pelk"));
        QVERIFY(item != nullptr);
        item->trigger();
        QVERIFY(about.seen);
        QVERIFY(about.text.contains(QStringLiteral("Forlad fuld skærm")));
        // The screen is lower than the text.
        QVERIFY2(about.textHeight > about.available.height(), qPrintable(QString::number(about.textHeight)));
        QVERIFY2(about.available.contains(about.frame),
                 qPrintable(QStringLiteral("box %1,%2 %3x%4 on %5x%6")
                                .arg(about.frame.x())
                                .arg(about.frame.y())
                                .arg(about.frame.width())
                                .arg(about.frame.height())
                                .arg(about.available.width())
                                .arg(about.available.height())));
        QVERIFY(about.available.contains(about.ok));
        QVERIFY(about.reachable >= about.textHeight);
        // The text wraps within the box: the paragraphs and the table's rows alike.
        QVERIFY2(about.textWidth > 0 && about.textWidth <= about.shownWidth,
                 qPrintable(QStringLiteral("text %1 wide, %2 shown").arg(about.textWidth).arg(about.shownWidth)));
        QVERIFY(about.text.contains(QStringLiteral("*.soma")));
    }
};

QTEST_MAIN(AboutBoxTest)
#include "about_box_test.moc"
