#pragma once
#include <QString>

// Both kinds of modal box the program shows, each with a single OK button and the application's
// title as caption.

// The program's own message: no icon, centred on the screen.
void ShowMessage(const QString& text);

// A reported error: the error icon.
void ShowErrorBox(const QString& text);
