#pragma once
// A PDF document drawn page by page with cairo and sent, as cairo writes it, to a sink (an
// OutputFile's Write): text stays text in the fonts it names, and pictures go in as they are given,
// at the size they are placed. Lengths in PDF points, 1/72 inch, from the page's top left corner.
#include <cairo.h>

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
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

class PdfPicture;

class PdfDocument {
public:
    using Sink = std::function<void(std::string_view bytes)>;

    // The sink may throw; the exception is passed on from the call that wrote, Finish or a page.
    // Throws PdfWriteError when cairo cannot begin the document.
    PdfDocument(double width, double height, Sink sink);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // What follows draws on the page being drawn.
    // The font of the text that follows (the pages' one family), its size in points and its grey,
    // 0 black to 1 white.
    void SetFont(double size, bool bold, double grey = 0.0);
    // Text with its baseline at y, starting at x, or centred on x.
    void Text(double x, double y, const std::string& text, bool centred = false);
    // The text as it fits width at size: the font made smaller, down to MinFontSize, and past that
    // the text's beginning left out for an ellipsis, so that a long folder name leaves the file's
    // own name on the page. Leaves the font at the size the text is shown at.
    static constexpr double MinFontSize = 6.0;
    std::string Fitted(const std::string& text, double size, double width);
    // The lines of text in the font set, each at most width wide, broken at spaces.
    std::vector<std::string> Wrapped(const std::string& text, double width);
    // The picture with its top left corner at (x, y), scale points a pixel.
    void Draw(const PdfPicture& picture, double x, double y, double scale);
    // A closed shape through the corners, filled in one grey and outlined in another, with round
    // joins, rimWidth wide.
    void Shape(const std::vector<std::array<double, 2>>& corners, double fill, double rim, double rimWidth);

    // Ends the page; the next drawing goes on a new one.
    void NextPage();
    // The page being drawn, from 1.
    int Page() const { return page_; }
    // The document's title, as a reader's window and its properties show it (UTF-8).
    void SetTitle(const std::string& title);
    // An entry of the reader's outline, at the top level, leading to the page being drawn.
    void Bookmark(const std::string& text);
    // Ends the last page and the document. Throws PdfWriteError, or what the sink threw.
    void Finish();

private:
    static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length);
    void Check();
    double WidthOf(const std::string& text);

    Sink sink_;
    std::exception_ptr sinkFailure_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cairo_ = nullptr;
    int page_ = 1;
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

private:
    friend class PdfDocument;
    int columns_, rows_;
    cairo_surface_t* surface_;
};

}  // namespace pelk
