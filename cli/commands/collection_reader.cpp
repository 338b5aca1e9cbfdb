#include "cli/commands/collection_reader.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "cli/failures.h"
#include "cli/io/input_file.h"
#include "model/errors.h"
#include "model/figure_file.h"
#include "model/figure_name.h"

namespace pelk {

namespace {

namespace fs = std::filesystem;

// A figure file is a drawing a person made, or a collection of them; anything far larger is not.
constexpr std::size_t MaxCollectionFileBytes = std::size_t{64} << 20;

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool IsFigureFileName(const fs::path& path) {
    static const std::vector<std::string> endings = {".soma"};
    const std::string ending = Lower(path.extension().string());
    return std::find(endings.begin(), endings.end(), ending) != endings.end();
}

std::string ReadWhole(const std::string& name) {
    InputFile input(name);
    std::string text;
    char buffer[1 << 14];
    for (std::size_t n; (n = input.Read(buffer, sizeof buffer)) > 0;) {
        text.append(buffer, n);
        if (text.size() > MaxCollectionFileBytes)
            throw FileError(input.Name() + ": a figure file is at most 64 MiB");
    }
    return text;
}

std::string BaseName(const std::string& name) {
    std::string base = fs::path(name).filename().string();
    const auto dot = base.rfind('.');
    if (dot != std::string::npos && dot > 0) base.erase(dot);
    return base;
}

// One file's figures into the collection.
void ReadFigureFileInto(const std::string& file, CollectionRead& read) {
    const std::string text = ReadWhole(file);
    ++read.files;
    const std::string id = BaseName(file);
    try {
        // Any number of cells: a figure too small or too large is still counted, by its reason.
        FigureCells figure = ParseFigureCells(text);
        read.figures.push_back({file, id, FigureNameOf(text, file), std::move(figure.cells), std::move(figure.preplaced), 1});
    } catch (const FigureError& e) {
        read.skipped.push_back({file, id, e.what(), e.Line()});
    }
}

}  // namespace

std::vector<std::string> FigureFilesIn(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError) && IsFigureFileName(it->path())) files.push_back(it->path().string());
    }
    if (error) throw FileError("cannot read the folder " + folder + ": " + error.message());
    std::sort(files.begin(), files.end());
    return files;
}

CollectionRead ReadCollection(const std::vector<std::string>& names) {
    CollectionRead read;
    for (const std::string& name : names) {
        std::error_code error;
        if (name != "-" && fs::is_directory(name, error)) {
            for (const std::string& file : FigureFilesIn(name)) ReadFigureFileInto(file, read);
        } else {
            ReadFigureFileInto(name, read);
        }
    }
    return read;
}

}  // namespace pelk
