#pragma once
// "Åbn liste…" (Ctrl+O) and a file dropped on the window: another list in place of the one shown,
// checked and loaded as the start action does it.
#include <QString>

class PictureController;

// Checks and loads the named list and replays its line 0; only when all of that succeeds does it
// replace the list shown, with the line slider at 0. Any failure is told once (a missing file as
// the start action tells it, the rest thrown for the report) and changes nothing.
void OpenList(PictureController& picture, const QString& fileName);

// The folder "Åbn liste…" starts in: while the list shown is the installed complete list (the
// user has opened none of their own), the installed figures, so that a new user finds them; else
// the shown list's folder. An empty installed name is one not installed.
QString ListDialogFolder(const QString& listShown, const QString& installedList, const QString& installedFigures);

void AddListOpening(PictureController& picture);
