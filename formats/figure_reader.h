#pragma once
// The one way figures are read from a file, whatever its format: .soma figure files, the
// collectors' notation (.txt, .som, or inside a web page, .htm) and the burr designers' puzzles
// (.xmpuzzle). The format is told by the file's content, then by its name.
#include <string>
#include <string_view>

#include "formats/figure_file_read.h"

namespace pelk {

enum class FigureFormat { Soma, Notation, Html, Burr };

// The format of the bytes: gzip data or XML is a puzzle; a name ending in .soma is a figure file;
// a web page is HTML; a text with a line beginning with "/SOMA" is the notation; anything else a
// figure file.
FigureFormat FormatOfFigureFile(std::string_view bytes, std::string_view fileName);

// The largest file read: any figure file, collection or puzzle people keep is far smaller.
inline constexpr std::size_t MaxFigureFileBytes = std::size_t{64} << 20;

// Every figure of the bytes; fileName gives a .soma figure its id and its format its name.
// Throws FigureError (with the line to blame, or 0) when the file is refused as a whole: a figure
// file the drawing rules refuse, a puzzle from which no figure can be read. A notation text or a
// page without any figure gives nothing and refuses nothing.
FigureFileRead ReadFigures(std::string_view bytes, std::string_view fileName);

// The same from a file: throws FileOpenError or FileReadError when it cannot be read, FigureError
// for a file larger than MaxFigureFileBytes.
FigureFileRead ReadFigureFile(const std::string& path);

}  // namespace pelk
