// Walking the map of the solutions in the viewer: M and "Naboløsninger" go along a link, moving
// exactly the pieces the link names while the others stay; "Vej til løsning…" plays the fewest
// moves to a solution, Esc stopping it between two; a solution without neighbours says so.
#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QMenu>
#include <QObject>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <string>
#include <vector>

#include "model/figure.h"
#include "model/solution_list.h"
#include "model/solution_map.h"
#include "model/solver.h"
#include "render/widget_window.h"
#include "tests/support/viewer_fixture.h"
#include "ui/features/list_solution_map.h"
#include "ui/features/map_walk.h"
#include "ui/features/view_preferences.h"
#include "ui/form/Pelk_alle.h"
#include "ui/form/scroll_bar.h"
#include "ui/picture/picture_controller.h"
#include "ui/picture/view_state.h"

using namespace pelk::test;

namespace {

// The complete list, its lines without their ends: the fixture ends the lines it writes.
std::vector<std::string> CompleteList() {
    std::vector<std::string> lines;
    const std::vector<pelk::Rows> fills = pelk::SolveAll();
    for (std::size_t i = 0; i < fills.size(); ++i) {
        std::string line = pelk::FormatSolutionLine(static_cast<int>(i + 1), fills[i]);
        line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

MapWalk& Walk() { return *MapWalkOf(ViewerPicture()); }

// The link between two points of the map, or null.
const pelk::MapLink* LinkBetween(const pelk::SolutionMap& map, int a, int b) {
    for (const pelk::MapLink& link : map.links)
        if ((link.a == a && link.b == b) || (link.a == b && link.b == a)) return &link;
    return nullptr;
}

// Records every lift the view went through while a walk plays.
struct LiftsSeen {
    std::vector<pelk::PieceLift> lifts;
    QMetaObject::Connection connection;
    LiftsSeen() {
        connection = QObject::connect(&ViewerPicture(), &PictureController::viewChanged,
                                      [this](const pelk::ViewSettings& view) { lifts.push_back(view.lift); });
    }
    ~LiftsSeen() { QObject::disconnect(connection); }
    // The pieces ever lifted or on their way.
    unsigned Pieces() const {
        unsigned pieces = 0;
        for (const pelk::PieceLift& lift : lifts) {
            pieces |= lift.away;
            if (lift.piece >= 0) pieces |= 1u << lift.piece;
        }
        return pieces;
    }
};

unsigned Bits(const std::vector<int>& pieces) {
    unsigned bits = 0;
    for (int piece : pieces) bits |= 1u << piece;
    return bits;
}

// Answers the next integer dialog with value.
void AnswerNumberDialog(int value) {
    QTimer::singleShot(50, [value] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QInputDialog*>(widget); dialog != nullptr && dialog->isVisible()) {
                dialog->setIntValue(value);
                dialog->accept();
                return;
            }
    });
}

}  // namespace

class MapWalkTest : public QObject, protected ViewerFixture {
    Q_OBJECT
private slots:
    void init() {
        MakeWindow();
        // The quickest playback, so that a walk takes a moment.
        RememberSecondsPerPiece(0.2);
    }
    void cleanup() { DestroyWindow(); }

    // The filling drawn after M is the neighbour's, beside the one shown before: it differs from
    // it in exactly the pieces the link names, and only those were ever lifted; the line shown is
    // the neighbour's first line. M again walks on, not back.
    void mGoesToANeighbourMovingExactlyThePiecesNamed_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("meetsImages");  // the walk meets neighbours drawn as images
        QTest::newRow("the complete list") << QString() << true;
        QTest::newRow("a figure's list") << QStringLiteral(PELK_FIGURES_DIR "/bench.soma") << false;
    }
    void mGoesToANeighbourMovingExactlyThePiecesNamed() {
        QFETCH(QString, file);
        QFETCH(bool, meetsImages);
        const QString list = file.isEmpty() ? WriteList("complete.txt", CompleteList()) : file;
        QVERIFY(Start(list).isEmpty());
        const ListSolutionMap* map = Walk().Map();
        QVERIFY(map != nullptr);
        QVERIFY(map->map.points > 1);
        // A solution with at least two neighbours, shown on its first line.
        int from = 0;
        while (from < map->map.points && map->map.linksAt[static_cast<std::size_t>(from)].size() < 2) ++from;
        QVERIFY(from < map->map.points);
        Form1->ScrollBar4->setValue(map->FirstLine(from));
        Form1->Surface->setFocus();
        QSignalSpy ended(&Walk(), &MapWalk::walkEnded);

        // On until a neighbour had to be drawn as another image than its line's, and a few more.
        int cameFrom = -1, imaged = 0;
        for (int move = 0; move < 12 && imaged < 3; ++move) {
            const pelk::FigureSolution before = *Walk().ShownFilling();
            const bool asItsLine = ViewerPicture().View().Settings().image == 0;
            LiftsSeen seen;
            QTest::keyClick(Form1->Surface, Qt::Key_M);
            QVERIFY(ended.wait(5000));

            const int to = map->PointOfLine(Form1->ScrollBar4->value());
            QCOMPARE(Form1->ScrollBar4->value(), map->FirstLine(to));
            const pelk::MapLink* link = LinkBetween(map->map, from, to);
            QVERIFY(link != nullptr);
            const pelk::FigureSolution after = *Walk().ShownFilling();
            const std::vector<int> moved = pelk::MovingPieces(before, after);
            QCOMPARE(static_cast<int>(moved.size()), link->k);
            // From the lower-numbered solution drawn as its own line, the link names them as they are there.
            if (from == link->a && asItsLine) QCOMPARE(moved, link->pieces);
            // Only the moving pieces ever left the figure, and the move was played, not jumped.
            QCOMPARE(seen.Pieces(), Bits(moved));
            QVERIFY(seen.lifts.size() > 4);
            QCOMPARE(ViewerPicture().View().Settings().lift, pelk::PieceLift{});
            // M walks on: back only where there is nowhere else to go.
            if (cameFrom >= 0) QCOMPARE(to == cameFrom, map->map.linksAt[static_cast<std::size_t>(from)].size() == 1);
            if (ViewerPicture().View().Settings().image != 0) ++imaged;
            cameFrom = from;
            from = to;
        }
        QCOMPARE(imaged > 0, meetsImages);
    }

    // The menu item lists the links, each by the solution it goes to and how many pieces move;
    // a click goes there.
    void naboloesningerListsTheLinksAndGoesToTheOneClicked() {
        QVERIFY(Start(WriteList("complete.txt", CompleteList())).isEmpty());
        const ListSolutionMap* map = Walk().Map();
        QAction* item = MenuItem(QStringLiteral("Naboløsninger"));
        QVERIFY(item != nullptr);
        item->trigger();
        QMenu* menu = Form1->findChild<QMenu*>(QStringLiteral("naboløsninger"));
        QVERIFY(menu != nullptr);
        QStringList expected;
        for (int link : map->map.linksAt[0]) {
            const pelk::MapLink& l = map->map.links[static_cast<std::size_t>(link)];
            expected << QStringLiteral("løsning %1 · flyt %2 brikker").arg(map->map.Across(link, 0) + 1).arg(l.k);
        }
        QStringList texts;
        for (QAction* action : menu->actions()) texts << action->text();
        QCOMPARE(texts, expected);
        QVERIFY(texts.size() >= 2);

        QSignalSpy ended(&Walk(), &MapWalk::walkEnded);
        menu->actions().at(1)->trigger();
        menu->close();
        QVERIFY(ended.wait(5000));
        QCOMPARE(map->PointOfLine(Form1->ScrollBar4->value()), map->map.Across(map->map.linksAt[0][1], 0));
    }

    // A solution three moves away: each move is told ("træk 1 af 3"), and the walk ends there.
    void aPathPlaysToItsEnd() {
        QVERIFY(Start(WriteList("complete.txt", CompleteList())).isEmpty());
        const ListSolutionMap* map = Walk().Map();
        int target = -1;
        for (int p = 1; p < map->map.points && target < 0; ++p)
            if (pelk::ShortestPath(map->map, 0, p).size() == 4) target = p;
        QVERIFY(target > 0);

        QSignalSpy ended(&Walk(), &MapWalk::walkEnded);
        QSignalSpy landed(&Walk(), &MapWalk::moveLanded);
        QSignalSpy notices(&ViewerPicture(), &PictureController::noticeShown);
        AnswerNumberDialog(target + 1);
        QAction* item = MenuItem(QStringLiteral("Vej til løsning…"));
        QVERIFY(item != nullptr);
        item->trigger();
        QVERIFY(ended.wait(10000));
        QCOMPARE(landed.count(), 3);
        QCOMPARE(map->PointOfLine(Form1->ScrollBar4->value()), target);
        QStringList told;
        for (const QList<QVariant>& notice : notices) told << notice.at(0).toString();
        QCOMPARE(told, (QStringList{QStringLiteral("træk 1 af 3"), QStringLiteral("træk 2 af 3"),
                                   QStringLiteral("træk 3 af 3")}));
    }

    // Esc during the first move lets it land and goes no further.
    void escStopsBetweenMoves() {
        QVERIFY(Start(WriteList("complete.txt", CompleteList())).isEmpty());
        const ListSolutionMap* map = Walk().Map();
        std::vector<int> path;
        for (int p = 1; p < map->map.points && path.empty(); ++p)
            if (const auto found = pelk::ShortestPath(map->map, 0, p); found.size() == 4) path = found;
        QVERIFY(!path.empty());

        QSignalSpy ended(&Walk(), &MapWalk::walkEnded);
        QSignalSpy landed(&Walk(), &MapWalk::moveLanded);
        Form1->Surface->setFocus();
        Walk().WalkTo(path.back());
        QVERIFY(Walk().Walking());
        QTest::keyClick(Form1->Surface, Qt::Key_Escape);
        QVERIFY(Walk().Walking());  // the move on its way goes on
        QVERIFY(ended.wait(5000));
        QCOMPARE(landed.count(), 1);
        QCOMPARE(map->PointOfLine(Form1->ScrollBar4->value()), path[1]);
        QTest::qWait(500);
        QCOMPARE(landed.count(), 1);
        QCOMPARE(ViewerPicture().View().Settings().lift, pelk::PieceLift{});
    }

    // The solution no move reaches: M, the menu and the path all say so, and the line stays.
    void aLoneSolutionSaysItHasNoNeighbour() {
        QVERIFY(Start(WriteList("complete.txt", CompleteList())).isEmpty());
        const ListSolutionMap* map = Walk().Map();
        int lone = -1;
        for (int p = 0; p < map->map.points; ++p)
            if (map->map.linksAt[static_cast<std::size_t>(p)].empty()) lone = p;
        QVERIFY(lone >= 0);
        const int line = map->FirstLine(lone);
        Form1->ScrollBar4->setValue(line);
        Form1->Surface->setFocus();

        QSignalSpy notices(&ViewerPicture(), &PictureController::noticeShown);
        QTest::keyClick(Form1->Surface, Qt::Key_M);
        MenuItem(QStringLiteral("Naboløsninger"))->trigger();
        const QList<SeenBox> boxes = Boxes([] { MenuItem(QStringLiteral("Vej til løsning…"))->trigger(); });
        QVERIFY(boxes.isEmpty());
        QCOMPARE(notices.count(), 3);
        for (const QList<QVariant>& notice : notices) QCOMPARE(notice.at(0).toString(), QStringLiteral("Ingen naboløsning"));
        QVERIFY(!Walk().Walking());
        QCOMPARE(Form1->ScrollBar4->value(), line);
    }

    // Another line chosen after a walk is drawn as its line places it, not as an image.
    void anotherLineDropsTheImage() {
        QVERIFY(Start(WriteList("complete.txt", CompleteList())).isEmpty());
        QSignalSpy ended(&Walk(), &MapWalk::walkEnded);
        Form1->Surface->setFocus();
        for (int i = 0; i < 6 && ViewerPicture().View().Settings().image == 0; ++i) {
            QTest::keyClick(Form1->Surface, Qt::Key_M);
            QVERIFY(ended.wait(5000));
        }
        QVERIFY(ViewerPicture().View().Settings().image != 0);
        QTest::keyClick(Form1->Surface, Qt::Key_N);
        QCOMPARE(ViewerPicture().View().Settings().image, 0);
    }
};

QTEST_MAIN(MapWalkTest)
#include "map_walk_test.moc"
