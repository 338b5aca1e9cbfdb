#pragma once
// The pages of 'pelk instructions': a line's sheet (its title, the seven pieces, the steps in the
// build order with an arrow onto each new piece) and a booklet's first page, laid out on A4.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands/chosen_line.h"
#include "cli/io/pdf_document.h"
#include "model/placed_pieces.h"
#include "render/scene.h"

namespace pelk {

// One line to draw: where it is, and its pieces, read and checked before any drawing.
struct SheetLine {
    ChosenLine line;
    PlacedPieces pieces;
};

// How the steps' pictures are drawn, as the user chose: their size in pixels, the angle (none:
// the sheet's own, PlanSheet's), and the view's turning and light.
struct SheetView {
    int width, height;
    std::optional<SliderPositions> angles;
    bool turnAboutCentre = true;
    bool lightFromViewer = false;
    bool edges = true;
};
// The pictures' size when the user chooses none.
SheetView DefaultSheetView();

// Draws lines' sheets, each from a new page, with one drawing surface for all of them.
class SheetDrawer {
public:
    explicit SheetDrawer(const SheetView& view);
    ~SheetDrawer();
    SheetDrawer(const SheetDrawer&) = delete;
    SheetDrawer& operator=(const SheetDrawer&) = delete;

    void Draw(PdfDocument& pdf, const SheetLine& sheet);

private:
    class Drawer;
    std::unique_ptr<Drawer> drawer_;
};

// What a booklet holds, as its first page and the PDF's title say it: "de 240 forskellige
// løsninger af terningen", "de 2 løsninger af figuren bench".
std::string BookletSubject(const std::vector<SheetLine>& sheets);

// A booklet's first page: what it holds, the list's name, which lines, and how to read them.
void DrawContents(PdfDocument& pdf, const std::string& file, const std::vector<SheetLine>& sheets);

// The title of a line's sheet: the list's file name (never its folders) and the line, counted from 1.
std::string LineTitle(const ChosenLine& line);

}  // namespace pelk
