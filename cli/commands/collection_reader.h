#pragma once
// The figures of a collection: every figure file named, folders searched for them, each file read
// into its figures, the ones that cannot be taken set aside with the reason, and the given
// solutions that are wrong. The one place pelk's collection commands read figure files.
#include <cstdint>
#include <string>
#include <vector>

#include "model/placed_pieces.h"

namespace pelk {

struct CollectedFigure {
    std::string file;   // as given, or found in a folder given
    std::string id;     // the file's own id for it; the file's name when it holds one figure
    std::string name;   // what its maker calls it
    std::vector<FigureCell> cells;
    std::vector<std::int8_t> preplaced;  // empty, or per cell a piece placed beforehand or NotPreplaced
    long line = 0;      // where it begins in its file
};

struct SkippedInCollection {
    std::string file;
    std::string id;
    std::string reason;
    long line = 0;
};

struct WrongInCollection {
    std::string file;
    long line = 0;
    std::string id;
    std::string message;
};

struct CollectionRead {
    std::vector<CollectedFigure> figures;
    std::vector<SkippedInCollection> skipped;
    std::vector<WrongInCollection> wrong;
    int files = 0;
};

// The figure files a folder holds, at any depth, in name order: the endings figure readers take.
std::vector<std::string> FigureFilesIn(const std::string& folder);

// Every figure of the files and folders named. Throws FileError for a name that is neither, or
// for a file that cannot be read at all.
CollectionRead ReadCollection(const std::vector<std::string>& names);

}  // namespace pelk
