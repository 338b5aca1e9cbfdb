#pragma once
// The view settings that outlive a run: turning about the centre and light from the viewer. Read
// once when the viewer starts, written whenever they change, in the user's settings.
class ViewState;

// Applies what is stored, then keeps the store up to date with view.
void RememberViewPreferences(ViewState& view);
