#pragma once
// The one place that holds how the picture is looked at, besides the four sliders: zoom and every
// other setting of ViewSettings the user can change. A change redraws; a reset brings the first
// frame's settings back and tells whoever keeps view state of its own (a playing animation, say).
#include <functional>

#include <QObject>

#include "render/view_settings.h"

class ViewState : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The frame size in here is the default; the window puts the picture's own size in.
    const pelk::ViewSettings& Settings() const { return settings_; }

    // Edits the settings; Changed follows when the edit changed anything.
    void Change(const std::function<void(pelk::ViewSettings&)>& edit);

    // Resetting first, then every setting back to its default (Changed when one was not), the
    // figure being made kept.
    void Reset();

signals:
    // Keepers of view state of their own go back to their defaults here (stop a timer, say).
    void Resetting();
    void Changed();

private:
    pelk::ViewSettings settings_;
};
