// The building sheets' pages: where the title, the pieces and the steps stand on A4, and the
// pictures of the scene and the arrows drawn there.
#include "cli/commands/instruction_layout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands/drawing_surface.h"
#include "cli/commands/instruction_sheet.h"
#include "cli/io/shown_text.h"
#include "model/figure_solution_list.h"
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

std::string LineTitle(const ChosenLine& line) {
    return ShownText(line.file) + ": linje " + std::to_string(line.LineNumber());
}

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
void DrawArrow(PdfDocument& pdf, double x, double y, double from) {
    constexpr double Shaft = 2.6, HeadWidth = 11.0, HeadLength = 13.0;
    pdf.Shape({{x - Shaft / 2, from},
               {x + Shaft / 2, from},
               {x + Shaft / 2, y - HeadLength},
               {x + HeadWidth / 2, y - HeadLength},
               {x, y},
               {x - HeadWidth / 2, y - HeadLength},
               {x - Shaft / 2, y - HeadLength}},
              0.1, 1.0, 2.0);
}

}  // namespace

// Draws a line's sheet, one surface for every sheet of the command.
class SheetDrawer::Drawer {
public:
    Drawer() : surface_(PictureWidth, PictureHeight) {}

    void Draw(PdfDocument& pdf, const SheetLine& sheet) {
        // The scene is handed the one line, with its figure where it has one.
        std::vector<std::string> lines;
        if (sheet.line.figures) lines = StringList::SplitLines(FigureListHeader(sheet.line.figures->GetFigure()));
        lines.push_back(sheet.line.text);
        const StringList list(std::move(lines));
        const bool described = !sheet.line.figures;
        const SheetPlan plan = PlanSheet(sheet.pieces);

        pdf.SetFont(11, false, 0.35);
        pdf.Text(Margin, Margin + 11, "Byggevejledning");
        pdf.SetFont(20, true);
        pdf.Text(Margin, Margin + 37, pdf.Fitted(LineTitle(sheet.line), 20, TextWidth));
        if (const std::string_view advice = StanceAdvice(plan.build.stance); !advice.empty()) {
            // Between the title and the pieces' heading, as the first thing to know before building.
            pdf.SetFont(11, true, 0.15);
            pdf.Text(Margin, Margin + 54, pdf.Fitted(std::string(advice), 11, TextWidth));
        }
        DrawPieces(pdf, list, plan);
        for (int i = 0; i < PieceCount; ++i) {
            if (i == StepsOnFirstPage) {
                pdf.NextPage();
                pdf.SetFont(11, false, 0.35);
                pdf.Text(Margin, Margin + 11, pdf.Fitted(LineTitle(sheet.line) + " (fortsat)", 11, TextWidth));
            }
            const int onPage = i < StepsOnFirstPage ? i : i - StepsOnFirstPage;
            const double top = (i < StepsOnFirstPage ? FirstPageStepsTop : LaterPageStepsTop) + (onPage / 2) * StepHeight;
            const double left = Margin + (onPage % 2) * (StepWidth + ColumnGap);
            DrawStep(pdf, list, described, plan, i, left, top);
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

    static SliderPositions Sliders(int angle) { return SheetAngles[static_cast<std::size_t>(angle)]; }

    std::vector<std::uint8_t> Picture(const StringList& list, const SliderPositions& sliders, const ViewSettings& view) {
        RedrawScene(surface_.Context(), list, sliders, view);
        return surface_.Window().PresentedPixels();
    }

    // Each piece alone, as its step sees it, all drawn at one scale so that their sizes compare.
    void DrawPieces(PdfDocument& pdf, const StringList& list, const SheetPlan& plan) {
        pdf.SetFont(13, true);
        pdf.Text(Margin, PiecesTop - 10, "Brikkerne");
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
        pdf.SetFont(9, false);
        for (int k = 0; k < PieceCount; ++k) {
            const PdfPicture& picture = *pictures[static_cast<std::size_t>(k)];
            const double centre = Margin + (k + 0.5) * PieceBoxWidth;
            pdf.Draw(picture, centre - picture.Columns() * scale / 2, PiecesTop + PieceBoxHeight - picture.Rows() * scale,
                     scale);
            pdf.Text(centre, PiecesTop + PieceBoxHeight + 14, "Brik " + std::to_string(k), true);
        }
    }

    void DrawStep(PdfDocument& pdf, const StringList& list, bool described, const SheetPlan& plan, int i, double left,
                  double top) {
        const PlacedPieces& pieces = plan.build.standing;
        const SheetStep& step = plan.steps[static_cast<std::size_t>(i)];
        pdf.SetFont(13, true);
        pdf.Text(left, top + 13, "Trin " + std::to_string(i + 1));
        std::string detail = "Brik " + std::to_string(step.piece);
        if (described) detail += " \u00b7 " + LayerText(step);
        if (step.held) detail += " \u00b7 hold den oppe";
        if (step.blocked) detail += " \u00b7 kan ikke s\u00e6nkes ned ovenfra";
        pdf.SetFont(10, false, 0.2);
        pdf.Text(left, top + 27, detail);

        std::uint8_t in = 0;
        for (int j = 0; j <= i; ++j) in |= static_cast<std::uint8_t>(1u << plan.steps[static_cast<std::size_t>(j)].piece);
        const SliderPositions sliders = Sliders(step.angle);
        const ViewSettings view = View(static_cast<std::uint8_t>(EveryPiece & ~in));
        const std::vector<std::uint8_t> rgba = Picture(list, sliders, view);
        const double pictureTop = top + StepHeadHeight;
        pdf.Draw(PdfPicture(PictureWidth, PictureHeight, rgba, {0, 0, PictureWidth, PictureHeight}), left, pictureTop,
                 PointsPerPixel);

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
        DrawArrow(pdf, x, y, from);
    }

    DrawingSurface surface_;
};

SheetDrawer::SheetDrawer() : drawer_(std::make_unique<Drawer>()) {}
SheetDrawer::~SheetDrawer() = default;

void SheetDrawer::Draw(PdfDocument& pdf, const SheetLine& sheet) { drawer_->Draw(pdf, sheet); }

void DrawContents(PdfDocument& pdf, const std::string& file, const std::vector<SheetLine>& sheets) {
    pdf.SetFont(26, true);
    pdf.Text(Margin, Margin + 60, "Byggevejledninger");
    pdf.SetFont(16, false);
    pdf.Text(Margin, Margin + 95, pdf.Fitted(ShownText(file), 16, TextWidth));
    pdf.SetFont(16, false);
    const long first = sheets.front().line.LineNumber(), last = sheets.back().line.LineNumber();
    const std::string count = sheets.size() == 1 ? "1 l\u00f8sning" : std::to_string(sheets.size()) + " l\u00f8sninger";
    const std::string range = sheets.size() == 1 ? "linje " + std::to_string(first)
                                                 : "linje " + std::to_string(first) + " til " + std::to_string(last);
    pdf.Text(Margin, Margin + 125, count + ", " + range + ".");
    pdf.SetFont(11, false, 0.2);
    double y = Margin + 160;
    for (const std::string& line :
         pdf.Wrapped("Hver l\u00f8sning begynder p\u00e5 en ny side: f\u00f8rst de syv brikker, s\u00e5 trin 1 til 7 i "
                     "den r\u00e6kkef\u00f8lge, brikkerne kan l\u00e6gges i ovenfra. Pilen viser den brik, der l\u00e6gges i "
                     "ved hvert trin.",
                     TextWidth)) {
        pdf.Text(Margin, y, line);
        y += 16;
    }
}

}  // namespace pelk
