#pragma once
// "Figurbibliotek…" (Ctrl+B): the installed figures, the user's own and the imported ones as a
// library to pick a figure from, opened as a file is; and "Importér figurer…", which brings figure
// files into the user's figures folder.
#include <QString>
#include <QStringList>

class PictureController;

// Every figure file of the library: the installed collection first, then the user's folder.
QStringList LibraryFiles();

// $XDG_CACHE_HOME/pelk/library: the figures' counts and pictures once made.
QString LibraryCacheFolder();

void AddFigureLibrary(PictureController& picture);
