/*
 * Refuses a name that is empty, missing or a directory before the loader ever sees it.
 */
#include "cli/list_file.h"

#include <filesystem>
#include <system_error>

namespace pelk {

StringList LoadSolutionList(const std::string& fileName) {
    std::error_code error;
    // With an error_code, a path that cannot be examined counts as missing instead of throwing.
    if (fileName.empty() || !std::filesystem::exists(fileName, error) ||
        std::filesystem::is_directory(fileName, error))
        throw MissingFileError();
    StringList list;
    list.LoadFromFile(fileName);
    return list;
}

}  // namespace pelk
