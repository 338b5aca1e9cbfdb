// Pelk_dovur(1) describes the picture's menu as the program builds it: every item of the menu
// has its entry in the page, and every item the page names is in the menu, with the key the menu
// shows beside it.
#include <QAction>
#include <QFile>
#include <QKeySequence>
#include <QMap>
#include <QMenu>
#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTest>

#include <algorithm>

#include "tests/support/viewer_fixture.h"
#include "ui/form/Pelk_alle.h"
#include "ui/picture/picture_commands.h"
#include "ui/picture/picture_controller.h"

using namespace pelk::test;

namespace {

// The menu's items, submenus and their items alike, each with the key shown beside it.
void CollectItems(const QMenu& menu, QMap<QString, QString>& items, QStringList* topLevel = nullptr) {
    for (QAction* action : menu.actions()) {
        if (action->isSeparator()) continue;
        if (topLevel != nullptr) *topLevel << action->text().section(QLatin1Char('\t'), 0, 0);
        // A shortcut is the action's own; a key of the focused picture is shown after a tab.
        const QString key = action->shortcut().isEmpty() ? action->text().section(QLatin1Char('\t'), 1)
                                                         : action->shortcut().toString(QKeySequence::NativeText);
        items.insert(action->text().section(QLatin1Char('\t'), 0, 0), key);
        if (const QMenu* submenu = action->menu()) CollectItems(*submenu, items);
    }
}

struct PageItem {
    QString text;
    QString key;  // as the page writes it in parentheses; empty when it gives none
};

// The items of the page's menu section: .It Do TEXT Dc Pq KEY, or .It Dq TEXT without a key.
QList<PageItem> PageMenuItems(const QString& page) {
    const qsizetype start = page.indexOf(QStringLiteral("\n.Ss The menu\n"));
    if (start < 0) return {};
    const qsizetype end = page.indexOf(QStringLiteral("\n.Ss "), start + 1);
    const QString section = page.mid(start, end < 0 ? -1 : end - start);
    static const QRegularExpression item(QStringLiteral(R"(^\.It (?:Do (.+) Dc Pq (.+)|Dq (.+))$)"),
                                         QRegularExpression::MultilineOption);
    QList<PageItem> items;
    for (auto match = item.globalMatch(section); match.hasNext();) {
        const auto found = match.next();
        // A key that is a punctuation mark is written behind the zero-width \& so that it is not
        // taken for the page's own punctuation.
        const QString key = found.captured(2).remove(QStringLiteral("\\&"));
        items << (found.hasCaptured(1) ? PageItem{found.captured(1), key} : PageItem{found.captured(3), {}});
    }
    return items;
}

}  // namespace

class ManualPageTest : public QObject, protected ViewerFixture {
    Q_OBJECT
private slots:
    void init() { MakeWindow(); }
    void cleanup() { DestroyWindow(); }

    void thePageAndTheMenuNameTheSameItemsWithTheSameKeys() {
        QFile file(QStringLiteral(PELK_VIEWER_PAGE));
        QVERIFY2(file.open(QIODevice::ReadOnly), PELK_VIEWER_PAGE);
        const QList<PageItem> described = PageMenuItems(QString::fromUtf8(file.readAll()));
        QVERIFY2(described.size() > 5, "the page's menu section lists no items");

        QVERIFY(Start(WriteList("list.txt", SolutionLines(3))).isEmpty());
        QMap<QString, QString> menu;
        QStringList topLevel;
        CollectItems(ViewerPicture().Commands().Menu(), menu, &topLevel);

        // A submenu's own items are named in its entry.
        for (const QString& text : topLevel) {
            const bool inPage = std::any_of(described.begin(), described.end(),
                                            [&](const PageItem& item) { return item.text == text; });
            QVERIFY2(inPage, qPrintable(QStringLiteral("the page's menu section has no entry for \"%1\"").arg(text)));
        }

        for (const PageItem& item : described) {
            QVERIFY2(menu.contains(item.text), qPrintable(QStringLiteral("the menu has no item \"%1\"").arg(item.text)));
            const QString shown = menu.value(item.text);
            // A submenu shows no key; the page names the keys of its items.
            if (shown.isEmpty()) continue;
            QVERIFY2(item.key == shown, qPrintable(QStringLiteral("\"%1\": the page says %2, the menu %3")
                                                       .arg(item.text, item.key, shown)));
        }
    }
};

QTEST_MAIN(ManualPageTest)
#include "manual_page_test.moc"
