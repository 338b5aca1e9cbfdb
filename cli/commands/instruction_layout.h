#pragma once
// The pages of 'pelk instructions': a line's sheet (its title, the seven pieces, the steps in the
// build order with an arrow onto each new piece) and a booklet's first page, laid out on A4.
#include <memory>
#include <string>
#include <vector>

#include "cli/commands/chosen_line.h"
#include "cli/io/pdf_document.h"
#include "model/placed_pieces.h"

namespace pelk {

// One line to draw: where it is, and its pieces, read and checked before any drawing.
struct SheetLine {
    ChosenLine line;
    PlacedPieces pieces;
};

// Draws lines' sheets, each from a new page, with one drawing surface for all of them.
class SheetDrawer {
public:
    SheetDrawer();
    ~SheetDrawer();
    SheetDrawer(const SheetDrawer&) = delete;
    SheetDrawer& operator=(const SheetDrawer&) = delete;

    void Draw(PdfDocument& pdf, const SheetLine& sheet);

private:
    class Drawer;
    std::unique_ptr<Drawer> drawer_;
};

// A booklet's first page: the list's name, how many sheets and which lines, and how to read them.
void DrawContents(PdfDocument& pdf, const std::string& file, const std::vector<SheetLine>& sheets);

}  // namespace pelk
