#pragma once
// Where the figure library finds its figures: the collection installed with the program, looked
// for beside it as its icon is (so that a viewer run from the build tree shows the project's own
// figures), in the standard data folders, and the user's own figures folder, which an import and
// a save fill.
#include <QString>
#include <QStringList>

// The folders of the installed collection that exist, each once.
QStringList InstalledFigureFolders();

// $XDG_DATA_HOME/pelk/figures, whether or not it exists yet.
QString UserFiguresFolder();

// Every .soma file in the folders, at any depth, each file once, in name order per folder.
QStringList FigureFilesInFolders(const QStringList& folders);
