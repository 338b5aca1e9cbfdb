/*
 * Turns one drawn figure into the common read result and back into text. Both directions leave the
 * drawing to the model's functions and add only what surrounds it: the id, the name and the
 * comment line that carries it.
 */
#include "formats/soma_file.h"

#include "formats/text_lines.h"
#include "model/figure_drawing.h"
#include "model/figure_name.h"

namespace pelk {

FigureFileRead ReadSomaFile(std::string_view bytes, std::string_view fileName) {
    ReadFigure figure;
    figure.figure = ParseFigureDrawing(bytes);
    figure.cells.assign(figure.figure->cells.begin(), figure.figure->cells.end());
    figure.id = StemOf(fileName);
    // A path such as "folder/" has an empty stem.
    if (figure.id.empty()) figure.id = "figure";
    figure.name = FigureNameOf(bytes, fileName);
    figure.line = 1;
    FigureFileRead read;
    read.figures.push_back(std::move(figure));
    return read;
}

std::string WriteSomaFile(const Figure& figure, std::string_view name) {
    std::string text;
    if (!name.empty()) {
        // The name "a\nb" becomes "# a b"; a raw line break would put "b" among the drawing's
        // lines.
        text += "# ";
        // The name stays on its one line.
        for (char c : name) text += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
        text += '\n';
    }
    return text + FormatFigureDrawing(figure);
}

}  // namespace pelk
