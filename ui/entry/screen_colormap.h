#pragma once
// The viewer's windows in the X screen's own colormap. Qt gives every window a private colormap,
// even for the screen's own visual. Screen grabbers that read the screen window by window (xwd
// does, whenever some window's visual or colormap differs from the root's) group the windows by
// visual and colormap and read each group through its lowest window; a dialog in the main
// window's group is then read through the main window it covers, and the server hands back
// covered parts of a window as black. With the root's colormap every window of the root's visual
// is read with the root, in one piece, as the screen shows it.
class QGuiApplication;

// From now on, and for the windows made so far, every window of the application whose visual is
// its screen's own takes the screen's default colormap. Nothing happens off X11; a second call
// adds nothing.
void UseScreenColormap(QGuiApplication& application);
