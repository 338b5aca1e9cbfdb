/*
 * Gathers figures from files and folders into one CollectionRead. ReadCollection expands each
 * folder through FigureFilesIn and passes each file to ReadFigureFileInto, which appends to the
 * shared result. A figure that is refused becomes a skipped entry and the reading goes on, while a
 * file or folder that cannot be read ends it with a FileError. A file reached by two of the names
 * is read and counted twice.
 */
#include "cli/commands/collection_reader.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "cli/failures.h"
#include "cli/io/input_file.h"
#include "formats/figure_reader.h"
#include "model/errors.h"
#include "model/figure_drawing.h"
#include "model/figure_name.h"

namespace pelk {

namespace {

namespace fs = std::filesystem;

// The cast to unsigned char is needed because tolower is undefined for negative values other than
// EOF.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Applied only to files found in a folder; a file named directly is read whatever its ending.
bool IsFigureFileName(const fs::path& path) {
    static const std::vector<std::string> endings = {".soma", ".txt", ".som", ".htm", ".html", ".xmpuzzle", ".xml"};
    const std::string ending = Lower(path.extension().string());
    return std::find(endings.begin(), endings.end(), ending) != endings.end();
}

std::string BaseName(const std::string& name) {
    std::string base = fs::path(name).filename().string();
    // Only the last ending goes, so a.b.txt gives a.b; a name whose only dot comes first, such as
    // .soma, stays whole.
    const auto dot = base.rfind('.');
    if (dot != std::string::npos && dot > 0) base.erase(dot);
    return base;
}

bool IsSomaName(const std::string& name) { return Lower(fs::path(name).extension().string()) == ".soma"; }

// One file's figures into the collection.
void ReadFigureFileInto(const std::string& file, CollectionRead& read) {
    InputFile input(file);  // says a file that cannot be opened as every command does
    FigureFileRead figures;
    try {
        figures = ReadFigureFile(file);
    } catch (const FigureError& e) {
        // A figure file of another number of cubes is still a figure, counted by its reason.
        bool counted = false;
        if (IsSomaName(file)) {
            try {
                std::string text;
                char buffer[1 << 14];
                // The size is tested after each read and before the append, so a huge file is not
                // loaded whole: text ends at most one buffer over MaxFigureFileBytes.
                for (std::size_t n; (n = input.Read(buffer, sizeof buffer)) > 0 && text.size() <= MaxFigureFileBytes;)
                    text.append(buffer, n);
                FigureCells cells = ParseFigureCells(text);
                read.figures.push_back({file, BaseName(file), FigureNameOf(text, file), std::move(cells.cells),
                                        std::move(cells.preplaced), 1});
                counted = true;
            } catch (const FigureError&) {
            }
        }
        // Reached also when the second reading fails; the reason kept is the one from the first.
        if (!counted) read.skipped.push_back({file, BaseName(file), e.what(), e.Line()});
        ++read.files;
        return;
    } catch (const std::runtime_error& e) {
        throw FileError(input.Name() + ": " + e.what());
    }
    ++read.files;
    for (ReadFigure& figure : figures.figures) {
        std::vector<std::int8_t> preplaced;
        if (figure.figure) {
            // The figure value holds the pieces placed beforehand; its cells are the same set.
            figure.cells.assign(figure.figure->cells.begin(), figure.figure->cells.end());
            preplaced.assign(figure.figure->preplaced.begin(), figure.figure->preplaced.end());
        }
        // The id is copied, not moved, because it also stands in for an empty name.
        read.figures.push_back({file, figure.id, figure.name.empty() ? figure.id : figure.name, std::move(figure.cells), std::move(preplaced), figure.line});
    }
    for (const SkippedFigure& s : figures.skipped) read.skipped.push_back({file, s.id, s.reason, s.line});
    for (const WrongSolution& w : figures.wrong) read.wrong.push_back({file, w.line, w.id, w.reason});
}

}  // namespace

std::vector<std::string> FigureFilesIn(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    // Passing error to the constructor and to increment makes a failed step end the loop instead
    // of throwing; it is reported below, so a partial listing is never returned.
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        // Kept apart from error so that one entry whose type cannot be read is passed over without
        // ending the search.
        std::error_code typeError;
        if (it->is_regular_file(typeError) && IsFigureFileName(it->path())) files.push_back(it->path().string());
    }
    if (error) throw FileError("cannot read the folder " + folder + ": " + error.message());
    // Directory iteration has no set order; sorting keeps the figures' order the same from run to
    // run.
    std::sort(files.begin(), files.end());
    return files;
}

CollectionRead ReadCollection(const std::vector<std::string>& names) {
    CollectionRead read;
    for (const std::string& name : names) {
        std::error_code error;
        // A name that does not exist is no directory either, so it goes on to ReadFigureFileInto,
        // where opening it fails.
        if (name != "-" && fs::is_directory(name, error)) {
            for (const std::string& file : FigureFilesIn(name)) ReadFigureFileInto(file, read);
        } else {
            ReadFigureFileInto(name, read);
        }
    }
    return read;
}

}  // namespace pelk
