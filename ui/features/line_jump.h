#pragma once
// "Gå til linje…": a line number counted from 1, as 'pelk check' counts them.
#include <QString>

class PictureController;

// Shows the line numbered (from 1) by text. Text that is no line number of the list is told
// in a clear message (thrown for the report) and changes nothing.
void GoToTypedLine(PictureController& picture, const QString& text);

void AddLineJump(PictureController& picture);
