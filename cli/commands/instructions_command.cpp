// pelk instructions: printed building sheets as a PDF. One line's sheet, or a booklet of every
// line of a list: the seven pieces, then the steps in the build order, each a picture of the pieces
// in so far drawn as the viewer draws them, with an arrow coming down onto the new piece.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/commands/chosen_line.h"
#include "cli/commands/drawing_surface.h"
#include "cli/commands/instruction_sheet.h"
#include "cli/failures.h"
#include "cli/io/console.h"
#include "cli/io/line_reader.h"
#include "cli/io/output_file.h"
#include "cli/io/pdf_document.h"
#include "cli/io/progress_line.h"
#include "cli/io/shown_text.h"
#include "model/figure_solution_list.h"
#include "model/solution_check.h"
#include "render/drawing_position.h"
#include "render/scene.h"
#include "render/scene_framing.h"

namespace pelk {

namespace {

// The pictures' resolution on paper: enough for a printer, few enough pixels that a booklet of
// hundreds of sheets stays quick and small.
constexpr double PrintDpi = 150.0;
constexpr double PointsPerPixel = 72.0 / PrintDpi;

// The page, in points from its top left corner.
constexpr double Margin = 42.0;
constexpr double TextWidth = A4Width - 2 * Margin;
constexpr double ColumnGap = 15.0;
// The pieces' row: seven boxes across the page, a label under each.
constexpr double PiecesTop = 122.0;
constexpr double PieceBoxHeight = 80.0;
constexpr double PieceBoxWidth = TextWidth / PieceCount;
// The steps: two columns, two rows a page; a heading and a line of detail over each picture.
constexpr double StepWidth = (TextWidth - ColumnGap) / 2;
constexpr double StepHeadHeight = 34.0;
constexpr double StepPictureHeight = 236.0;
constexpr double StepHeight = StepHeadHeight + StepPictureHeight + 12.0;
constexpr double FirstPageStepsTop = 236.0;
constexpr double LaterPageStepsTop = 70.0;
constexpr int StepsOnFirstPage = 4;

// The scene's pictures, in pixels, and the zoom that keeps the cube (or a figure framed as the
// cube) inside one at every angle with room above it for the arrow.
constexpr int PictureWidth = static_cast<int>(StepWidth / PointsPerPixel);
constexpr int PictureHeight = static_cast<int>(StepPictureHeight / PointsPerPixel);
constexpr float PictureZoom = 2.05f;

constexpr std::uint8_t EveryPiece = (1u << PieceCount) - 1u;

bool IsPdfName(const std::string& name) {
    constexpr std::string_view ending = ".pdf";
    if (name == "-") return true;
    if (name.size() <= ending.size()) return false;
    return std::equal(ending.begin(), ending.end(), name.end() - static_cast<std::ptrdiff_t>(ending.size()),
                      [](char wanted, char given) { return std::tolower(static_cast<unsigned char>(given)) == wanted; });
}

// One line to draw: where it is, and its pieces, read and checked before any drawing.
struct SheetLine {
    ChosenLine line;
    PlacedPieces pieces;
};

SheetLine CheckedLine(ChosenLine line) {
    PlacedPieces pieces = PiecesOfChosenLine(line);
    if (!IsCompleteSolution(pieces)) {
        // A sheet builds a whole solution: a line that replays but is none fails as check says it.
        const std::vector<std::string> faults = FindSolutionFaults(line.text);
        throw LineFailure(line.file, line.LineNumber(),
                          faults.empty() ? "the line does not place all seven pieces" : faults.front());
    }
    return {std::move(line), std::move(pieces)};
}

// Every line of the list, or the first one that cannot be drawn as a LineFailure.
std::vector<SheetLine> EveryLine(const std::string& file) {
    std::vector<ListLine> lines;
    ChosenLine first = ReadChosenLine(file, 0, [&](const ListLine& line) { lines.push_back(line); });
    std::vector<SheetLine> sheets;
    if (first.figures) {
        const auto figures = first.figures;
        for (std::int32_t n = 0; n < figures->Count(); ++n)
            sheets.push_back(CheckedLine(ChosenLine{first.file, n, figures->Line(n), figures->LineNumber(n), figures}));
        return sheets;
    }
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (lines[n].tooLong || lines[n].hasNul) throw LineFailure(first.file, lines[n].number, LineFaults(lines[n]).front());
        sheets.push_back(CheckedLine(ChosenLine{first.file, static_cast<std::int32_t>(n), std::move(lines[n].text),
                                                lines[n].number, nullptr}));
    }
    return sheets;
}

// --- Text -------------------------------------------------------------------------------------

void SetFont(cairo_t* cairo, double size, bool bold, double grey = 0.0) {
    cairo_select_font_face(cairo, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cairo, size);
    cairo_set_source_rgb(cairo, grey, grey, grey);
}

// Text with its baseline at y, starting at x, or centred on x.
void Text(cairo_t* cairo, double x, double y, const std::string& text, bool centred = false) {
    if (centred) {
        cairo_text_extents_t extents;
        cairo_text_extents(cairo, text.c_str(), &extents);
        x -= extents.x_advance / 2;
    }
    cairo_move_to(cairo, x, y);
    cairo_show_text(cairo, text.c_str());
}

double TextWidthOf(cairo_t* cairo, const std::string& text) {
    cairo_text_extents_t extents;
    cairo_text_extents(cairo, text.c_str(), &extents);
    return extents.x_advance;
}

// The text as it fits width: the font made smaller, down to MinFontSize, and past that the text's
// beginning left out for an ellipsis, so that a long folder name leaves the file's own name and
// the line on the page.
constexpr double MinFontSize = 6.0;
std::string Fitted(cairo_t* cairo, const std::string& text, double size, double width) {
    cairo_set_font_size(cairo, size);
    const double natural = TextWidthOf(cairo, text);
    if (natural <= width) return text;
    cairo_set_font_size(cairo, std::max(MinFontSize, size * width / natural));
    std::string shown = text;
    std::size_t cut = 0;
    while (TextWidthOf(cairo, shown) > width && cut < text.size()) {
        // Whole UTF-8 characters: continuation bytes go with the one they follow.
        do ++cut;
        while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80);
        shown = "\u2026" + text.substr(cut);
    }
    return shown;
}

// The lines of text, each at most width wide, broken at spaces.
std::vector<std::string> Wrapped(cairo_t* cairo, const std::string& text, double width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(at, end - at);
        const std::string longer = line.empty() ? word : line + " " + word;
        cairo_text_extents_t extents;
        cairo_text_extents(cairo, longer.c_str(), &extents);
        if (!line.empty() && extents.x_advance > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
        at = end + 1;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::string LineTitle(const ChosenLine& line) {
    return ShownText(line.file) + ": linje " + std::to_string(line.LineNumber());
}

// --- Pictures ---------------------------------------------------------------------------------

// The smallest rectangle around the pixels that are not transparent; empty for none.
PictureRect DrawnPart(int width, int height, const std::vector<std::uint8_t>& rgba) {
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] != 0) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (right < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

// An arrow coming straight down onto (x, y), dark with a light rim so that it shows on every
// piece's colour.
void DrawArrow(cairo_t* cairo, double x, double y, double from) {
    constexpr double Shaft = 2.6, HeadWidth = 11.0, HeadLength = 13.0;
    cairo_new_path(cairo);
    cairo_move_to(cairo, x - Shaft / 2, from);
    cairo_line_to(cairo, x + Shaft / 2, from);
    cairo_line_to(cairo, x + Shaft / 2, y - HeadLength);
    cairo_line_to(cairo, x + HeadWidth / 2, y - HeadLength);
    cairo_line_to(cairo, x, y);
    cairo_line_to(cairo, x - HeadWidth / 2, y - HeadLength);
    cairo_line_to(cairo, x - Shaft / 2, y - HeadLength);
    cairo_close_path(cairo);
    cairo_set_source_rgb(cairo, 1.0, 1.0, 1.0);
    cairo_set_line_width(cairo, 2.0);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cairo);
    cairo_set_source_rgb(cairo, 0.1, 0.1, 0.1);
    cairo_fill(cairo);
}

// Draws a line's sheet, one surface for every sheet of the command.
class SheetDrawer {
public:
    SheetDrawer() : surface_(PictureWidth, PictureHeight) {}

    void Draw(PdfDocument& pdf, const SheetLine& sheet) {
        // The scene is handed the one line, with its figure where it has one.
        std::vector<std::string> lines;
        if (sheet.line.figures) lines = StringList::SplitLines(FigureListHeader(sheet.line.figures->GetFigure()));
        lines.push_back(sheet.line.text);
        const StringList list(std::move(lines));
        const bool described = !sheet.line.figures;
        const SheetPlan plan = PlanSheet(sheet.pieces);

        cairo_t* cairo = pdf.Page();
        SetFont(cairo, 11, false, 0.35);
        Text(cairo, Margin, Margin + 11, "Byggevejledning");
        SetFont(cairo, 20, true);
        Text(cairo, Margin, Margin + 37, Fitted(cairo, LineTitle(sheet.line), 20, TextWidth));
        if (const std::string_view advice = StanceAdvice(plan.build.stance); !advice.empty()) {
            // Between the title and the pieces' heading, as the first thing to know before building.
            SetFont(cairo, 11, true, 0.15);
            Text(cairo, Margin, Margin + 54, Fitted(cairo, std::string(advice), 11, TextWidth));
        }
        DrawPieces(cairo, list, plan);
        for (int i = 0; i < PieceCount; ++i) {
            if (i == StepsOnFirstPage) {
                pdf.NextPage();
                cairo = pdf.Page();
                SetFont(cairo, 11, false, 0.35);
                Text(cairo, Margin, Margin + 11, Fitted(cairo, LineTitle(sheet.line) + " (fortsat)", 11, TextWidth));
            }
            const int onPage = i < StepsOnFirstPage ? i : i - StepsOnFirstPage;
            const double top = (i < StepsOnFirstPage ? FirstPageStepsTop : LaterPageStepsTop) + (onPage / 2) * StepHeight;
            const double left = Margin + (onPage % 2) * (StepWidth + ColumnGap);
            DrawStep(cairo, list, described, plan, i, left, top);
        }
    }

private:
    ViewSettings View(std::uint8_t hidden) const {
        ViewSettings view;
        view.width = PictureWidth;
        view.height = PictureHeight;
        view.zoom = PictureZoom;
        view.turnAboutCentre = true;
        view.legend = false;
        view.hidden = hidden;
        // Every step, the last too, shows the pieces standing as they are built.
        view.asBuilt = true;
        return view;
    }

    static SliderPositions Sliders(int angle) {
        SliderPositions sliders;
        sliders.angleX = SheetAngles[static_cast<std::size_t>(angle)].angleX;
        sliders.angleY = SheetAngles[static_cast<std::size_t>(angle)].angleY;
        return sliders;
    }

    std::vector<std::uint8_t> Picture(const StringList& list, const SliderPositions& sliders, const ViewSettings& view) {
        RedrawScene(surface_.Context(), list, sliders, view);
        return surface_.Window().PresentedPixels();
    }

    // Each piece alone, as its step sees it, all drawn at one scale so that their sizes compare.
    void DrawPieces(cairo_t* cairo, const StringList& list, const SheetPlan& plan) {
        SetFont(cairo, 13, true);
        Text(cairo, Margin, PiecesTop - 10, "Brikkerne");
        std::vector<std::unique_ptr<PdfPicture>> pictures;
        int widest = 1, tallest = 1;
        for (int k = 0; k < PieceCount; ++k) {
            const auto step = std::find_if(plan.steps.begin(), plan.steps.end(),
                                           [k](const SheetStep& s) { return s.piece == k; });
            const std::vector<std::uint8_t> rgba =
                Picture(list, Sliders(step->angle), View(static_cast<std::uint8_t>(EveryPiece & ~(1u << k))));
            pictures.push_back(std::make_unique<PdfPicture>(PictureWidth, PictureHeight, rgba,
                                                            DrawnPart(PictureWidth, PictureHeight, rgba)));
            widest = std::max(widest, pictures.back()->Columns());
            tallest = std::max(tallest, pictures.back()->Rows());
        }
        const double scale = std::min({(PieceBoxWidth - 12) / widest, (PieceBoxHeight - 4) / tallest, PointsPerPixel * 2});
        SetFont(cairo, 9, false);
        for (int k = 0; k < PieceCount; ++k) {
            const PdfPicture& picture = *pictures[static_cast<std::size_t>(k)];
            const double centre = Margin + (k + 0.5) * PieceBoxWidth;
            picture.Draw(cairo, centre - picture.Columns() * scale / 2,
                         PiecesTop + PieceBoxHeight - picture.Rows() * scale, scale);
            cairo_set_source_rgb(cairo, 0, 0, 0);
            Text(cairo, centre, PiecesTop + PieceBoxHeight + 14, "Brik " + std::to_string(k), true);
        }
    }

    void DrawStep(cairo_t* cairo, const StringList& list, bool described, const SheetPlan& plan, int i, double left,
                  double top) {
        const PlacedPieces& pieces = plan.build.standing;
        const SheetStep& step = plan.steps[static_cast<std::size_t>(i)];
        SetFont(cairo, 13, true);
        Text(cairo, left, top + 13, "Trin " + std::to_string(i + 1));
        std::string detail = "Brik " + std::to_string(step.piece);
        if (described) detail += " \u00b7 " + LayerText(step);
        if (step.held) detail += " \u00b7 hold den oppe";
        if (step.blocked) detail += " \u00b7 kan ikke s\u00e6nkes ned ovenfra";
        SetFont(cairo, 10, false, 0.2);
        Text(cairo, left, top + 27, detail);

        std::uint8_t in = 0;
        for (int j = 0; j <= i; ++j) in |= static_cast<std::uint8_t>(1u << plan.steps[static_cast<std::size_t>(j)].piece);
        const SliderPositions sliders = Sliders(step.angle);
        const ViewSettings view = View(static_cast<std::uint8_t>(EveryPiece & ~in));
        const std::vector<std::uint8_t> rgba = Picture(list, sliders, view);
        const double pictureTop = top + StepHeadHeight;
        PdfPicture(PictureWidth, PictureHeight, rgba, {0, 0, PictureWidth, PictureHeight})
            .Draw(cairo, left, pictureTop, PointsPerPixel);

        // The arrow ends on the top of the new piece's highest cube, the one nearest the viewer
        // where several are as high: the lowest in the picture.
        std::array<double, 2> tip{-1.0, -1.0};
        int height = 0;
        for (const FigureCell& cell : pieces.cells[static_cast<std::size_t>(step.piece)]) {
            Vec3f at = DrawingPosition(cell);
            at.y += 0.5f;
            const std::array<double, 2> point = PicturePoint(pieces, described, sliders, view, at);
            if (tip[0] < 0 || cell.z > height || (cell.z == height && point[1] > tip[1])) tip = point, height = cell.z;
        }
        const double x = left + tip[0] * PointsPerPixel, y = pictureTop + tip[1] * PointsPerPixel - 2.0;
        const double from = std::min(std::max(pictureTop - 4.0, y - 70.0), y - 28.0);
        DrawArrow(cairo, x, y, from);
    }

    DrawingSurface surface_;
};

void DrawContents(PdfDocument& pdf, const std::string& file, const std::vector<SheetLine>& sheets) {
    cairo_t* cairo = pdf.Page();
    SetFont(cairo, 26, true);
    Text(cairo, Margin, Margin + 60, "Byggevejledninger");
    SetFont(cairo, 16, false);
    Text(cairo, Margin, Margin + 95, Fitted(cairo, ShownText(file), 16, TextWidth));
    SetFont(cairo, 16, false);
    const long first = sheets.front().line.LineNumber(), last = sheets.back().line.LineNumber();
    const std::string count = sheets.size() == 1 ? "1 l\u00f8sning" : std::to_string(sheets.size()) + " l\u00f8sninger";
    const std::string range = sheets.size() == 1 ? "linje " + std::to_string(first)
                                                 : "linje " + std::to_string(first) + " til " + std::to_string(last);
    Text(cairo, Margin, Margin + 125, count + ", " + range + ".");
    SetFont(cairo, 11, false, 0.2);
    double y = Margin + 160;
    for (const std::string& line :
         Wrapped(cairo,
                 "Hver l\u00f8sning begynder p\u00e5 en ny side: f\u00f8rst de syv brikker, s\u00e5 trin 1 til 7 i "
                 "den r\u00e6kkef\u00f8lge, brikkerne kan l\u00e6gges i ovenfra. Pilen viser den brik, der l\u00e6gges i "
                 "ved hvert trin.",
                 TextWidth)) {
        Text(cairo, Margin, y, line);
        y += 16;
    }
}

int RunInstructions(Invocation& invocation) {
    invocation.ExpectOperands(1, 2);
    const auto output = invocation.Value("output");
    if (!output) throw UsageError("wants -o FILE.pdf");
    if (!IsPdfName(*output)) throw UsageError("-o wants a file name ending in .pdf, not '" + *output + "'");
    const std::string& file = invocation.Operands()[0];

    std::vector<SheetLine> sheets;
    const bool booklet = invocation.Operands().size() == 1;
    if (booklet)
        sheets = EveryLine(file);
    else
        sheets.push_back(CheckedLine(ReadChosenLine(file, Position(invocation.Operands()[1]))));

    OutputFile out(*output, invocation.Io(), "a PDF document");
    try {
        PdfDocument pdf(A4Width, A4Height, [&out](std::string_view bytes) { out.Write(bytes); });
        SheetDrawer drawer;
        if (booklet) DrawContents(pdf, sheets.front().line.file, sheets);
        ProgressLine progress(invocation.Io(), "sheets", booklet ? static_cast<long>(sheets.size()) : 0);
        for (std::size_t n = 0; n < sheets.size(); ++n) {
            if (booklet) pdf.NextPage();
            drawer.Draw(pdf, sheets[n]);
            if (booklet) progress.Done(static_cast<long>(n + 1));
        }
        pdf.Finish();
    } catch (const PdfWriteError& e) {
        throw FileError("cannot write " + out.Name() + ": " + e.what());
    }
    out.Commit();
    return ExitOk;
}

}  // namespace

const CommandSpec InstructionsCommand{
    .name = "instructions",
    .operands = "FILE [POSITION]",
    .summary = "print building sheets of a line, or of every line, as a PDF (-o FILE.pdf)",
    .description =
        "Writes a building sheet for the line at POSITION (a decimal number counting from 0) as\n"
        "two A4 pages of a PDF document: a title naming the list and the line (\"linje N\",\n"
        "counting from 1 as 'pelk check' does), the seven pieces each drawn alone in its\n"
        "colour, then \"Trin 1\" to \"Trin 7\" in the build order (as 'pelk show' prints it). Each\n"
        "step is a picture of the pieces in so far, drawn as the viewer draws them, with an\n"
        "arrow coming down onto the new piece, seen from the one of four corners above from\n"
        "which the most of it shows; for the cube the step says the layers the piece goes into\n"
        "(\"lag 1\" is the bottom). A figure that would leave a piece in the air on its own\n"
        "bottom is built upside down or lying on a side, as 'pelk show' says: the pictures show\n"
        "it standing so, and a line under the title says how to lay it and that it is turned\n"
        "back at the end. The texts on the sheets are Danish, as the viewer's are.\n"
        "\n"
        "Without POSITION, writes a booklet of every line of FILE, each starting on a new page,\n"
        "after a first page that says what the booklet holds. A figure solution list's lines are\n"
        "drawn the same way. -o is required; - writes the PDF to standard output.\n",
    .exitInvalid = "a line does not parse, replay or place all seven pieces, or POSITION is past the\nend of the list",
    .options = {
        {"output", 'o', "FILE.pdf", "write the PDF to FILE.pdf (required; - is standard output)"},
    },
    .run = RunInstructions,
};

}  // namespace pelk
