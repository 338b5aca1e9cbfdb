// pelk stats's chart: the histogram of distinct-solution counts drawn with cairo, as a vector
// drawing (SVG, PDF) or as pixels (PNG, through the PNG writer).
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>

#include "cli/commands/stats_command.h"
#include "cli/failures.h"
#include "cli/io/output_file.h"
#include "cli/io/png_file.h"
#include "cli/pelk_command_line.h"

namespace pelk {

namespace {

// One coordinate system serves both kinds of output: the units are points on a vector surface and
// pixels in the image. WritePixels casts these sizes to int, so they should stay whole numbers.
constexpr double ChartWidth = 640, ChartHeight = 400;
// The margins leave a plot area of 560 by 290: 640 - 60 - 20 across and 400 - 50 - 60 down.
constexpr double Left = 60, Right = 20, Top = 50, Bottom = 60;

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string RangeText(const HistogramBar& bar) {
    return bar.least == bar.most ? std::to_string(bar.least)
                                 : std::to_string(bar.least) + "–" + std::to_string(bar.most);
}

// Centres the ink rather than the advance width, so the bearing, the gap between the origin and
// the first ink, is taken off too. With x 320, width 30 and bearing 2 the text starts at 303 and
// its ink runs from 305 to 335. The font must be selected beforehand, and y is the baseline.
void CentredText(cairo_t* cr, double x, double y, const std::string& text) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_move_to(cr, x - extents.width / 2 - extents.x_bearing, y);
    cairo_show_text(cr, text.c_str());
}

void DrawChart(cairo_t* cr, const StatsChart& chart) {
    // The background has to be painted first: a new RGB24 image is black, and a new vector page
    // has no background at all.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 16);
    cairo_set_source_rgb(cr, 0, 0, 0);
    CentredText(cr, ChartWidth / 2, 30, chart.title);

    // Starting from 1 keeps the height calculation from dividing by zero when every bar is empty.
    long highest = 1;
    for (const HistogramBar& bar : chart.bars) highest = std::max(highest, bar.figures);
    const double plotWidth = ChartWidth - Left - Right, plotHeight = ChartHeight - Top - Bottom;
    // Each bar gets an equal slot and fills the middle 80 percent of it. Eight bars give slots of
    // 70, with a bar 56 wide and 7 free on either side.
    const double slot = plotWidth / static_cast<double>(std::max<std::size_t>(1, chart.bars.size()));

    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, Left, Top);
    cairo_line_to(cr, Left, Top + plotHeight);
    cairo_line_to(cr, Left + plotWidth, Top + plotHeight);
    cairo_stroke(cr);

    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 10);
    for (std::size_t n = 0; n < chart.bars.size(); ++n) {
        const HistogramBar& bar = chart.bars[n];
        // The highest bar fills the plot height and the others scale with it: 5 figures where the
        // highest is 10 give 145. As y grows downwards, the rectangle starts at 50 + 290 - 145 =
        // 195 and reaches down to the axis.
        const double height = plotHeight * static_cast<double>(bar.figures) / static_cast<double>(highest);
        const double x = Left + slot * static_cast<double>(n) + slot * 0.1;
        cairo_rectangle(cr, x, Top + plotHeight - height, slot * 0.8, height);
        cairo_set_source_rgb(cr, 0.2, 0.45, 0.75);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        if (bar.figures > 0) CentredText(cr, x + slot * 0.4, Top + plotHeight - height - 4, std::to_string(bar.figures));
        CentredText(cr, x + slot * 0.4, Top + plotHeight + 14, RangeText(bar));
    }
    cairo_set_font_size(cr, 12);
    CentredText(cr, Left + plotWidth / 2, ChartHeight - 20, "forskellige løsninger (figurer pr. interval)");
}

// Cairo calls this from C code, which an exception must not cross. A failure is returned as a
// status instead; cairo keeps it on the surface, where Check finds it and throws.
cairo_status_t WriteToOutput(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<OutputFile*>(closure);
    try {
        out->Write(std::string_view(reinterpret_cast<const char*>(data), length));
    } catch (...) {
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

void Check(cairo_surface_t* surface, const OutputFile& out) {
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        throw FileError("cannot write " + out.Name() + ": " + cairo_status_to_string(cairo_surface_status(surface)));
}

void WriteVector(OutputFile& out, const StatsChart& chart, bool svg) {
    cairo_surface_t* surface = svg ? cairo_svg_surface_create_for_stream(WriteToOutput, &out, ChartWidth, ChartHeight)
                                   : cairo_pdf_surface_create_for_stream(WriteToOutput, &out, ChartWidth, ChartHeight);
    // Frees the surface on every way out, including a throw from Check. A failed create call
    // returns an error surface rather than null, so the status can be asked for and the surface
    // destroyed as usual.
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> owned(surface, cairo_surface_destroy);
    Check(surface, out);
    cairo_t* cr = cairo_create(surface);
    DrawChart(cr, chart);
    cairo_destroy(cr);
    // Finishing sends what is left of the document through WriteToOutput, so the second check has
    // to come after it; a failed write may not show before.
    cairo_surface_finish(surface);
    Check(surface, out);
}

void WritePixels(OutputFile& out, const StatsChart& chart) {
    const int width = static_cast<int>(ChartWidth), height = static_cast<int>(ChartHeight);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> owned(surface, cairo_surface_destroy);
    Check(surface, out);
    cairo_t* cr = cairo_create(surface);
    DrawChart(cr, chart);
    cairo_destroy(cr);
    // Pending drawing must be flushed before the pixels are read directly from memory.
    cairo_surface_flush(surface);
    // cairo keeps a pixel as one native 32-bit word, 0xXXRRGGBB.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint32_t word;
            // Copying the whole word and then shifting gives the same colours on either byte
            // order: 0x003373BF becomes 33, 73, BF. Rows are found by stride, which may be larger
            // than width * 4. The top byte is unused in RGB24, hence the fixed alpha of 255.
            std::memcpy(&word, data + y * stride + x * 4, 4);
            std::uint8_t* pixel = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            pixel[0] = static_cast<std::uint8_t>(word >> 16);
            pixel[1] = static_cast<std::uint8_t>(word >> 8);
            pixel[2] = static_cast<std::uint8_t>(word);
            pixel[3] = 255;
        }
    try {
        out.Write(EncodePng(width, height, rgba, false));
    } catch (const PngEncodeError& e) {
        throw FileError("cannot write " + out.Name() + ": " + e.what());
    }
}

}  // namespace

// The name must have at least four characters, or substr throws; RunStatsWith ensures this with
// IsChartName. The lowered copy is only for choosing the format, and the file keeps the name as
// given. Whatever is neither .png nor .svg is drawn as PDF.
void WriteStatsChart(Invocation& invocation, const StatsChart& chart, const std::string& output) {
    const std::string name = Lower(output);
    const std::string ending = name.substr(name.size() - 4);
    OutputFile out(output, invocation.Io(), ending == ".svg" ? std::string_view{} : std::string_view("a chart"));
    if (ending == ".png") WritePixels(out, chart);
    else WriteVector(out, chart, ending == ".svg");
    out.Commit();
}

}  // namespace pelk
