#include "ui/picture/view_state.h"

void ViewState::Change(const std::function<void(pelk::ViewSettings&)>& edit) {
    pelk::ViewSettings changed = settings_;
    edit(changed);
    if (changed == settings_) return;
    settings_ = changed;
    emit Changed();
}

void ViewState::Reset() {
    emit Resetting();
    // A figure being made is what is shown, not a way of looking at it: it stays.
    Change([](pelk::ViewSettings& settings) { settings = pelk::ViewSettings{.design = settings.design}; });
}
