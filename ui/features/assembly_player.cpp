#include "ui/features/assembly_player.h"

#include <algorithm>
#include <cmath>

#include "render/assembly_playback.h"
#include "ui/picture/view_state.h"

AssemblyPlayer::AssemblyPlayer(ViewState& view, QObject* parent) : QObject(parent), view_(view) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &AssemblyPlayer::Tick);
}

int AssemblyPlayer::FrameInterval(double frameRate) {
    if (!(frameRate >= 1.0 && frameRate <= 1000.0)) frameRate = 60.0;
    return std::max(1, static_cast<int>(std::lround(1000.0 / frameRate)));
}

void AssemblyPlayer::Start(double frameRate) {
    view_.Change([](pelk::ViewSettings& view) {
        view.step = 0;
        view.arriving = 1.0f;
    });
    timer_.setInterval(FrameInterval(frameRate));
    clock_.start();
    timer_.start();
}

void AssemblyPlayer::Stop() {
    if (!timer_.isActive()) return;
    timer_.stop();
    view_.Change([](pelk::ViewSettings& view) { view.arriving = 1.0f; });
    emit Stopped();
}

void AssemblyPlayer::Tick() {
    const double seconds = clock_.nsecsElapsed() / 1e9;
    const pelk::AssemblyMoment moment = pelk::AssemblyAt(seconds);
    view_.Change([&](pelk::ViewSettings& view) {
        view.step = moment.step;
        view.arriving = moment.arriving;
    });
    if (seconds >= pelk::AssemblySeconds) Stop();
}
