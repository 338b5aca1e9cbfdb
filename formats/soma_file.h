#pragma once
// Figure files (.soma): one figure drawn as text (model/figure_drawing.h), its name in the first
// comment.
#include <string>
#include <string_view>

#include "formats/figure_file_read.h"
#include "model/figure.h"

namespace pelk {

// The figure of the file, its id the file's name without folder and ending ("figure" for a name
// that has none), its name as FigureNameOf finds it. Throws FigureError as ParseFigureDrawing does.
FigureFileRead ReadSomaFile(std::string_view bytes, std::string_view fileName);

// "# NAME" when there is a name, then the drawing.
std::string WriteSomaFile(const Figure& figure, std::string_view name = {});

}  // namespace pelk
