#pragma once
// Where the known figures are kept, and reading a folder of figure files into the known figures.
// No Qt and no drawing, so that the viewer and pelk find and read them alike.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "model/known_figures.h"

namespace pelk {

// The figures that come with Pelk: the first pelk/figures folder among the system's data
// folders ($XDG_DATA_DIRS, else /usr/local/share and /usr/share); empty when there is none.
std::filesystem::path InstalledFiguresFolder();

// The user's own figures: $XDG_DATA_HOME/pelk/figures, else ~/.local/share/pelk/figures, whether
// it exists or not; empty when neither variable gives an absolute folder.
std::filesystem::path UserFiguresFolder();

struct FolderReading {
    int read = 0;
    // One line per file or folder that could not be read: "FILE:LINE: message" where a line is to
    // blame, else "FILE: message".
    std::vector<std::string> refused;
};

// A figure file is a drawing a person made; anything far larger is not one.
inline constexpr std::uintmax_t MostFigureFileBytes = std::uintmax_t{1} << 20;

// Every .soma file in the folder (not in folders below it), in the order of their names, added
// under its file name without the folder. A file that cannot be read is left out and said in the
// reading; the others are still added. A folder that does not exist adds nothing and refuses
// nothing.
FolderReading AddFigureFolder(const std::filesystem::path& folder, KnownFigures& known);

}  // namespace pelk
