/*
 * Finds the folders that hold figure files and loads such a folder into the known figures. The
 * lookups join "pelk/figures" to a data folder taken from the environment, with fallbacks where a
 * variable gives nothing usable. AddFigureFolder lists, sorts and then reads the files, passing
 * each through ReadFigureCells, which checks size, reading and parsing in turn. File system calls
 * here report through error codes, so trouble with one file becomes a line in the reading and does
 * not stop the rest.
 */
#include "cli/io/figure_folders.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <system_error>

#include "model/errors.h"
#include "model/figure_file.h"

namespace pelk {

namespace {

// The variable's value when it is an absolute path; relative ones are to be ignored.
std::filesystem::path AbsoluteFromEnvironment(const char* name) {
    // An empty value needs no test of its own: its first character is the terminating NUL, which
    // is not '/'.
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') return {};
    return value;
}

std::vector<std::filesystem::path> SystemDataFolders() {
    const char* value = std::getenv("XDG_DATA_DIRS");
    const std::string_view list = value != nullptr && value[0] != '\0' ? value : "/usr/local/share:/usr/share";
    std::vector<std::filesystem::path> folders;
    // The bound is <= so that the part after a final colon is visited too. "/a::b:/c" gives "/a",
    // an empty part, "b" and "/c"; the empty and the relative one are dropped, and start ends at
    // 9, past the size of 8.
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        const std::string_view folder = list.substr(start, end - start);
        if (!folder.empty() && folder.front() == '/') folders.emplace_back(folder);
        start = end + 1;
    }
    return folders;
}

// The figure's cells, or a refusal "FILE:LINE: message" / "FILE: message".
bool ReadFigureCells(const std::filesystem::path& file, FigureCells& cells, std::string& refusal) {
    const std::string shown = file.string();
    std::error_code error;
    // The size is asked first, so that a file over the limit is refused before memory is set aside
    // for it.
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        refusal = shown + ": " + error.message();
        return false;
    }
    if (size > MostFigureFileBytes) {
        refusal = shown + ": a figure file is at most 1 MiB";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // One test covers a file that did not open and one that ended before size bytes were read:
    // both leave the stream failed.
    if (!in) {
        refusal = shown + ": cannot be read";
        return false;
    }
    try {
        cells = ParseFigureCells(text);
    } catch (const FigureError& e) {
        refusal = e.Line() > 0 ? shown + ":" + std::to_string(e.Line()) + ": " + e.what() : shown + ": " + e.what();
        return false;
    }
    return true;
}

}  // namespace

std::filesystem::path InstalledFiguresFolder() {
    for (const std::filesystem::path& data : SystemDataFolders()) {
        std::error_code error;
        const std::filesystem::path folder = data / "pelk" / "figures";
        // A folder that is missing or cannot be examined gives false here, and the search goes on
        // to the next one.
        if (std::filesystem::is_directory(folder, error)) return folder;
    }
    return {};
}

std::filesystem::path UserFiguresFolder() {
    std::filesystem::path data = AbsoluteFromEnvironment("XDG_DATA_HOME");
    if (data.empty()) {
        const std::filesystem::path home = AbsoluteFromEnvironment("HOME");
        if (home.empty()) return {};
        data = home / ".local" / "share";
    }
    return data / "pelk" / "figures";
}

FolderReading AddFigureFolder(const std::filesystem::path& folder, KnownFigures& known) {
    FolderReading reading;
    std::error_code error;
    if (!std::filesystem::exists(folder, error)) return reading;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        // An error of its own: trouble with one entry's type must not land in error, which would
        // end the loop and blame the whole folder.
        std::error_code kind;
        if (entry->path().extension() == ".soma" && entry->is_regular_file(kind)) files.push_back(entry->path());
    }
    // A listing that breaks off part way adds none of the files found so far.
    if (error) {
        reading.refused.push_back(folder.string() + ": " + error.message());
        return reading;
    }
    // A directory is listed in no set order; sorting makes the figures enter known in the same
    // order on each run.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        FigureCells cells;
        std::string refusal;
        if (!ReadFigureCells(file, cells, refusal)) {
            reading.refused.push_back(refusal);
            continue;
        }
        known.Add(cells.cells, file.filename().string());
        ++reading.read;
    }
    return reading;
}

}  // namespace pelk
