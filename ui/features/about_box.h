#pragma once
// "Om Pelk": the version, and a table of the mouse actions and keys.
#include <QString>

class PictureController;

// The box's text: the version, then one row per mouse action or key as registered.
QString AboutText(PictureController& picture);

void AddAboutBox(PictureController& picture);
