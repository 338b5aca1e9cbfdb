/*
 * Draws pages through one cairo context onto a PDF surface whose bytes cairo hands to Write, which
 * passes them to the sink. An exception from the sink must not unwind through cairo's C code, so
 * Write keeps it in sinkFailure_ and Check rethrows it once cairo has returned. Drawing and
 * measuring share the context's font and colour and check nothing themselves: cairo holds an error
 * until NextPage, SetTitle, Bookmark or Finish calls Check. Finish has to come last, since the
 * destructor lets no more bytes out. PdfPicture turns RGBA pixels into the surface that Draw
 * places.
 */
#include "cli/io/pdf_document.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace pelk {

// Cairo keeps this as the closure for Write, so the object must stay at its address while the
// surface lives.
PdfDocument::PdfDocument(double width, double height, Sink sink) : sink_(std::move(sink)) {
    surface_ = cairo_pdf_surface_create_for_stream(&PdfDocument::Write, this, width, height);
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        const std::string reason = cairo_status_to_string(cairo_surface_status(surface_));
        // A constructor that throws gets no destructor call, so the surface is released here.
        cairo_surface_destroy(surface_);
        throw PdfWriteError(reason);
    }
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "pelk");
    cairo_ = cairo_create(surface_);
}

PdfDocument::~PdfDocument() {
    cairo_destroy(cairo_);
    // Destroying an unfinished surface finishes it; nothing more may reach the sink by then.
    sink_ = nullptr;
    cairo_surface_destroy(surface_);
}

cairo_status_t PdfDocument::Write(void* closure, const unsigned char* data, unsigned int length) {
    auto* document = static_cast<PdfDocument*>(closure);
    if (!document->sink_ || document->sinkFailure_) return CAIRO_STATUS_WRITE_ERROR;
    try {
        document->sink_({reinterpret_cast<const char*>(data), length});
    } catch (...) {
        document->sinkFailure_ = std::current_exception();
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

// The sink's own exception goes first, as cairo knows it only as a write error. It stays stored,
// so a later Check throws it again.
void PdfDocument::Check() {
    if (sinkFailure_) std::rethrow_exception(sinkFailure_);
    cairo_status_t status = cairo_status(cairo_);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface_);
    if (status != CAIRO_STATUS_SUCCESS) throw PdfWriteError(cairo_status_to_string(status));
}

void PdfDocument::SetFont(double size, bool bold, double grey) {
    cairo_select_font_face(cairo_, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cairo_, size);
    cairo_set_source_rgb(cairo_, grey, grey, grey);
}

void PdfDocument::Text(double x, double y, const std::string& text, bool centred) {
    // Text 40 points wide centred on 300 starts at 280.
    if (centred) x -= WidthOf(text) / 2;
    cairo_move_to(cairo_, x, y);
    cairo_show_text(cairo_, text.c_str());
}

double PdfDocument::WidthOf(const std::string& text) {
    cairo_text_extents_t extents;
    cairo_text_extents(cairo_, text.c_str(), &extents);
    return extents.x_advance;
}

std::string PdfDocument::Fitted(const std::string& text, double size, double width) {
    cairo_set_font_size(cairo_, size);
    const double natural = WidthOf(text);
    if (natural <= width) return text;
    // At size 12 for a width of 100, a natural width of 150 gives size 8; one of 300 would give 4,
    // so MinFontSize holds and the loop below shortens the text.
    cairo_set_font_size(cairo_, std::max(MinFontSize, size * width / natural));
    std::string shown = text;
    std::size_t cut = 0;
    // Ends with the bare ellipsis once cut reaches the end, even if that is still too wide.
    while (WidthOf(shown) > width && cut < text.size()) {
        // Whole UTF-8 characters: continuation bytes go with the one they follow.
        do ++cut;
        while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80);
        shown = "\u2026" + text.substr(cut);
    }
    return shown;
}

std::vector<std::string> PdfDocument::Wrapped(const std::string& text, double width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(at, end - at);
        const std::string longer = line.empty() ? word : line + " " + word;
        // An empty line is never pushed, so a first word wider than width leaves no blank line
        // before it.
        if (!line.empty() && WidthOf(longer) > width) {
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

void PdfDocument::Draw(const PdfPicture& picture, double x, double y, double scale) {
    if (picture.columns_ == 0 || picture.rows_ == 0) return;
    // Save and restore keep the scale and the source from later drawing. The source is set after
    // scaling, so 200 columns at scale 0.5 cover 100 points.
    cairo_save(cairo_);
    cairo_translate(cairo_, x, y);
    cairo_scale(cairo_, scale, scale);
    cairo_set_source_surface(cairo_, picture.surface_, 0, 0);
    cairo_rectangle(cairo_, 0, 0, picture.columns_, picture.rows_);
    cairo_fill(cairo_);
    cairo_restore(cairo_);
}

void PdfDocument::Shape(const std::vector<std::array<double, 2>>& corners, double fill, double rim, double rimWidth) {
    // Text leaves a current point behind; without a new path the first corner would be joined to
    // it.
    cairo_new_path(cairo_);
    for (const auto& [x, y] : corners) cairo_line_to(cairo_, x, y);
    cairo_close_path(cairo_);
    cairo_set_source_rgb(cairo_, rim, rim, rim);
    cairo_set_line_width(cairo_, rimWidth);
    cairo_set_line_join(cairo_, CAIRO_LINE_JOIN_ROUND);
    // The stroke is centred on the outline and the fill then covers its inner half: of a rimWidth
    // of 2, one point shows. The fill's grey stays set for what is drawn next.
    cairo_stroke_preserve(cairo_);
    cairo_set_source_rgb(cairo_, fill, fill, fill);
    cairo_fill(cairo_);
}

void PdfDocument::NextPage() {
    cairo_show_page(cairo_);
    ++page_;
    Check();
}

void PdfDocument::SetTitle(const std::string& title) {
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, title.c_str());
    Check();
}

void PdfDocument::Bookmark(const std::string& text) {
    const std::string link = "page=" + std::to_string(page_);
    cairo_pdf_surface_add_outline(surface_, CAIRO_PDF_OUTLINE_ROOT, text.c_str(), link.c_str(),
                                  static_cast<cairo_pdf_outline_flags_t>(0));
    Check();
}

void PdfDocument::Finish() {
    cairo_show_page(cairo_);
    // Finishing writes out the rest of the document, so Check has to follow it to see a failure in
    // the last bytes.
    cairo_surface_finish(surface_);
    Check();
}

// The part is clipped to the picture's right and bottom edges: 20 columns from left 90 of a width
// of 100 become 10, and a part wholly past an edge becomes 0. The surface still gets at least one
// pixel each way.
PdfPicture::PdfPicture(int width, int height, const std::vector<std::uint8_t>& rgba, const PictureRect& part)
    : columns_(std::max(0, std::min(part.columns, width - part.left))),
      rows_(std::max(0, std::min(part.rows, height - part.top))),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(columns_, 1), std::max(rows_, 1))) {
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    if (!data) return;
    std::memset(data, 0, static_cast<std::size_t>(stride) * std::max(rows_, 1));
    // With too few bytes the picture becomes empty: the loop reads nothing and Draw skips it.
    if (rgba.size() < static_cast<std::size_t>(width) * height * 4) rows_ = columns_ = 0;
    for (int row = 0; row < rows_; ++row) {
        auto* out = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(stride) * row);
        const std::uint8_t* in = rgba.data() + (static_cast<std::size_t>(part.top + row) * width + part.left) * 4;
        for (int column = 0; column < columns_; ++column, in += 4) {
            // Cairo's pixels are native-endian words of premultiplied alpha, red, green, blue.
            const unsigned a = in[3];
            // Adding 127 rounds to the nearest: 200 at alpha 128 gives 25727 / 255 = 100.
            const auto premultiplied = [a](unsigned c) { return (c * a + 127) / 255; };
            out[column] = a << 24 | premultiplied(in[0]) << 16 | premultiplied(in[1]) << 8 | premultiplied(in[2]);
        }
    }
    cairo_surface_mark_dirty(surface_);
}

PdfPicture::~PdfPicture() { cairo_surface_destroy(surface_); }

}  // namespace pelk
