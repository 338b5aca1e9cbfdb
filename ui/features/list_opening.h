#pragma once
// Opening a solution list: the start action's checks and loading, shared with "Åbn liste…"
// and with a file dropped on the window, which show another list in place of the one shown.
#include <QString>

#include "model/solution_list.h"

class PictureController;
class TForm1;

// False, after telling the user "Filnavn eksisterer ikke!", when no regular file has this name
// (an empty name, a directory, a FIFO or a device count as missing).
bool CheckListFile(const QString& fileName);

// Loads the named file into list; the load's errors (the file-open error, a read failure) go to
// the caller.
void LoadListFile(pelk::StringList& list, const QString& fileName);

// Checks and loads the named list and replays its line 0; only when all of that succeeds does it
// replace the list shown, with the line slider at 0. Any failure is told once (a missing file as
// the start action tells it, the rest thrown for the report) and changes nothing.
void OpenList(TForm1& form, const QString& fileName);

// "Åbn liste…" (Ctrl+O) and dropping a file on the window.
void AddListOpening(PictureController& picture);
