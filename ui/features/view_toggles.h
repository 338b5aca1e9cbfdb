#pragma once
// The on/off choices of the picture that have a menu item: a checkable item and a key on the
// focused picture each, made from their rows in ViewToggles.
#include <functional>

class PictureCommands;
class ViewState;

// beforeChange runs before each toggle (a playing assembly stops, so the toggle acts on a whole
// step).
void AddViewToggles(PictureCommands& commands, ViewState& view, std::function<void()> beforeChange);
