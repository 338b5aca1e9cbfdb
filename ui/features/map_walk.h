#pragma once
// Walking the map of the solutions in the picture: "Naboløsninger" (and M) goes along a link of
// the solution shown to a neighbour, "Vej til løsning…" along the fewest links to a solution
// asked for. A move is played, not jumped: the pieces that move rise out of the figure one after
// another, then come down into their new places, at the playback's speed. The neighbour is then
// shown on its line, drawn as the image of that line that lies beside the solution left, so that
// the pieces that stayed have not moved on the screen.
#include <optional>
#include <vector>

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include "model/figure.h"
#include "render/view_settings.h"
#include "ui/features/list_solution_map.h"

class PictureController;

class MapWalk : public QObject {
    Q_OBJECT
public:
    explicit MapWalk(PictureController& picture);

    // The map of the list shown, made when first asked for; nothing while no list is shown.
    const ListSolutionMap* Map();
    // The point of the solution shown; -1 when the line is in no class.
    int ShownPoint();
    // The filling as the picture draws it: the line's, moved by the view's image.
    std::optional<pelk::FigureSolution> ShownFilling();

    // A move to a neighbour of the solution shown, a path of moves to point to, M's next
    // neighbour. Each says by a notice when there is nowhere to go.
    void GoToNeighbour(int point);
    void WalkTo(int point);
    void NextNeighbourMove();
    // Lets the move on its way end, then goes no further.
    void StopAfterMove();
    // Lands the move on its way at once and goes no further.
    void Finish();
    bool Walking() const { return timer_.isActive(); }

    // "løsning 17 · flyt 2 brikker" for each link of the solution shown, with the point it goes to.
    struct Entry {
        int point;
        QString text;
    };
    std::vector<Entry> NeighbourEntries();

signals:
    // A move has landed on its neighbour; the walk has ended (its last move, or stopped).
    void moveLanded();
    void walkEnded();

private:
    void StartMove();
    void Tick();
    // The moment's lift drawn; arriving, the neighbour's line shown first if it is not yet.
    void Show(bool arriving, const pelk::PieceLift& lift);
    void Land();
    void Forget();
    void Abandon();
    QString NoNeighbour();

    PictureController& picture_;
    std::optional<ListSolutionMap> map_;
    QTimer timer_;
    QElapsedTimer clock_;
    double secondsPerPiece_ = 0.0;  // the playback's, taken as each move starts
    std::vector<int> path_;  // the points still to go to; path_[0] is the one on its way
    int moves_ = 0;          // of the whole path, and how many have started
    int started_ = 0;
    std::optional<MapStep> step_;
    bool arrived_ = false;   // the neighbour's line is shown
    bool stopAfter_ = false;
    bool ownChange_ = false;
    int cameFrom_ = -1;      // the point the last move left, for M
    int cameTo_ = -1;
};

// The picture's walk, made by AddMapWalk.
MapWalk* MapWalkOf(PictureController& picture);

void AddMapWalk(PictureController& picture);
