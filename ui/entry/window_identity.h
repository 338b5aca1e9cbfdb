#pragma once
// What lets a task bar match the window to its menu entry: the desktop entry's name, which the
// window system reports as the window's application (StartupWMClass names the X11 class), and the
// program's icon.
class QWidget;

// Names the desktop entry and gives window the installed icon: from the icon theme, or, where the
// program runs from its own folder, from share/icons beside it or the build's icons.
void GiveWindowIdentity(QWidget& window);
