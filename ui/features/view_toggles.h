#pragma once
// The choices of the picture that have a menu item: a checkable item and a key on the focused
// picture each, made from their rows in ViewToggles and ViewValues.
#include <functional>

#include "ui/picture/picture_commands.h"

class ViewState;

// beforeChange runs before each toggle (a playing assembly stops, so the toggle acts on a whole
// step).
void AddViewToggles(PictureCommands& commands, ViewState& view, std::function<void()> beforeChange);

// The items of ViewValues' rows that have one, in section: each sets its value, or puts the
// default back when the value is not the default.
void AddViewValueItems(PictureCommands& commands, ViewState& view, MenuSection section,
                       std::function<void()> beforeChange);
