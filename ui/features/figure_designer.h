#pragma once
// "Ny figur" (Ctrl+N) and "Rediger figur" (Ctrl+E): a mode of the picture in which a figure is made
// cube by cube. A click on a face adds a cube against it, on the floor grid a cube on the floor;
// Shift+click removes one; each change is an undoable command. The band at the bottom says after
// every change whether the figure can be built, how often, or why not, and whether it is a known
// figure. Enter shows its solutions as an opened figure file shows them, Esc goes back to what was
// shown, "Gem figur…" writes it to the user's figures folder.
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include "model/errors.h"
#include "model/placed_pieces.h"

class PictureController;

// Every cell of a figure being made stays within a box of this many cells a side.
inline constexpr int DesignBoxSide = 16;

// A figure that could not be saved; its message says which file and why.
class FigureSaveError : public pelk::PelkError {
public:
    using PelkError::PelkError;
};

// The folders whose figures are known: those of the figure library (library_folders.h), the
// installed collection and the user's own, each once, those that exist.
QStringList KnownFigureFolders();

// A figure file's text for cells (27 of them): a first comment naming it, then its slices, moved
// so that its box begins at the origin. Throws FigureSaveError for another number of cells.
std::string DesignFileText(const std::vector<pelk::FigureCell>& cells, const std::string& name);

// Whether the cells fit a box of DesignBoxSide a side.
bool FitsDesignBox(const std::vector<pelk::FigureCell>& cells);

void AddFigureDesigner(PictureController& picture);
