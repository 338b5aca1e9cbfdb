// Pelk_dovur(1) and the README's menu table describe the picture's menu as the program builds it:
// every item of the menu has its entry in each, and every item they name is in the menu, with the
// key the menu shows beside it.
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

// The README's menu table: rows | "TEXT" [→ "TEXT" / "TEXT"...] | KEYS | what it does |. An item
// of a row of one item is given the row's first key (before a comma or " / "); a row of several
// names a submenu and its items, or items that share a line, and gives no key to check.
QList<PageItem> ReadmeMenuItems(const QString& readme) {
    const qsizetype start = readme.indexOf(QStringLiteral("| Menu item | Key | Does |"));
    if (start < 0) return {};
    QList<PageItem> items;
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]+)\""));
    const QStringList lines = readme.mid(start).split(QLatin1Char('\n'));
    for (qsizetype i = 2; i < lines.size() && lines[i].startsWith(QLatin1Char('|')); ++i) {
        const QStringList columns = lines[i].split(QLatin1Char('|'));
        if (columns.size() < 4) continue;
        QStringList texts;
        for (auto match = quoted.globalMatch(columns[1]); match.hasNext();) texts << match.next().captured(1);
        const QString key = texts.size() == 1 ? columns[2].trimmed().section(QLatin1Char(','), 0, 0).section(QStringLiteral(" / "), 0, 0)
                                              : QString();
        for (const QString& text : texts) items << PageItem{text, key};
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
        CompareWithTheMenu(PageMenuItems(QString::fromUtf8(file.readAll())), QStringLiteral("the page"), true);
    }

    void theReadmeAndTheMenuNameTheSameItemsWithTheSameKeys() {
        QFile file(QStringLiteral(PELK_README));
        QVERIFY2(file.open(QIODevice::ReadOnly), PELK_README);
        CompareWithTheMenu(ReadmeMenuItems(QString::fromUtf8(file.readAll())), QStringLiteral("the README"), false);
    }

private:
    // everyKey: an item the menu shows a key for must be given that key (the page names each
    // item on its own; the README's rows of several items give none to check).
    void CompareWithTheMenu(const QList<PageItem>& described, const QString& where, bool everyKey) {
        QVERIFY2(described.size() > 5, qPrintable(where + QStringLiteral("'s menu section lists no items")));

        QVERIFY(Start(WriteList("list.txt", SolutionLines(3))).isEmpty());
        QMap<QString, QString> menu;
        QStringList topLevel;
        CollectItems(ViewerPicture().Commands().Menu(), menu, &topLevel);

        // A submenu's own items are named in its entry.
        for (const QString& text : topLevel) {
            const bool inPage = std::any_of(described.begin(), described.end(),
                                            [&](const PageItem& item) { return item.text == text; });
            QVERIFY2(inPage, qPrintable(QStringLiteral("%1's menu section has no entry for \"%2\"").arg(where, text)));
        }

        for (const PageItem& item : described) {
            QVERIFY2(menu.contains(item.text),
                     qPrintable(QStringLiteral("the menu has no item \"%1\", which %2 names").arg(item.text, where)));
            const QString shown = menu.value(item.text);
            // A submenu shows no key; the page names the keys of its items.
            if (shown.isEmpty() || (!everyKey && item.key.isEmpty())) continue;
            QVERIFY2(item.key == shown, qPrintable(QStringLiteral("\"%1\": %2 says %3, the menu %4")
                                                       .arg(item.text, where, item.key, shown)));
        }
    }
};

QTEST_MAIN(ManualPageTest)
#include "manual_page_test.moc"
