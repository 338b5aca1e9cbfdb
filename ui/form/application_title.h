#pragma once
#include <QString>

// The caption of every message box: the program file's name up to its first point, every letter
// after the first in lower case ("Pelk_dovur").
QString ApplicationTitleOf(const QString& programFileName);
QString ApplicationTitle();
