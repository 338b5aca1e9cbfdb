/*
 * Lets the user edit a figure cube by cube in the picture, with a line of text judging it as it
 * changes. A click goes from the event filter through a pick to an undo command, whose redo and
 * undo call Put; Put changes the sorted cells, publishes a new scene and starts a new judgement.
 * The count runs in its own thread on a copy of the cells and returns as a queued call, matched by
 * a generation number so that a late result is dropped. Start begins an editing session and Leave
 * ends it; between sessions the event filter lets everything pass.
 */
#include "ui/features/figure_designer.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <stop_token>
#include <thread>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <QUndoCommand>
#include <QUndoStack>

#include "model/figure.h"
#include "model/figure_drawing.h"
#include "model/figure_name.h"
#include "model/figure_obstacle.h"
#include "model/figure_solution_list.h"
#include "model/figure_verdict.h"
#include "model/known_figures.h"
#include "model/solution_list.h"
#include "render/design_scene.h"
#include "render/widget_window.h"
#include "ui/features/library_folders.h"
#include "ui/features/solution_class_text.h"
#include "ui/form/error_report.h"
#include "ui/form/figure_messages.h"
#include "ui/form/figure_solving.h"
#include "ui/form/list_file.h"
#include "ui/picture/picture_controller.h"
#include "ui/picture/view_state.h"

using pelk::FigureCell;

// The user's folder comes last and is left out while it does not exist, since canonicalFilePath is
// then empty. Comparing the canonical path also keeps a folder already in the list from being read
// twice.
QStringList KnownFigureFolders() {
    QStringList folders = InstalledFigureFolders();
    const QString user = QFileInfo(UserFiguresFolder()).canonicalFilePath();
    if (!user.isEmpty() && QFileInfo(user).isDir() && !folders.contains(user)) folders << user;
    return folders;
}

// Only the extent counts, not where the figure lies. The largest coordinate less the smallest is
// one below the number of cells spanned, hence the strict comparison: x from 2 to 5 spans four
// cells, and the difference 3 fits a side of 4.
bool FitsDesignBox(const std::vector<FigureCell>& cells) {
    const pelk::CellBounds box = pelk::BoundsOfCells(cells);
    return box.max.x - box.min.x < DesignBoxSide && box.max.y - box.min.y < DesignBoxSide &&
           box.max.z - box.min.z < DesignBoxSide;
}

// Throws FigureSaveError unless the figure has exactly FigureCellCount cells; Save also calls this
// just for that check.
std::string DesignFileText(const std::vector<FigureCell>& cells, const std::string& name) {
    if (cells.size() != static_cast<std::size_t>(pelk::FigureCellCount))
        throw FigureSaveError(QStringLiteral("Kun en figur på %1 terninger kan gemmes; denne har %2")
                                  .arg(pelk::FigureCellCount)
                                  .arg(cells.size())
                                  .toStdString());
    // The drawing is made from coordinates that start at 0, while cells grown to the left or below
    // can be negative: with a least x of -1, a cell at x = -1 moves to 0 and one at 2 moves to 3.
    const FigureCell least = pelk::BoundsOfCells(cells).min;
    std::vector<FigureCell> moved;
    for (const FigureCell& c : cells) moved.push_back({c.x - least.x, c.y - least.y, c.z - least.z});
    return "# " + name + "\n" + pelk::FormatFigureDrawing(pelk::MakeFigure(moved));
}

namespace {

std::vector<FigureCell> CellsOf(const pelk::Figure& figure) { return {figure.cells.begin(), figure.cells.end()}; }

// The cube every new figure starts from.
std::vector<FigureCell> CubeCells() { return CellsOf(pelk::CubeFigure()); }

class FigureDesigner;

// Adding or removing one cube: the figure's one kind of change.
class CubeChange : public QUndoCommand {
public:
    CubeChange(FigureDesigner& designer, FigureCell cell, bool adding);
    void redo() override;
    void undo() override;

private:
    // The designer owns the undo stack, which owns the changes, so the reference holds for as long
    // as a change can be undone or redone.
    FigureDesigner& designer_;
    FigureCell cell_;
    bool adding_;
};

// Holds the figure being edited and all that belongs to it. Its members are touched in the
// picture's own thread; the counting thread works on copies and hands its verdict back through the
// event loop.
class FigureDesigner : public QObject {
public:
    explicit FigureDesigner(PictureController& picture);
    ~FigureDesigner() override;

    bool Active() const { return active_; }
    QUndoStack& Changes() { return *changes_; }
    void Start(std::vector<FigureCell> cells, QString name, QString file);
    void Leave();
    void ShowSolutions();
    void Save();
    void HideLayers(int more);
    // The figure with cell in it or not: what CubeChange does and undoes.
    void Put(const FigureCell& cell, bool present);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool MouseEvent(QEvent* event);
    bool KeyPress(const QKeyEvent& event);
    void Click(QPointF position, bool removes);
    void Point(QPointF position, bool removes);
    void Publish();
    void Judge();
    void LoadKnown();
    void ShowBand();
    QString Band() const;
    int LayerCount() const;
    int Top() const;

    PictureController& picture_;
    // A child of the designer, emptied whenever editing starts or ends, so that no change can be
    // applied to another figure.
    QUndoStack* changes_;
    bool active_ = false;
    std::vector<FigureCell> cells_;  // in increasing order
    // Both are empty for a new figure; a successful save sets them.
    QString name_, file_;
    // Counted from the top, from 0 to one less than the number of layers, so the lowest layer
    // stays visible.
    int hiddenLayers_ = 0;
    // Means something only while pointing_ is true; a change of cells or of layers makes it stale.
    pelk::DesignHit pointed_;
    bool pointing_ = false, pointRemoves_ = false;

    // A left press that can still become a click; moving too far or a double-click clears it.
    bool pressed_ = false;
    QPointF pressedAt_;
    // The change a click made, undone again when the click turns out the first of a double-click.
    const QUndoCommand* clickChange_ = nullptr;
    std::chrono::steady_clock::time_point clickTime_;

    // Read from the folders at each start and after each save, not at each change.
    pelk::KnownFigures known_;
    QString knownText_;
    // Kept from the count before until the next one is done; judged_ tells whether it fits the
    // present cells.
    pelk::FigureVerdict verdict_;
    bool judged_ = false;    // verdict_ is the figure's as it stands
    bool slow_ = false;      // the count has taken long enough to say so
    // Raised by each judgement and by leaving; a queued verdict or a timer that carries an older
    // number does nothing.
    std::uint64_t generation_ = 0;
    // Last: stopped and joined first when the designer goes.
    std::jthread counting_;
};

CubeChange::CubeChange(FigureDesigner& designer, FigureCell cell, bool adding)
    : QUndoCommand(adding ? QStringLiteral("Tilføj terning") : QStringLiteral("Fjern terning")),
      designer_(designer),
      cell_(cell),
      adding_(adding) {}

// QUndoStack calls redo when a change is pushed, so this is also how the change is made the first
// time.
void CubeChange::redo() { designer_.Put(cell_, adding_); }
void CubeChange::undo() { designer_.Put(cell_, !adding_); }

// The designer is a child of the picture and is idle until Start, although it filters the
// picture's events from now on.
FigureDesigner::FigureDesigner(PictureController& picture)
    : QObject(&picture), picture_(picture), changes_(new QUndoStack(this)) {
    picture_.Picture().installEventFilter(this);
    // Another list shown ends the figure, which then is no longer what the picture shows.
    connect(&picture_, &PictureController::listShown, this, [this] { Leave(); });
}

// Only asks the count to stop; the thread member joins it as it is destroyed, while the members
// declared before it still exist.
FigureDesigner::~FigureDesigner() { counting_.request_stop(); }

// Counts levels of z with both ends included: cells from z = 0 to z = 2 make 3 layers. A level
// without cells between two others counts too.
int FigureDesigner::LayerCount() const {
    if (cells_.empty()) return 0;
    const pelk::CellBounds box = pelk::BoundsOfCells(cells_);
    return box.max.z - box.min.z + 1;
}

// Needs at least one cell; Click sees to that by refusing to remove the last one.
int FigureDesigner::Top() const { return pelk::BoundsOfCells(cells_).max.z; }

// Also used when a figure is already being edited, which the new one then replaces. All state of
// the earlier figure is reset before the view and the count are started on the new cells.
void FigureDesigner::Start(std::vector<FigureCell> cells, QString name, QString file) {
    // Put, Publish and Click look cells up by binary search, so the cells must be in increasing
    // order and without duplicates from the start.
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    cells_ = std::move(cells);
    name_ = std::move(name);
    file_ = std::move(file);
    hiddenLayers_ = 0;
    pointing_ = false;
    pressed_ = false;
    // Forgotten before the stack is cleared, because clearing deletes the change it points to.
    clickChange_ = nullptr;
    changes_->clear();
    active_ = true;
    // Must come before Judge, which looks the figure up among the known ones.
    LoadKnown();
    // Without tracking, Qt sends movements only while a button is held, and the cube under an idle
    // pointer would not be marked.
    picture_.Picture().setMouseTracking(true);
    picture_.Picture().setFocus(Qt::OtherFocusReason);
    picture_.SetModeLine([this] { return Band(); });
    Publish();
    Judge();
}

// Can be called again without effect, which matters because showing a list also calls it through
// listShown.
void FigureDesigner::Leave() {
    if (!active_) return;
    active_ = false;
    // Stopping the thread is not enough: a verdict may already wait in the event loop and the slow
    // timer may still be running. The new number makes both of them do nothing.
    ++generation_;
    counting_.request_stop();
    changes_->clear();
    picture_.Picture().setMouseTracking(false);
    picture_.SetModeLine({});
    picture_.View().Change([](pelk::ViewSettings& view) { view.design.reset(); });
}

// Adding a cell that is there or removing one that is not leaves the cells alone. Inserting at the
// lower bound keeps the order that the searches rely on.
void FigureDesigner::Put(const FigureCell& cell, bool present) {
    const auto at = std::lower_bound(cells_.begin(), cells_.end(), cell);
    const bool there = at != cells_.end() && *at == cell;
    if (present && !there) cells_.insert(at, cell);
    if (!present && there) cells_.erase(at);
    // A layer that came or went: as many of the top ones as before stay hidden, never all.
    hiddenLayers_ = std::clamp(hiddenLayers_, 0, std::max(0, LayerCount() - 1));
    // What the pointer is over has moved; the next movement finds it again.
    pointing_ = false;
    Publish();
    Judge();
}

// Gives the view a fresh, constant scene instead of changing the one it has. The highest layer
// shown is an absolute z: a top at 2 with one layer hidden gives 1.
void FigureDesigner::Publish() {
    pelk::DesignScene scene;
    scene.cells = cells_;
    scene.shownTop = Top() - hiddenLayers_;
    if (pointing_ && pointed_.kind != pelk::DesignHit::Kind::Nothing) {
        // A hit that is not on a cube has nothing to highlight but can still offer a place for a
        // new one.
        if (pointed_.kind == pelk::DesignHit::Kind::Cube) scene.highlighted = pointed_.cell;
        if (!pointRemoves_) {
            // The ghost appears only where a click would succeed: the cell must be free, and the
            // figure with it added must fit the box. Click applies the same two tests, so they
            // must change together.
            std::vector<FigureCell> added = cells_;
            added.push_back(pointed_.Adding());
            if (!std::binary_search(cells_.begin(), cells_.end(), pointed_.Adding()) && FitsDesignBox(added))
                scene.ghost = pointed_.Adding();
        }
    }
    picture_.View().Change([&scene](pelk::ViewSettings& view) {
        // Most movements of the pointer stay on the same face and give an equal scene; the view
        // then keeps the object it has.
        if (view.design && *view.design == scene) return;
        view.design = std::make_shared<const pelk::DesignScene>(std::move(scene));
    });
}

// Finds the names of known figures at once and leaves the slow count to a thread. Called after
// each change of the cells; until the verdict arrives judged_ is false and nothing may treat
// verdict_ as this figure's.
void FigureDesigner::Judge() {
    const std::uint64_t generation = ++generation_;
    judged_ = false;
    slow_ = false;
    const auto same = known_.Same(cells_);
    const auto mirror = known_.Mirror(cells_);
    knownText_ = KnownFigureText(same, mirror);
    // The count before runs on: asked to stop, and waited for, which takes a moment at most.
    counting_ = std::jthread([this, generation, cells = cells_](std::stop_token stop) {
        pelk::FigureVerdict verdict = pelk::JudgeFigure(cells, stop);
        // A count that was stopped has no complete verdict to hand over.
        if (stop.stop_requested()) return;
        // Queued to the designer's thread, so the verdict's members need no lock.
        QMetaObject::invokeMethod(
            this,
            [this, generation, verdict] {
                // The figure may change after the thread's last look at its stop request. If
                // verdict 4 is already queued when a click starts judgement 5, it arrives here
                // with 4 against 5 and is dropped.
                if (generation != generation_) return;
                verdict_ = verdict;
                judged_ = true;
                ShowBand();
            },
            Qt::QueuedConnection);
    });
    // A count done within a tenth of a second shows just its result; the notice that counting goes
    // on is for the slower ones.
    QTimer::singleShot(100, this, [this, generation] {
        if (generation != generation_ || judged_) return;
        slow_ = true;
        ShowBand();
    });
}

// After Leave this does nothing, so a late call cannot bring back the line that Leave took away.
void FigureDesigner::ShowBand() {
    if (active_) picture_.SetModeLine([this] { return Band(); });
}

// Puts together the layers shown, when some are hidden, and the verdict with the known names. With
// 3 layers and 1 hidden it begins "lag 1–2 af 3".
QString FigureDesigner::Band() const {
    QStringList parts;
    const int layers = LayerCount();
    if (hiddenLayers_ > 0) parts << QStringLiteral("lag 1–%1 af %2").arg(layers - hiddenLayers_).arg(layers);
    // Until the first verdict of a figure (or a slow count's notice) there is nothing true to say.
    if (judged_ || slow_) {
        pelk::FigureVerdict shown = verdict_;
        // While the count runs the verdict is an earlier one, so its number of cells is replaced
        // by the present one, and the text is told that counting is still going on.
        if (!judged_) shown.cells = static_cast<int>(cells_.size());
        parts << FigureVerdictText(shown, !judged_);
        parts << knownText_;
    }
    return parts.join(QStringLiteral(" · "));
}

// Starts from an empty collection, so figures whose files have gone disappear. Files that cannot
// be opened are passed over, and within a folder the order is by name.
void FigureDesigner::LoadKnown() {
    known_ = pelk::KnownFigures();
    for (const QString& folder : KnownFigureFolders()) {
        const QDir dir(folder);
        for (const QFileInfo& info : dir.entryInfoList({QStringLiteral("*.soma")}, QDir::Files | QDir::Readable, QDir::Name)) {
            QFile file(info.filePath());
            if (!file.open(QIODevice::ReadOnly)) continue;
            const std::string text = file.readAll().toStdString();
            // A file that is no figure is not known as one; opening it tells why.
            try {
                known_.Add(pelk::ParseFigureCells(text).cells,
                           pelk::FigureNameOf(text, QFile::encodeName(info.fileName()).toStdString()));
            } catch (const pelk::PelkError&) {
            }
        }
    }
}

// A positive number hides layers from the top, a negative one shows them again. With 3 layers the
// limit is 2 hidden: one more is clamped from 3 back to 2, nothing has changed, and a notice says
// why.
void FigureDesigner::HideLayers(int more) {
    const int layers = LayerCount();
    const int hidden = std::clamp(hiddenLayers_ + more, 0, std::max(0, layers - 1));
    if (hidden == hiddenLayers_) {
        picture_.ShowNotice(more > 0 ? QStringLiteral("Kun det nederste lag vises") : QStringLiteral("Alle lag vises"));
        return;
    }
    hiddenLayers_ = hidden;
    // The hit was found with other layers in view; the next movement of the pointer finds a new
    // one.
    pointing_ = false;
    Publish();
    ShowBand();
}

// Finds what lies under the position and publishes it as highlight and ghost. Click relies on the
// hit this leaves in pointed_.
void FigureDesigner::Point(QPointF position, bool removes) {
    const pelk::ViewSettings& view = picture_.View().Settings();
    if (!view.design) return;
    // The pick needs the size the picture has now, so it is put into a copy of the settings and
    // the view's own stay untouched.
    pelk::ViewSettings frame = view;
    frame.width = picture_.Picture().FrameWidth();
    frame.height = picture_.Picture().FrameHeight();
    // Qt gives the position in logical pixels, while the pick gets device pixels: at a ratio of
    // 1.5, x = 200 becomes 300.
    const qreal ratio = picture_.Picture().devicePixelRatioF();
    pointed_ = picture_.InLegendColumn(position)
                   ? pelk::DesignHit{}
                   : pelk::DesignPick(*view.design, picture_.Positions(), frame, position.x() * ratio, position.y() * ratio);
    pointing_ = true;
    pointRemoves_ = removes;
    Publish();
}

// Points once more, because shift or the view may have changed since the last movement. Each
// refusal returns before anything is pushed, so the undo stack holds real changes only.
void FigureDesigner::Click(QPointF position, bool removes) {
    Point(position, removes);
    // Cleared first, so that a refused click leaves no earlier change for a double-click to undo.
    clickChange_ = nullptr;
    using Kind = pelk::DesignHit::Kind;
    if (pointed_.kind == Kind::Nothing) return;
    if (removes) {
        if (pointed_.kind != Kind::Cube) return;
        if (cells_.size() == 1) return picture_.ShowNotice(QStringLiteral("Figuren skal have mindst én terning"));
        changes_->push(new CubeChange(*this, pointed_.cell, false));
    } else {
        const FigureCell cell = pointed_.Adding();
        // The cell beside a visible face can be taken only by a cube in a hidden layer, as when
        // clicking the top of the highest layer shown.
        if (std::binary_search(cells_.begin(), cells_.end(), cell))
            return picture_.ShowNotice(QStringLiteral("Der står en skjult terning"));
        std::vector<FigureCell> added = cells_;
        added.push_back(cell);
        if (!FitsDesignBox(added))
            return picture_.ShowNotice(
                QStringLiteral("Figuren skal holde sig inden for %1 × %1 × %1 terninger").arg(DesignBoxSide));
        // The push takes ownership, drops changes that were undone, and runs Put before it
        // returns.
        changes_->push(new CubeChange(*this, cell, true));
    }
    // The index is one past the change just made: after the first push it is 1 and the change is
    // number 0.
    clickChange_ = changes_->command(changes_->index() - 1);
    clickTime_ = std::chrono::steady_clock::now();
    // Pointing on from where it is: the cube added is now under the pointer.
    Point(position, removes);
}

bool FigureDesigner::MouseEvent(QEvent* event) {
    // Handled before the cast below, since this event is not a mouse event.
    if (event->type() == QEvent::Leave) {
        pointing_ = false;
        Publish();
        return false;
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPointF position = mouse->position();
    const bool shift = mouse->modifiers().testFlag(Qt::ShiftModifier);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // The press is only noted; the figure changes on release, when it is known that the press
        // did not turn into a drag.
        if (mouse->button() == Qt::LeftButton) {
            pressed_ = true;
            pressedAt_ = position;
        }
        break;
    // Qt sends press, release, double-click, release, so the first release has already changed the
    // figure. That change is undone if it is still the latest one and recent enough; clearing
    // pressed_ keeps the last release from counting as another click.
    case QEvent::MouseButtonDblClick:
        pressed_ = false;
        // The double-click resets the view; the click before it changes nothing after all.
        if (mouse->button() == Qt::LeftButton && clickChange_ != nullptr && changes_->canUndo() &&
            changes_->command(changes_->index() - 1) == clickChange_ &&
            std::chrono::steady_clock::now() - clickTime_ <= std::chrono::milliseconds(QApplication::doubleClickInterval()))
            changes_->undo();
        clickChange_ = nullptr;
        break;
    case QEvent::MouseMove:
        // Once the pointer has gone beyond the drag distance the press is no longer a click, even
        // if it comes back.
        if (pressed_ && (position - pressedAt_).manhattanLength() > QApplication::startDragDistance()) pressed_ = false;
        // With a button held the cube may be turning, so the marks wait until it is released.
        if (mouse->buttons() == Qt::NoButton) Point(position, shift);
        break;
    case QEvent::MouseButtonRelease:
        if (mouse->button() == Qt::LeftButton && pressed_) {
            pressed_ = false;
            RunReported([&] { Click(position, shift); });
        }
        break;
    default: break;
    }
    // The picture's own handling goes on: a drag turns, a double-click resets.
    return false;
}

// True means the key is used up here and does not reach the picture, where keys such as Escape
// have other uses.
bool FigureDesigner::KeyPress(const QKeyEvent& event) {
    // The keypad's Enter carries the keypad modifier and must count as plain; with any other
    // modifier the key is left to the shortcuts.
    if (event.modifiers() & ~(Qt::KeypadModifier)) return false;
    switch (event.key()) {
    case Qt::Key_PageUp: HideLayers(1); return true;
    case Qt::Key_PageDown: HideLayers(-1); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: RunReported([this] { ShowSolutions(); }); return true;
    case Qt::Key_Escape: Leave(); return true;
    default: return false;
    }
}

bool FigureDesigner::eventFilter(QObject* watched, QEvent* event) {
    if (!active_ || watched != &picture_.Picture()) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::Leave: return MouseEvent(event);
    case QEvent::KeyPress: return KeyPress(*static_cast<QKeyEvent*>(event));
    // The line's tooltip speaks of the list, which is not what the picture shows now.
    case QEvent::ToolTip: return true;
    default: return false;
    }
}

// Goes from the quick answers to the slow one: an obstacle seen in the cells, then a finished
// verdict of no solutions, and only then the solving. Whenever it gives up, the figure stays open
// for editing.
void FigureDesigner::ShowSolutions() {
    const pelk::FillCheck check = pelk::CheckFillable(cells_);
    if (check.obstacle != pelk::FillObstacle::None)
        return picture_.ShowNotice(QStringLiteral("Kan ikke fyldes: ") + NoFillingText(check));
    // Used only when the verdict belongs to the present cells; with the count still running,
    // solving decides.
    if (judged_ && verdict_.all && *verdict_.all == 0)
        return picture_.ShowNotice(QStringLiteral("Kan ikke fyldes: ") + NoFillingText(verdict_.check));
    const pelk::Figure figure = pelk::MakeFigure(cells_);
    const std::optional<std::string> text = SolveFigureShowingProgress(figure, name_.toStdString(), &picture_.Window());
    // No text means there is no result to show, and the editing goes on.
    if (!text) return;
    // The list goes by the figure's file, else by its name, else by a fixed text.
    const QString fileName = !file_.isEmpty() ? file_ : !name_.isEmpty() ? name_ : QStringLiteral("ny figur");
    auto list = std::make_unique<pelk::StringList>(pelk::StringList::SplitLines(*text));
    list->SetFileName(QFile::encodeName(fileName).toStdString());
    if (list->Figures()->Count() == 0)
        return picture_.ShowNotice(QStringLiteral("Kan ikke fyldes: ") + NoFillingText(check));
    // Comes before Leave, so that an error thrown here leaves the figure and its changes in place.
    CheckFirstSolution(*list);
    Leave();
    picture_.ShowList(std::move(list), fileName);
}

// Writes the figure to a file the user picks; a cancelled dialog changes nothing, and failures are
// thrown as FigureSaveError.
void FigureDesigner::Save() {
    const QString folder = UserFiguresFolder();
    QDir().mkpath(folder);
    const QString suggested =
        QDir(folder).filePath((name_.isEmpty() ? QStringLiteral("ny-figur") : name_) + QStringLiteral(".soma"));
    // Checked before the dialog, so that nobody names a file for a figure that cannot be written.
    DesignFileText(cells_, "");
    // A name typed without an ending gets the figure files' own, or neither the folder's figures
    // nor "Åbn liste…" would find the file; the dialog asks before overwriting that name.
    QFileDialog dialog(&picture_.Window(), QStringLiteral("Gem figur"), folder, QStringLiteral("Figurer (*.soma)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("soma"));
    dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString fileName = dialog.selectedFiles().constFirst();
    if (fileName.isEmpty()) return;
    // The figure takes its name from the file, without the last ending only: "a.b.soma" gives
    // "a.b".
    const QString name = QFileInfo(fileName).completeBaseName();
    const std::string text = DesignFileText(cells_, name.toStdString());
    // QSaveFile writes beside the target and replaces it at commit, so a failed save leaves an
    // existing file as it was.
    QSaveFile file(fileName);
    const auto fail = [&](const QString& reason) {
        return FigureSaveError(
            QStringLiteral("Figuren kunne ikke gemmes i %1: %2").arg(QDir::toNativeSeparators(fileName), reason).toStdString());
    };
    if (!file.open(QIODevice::WriteOnly)) throw fail(file.errorString());
    if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) {
        // Read before the writing is cancelled, so that the text is that of the failed write.
        const QString reason = file.errorString();
        file.cancelWriting();
        throw fail(reason);
    }
    if (!file.commit()) throw fail(file.errorString());
    // Set after the commit, so that a failed save keeps the former name and file.
    name_ = name;
    file_ = fileName;
    // The folder may now hold this figure, so its known names are looked up again. The cells are
    // the same, so the verdict stands and no new count is needed.
    LoadKnown();
    knownText_ = KnownFigureText(known_.Same(cells_), known_.Mirror(cells_));
    picture_.ShowNotice(QStringLiteral("Gemt: %1").arg(QFileInfo(fileName).fileName()));
    ShowBand();
}

// "Fortryd Tilføj terning": the menu item named with the change it undoes or does again.
QString Named(const QString& verb, const QString& change) {
    // With nothing to undo or redo the stack's text is empty and the verb stands alone.
    return change.isEmpty() ? verb : verb + QLatin1Char(' ') + change;
}

}  // namespace

// The commands keep a plain pointer to the designer, which the picture owns as its parent.
void AddFigureDesigner(PictureController& picture) {
    auto* designer = new FigureDesigner(picture);
    PictureCommands& commands = picture.Commands();
    const auto designing = [designer] { return designer->Active(); };
    commands.Add({.text = QStringLiteral("Ny figur"),
                  .section = MenuSection::List,
                  .shortcut = QKeySequence(Qt::CTRL | Qt::Key_N),
                  .run = [designer] { designer->Start(CubeCells(), {}, {}); },
                  .help = QStringLiteral("Ny figur: tegn en figur terning for terning, fra terningen 3 × 3 × 3")});
    // A list that has no figure of its own opens the cube. The list's file name is kept only if it
    // ends in .soma; otherwise the file stays empty and ShowSolutions falls back on the figure's
    // name.
    commands.Add({.text = QStringLiteral("Rediger figur"),
                  .section = MenuSection::List,
                  .shortcut = QKeySequence(Qt::CTRL | Qt::Key_E),
                  .run =
                      [designer, &picture] {
                          const pelk::FigureSolutionList* figures =
                              pelk::SolutionList ? pelk::SolutionList->Figures() : nullptr;
                          if (figures == nullptr) return designer->Start(CubeCells(), {}, {});
                          designer->Start(CellsOf(figures->GetFigure()), QString::fromStdString(figures->Name()),
                                          picture.ListFileName().endsWith(QStringLiteral(".soma")) ? picture.ListFileName()
                                                                                                 : QString());
                      },
                  .help = QStringLiteral("Rediger den viste figur (terningen for en liste af terningens løsninger)")});
    // Return is also taken by KeyPress while a figure is edited, together with the keypad's Enter,
    // which is not listed here.
    commands.Add({.text = QStringLiteral("Vis løsninger"),
                  .section = MenuSection::Figure,
                  .keys = {QKeyCombination(Qt::Key_Return)},
                  .run = [designer] { designer->ShowSolutions(); },
                  .isEnabled = designing,
                  .help = QStringLiteral("Figur: vis figurens løsninger"),
                  .isShown = designing});
    commands.Add({.text = QStringLiteral("Fortryd"),
                  .section = MenuSection::Figure,
                  .shortcut = QKeySequence(Qt::CTRL | Qt::Key_Z),
                  .run = [designer] { designer->Changes().undo(); },
                  .isEnabled = [designer] { return designer->Active() && designer->Changes().canUndo(); },
                  .help = QStringLiteral("Figur: fortryd den sidste ændring"),
                  .currentText = [designer] { return Named(QStringLiteral("Fortryd"), designer->Changes().undoText()); },
                  .isShown = designing});
    commands.Add({.text = QStringLiteral("Gentag"),
                  .section = MenuSection::Figure,
                  .shortcut = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                  .run = [designer] { designer->Changes().redo(); },
                  .isEnabled = [designer] { return designer->Active() && designer->Changes().canRedo(); },
                  .help = QStringLiteral("Figur: gentag det fortrudte"),
                  .currentText = [designer] { return Named(QStringLiteral("Gentag"), designer->Changes().redoText()); },
                  .isShown = designing});
    // A second shortcut for redo, without a text of its own.
    commands.Add({.shortcut = QKeySequence(Qt::CTRL | Qt::Key_Y),
                  .run = [designer] { designer->Changes().redo(); },
                  .isEnabled = [designer] { return designer->Active() && designer->Changes().canRedo(); },
                  .help = QStringLiteral("Figur: gentag det fortrudte")});
    // Stays enabled at the limit, where HideLayers answers with a notice.
    commands.Add({.text = QStringLiteral("Skjul øverste lag"),
                  .section = MenuSection::Figure,
                  .submenu = QStringLiteral("Vis lag"),
                  .keys = {QKeyCombination(Qt::Key_PageUp)},
                  .run = [designer] { designer->HideLayers(1); },
                  .isEnabled = designing,
                  .help = QStringLiteral("Figur: skjul et lag mere fra oven"),
                  .isShown = designing});
    commands.Add({.text = QStringLiteral("Vis et lag mere"),
                  .section = MenuSection::Figure,
                  .submenu = QStringLiteral("Vis lag"),
                  .keys = {QKeyCombination(Qt::Key_PageDown)},
                  .run = [designer] { designer->HideLayers(-1); },
                  .isEnabled = designing,
                  .help = QStringLiteral("Figur: vis et skjult lag igen"),
                  .isShown = designing});
    commands.Add({.text = QStringLiteral("Gem figur…"),
                  .section = MenuSection::Figure,
                  .windowKeys = {QKeyCombination(Qt::CTRL | Qt::Key_S)},
                  .run = [designer] { designer->Save(); },
                  .isEnabled = designing,
                  .isShown = designing});
    commands.Add({.text = QStringLiteral("Forlad figuren"),
                  .section = MenuSection::Figure,
                  .keys = {QKeyCombination(Qt::Key_Escape)},
                  .run = [designer] { designer->Leave(); },
                  .isEnabled = designing,
                  .help = QStringLiteral("Figur: tilbage til det viste før"),
                  .isShown = designing});
    // Help texts only: the clicks themselves are handled in MouseEvent.
    commands.AddMouseHelp(QStringLiteral("Klik (figur)"), QStringLiteral("Tilføj en terning på fladen eller gulvet"));
    commands.AddMouseHelp(QStringLiteral("Skift + klik (figur)"), QStringLiteral("Fjern terningen"));
}
