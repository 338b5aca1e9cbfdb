#pragma once
// A figure file named on a command line, read as the commands that take a figure read it.
#include <string>

#include "model/figure.h"

namespace pelk {

// The one figure of a file in any figure format ("-": standard input), and when asked the name it
// goes by. A refused one, or one that holds no figure or several, is "FILE:LINE: message" where a
// line is to blame, else "pelk COMMAND: FILE: message"; either is status ExitTrouble.
Figure ReadFigureFile(const std::string& name, std::string* figureName = nullptr);

}  // namespace pelk
