#pragma once
// Plays the assembly in the picture: from an empty cube the pieces slide in one after another,
// each over ArrivalSeconds, drawn at the display's frame rate from a timer, so that sliders and
// menus stay usable meanwhile; it ends on the whole cube. Stopping early lands the piece on its
// way, so the picture always rests at a whole step.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class ViewState;

class AssemblyPlayer : public QObject {
    Q_OBJECT
public:
    AssemblyPlayer(ViewState& view, QObject* parent);

    // From the empty cube, at frameRate frames a second (the display's).
    void Start(double frameRate);
    void Stop();
    bool Playing() const { return timer_.isActive(); }

    // The timer's interval in whole milliseconds for a display of frameRate frames a second; a
    // display that does not say (0, or nonsense) counts as 60.
    static int FrameInterval(double frameRate);

signals:
    // The whole cube is reached, or playing was stopped.
    void Stopped();

private:
    void Tick();

    ViewState& view_;
    QTimer timer_;
    QElapsedTimer clock_;
};
