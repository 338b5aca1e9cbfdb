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
    Change([](pelk::ViewSettings& settings) { settings = pelk::ViewSettings{}; });
}
