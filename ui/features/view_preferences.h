#pragma once
// The view settings that outlive a run: the on/off choices of ViewToggles that name a settings
// key, the playback's speed and the status line. Read once when the viewer starts,
// written whenever they change, in the user's settings.
#include <optional>

class ViewState;

// Applies what is stored, then keeps the store up to date with view.
void RememberViewPreferences(ViewState& view);

// A piece's seconds in the assembly's playback: the stored one, else the default.
double RememberedSecondsPerPiece();
void RememberSecondsPerPiece(double seconds);

// Whether the status line is drawn under the picture: the user's stored choice, if they made one.
std::optional<bool> RememberedStatusLine();
void RememberStatusLine(bool shown);
