#pragma once
// Loading a solution list named on the command line, as the viewer's start action does.
#include <string>

#include "model/errors.h"
#include "model/solution_list.h"

namespace pelk {

// The viewer's own message for a name that is empty, does not exist or names a directory. Its
// "!" sorts before the full stop, so it is reported as it stands.
class MissingFileError : public PelkError {
public:
    MissingFileError() : PelkError("Filnavn eksisterer ikke!") {}
};

// Throws MissingFileError, or the loader's FileOpenError or FileReadError.
StringList LoadSolutionList(const std::string& fileName);

}  // namespace pelk
