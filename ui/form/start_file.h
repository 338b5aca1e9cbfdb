#pragma once
// The list the start action loads: a file named on the command line, and the installed complete
// list that the untouched default name stands for when the working folder has no such file, as
// when the viewer is started from a menu in the user's home folder.
#include <QString>

class QLineEdit;
class TForm1;

// Puts name into the file name field as if typed and presses "Start fremviser".
void StartWithFile(TForm1& form, const QString& name);

// The file the start action loads for what the name field holds. A name the user typed is loaded
// as it stands, even the default one.
QString ListFileFor(const QLineEdit& nameField);

// The installed complete list, looked up in the standard data folders ($XDG_DATA_HOME, then
// $XDG_DATA_DIRS); empty when there is none.
QString InstalledCompleteList();
