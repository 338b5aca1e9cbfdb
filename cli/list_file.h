#pragma once
// Loading a solution list named on the command line, as the viewer's start action does.
#include <stdexcept>
#include <string>

#include "model/solution_list.h"

namespace pelk {

// The viewer's own message for a name that is empty, does not exist or names a directory.
class MissingFileError : public std::runtime_error {
public:
    MissingFileError() : std::runtime_error("Filnavn eksisterer ikke!") {}
};

// Throws MissingFileError, or the loader's FileOpenError or FileReadError.
StringList LoadSolutionList(const std::string& fileName);

}  // namespace pelk
