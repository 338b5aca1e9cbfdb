/*
 * Plays walks between neighbouring solutions in the picture, one move at a time, and registers the
 * menu items and keys that start and stop them. The ways in first land a move still under way,
 * then fill path_ and call StartMove. StartMove sets step_ and starts the timer; Tick draws each
 * moment through Show until Land clears step_ and either starts the next move or ends the walk.
 * step_ has a value just while a move is under way. A change of line, list or view from elsewhere
 * drops the walk.
 */
#include "ui/features/map_walk.h"

#include <QAction>
#include <QCursor>
#include <QInputDialog>
#include <QMenu>

#include "model/solution_list.h"
#include "render/assembly_playback.h"
#include "render/move_playback.h"
#include "render/widget_window.h"
#include "ui/features/assembly_player.h"
#include "ui/features/view_preferences.h"
#include "ui/picture/picture_controller.h"
#include "ui/picture/view_state.h"

namespace {

// Points count from 0 and solutions from 1, so point 16 with 2 pieces reads "løsning 17 · flyt 2
// brikker".
QString MoveText(int point, int pieces) {
    return QStringLiteral("løsning %1 · flyt %2 brikker").arg(point + 1).arg(pieces);
}

}  // namespace

MapWalk::MapWalk(PictureController& picture) : QObject(&picture), picture_(picture) {
    // Qt's default coarse timer may be off by some 5 percent. Ticks only decide when to draw;
    // clock_ decides how far the move has come, so a late tick skips ahead instead of slowing the
    // move.
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(AssemblyPlayer::FrameInterval(0.0));
    connect(&timer_, &QTimer::timeout, this, &MapWalk::Tick);
    // Another line, another list or the first frame's view: the image and the lift were this
    // walk's, and go with it.
    connect(&picture, &PictureController::lineChanged, this, [this] {
        if (!ownChange_) Abandon();
    });
    connect(&picture.View(), &ViewState::Resetting, this, [this] {
        // Unlike the other two handlers this one leaves the view alone, since the view is in the
        // middle of its own reset.
        timer_.stop();
        Forget();
    });
    connect(&picture, &PictureController::listShown, this, [this] {
        Abandon();
        // The points belong to the old list; the next call of Map builds them anew from the new
        // one.
        map_.reset();
    });
}

const ListSolutionMap* MapWalk::Map() {
    if (!picture_.Active() || !pelk::SolutionList) return nullptr;
    // The pointer returned is into map_, so it must not be kept past the next listShown, which
    // empties map_.
    if (!map_) map_ = MapOfList(*pelk::SolutionList);
    return &*map_;
}

int MapWalk::ShownPoint() {
    const ListSolutionMap* map = Map();
    return map != nullptr ? map->PointOfLine(picture_.Line()) : -1;
}

std::optional<pelk::FigureSolution> MapWalk::ShownFilling() {
    const ListSolutionMap* map = Map();
    if (map == nullptr) return {};
    std::optional<pelk::FigureSolution> filling = FillingOfLine(*pelk::SolutionList, map->figure, picture_.Line());
    const int image = picture_.View().Settings().image;
    // Image 0 is the identity, so the line's own filling is already what is drawn. Any other
    // number is an index into SymmetriesOf, and one outside that range leaves the filling unmoved.
    if (!filling || image == 0) return filling;
    const std::vector<pelk::FigureSymmetry> symmetries = pelk::SymmetriesOf(map->figure);
    if (image < 0 || image >= static_cast<int>(symmetries.size())) return filling;
    return pelk::ImageOfSolution(*filling, symmetries[static_cast<std::size_t>(image)]);
}

std::vector<MapWalk::Entry> MapWalk::NeighbourEntries() {
    std::vector<Entry> entries;
    const int at = ShownPoint();
    if (at < 0) return entries;
    // A point of 0 or more means that ShownPoint has been through Map, so map_ has a value here.
    // The same holds wherever map_ is read after such a test.
    const pelk::SolutionMap& map = map_->map;
    for (int link : map.linksAt[static_cast<std::size_t>(at)]) {
        const int other = map.Across(link, at);
        entries.push_back({other, MoveText(other, map.links[static_cast<std::size_t>(link)].k)});
    }
    return entries;
}

QString MapWalk::NoNeighbour() { return QStringLiteral("Ingen naboløsning"); }

void MapWalk::GoToNeighbour(int point) {
    // The landing comes first because StartMove works out the step from the line and image shown,
    // which must be those of a finished move.
    Finish();
    path_ = {point};
    moves_ = 1;
    started_ = 0;
    StartMove();
}

void MapWalk::NextNeighbourMove() {
    Finish();
    const int at = ShownPoint();
    // The point come from counts only while the solution shown is the one the last move landed on;
    // otherwise -1 starts at the first link.
    const int next = at < 0 ? -1 : NextNeighbour(map_->map, at, cameTo_ == at ? cameFrom_ : -1);
    if (next < 0) return picture_.ShowNotice(NoNeighbour());
    GoToNeighbour(next);
}

void MapWalk::WalkTo(int point) {
    Finish();
    const int at = ShownPoint();
    if (at < 0 || map_->map.linksAt[static_cast<std::size_t>(at)].empty()) return picture_.ShowNotice(NoNeighbour());
    if (point == at) return picture_.ShowNotice(QStringLiteral("Løsning %1 vises allerede").arg(point + 1));
    std::vector<int> path = pelk::ShortestPath(map_->map, at, point);
    if (path.empty()) return picture_.ShowNotice(QStringLiteral("Ingen vej til løsning %1").arg(point + 1));
    // ShortestPath's answer begins with the point shown, which is no move: 4, 9, 2 leaves 9, 2 in
    // path_ and two moves.
    path_.assign(path.begin() + 1, path.end());
    moves_ = static_cast<int>(path_.size());
    started_ = 0;
    StartMove();
}

// Only sets a flag that Land reads once the move is home. StartMove clears it, so it holds for the
// move under way and not for a later walk.
void MapWalk::StopAfterMove() { stopAfter_ = true; }

void MapWalk::StartMove() {
    stopAfter_ = false;
    const std::optional<pelk::FigureSolution> shown = ShownFilling();
    const int at = ShownPoint();
    // The step is reckoned from the filling as drawn, image included, because the next image must
    // leave the staying pieces where they are on the screen. With no filling, map_ is not read.
    step_ = shown && !path_.empty() ? StepAlong(*map_, *shown, at, path_.front()) : std::nullopt;
    if (!step_) {
        path_.clear();
        picture_.ShowNotice(NoNeighbour());
        emit walkEnded();
        return;
    }
    ++started_;
    if (moves_ > 1) picture_.ShowNotice(QStringLiteral("træk %1 af %2").arg(started_).arg(moves_));
    arrived_ = false;
    secondsPerPiece_ = RememberedSecondsPerPiece();
    clock_.start();
    timer_.start();
    // Draws the first moment at once instead of one timer interval later.
    Tick();
}

void MapWalk::Tick() {
    if (!step_) return;
    // Real time is scaled to the playback's own: at a remembered speed of twice ArrivalSeconds per
    // piece, one real second counts as half a second of the move.
    const double seconds = clock_.nsecsElapsed() / 1e9 * pelk::ArrivalSeconds / secondsPerPiece_;
    const pelk::MoveMoment moment = pelk::MoveAt(step_->moving, seconds);
    Show(moment.arriving, moment.lift);
    if (seconds >= pelk::MoveSeconds(static_cast<int>(step_->moving.size()))) Land();
}

void MapWalk::Show(bool arriving, const pelk::PieceLift& lift) {
    if (!arriving || arrived_) return picture_.View().Change([&](pelk::ViewSettings& view) { view.lift = lift; });
    // The neighbour's line comes with the image and the lift it is drawn by, in one frame.
    arrived_ = true;
    // GoToLine raises lineChanged as any other change of line does. Without the flag its handler
    // would call Abandon, emptying step_ before the image is read from it below.
    ownChange_ = true;
    picture_.ChangeOnce([&] {
        picture_.GoToLine(step_->line);
        picture_.View().Change([&](pelk::ViewSettings& view) {
            view.image = step_->image;
            view.lift = lift;
        });
    });
    ownChange_ = false;
}

// Does the bookkeeping only; the neighbour's line must already have been shown by Show. step_ is
// cleared and path_ shortened before moveLanded, so a listener sees the move as over, and
// stopAfter_ is read after it, so a listener can still stop the walk.
void MapWalk::Land() {
    timer_.stop();
    cameFrom_ = step_->from;
    cameTo_ = step_->to;
    step_.reset();
    if (!path_.empty()) path_.erase(path_.begin());
    emit moveLanded();
    if (!path_.empty() && !stopAfter_) return StartMove();
    path_.clear();
    stopAfter_ = false;
    emit walkEnded();
}

void MapWalk::Finish() {
    if (!step_) return;
    // Keeps just the point being landed on, which Land then removes, so no further move can start.
    path_.resize(std::min<std::size_t>(path_.size(), 1));
    stopAfter_ = true;
    // Time enough for any move: the last frame is the neighbour, home.
    Show(true, {});
    Land();
}

void MapWalk::Forget() {
    // Noted before step_ is cleared, so that walkEnded is sent only when a move was really cut
    // short.
    const bool walking = step_.has_value();
    step_.reset();
    path_.clear();
    cameFrom_ = cameTo_ = -1;
    if (walking) emit walkEnded();
}

void MapWalk::Abandon() {
    timer_.stop();
    Forget();
    picture_.View().Change([](pelk::ViewSettings& view) {
        view.image = 0;
        view.lift = {};
    });
}

// The constructor makes the walk a direct child of picture, which is how it is found here; the
// answer is null before AddMapWalk has run.
MapWalk* MapWalkOf(PictureController& picture) { return picture.findChild<MapWalk*>(QString(), Qt::FindDirectChildrenOnly); }

void AddMapWalk(PictureController& picture) {
    auto* walk = new MapWalk(picture);
    PictureCommands& commands = picture.Commands();
    commands.Add({
        .text = QStringLiteral("Naboløsninger"),
        .section = MenuSection::Lines,
        .run =
            [walk, &picture] {
                const std::vector<MapWalk::Entry> entries = walk->NeighbourEntries();
                if (entries.empty()) return picture.ShowNotice(QStringLiteral("Ingen naboløsning"));
                auto* menu = new QMenu(&picture.Window());
                menu->setObjectName(QStringLiteral("naboløsninger"));
                menu->setAttribute(Qt::WA_DeleteOnClose);
                for (const MapWalk::Entry& entry : entries) {
                    // Copied, because popup returns at once and entries is gone by the time an
                    // item is clicked. The menu deletes itself when it closes.
                    const int point = entry.point;
                    QObject::connect(menu->addAction(entry.text), &QAction::triggered, walk,
                                     [walk, point] { walk->GoToNeighbour(point); });
                }
                menu->popup(QCursor::pos());
            },
        .help = QStringLiteral("Viser naboløsningerne: dem, der nås ved at flytte to eller tre brikker"),
    });
    commands.Add({
        .keys = {QKeyCombination(Qt::Key_M)},
        .run = [walk] { walk->NextNeighbourMove(); },
        .help = QStringLiteral("Går til den næste naboløsning: to eller tre brikker løftes op og sættes ned et "
                               "nyt sted, resten bliver stående"),
    });
    commands.Add({
        .text = QStringLiteral("Vej til løsning…"),
        .section = MenuSection::Lines,
        .run =
            [walk, &picture] {
                const ListSolutionMap* map = walk->Map();
                const int at = walk->ShownPoint();
                if (map == nullptr || at < 0 || map->map.linksAt[static_cast<std::size_t>(at)].empty())
                    return picture.ShowNotice(QStringLiteral("Ingen naboløsning"));
                bool accepted = false;
                const int number = QInputDialog::getInt(
                    &picture.Window(), QStringLiteral("Vej til løsning"),
                    QStringLiteral("Løsning (1 til %1):").arg(map->map.points), at + 1, 1, map->map.points, 1,
                    &accepted);
                // The dialog counts from 1, so 5 means point 4. WalkTo looks up the solution shown
                // again, as it may have changed while the dialog was open.
                if (accepted) walk->WalkTo(number - 1);
            },
        .help = QStringLiteral("Går ad de færreste træk til en løsning; Esc stopper efter det træk, der er i gang"),
    });
    commands.Add({
        .keys = {QKeyCombination(Qt::Key_Escape)},
        .run = [walk] { walk->StopAfterMove(); },
        .isEnabled = [walk] { return walk->Walking(); },
        .help = QStringLiteral("Stopper vejen til en løsning efter det træk, der er i gang"),
    });
    commands.AddMouseHelp(QStringLiteral("Højreklik, Naboløsninger"),
                          QStringLiteral("Viser naboløsningerne, hver som »løsning 17 · flyt 2 brikker«; et klik går "
                                         "dertil"));
    commands.AddMouseHelp(QStringLiteral("Højreklik, Vej til løsning…"),
                          QStringLiteral("Spørger efter en løsning og går ad de færreste træk dertil, »træk 3 af 5«"));
}
