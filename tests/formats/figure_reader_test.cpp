// One reader for every figure file: the format told from the content and the name, .soma figure
// files with their ids and names, and the notation inside web pages.
#include "formats/figure_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "formats/burr_puzzle.h"
#include "formats/html_text.h"
#include "formats/soma_file.h"
#include "model/errors.h"
#include "tests/support/expect_error.h"

namespace pelk {
namespace {

// A full cube with one solution: three rows of three fields of three digits make 27 cells, so it
// is read rather than skipped. It is used bare and wrapped in a page, so only the wrapping differs
// between those cases.
const std::string Notation = "/SOMA001\n;Terning\n/772/752/452\n/732/455/466\n/333/416/116\n";
const std::string CubeDrawing = "# block: all of it\nxxx\nxxx\nxxx\n\nxxx\nxxx\nxxx\n\nxxx\nxxx\nxxx\n";

struct FormatCase {
    const char* name;
    std::string bytes;
    std::string fileName;
    FigureFormat format;
};

TEST(FigureReader, TellsTheFormatByContentThenByName) {
    // Several rows set content against name. Gzip bytes win over .soma and XML over .txt, yet a
    // drawing that opens with "/SOMA" stays a drawing when its name ends in .soma. The .som row
    // has no heading at all, so only its name can tell; "-" has no extension, so there the content
    // must.
    const FormatCase cases[] = {
        {"gzip whatever its name", WriteBurrPuzzle(CubeFigure(), "c", ""), "cube.soma", FigureFormat::Burr},
        {"XML", WriteBurrPuzzle(CubeFigure(), "c", "", false), "cube.txt", FigureFormat::Burr},
        {"a figure file", CubeDrawing, "cube.soma", FigureFormat::Soma},
        {"a figure file of slashes", "/SOMA\n" + CubeDrawing, "slashes.soma", FigureFormat::Soma},
        {"the notation in a .txt", Notation, "collection.txt", FigureFormat::Notation},
        {"the notation in a .som", "no figure here\n", "collection.som", FigureFormat::Notation},
        {"a page by name", "<p>/SOMA1</p>", "page.htm", FigureFormat::Html},
        {"a page by content", "<!DOCTYPE html>\n<pre>\n" + Notation + "</pre>", "page", FigureFormat::Html},
        {"a drawing without a name", CubeDrawing, "-", FigureFormat::Soma},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatOfFigureFile(c.bytes, c.fileName), c.format);
    }
}

TEST(FigureReader, AFigureFileIsOneFigureNamedByItsComment) {
    const FigureFileRead read = ReadFigures(CubeDrawing, "some/where/block.soma");
    ASSERT_EQ(read.figures.size(), 1u);
    EXPECT_EQ(read.figures[0].id, "block");
    EXPECT_EQ(read.figures[0].name, "block");
    EXPECT_EQ(read.figures[0].cells.size(), 27u);
    EXPECT_TRUE(read.figures[0].given.empty());
    // A drawing of the wrong size throws, where the notation lists such a figure under skipped and
    // reads on.
    EXPECT_TRUE(test::ThrowsError<FigureError>([] { ReadFigures("xx\n", "two.soma"); }, "a figure has 27 cells; this one has 2"));
}

TEST(FigureReader, ReadsTheNotationInAWebPageWithItsLines) {
    // "/SOMA666" begins a line inside the style element, so it would pass for a heading if style
    // text were kept; the comment hides another.
    const std::string page =
        "<!DOCTYPE html>\n"
        "<html><head><title>Figurer</title><style>pre { color: red }\n/SOMA666 is no figure</style></head>\n"
        "<body><h1>Figures &amp; more</h1>\n"
        "<!-- /SOMA999\n -->\n"
        "<pre>\n"
        "/SOMA001\n"
        ";T&aring;rn &#8212; &#x48;igh\n"
        "/772/752/452\n"
        "/732/455/466\n"
        "/333/416/116\n"
        "</pre>\n"
        "<p>/SOMA002<br>;Broken<br>/772/762/462<br>/732/466/455<br>/333/415/115</p>\n"
        "</body></html>\n";
    const FigureFileRead read = ReadFigures(page, "figures.htm");
    ASSERT_EQ(read.figures.size(), 2u);
    EXPECT_EQ(read.figures[0].id, "SOMA001");
    EXPECT_EQ(read.figures[0].line, 8);
    // An unknown reference stays as it is; numbers become their characters.
    EXPECT_EQ(read.figures[0].name, "T&aring;rn \xE2\x80\x94 High");
    EXPECT_EQ(read.figures[0].given.size(), 1u);
    // Its 5 and 6 are traded, which spoils the solution but not the cells, so the figure is still
    // listed.
    EXPECT_EQ(read.figures[1].id, "SOMA002");
    EXPECT_EQ(read.figures[1].line, 14);
    ASSERT_EQ(read.wrong.size(), 1u);
    EXPECT_EQ(read.wrong[0].line, 14);
    EXPECT_EQ(read.wrong[0].reason, "piece 5 is not where its cells say (mirror image?)");
}

TEST(FigureReader, ALatin1PageIsReadAsLatin1) {
    const std::vector<NumberedLine> lines = TextOfHtml("<pre>\n;H\xF8j</pre>");
    ASSERT_FALSE(lines.empty());
    // The lone byte F8 is not valid UTF-8, so it is taken as Latin-1 U+00F8 and comes out as the
    // two bytes C3 B8.
    EXPECT_EQ(lines.back().text, ";H\xC3\xB8j");
    EXPECT_EQ(lines.back().line, 2);
}

}  // namespace
}  // namespace pelk
