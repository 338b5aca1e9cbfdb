#pragma once
// The solution list's file: which one the start action loads for the name field, the check that
// it exists, and loading it. Shared by the start action and by everything that shows another list.
#include <QString>

#include "model/solution_list.h"

class QLineEdit;
class QWidget;

// The file the start action loads for what the name field holds: the installed complete list for
// the untouched default name when the working folder has no such file, as when the viewer is
// started from a menu in the user's home folder. A name the user typed is loaded as it stands,
// even the default one.
QString ListFileFor(const QLineEdit& nameField);

// The installed complete list, looked up in the standard data folders ($XDG_DATA_HOME, then
// $XDG_DATA_DIRS); empty when there is none.
QString InstalledCompleteList();
// The installed folder of figure files, looked up as above; empty when there is none.
QString InstalledFigures();

// False, after telling the user "Filnavn eksisterer ikke!", when no regular file has this name
// (an empty name, a directory, a FIFO or a device count as missing).
bool CheckListFile(const QString& fileName);

// Loads the named file into list; the load's errors (the file-open error, a read failure) go to
// the caller. A figure file (named *.soma, or beginning with a comment that is no figure solution
// list's) is solved on loading: the list then holds its solutions as a figure solution list. A
// figure refused, in a figure file or at the head of a figure solution list, goes to the caller as
// ListFigureError (figure_messages.h), the list then unchanged. A figure in another format the
// figure reader knows (the collectors' notation, told from a list by its content, or a puzzle) is
// solved the same way; a file of several figures is not opened but the user told how many it
// holds and how to import them, and one of none is refused as ListFigureError. False, the list
// unchanged, when the user gave up the solving or was told so (see figure_solving.h; parent
// carries its window).
bool LoadListFile(pelk::StringList& list, const QString& fileName, QWidget* parent);

// Throws what drawing the list's first solution would throw, without drawing it or touching the
// grid: a described line that does not parse or replay, a filling that is none, an empty list. A
// figure that has no filling passes: its bare shape is what is shown. A refused figure is told as
// ListFigureError naming the list's file.
void CheckFirstSolution(const pelk::StringList& list);
