#pragma once
// Plays the assembly in the picture: from an empty cube the pieces slide in one after another,
// each over SecondsPerPiece, drawn at the display's frame rate from a timer, so that sliders and
// menus stay usable meanwhile; it ends on the whole cube. A pause holds the piece on its way
// until it resumes; stopping early lands the piece on its way, so the picture rests at a whole
// step.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class ViewState;

class AssemblyPlayer : public QObject {
    Q_OBJECT
public:
    // The speeds the menu offers, a piece's seconds: halved or doubled from the default.
    static constexpr double FastestSecondsPerPiece = 0.2, SlowestSecondsPerPiece = 1.6;

    AssemblyPlayer(ViewState& view, QObject* parent);

    // From the empty cube, at frameRate frames a second (the display's).
    void Start(double frameRate);
    void Stop();
    // Holds the assembly where it is, or goes on from there.
    void Pause();
    void Resume();
    bool Playing() const { return timer_.isActive(); }
    bool Paused() const { return paused_; }

    // How long each piece takes to slide in; clamped to the offered speeds. A playing assembly
    // goes on from the same moment of it at the new speed.
    void SetSecondsPerPiece(double seconds);
    double SecondsPerPiece() const { return secondsPerPiece_; }

    // The timer's interval in whole milliseconds for a display of frameRate frames a second; a
    // display that does not say (0, or nonsense) counts as 60.
    static int FrameInterval(double frameRate);

signals:
    // The whole cube is reached, or playing was stopped.
    void Stopped();

private:
    void Tick();
    // How far the assembly has come, in the seconds of the default speed.
    double AssemblyTime() const;

    ViewState& view_;
    QTimer timer_;
    QElapsedTimer clock_;
    double secondsPerPiece_;
    // The assembly time reached before the clock last started: pauses and speed changes add up.
    double before_ = 0.0;
    bool paused_ = false;
};
