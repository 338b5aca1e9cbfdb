#pragma once
// A PDF document drawn page by page with cairo and sent, as cairo writes it, to a sink (an
// OutputFile's Write): text stays text in the fonts it names, and pictures go in as they are given,
// at the size they are placed. Lengths in PDF points, 1/72 inch, from the page's top left corner.
#include <cairo.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace pelk {

class PdfWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A4 upright, in points.
inline constexpr double A4Width = 595.2756;
inline constexpr double A4Height = 841.8898;

class PdfDocument {
public:
    using Sink = std::function<void(std::string_view bytes)>;

    // The sink may throw; the exception is passed on from the call that wrote, Finish or a page.
    // Throws PdfWriteError when cairo cannot begin the document.
    PdfDocument(double width, double height, Sink sink);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // The page being drawn.
    cairo_t* Page() { return cairo_; }
    // Ends the page; the next drawing goes on a new one.
    void NextPage();
    // Ends the last page and the document. Throws PdfWriteError, or what the sink threw.
    void Finish();

private:
    static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length);
    void Check();

    Sink sink_;
    std::exception_ptr sinkFailure_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cairo_ = nullptr;
};

// A picture for a page: width x height RGBA pixels (top row first), the part in the rectangle
// from (left, top) of width x height given as columns x rows. Transparent where alpha is 0.
struct PictureRect {
    int left = 0, top = 0, columns = 0, rows = 0;
};
class PdfPicture {
public:
    PdfPicture(int width, int height, const std::vector<std::uint8_t>& rgba, const PictureRect& part);
    ~PdfPicture();
    PdfPicture(const PdfPicture&) = delete;
    PdfPicture& operator=(const PdfPicture&) = delete;

    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    // Draws it with its top left corner at (x, y), scale points a pixel.
    void Draw(cairo_t* cairo, double x, double y, double scale) const;

private:
    int columns_, rows_;
    cairo_surface_t* surface_;
};

}  // namespace pelk
