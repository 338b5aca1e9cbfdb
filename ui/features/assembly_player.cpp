/*
 * Plays the assembly of the pieces by turning elapsed time into a step and an arrival fraction in
 * the view settings. A timer calls Tick, which asks AssemblyTime how far the playback is and stops
 * at the end. The position is before_, banked at a pause or change of pace, plus what clock_ has
 * measured since, so late or lost ticks do not slow the playback.
 */
#include "ui/features/assembly_player.h"

#include <algorithm>
#include <cmath>

#include "render/assembly_playback.h"
#include "ui/picture/view_state.h"

AssemblyPlayer::AssemblyPlayer(ViewState& view, QObject* parent)
    : QObject(parent), view_(view), secondsPerPiece_(pelk::ArrivalSeconds) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &AssemblyPlayer::Tick);
}

// The negated test also catches NaN, which fails every comparison. A rate of 60 gives 1000 / 60 =
// 16.67, rounded to 17 ms.
int AssemblyPlayer::FrameInterval(double frameRate) {
    if (!(frameRate >= 1.0 && frameRate <= 1000.0)) frameRate = 60.0;
    return std::max(1, static_cast<int>(std::lround(1000.0 / frameRate)));
}

void AssemblyPlayer::Start(double frameRate) {
    view_.Change([](pelk::ViewSettings& view) {
        view.step = 0;
        view.arriving = 1.0f;
    });
    paused_ = false;
    before_ = 0.0;
    timer_.setInterval(FrameInterval(frameRate));
    clock_.start();
    timer_.start();
}

// Also ends a paused playback; when neither playing nor paused it does nothing, so Stopped is not
// emitted twice for one run.
void AssemblyPlayer::Stop() {
    if (!timer_.isActive() && !paused_) return;
    timer_.stop();
    paused_ = false;
    view_.Change([](pelk::ViewSettings& view) { view.arriving = 1.0f; });
    emit Stopped();
}

void AssemblyPlayer::Pause() {
    if (!timer_.isActive()) return;
    // Must be read while the timer is active: afterwards AssemblyTime returns only the old
    // before_.
    before_ = AssemblyTime();
    timer_.stop();
    paused_ = true;
}

void AssemblyPlayer::Resume() {
    if (!paused_) return;
    paused_ = false;
    clock_.start();
    timer_.start();
}

void AssemblyPlayer::SetSecondsPerPiece(double seconds) {
    seconds = std::clamp(seconds, FastestSecondsPerPiece, SlowestSecondsPerPiece);
    if (timer_.isActive()) {
        // Banks the time played at the old pace before the new one applies; otherwise the position
        // would jump.
        before_ = AssemblyTime();
        clock_.start();
    }
    secondsPerPiece_ = seconds;
}

double AssemblyPlayer::AssemblyTime() const {
    if (!timer_.isActive()) return before_;
    // Real time is scaled to the standard pace: with secondsPerPiece_ at twice ArrivalSeconds, 4 s
    // on the clock add 2 s of assembly time.
    return before_ + clock_.nsecsElapsed() / 1e9 * pelk::ArrivalSeconds / secondsPerPiece_;
}

void AssemblyPlayer::Tick() {
    const double seconds = AssemblyTime();
    const pelk::AssemblyMoment moment = pelk::AssemblyAt(seconds);
    view_.Change([&](pelk::ViewSettings& view) {
        view.step = moment.step;
        view.arriving = moment.arriving;
    });
    // Comes after the view change, so the last moment is set before Stop brings arriving to 1.
    if (seconds >= pelk::AssemblySeconds) Stop();
}
