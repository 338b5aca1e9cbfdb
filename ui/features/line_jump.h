#pragma once
// "Gå til linje…": a line number counted from 1, as 'pelk check' counts them.
#include <QString>

#include "model/errors.h"

class PictureController;

// Text that names no line of the list; its message says why.
class LineNumberError : public pelk::PelkError {
public:
    using PelkError::PelkError;
};

// Shows the line numbered (from 1) by text. Text that is no line number of the list throws a
// LineNumberError for the report and changes nothing.
void GoToTypedLine(PictureController& picture, const QString& text);

void AddLineJump(PictureController& picture);
