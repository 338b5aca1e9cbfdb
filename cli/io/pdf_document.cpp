#include "cli/io/pdf_document.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace pelk {

PdfDocument::PdfDocument(double width, double height, Sink sink) : sink_(std::move(sink)) {
    surface_ = cairo_pdf_surface_create_for_stream(&PdfDocument::Write, this, width, height);
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        const std::string reason = cairo_status_to_string(cairo_surface_status(surface_));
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

void PdfDocument::Check() {
    if (sinkFailure_) std::rethrow_exception(sinkFailure_);
    cairo_status_t status = cairo_status(cairo_);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface_);
    if (status != CAIRO_STATUS_SUCCESS) throw PdfWriteError(cairo_status_to_string(status));
}

void PdfDocument::NextPage() {
    cairo_show_page(cairo_);
    Check();
}

void PdfDocument::Finish() {
    cairo_show_page(cairo_);
    cairo_surface_finish(surface_);
    Check();
}

PdfPicture::PdfPicture(int width, int height, const std::vector<std::uint8_t>& rgba, const PictureRect& part)
    : columns_(std::max(0, std::min(part.columns, width - part.left))),
      rows_(std::max(0, std::min(part.rows, height - part.top))),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(columns_, 1), std::max(rows_, 1))) {
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    if (!data) return;
    std::memset(data, 0, static_cast<std::size_t>(stride) * std::max(rows_, 1));
    if (rgba.size() < static_cast<std::size_t>(width) * height * 4) rows_ = columns_ = 0;
    for (int row = 0; row < rows_; ++row) {
        auto* out = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(stride) * row);
        const std::uint8_t* in = rgba.data() + (static_cast<std::size_t>(part.top + row) * width + part.left) * 4;
        for (int column = 0; column < columns_; ++column, in += 4) {
            // Cairo's pixels are native-endian words of premultiplied alpha, red, green, blue.
            const unsigned a = in[3];
            const auto premultiplied = [a](unsigned c) { return (c * a + 127) / 255; };
            out[column] = a << 24 | premultiplied(in[0]) << 16 | premultiplied(in[1]) << 8 | premultiplied(in[2]);
        }
    }
    cairo_surface_mark_dirty(surface_);
}

PdfPicture::~PdfPicture() { cairo_surface_destroy(surface_); }

void PdfPicture::Draw(cairo_t* cairo, double x, double y, double scale) const {
    if (columns_ == 0 || rows_ == 0) return;
    cairo_save(cairo);
    cairo_translate(cairo, x, y);
    cairo_scale(cairo, scale, scale);
    cairo_set_source_surface(cairo, surface_, 0, 0);
    cairo_rectangle(cairo, 0, 0, columns_, rows_);
    cairo_fill(cairo);
    cairo_restore(cairo);
}

}  // namespace pelk
