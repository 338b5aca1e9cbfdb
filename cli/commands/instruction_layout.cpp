// The building sheets' pages: where the title, the pieces and the steps stand on A4, and the
// pictures of the scene and the arrows drawn there.
#include "cli/commands/instruction_layout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands/drawing_surface.h"
#include "cli/commands/instruction_sheet.h"
#include "cli/io/shown_text.h"
#include "model/figure_solution_list.h"
#include "model/piece_names.h"
#include "model/solution_classes.h"
#include "render/drawing_position.h"
#include "render/scene.h"
#include "render/scene_framing.h"

namespace pelk {

namespace {

// The pictures' resolution on paper by default: enough for a printer, few enough pixels that a
// booklet of hundreds of sheets stays quick and small.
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

// The bare shape of a figure, at the top right of its sheet's first page.
constexpr double ShapeBoxWidth = 120.0;
constexpr double ShapeBoxHeight = 74.0;

// The new piece of a step stands out on grey paper too: the pieces already in are drawn this
// much of the way to white, and the new one gets a black outline this many pixels wide.
constexpr double LighterShare = 0.55;
constexpr double OutlinePixels = 3.5;

std::string FileName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos || slash + 1 == path.size() ? path : path.substr(slash + 1);
}

bool Drawn(const std::vector<std::uint8_t>& rgba, std::size_t pixel) { return rgba[pixel * 4 + 3] != 0; }

// The step's picture made to read without colour: where the new piece shows (the pixels that differ
// from the picture without it) stays as drawn, ringed in black; every other piece is lighter.
std::vector<std::uint8_t> MarkedNewPiece(int width, int height, const std::vector<std::uint8_t>& with,
                                         const std::vector<std::uint8_t>& without) {
    const std::size_t count = static_cast<std::size_t>(width) * height;
    std::vector<bool> added(count);
    for (std::size_t i = 0; i < count; ++i)
        for (int c = 0; c < 4; ++c)
            if (with[i * 4 + c] != without[i * 4 + c]) added[i] = true;
    std::vector<std::uint8_t> marked = with;
    for (std::size_t i = 0; i < count; ++i)
        if (!added[i] && Drawn(with, i))
            for (int c = 0; c < 3; ++c) {
                std::uint8_t& v = marked[i * 4 + c];
                v = static_cast<std::uint8_t>(v + (255 - v) * LighterShare);
            }
    const int reach = static_cast<int>(OutlinePixels);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            if (added[i]) continue;
            bool near = false;
            for (int dy = -reach; dy <= reach && !near; ++dy)
                for (int dx = -reach; dx <= reach && !near; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height || dx * dx + dy * dy > OutlinePixels * OutlinePixels)
                        continue;
                    near = added[static_cast<std::size_t>(ny) * width + nx];
                }
            if (!near) continue;
            marked[i * 4] = marked[i * 4 + 1] = marked[i * 4 + 2] = 0;
            marked[i * 4 + 3] = 255;
        }
    return marked;
}

// Where the whole figure will stand, faintly: its pixels in one light grey, its rim a little
// darker, so that each step shows the goal without giving its pieces away.
std::vector<std::uint8_t> Ghost(int width, int height, const std::vector<std::uint8_t>& whole) {
    std::vector<std::uint8_t> ghost(whole.size(), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            if (!Drawn(whole, i)) continue;
            const bool rim = x == 0 || y == 0 || x + 1 == width || y + 1 == height || !Drawn(whole, i - 1) ||
                             !Drawn(whole, i + 1) || !Drawn(whole, i - width) || !Drawn(whole, i + width);
            const std::uint8_t grey = rim ? 150 : 232;
            ghost[i * 4] = ghost[i * 4 + 1] = ghost[i * 4 + 2] = grey;
            ghost[i * 4 + 3] = 255;
        }
    return ghost;
}

// The figure in greys only, its shape without the colours that would tell its pieces.
std::vector<std::uint8_t> Greyed(const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> grey = rgba;
    for (std::size_t i = 0; i + 3 < grey.size(); i += 4) {
        const double light = std::max({grey[i], grey[i + 1], grey[i + 2]}) / 255.0;
        const auto v = static_cast<std::uint8_t>(90 + 140 * light);
        grey[i] = grey[i + 1] = grey[i + 2] = v;
    }
    return grey;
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

// An arrow coming straight down onto (x, y), dark all through: where it meets the new piece's
// black ring it closes it rather than opening a light gap in it.
void DrawArrow(PdfDocument& pdf, double x, double y, double from) {
    constexpr double Shaft = 2.6, HeadWidth = 11.0, HeadLength = 13.0;
    pdf.Shape({{x - Shaft / 2, from},
               {x + Shaft / 2, from},
               {x + Shaft / 2, y - HeadLength},
               {x + HeadWidth / 2, y - HeadLength},
               {x, y},
               {x - HeadWidth / 2, y - HeadLength},
               {x - Shaft / 2, y - HeadLength}},
              0.1, 0.0, 1.2);
}

}  // namespace

SheetView DefaultSheetView() { return {PictureWidth, PictureHeight, std::nullopt, true, false, true}; }

std::string LineTitle(const ChosenLine& line) {
    return ShownText(FileName(line.file)) + ": linje " + std::to_string(line.LineNumber());
}

// Draws a line's sheet, one surface for every sheet of the command.
class SheetDrawer::Drawer {
public:
    explicit Drawer(const SheetView& view)
        : options_(view), surface_(view.width, view.height),
          scale_(std::min(StepWidth / view.width, StepPictureHeight / view.height)) {}

    void Draw(PdfDocument& pdf, const SheetLine& sheet) {
        // The scene is handed the one line, with its figure where it has one.
        std::vector<std::string> lines;
        if (sheet.line.figures) lines = StringList::SplitLines(FigureListHeader(sheet.line.figures->GetFigure()));
        lines.push_back(sheet.line.text);
        const StringList list(std::move(lines));
        const bool described = !sheet.line.figures;
        const SheetPlan plan = PlanSheet(sheet.pieces);

        const SliderPositions sliders = options_.angles ? *options_.angles : SheetAngles[static_cast<std::size_t>(plan.angle)];
        pdf.SetFont(11, false, 0.35);
        const std::string kicker = described ? std::string("Byggevejledning til terningen")
                                             : "Byggevejledning til figuren " + ShownText(sheet.line.figures->Name());
        pdf.Text(Margin, Margin + 11, pdf.Fitted(kicker, 11, described ? TextWidth : TextWidth - ShapeBoxWidth - 10));
        pdf.SetFont(20, true);
        pdf.Text(Margin, Margin + 37,
                 pdf.Fitted(LineTitle(sheet.line), 20, described ? TextWidth : TextWidth - ShapeBoxWidth - 10));
        if (!described) DrawShape(pdf, list, sliders);
        if (const std::string_view advice = StanceAdvice(plan.build.stance); !advice.empty()) {
            // Between the title and the pieces' heading, as the first thing to know before building.
            pdf.SetFont(11, true, 0.15);
            pdf.Text(Margin, Margin + 54, pdf.Fitted(std::string(advice), 11, TextWidth));
        }
        DrawPieces(pdf, list, sliders);
        // The whole, drawn once: every step shows where it is going.
        const std::vector<std::uint8_t> whole = Picture(list, sliders, View(0));
        const PdfPicture ghost(options_.width, options_.height, Ghost(options_.width, options_.height, whole),
                               {0, 0, options_.width, options_.height});
        for (int i = 0; i < PieceCount; ++i) {
            if (i == StepsOnFirstPage) {
                pdf.NextPage();
                pdf.SetFont(11, false, 0.35);
                pdf.Text(Margin, Margin + 11, pdf.Fitted(LineTitle(sheet.line) + " (fortsat)", 11, TextWidth));
            }
            const int onPage = i < StepsOnFirstPage ? i : i - StepsOnFirstPage;
            const double top = (i < StepsOnFirstPage ? FirstPageStepsTop : LaterPageStepsTop) + (onPage / 2) * StepHeight;
            const double left = Margin + (onPage % 2) * (StepWidth + ColumnGap);
            DrawStep(pdf, list, described, plan, sliders, ghost, i, left, top);
        }
    }

private:
    ViewSettings View(std::uint8_t hidden) const {
        ViewSettings view;
        view.width = options_.width;
        view.height = options_.height;
        view.zoom = PictureZoom;
        view.turnAboutCentre = options_.turnAboutCentre;
        view.lightFromViewer = options_.lightFromViewer;
        view.legend = false;
        // The cubes' edges, so that a piece's cubes can be counted on paper in any colour.
        view.edges = options_.edges;
        view.hidden = hidden;
        // Every step, the last too, shows the pieces standing as they are built.
        view.asBuilt = true;
        return view;
    }

    std::vector<std::uint8_t> Picture(const StringList& list, const SliderPositions& sliders, const ViewSettings& view) {
        RedrawScene(surface_.Context(), list, sliders, view);
        return surface_.Window().PresentedPixels();
    }

    // Each piece alone, as its step sees it, all drawn at one scale so that their sizes compare.
    void DrawPieces(PdfDocument& pdf, const StringList& list, const SliderPositions& sliders) {
        pdf.SetFont(13, true);
        pdf.Text(Margin, PiecesTop - 10, "Brikkerne");
        std::vector<std::unique_ptr<PdfPicture>> pictures;
        int widest = 1, tallest = 1;
        for (int k = 0; k < PieceCount; ++k) {
            const std::vector<std::uint8_t> rgba =
                Picture(list, sliders, View(static_cast<std::uint8_t>(EveryPiece & ~(1u << k))));
            pictures.push_back(std::make_unique<PdfPicture>(options_.width, options_.height, rgba,
                                                            DrawnPart(options_.width, options_.height, rgba)));
            widest = std::max(widest, pictures.back()->Columns());
            tallest = std::max(tallest, pictures.back()->Rows());
        }
        const double scale = std::min({(PieceBoxWidth - 12) / widest, (PieceBoxHeight - 4) / tallest, scale_ * 2});
        pdf.SetFont(8, false);
        for (int k = 0; k < PieceCount; ++k) {
            const PdfPicture& picture = *pictures[static_cast<std::size_t>(k)];
            const double centre = Margin + (k + 0.5) * PieceBoxWidth;
            pdf.Draw(picture, centre - picture.Columns() * scale / 2, PiecesTop + PieceBoxHeight - picture.Rows() * scale,
                     scale);
            // The piece's name, as the 3MF objects and 'pelk show' give it, broken where it is too wide.
            double y = PiecesTop + PieceBoxHeight + 12;
            for (const std::string& part : pdf.Wrapped(PieceLabel(k), PieceBoxWidth - 4)) {
                pdf.Text(centre, y, part, true);
                y += 9.5;
            }
        }
    }

    // The figure alone, in greys, so that the reader knows the goal before the first step.
    void DrawShape(PdfDocument& pdf, const StringList& list, const SliderPositions& sliders) {
        const std::vector<std::uint8_t> rgba = Greyed(Picture(list, sliders, View(0)));
        const PdfPicture shape(options_.width, options_.height, rgba, DrawnPart(options_.width, options_.height, rgba));
        if (shape.Columns() == 0) return;
        const double scale = std::min(ShapeBoxWidth / shape.Columns(), (ShapeBoxHeight - 12) / shape.Rows());
        const double right = A4Width - Margin;
        pdf.Draw(shape, right - ShapeBoxWidth / 2 - shape.Columns() * scale / 2, Margin - 6, scale);
        pdf.SetFont(8, false, 0.35);
        pdf.Text(right - ShapeBoxWidth / 2, Margin - 6 + ShapeBoxHeight, "Figuren", true);
    }

    // The floor the pieces stand on: the rectangle under the whole, a little wider.
    void DrawFloor(PdfDocument& pdf, const PlacedPieces& pieces, bool described, const SliderPositions& sliders,
                   const ViewSettings& view, double left, double top) {
        float low[3] = {1e9f, 1e9f, 1e9f}, high[3] = {-1e9f, -1e9f, -1e9f};
        for (const auto& cells : pieces.cells)
            for (const FigureCell& cell : cells) {
                const Vec3f at = DrawingPosition(cell);
                const float v[3] = {at.x, at.y, at.z};
                for (int a = 0; a < 3; ++a) low[a] = std::min(low[a], v[a]), high[a] = std::max(high[a], v[a]);
            }
        if (low[0] > high[0]) return;
        constexpr float Border = 0.8f;
        const float y = low[1] - 0.5f;
        std::vector<std::array<double, 2>> corners;
        for (const auto& [x, z] : {std::pair{low[0] - 0.5f - Border, low[2] - 0.5f - Border},
                                   std::pair{high[0] + 0.5f + Border, low[2] - 0.5f - Border},
                                   std::pair{high[0] + 0.5f + Border, high[2] + 0.5f + Border},
                                   std::pair{low[0] - 0.5f - Border, high[2] + 0.5f + Border}}) {
            const std::array<double, 2> p = PicturePoint(pieces, described, sliders, view, Vec3f{x, y, z});
            corners.push_back({left + p[0] * scale_, top + p[1] * scale_});
        }
        pdf.Shape(corners, 0.94, 0.7, 0.8);
    }

    void DrawStep(PdfDocument& pdf, const StringList& list, bool described, const SheetPlan& plan,
                  const SliderPositions& sliders, const PdfPicture& ghost, int i, double left, double top) {
        const PlacedPieces& pieces = plan.build.standing;
        const SheetStep& step = plan.steps[static_cast<std::size_t>(i)];
        pdf.SetFont(13, true);
        pdf.Text(left, top + 13, "Trin " + std::to_string(i + 1));
        std::string detail = PieceLabel(step.piece);
        if (described) detail += " \u00b7 " + LayerText(step);
        if (step.held) detail += " \u00b7 hold den oppe";
        if (step.blocked) detail += " \u00b7 kan ikke s\u00e6nkes ned ovenfra";
        pdf.SetFont(10, false, 0.2);
        pdf.Text(left, top + 27, detail);

        std::uint8_t in = 0;
        for (int j = 0; j <= i; ++j) in |= static_cast<std::uint8_t>(1u << plan.steps[static_cast<std::size_t>(j)].piece);
        const ViewSettings view = View(static_cast<std::uint8_t>(EveryPiece & ~in));
        const std::vector<std::uint8_t> with = Picture(list, sliders, view);
        const std::uint8_t before = static_cast<std::uint8_t>(in & ~(1u << step.piece));
        const std::vector<std::uint8_t> without = Picture(list, sliders, View(static_cast<std::uint8_t>(EveryPiece & ~before)));
        const double pictureTop = top + StepHeadHeight;
        DrawFloor(pdf, pieces, described, sliders, view, left, pictureTop);
        pdf.Draw(ghost, left, pictureTop, scale_);
        pdf.Draw(PdfPicture(options_.width, options_.height, MarkedNewPiece(options_.width, options_.height, with, without),
                            {0, 0, options_.width, options_.height}),
                 left, pictureTop, scale_);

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
        const double x = left + tip[0] * scale_, y = pictureTop + tip[1] * scale_ - 2.0;
        const double from = std::min(std::max(pictureTop - 4.0, y - 70.0), y - 28.0);
        DrawArrow(pdf, x, y, from);
    }

    SheetView options_;
    DrawingSurface surface_;
    double scale_;  // points a pixel
};

SheetDrawer::SheetDrawer(const SheetView& view) : drawer_(std::make_unique<Drawer>(view)) {}
SheetDrawer::~SheetDrawer() = default;

void SheetDrawer::Draw(PdfDocument& pdf, const SheetLine& sheet) { drawer_->Draw(pdf, sheet); }

std::string BookletSubject(const std::vector<SheetLine>& sheets) {
    const std::size_t count = sheets.size();
    const std::string what = sheets.front().line.figures
                                 ? "figuren " + ShownText(sheets.front().line.figures->Name())
                                 : std::string("terningen");
    if (count == 1) return "den ene l\u00f8sning af " + what;
    // The cube's lines are told apart up to turning and mirroring; where none repeats another the
    // booklet says so.
    bool distinct = false;
    if (!sheets.front().line.figures) {
        SolutionClassifier classes;
        for (const SheetLine& sheet : sheets) classes.Next(sheet.line.text);
        distinct = static_cast<std::size_t>(classes.Count()) == count;
    }
    return "de " + std::to_string(count) + (distinct ? " forskellige" : "") + " l\u00f8sninger af " + what;
}

void DrawContents(PdfDocument& pdf, const std::string& file, const std::vector<SheetLine>& sheets) {
    pdf.SetFont(26, true);
    pdf.Text(Margin, Margin + 60, "Byggevejledninger");
    pdf.SetFont(18, false);
    pdf.Text(Margin, Margin + 95, pdf.Fitted(BookletSubject(sheets), 18, TextWidth));
    pdf.SetFont(14, false, 0.25);
    const long first = sheets.front().line.LineNumber(), last = sheets.back().line.LineNumber();
    const std::string range = sheets.size() == 1 ? "linje " + std::to_string(first)
                                                 : "linje " + std::to_string(first) + " til " + std::to_string(last);
    pdf.Text(Margin, Margin + 125, pdf.Fitted(ShownText(FileName(file)) + ", " + range + ".", 14, TextWidth));
    pdf.SetFont(11, false, 0.2);
    double y = Margin + 160;
    for (const std::string& line :
         pdf.Wrapped("Hver l\u00f8sning begynder p\u00e5 en ulige side, s\u00e5 den fylder \u00e9t ark ved tosidet "
                     "udskrift: f\u00f8rst de syv brikker, s\u00e5 trin 1 til 7 i den r\u00e6kkef\u00f8lge, brikkerne "
                     "kan l\u00e6gges i ovenfra. Pilen viser den brik, der l\u00e6gges i ved hvert trin; den er "
                     "sort omkranset, og brikkerne fra de tidligere trin er lysere. Det lysegr\u00e5 omrids er "
                     "hele figuren, som den skal blive.",
                     TextWidth)) {
        pdf.Text(Margin, y, line);
        y += 16;
    }
}

}  // namespace pelk
