// pelk instructions: the PDF read back with poppler's tools is A4, one sheet two pages, the title
// naming the list and the line, the steps in the build order with their pieces and layers, the
// pieces' colours on the page; a booklet holds every line after a first page saying so; a line
// that cannot be drawn or a bad argument says why and leaves no file. The step views' angle
// choice is measured against faces worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/commands/instruction_sheet.h"
#include "model/build_order.h"
#include "model/figure.h"
#include "model/figure_drawing.h"
#include "model/figure_solver.h"
#include "model/piece_names.h"
#include "model/placed_pieces.h"
#include "model/replay.h"
#include "model/solution_parser.h"
#include "tests/support/pelk_in_process.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace pelk::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Line 6 of the distinct solutions: the line places its pieces 0 1 4 2 3 5 6, the build order
// is 0 1 4 3 2 6 5, so a sheet in the line's own order differs from one in the build order.
constexpr const char* OrderedLine = "6 0 2 52 27 40 65 73 ";
constexpr const char* FirstLine = "1 0 2 38 34 56 82 68 ";
constexpr const char* SecondLine = "2 0 2 38 35 71 54 77 ";
// Replays, but places piece 0 twice: check says where it goes wrong.
constexpr const char* RepeatLine = "2 0 0 38 34 56 82 68 ";

// What a program writes on standard output.
std::string ProgramText(const char* program, const std::vector<std::string>& args) {
    const ProgramOutcome ran = RunProgram(program, args);
    EXPECT_EQ(ran.status, 0) << ran.err;
    return ran.out;
}

struct PdfPages {
    int pages = -1;
    std::string size;  // as pdfinfo says it
};

PdfPages Info(const std::string& pdf) {
    const ProgramOutcome ran = RunProgram(PDFINFO_PROGRAM, {pdf});
    EXPECT_EQ(ran.status, 0) << ran.err;
    PdfPages info;
    std::size_t at = ran.out.find("Pages:");
    if (at != std::string::npos) info.pages = std::stoi(ran.out.substr(at + 6));
    at = ran.out.find("Page size:");
    if (at != std::string::npos) {
        const std::size_t begin = ran.out.find_first_not_of(' ', at + 10);
        info.size = ran.out.substr(begin, ran.out.find('\n', begin) - begin);
    }
    return info;
}

// The text of pages first..last, in reading order.
std::string Text(const std::string& pdf, int first, int last) {
    const ProgramOutcome ran =
        RunProgram(PDFTOTEXT_PROGRAM, {"-f", std::to_string(first), "-l", std::to_string(last), pdf, "-"});
    EXPECT_EQ(ran.status, 0) << ran.err;
    return ran.out;
}

// The same, laid out as on the page: things side by side on one line.
std::string LayoutText(const std::string& pdf, int first, int last) {
    const ProgramOutcome ran = RunProgram(PDFTOTEXT_PROGRAM, {"-layout", "-f", std::to_string(first), "-l",
                                                              std::to_string(last), pdf, "-"});
    EXPECT_EQ(ran.status, 0) << ran.err;
    return ran.out;
}

// Every place in text where start is followed by a digit, with the length bytes after start, in
// reading order.
std::vector<std::string> Said(const std::string& text, const std::string& start, std::size_t length) {
    std::vector<std::string> found;
    for (std::size_t at = text.find(start); at != std::string::npos; at = text.find(start, at + 1)) {
        const std::string said = text.substr(at, start.size() + length);
        if (said.size() == start.size() + length && std::isdigit(static_cast<unsigned char>(said[start.size()])))
            found.push_back(said);
    }
    return found;
}

// The right edge of the text furthest right on any of the document's pages, in points.
double RightmostText(const std::string& pdf) {
    const ProgramOutcome ran = RunProgram(PDFTOTEXT_PROGRAM, {"-bbox", pdf, "-"});
    EXPECT_EQ(ran.status, 0) << ran.err;
    double rightmost = 0;
    const std::string key = "xMax=\"";
    for (std::size_t at = ran.out.find(key); at != std::string::npos; at = ran.out.find(key, at + 1))
        rightmost = std::max(rightmost, std::stod(ran.out.substr(at + key.size())));
    return rightmost;
}

struct Pixels {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

// Page page drawn by pdftoppm at dpi, read from its binary PPM; in grey (one byte a pixel in rgb)
// as a black-and-white printer would have it.
Pixels PageImage(const TempDir& dir, const std::string& pdf, int page, int dpi, bool grey = false) {
    const std::string root = dir.PathOf("page");
    std::vector<std::string> args = {"-r", std::to_string(dpi), "-f", std::to_string(page), "-l", std::to_string(page),
                                     "-singlefile", pdf, root};
    if (grey) args.insert(args.begin(), "-gray");
    const ProgramOutcome ran = RunProgram(PDFTOPPM_PROGRAM, args);
    EXPECT_EQ(ran.status, 0) << ran.err;
    const std::string file = root + (grey ? ".pgm" : ".ppm");
    const std::string bytes = ReadFileBytes(file);
    fs::remove(file);
    Pixels pixels;
    // "P6\nW H\n255\n" then the pixels.
    std::size_t at = 0;
    auto word = [&] {
        while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
        const std::size_t begin = at;
        while (at < bytes.size() && !std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
        return bytes.substr(begin, at - begin);
    };
    if (word() != (grey ? "P5" : "P6")) {
        ADD_FAILURE() << "no PPM from pdftoppm";
        return pixels;
    }
    pixels.width = std::stoi(word());
    pixels.height = std::stoi(word());
    word();
    ++at;
    pixels.rgb.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
    EXPECT_EQ(pixels.rgb.size(), static_cast<std::size_t>(pixels.width) * pixels.height * (grey ? 1 : 3));
    return pixels;
}

// Pixels in the colour, under any light: each channel the same share of the colour's, not dark.
int PixelsOfColour(const Pixels& page, const Vec3f& colour) {
    const double norm = double(colour.x) * colour.x + double(colour.y) * colour.y + double(colour.z) * colour.z;
    int count = 0;
    for (std::size_t i = 0; i + 2 < page.rgb.size(); i += 3) {
        const double r = page.rgb[i], g = page.rgb[i + 1], b = page.rgb[i + 2];
        const double share = (r * colour.x + g * colour.y + b * colour.z) / norm;
        if (share < 60) continue;
        // A lit face may be clamped at 255 in one channel; the others keep their share.
        auto fits = [share](double got, float part) { return std::abs(got - std::min(255.0, share * part)) < 14; };
        if (fits(r, colour.x) && fits(g, colour.y) && fits(b, colour.z)) ++count;
    }
    return count;
}

// The pixels of a grey page that a black line closes in: not reachable from the page's edge
// without crossing a pixel darker than dark.
std::vector<bool> ClosedIn(const Pixels& grey, int dark) {
    const int w = grey.width, h = grey.height;
    std::vector<bool> reached(static_cast<std::size_t>(w) * h);
    std::vector<int> todo;
    auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        const std::size_t i = static_cast<std::size_t>(y) * w + x;
        if (reached[i] || grey.rgb[i] <= dark) return;
        reached[i] = true;
        todo.push_back(static_cast<int>(i));
    };
    for (int x = 0; x < w; ++x) visit(x, 0), visit(x, h - 1);
    for (int y = 0; y < h; ++y) visit(0, y), visit(w - 1, y);
    while (!todo.empty()) {
        const int i = todo.back();
        todo.pop_back();
        visit(i % w - 1, i / w), visit(i % w + 1, i / w), visit(i % w, i / w - 1), visit(i % w, i / w + 1);
    }
    std::vector<bool> closed(reached.size());
    for (std::size_t i = 0; i < closed.size(); ++i) closed[i] = !reached[i] && grey.rgb[i] > dark;
    return closed;
}

// Where there is no OpenGL to draw with, the drawing tests have nothing to look at.
#define SKIP_WITHOUT_OPENGL(caught)                                                         \
    if ((caught).status == 2 && (caught).err.find("no OpenGL") != std::string::npos) \
    GTEST_SKIP() << (caught).err

class InstructionsCommand : public ::testing::Test {
protected:
    std::string List(std::initializer_list<const char*> lines) const {
        std::string text;
        for (const char* line : lines) text += std::string(line) + "\n";
        return dir_.Write("list.txt", text);
    }
    bool NoPdf() const {
        for (const auto& entry : fs::directory_iterator(dir_.Path()))
            if (entry.path().extension() == ".pdf" || entry.path().filename().string().find(".pdf") != std::string::npos)
                return false;
        return true;
    }
    TempDir dir_;
};

TEST_F(InstructionsCommand, OneSheetIsTwoA4PagesTitledWithTheListAndTheLineCountedFromOne) {
    const std::string list = List({FirstLine, SecondLine, OrderedLine});
    const std::string pdf = dir_.PathOf("sheet.pdf");
    const InProcessOutcome caught = RunPelkInProcess({"instructions", list, "2", "-o", pdf});
    SKIP_WITHOUT_OPENGL(caught);
    ASSERT_EQ(caught.status, 0) << caught.err;
    EXPECT_EQ(caught.out, "");
    EXPECT_EQ(caught.err, "");
    const PdfPages info = Info(pdf);
    EXPECT_EQ(info.pages, 2);
    EXPECT_EQ(info.size, "595.276 x 841.89 pts (A4)");
    const std::string first = Text(pdf, 1, 1);
    // The file's name, never its folders.
    EXPECT_NE(first.find("\nlist.txt: linje 3\n"), std::string::npos) << first;
    EXPECT_EQ(first.find(dir_.Path()), std::string::npos) << first;
    EXPECT_NE(first.find("Brikkerne"), std::string::npos);
    // Each piece's name as show and the 3MF objects give it, a long one broken over two lines.
    std::string oneLine = first;
    std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
    for (int k = 0; k < PieceCount; ++k) EXPECT_NE(oneLine.find(PieceLabel(k)), std::string::npos) << k;
    EXPECT_NE(ProgramText(PDFINFO_PROGRAM, {pdf}).find("Title:           Byggevejledning: list.txt: linje 3\n"),
              std::string::npos);
}

TEST_F(InstructionsCommand, TheStepsFollowTheBuildOrderWithEachPieceAndItsLayers) {
    const std::string list = List({OrderedLine});
    const std::string pdf = dir_.PathOf("sheet.pdf");
    const InProcessOutcome caught = RunPelkInProcess({"instructions", list, "0", "-o", pdf});
    SKIP_WITHOUT_OPENGL(caught);
    ASSERT_EQ(caught.status, 0) << caught.err;
    // The build order as 'pelk show' prints it, the layers read off show's layer text by hand.
    const std::vector<std::string> details = {
        PieceLabel(0) + " \u00b7 lag 1\u20132", PieceLabel(1) + " \u00b7 lag 1\u20132", PieceLabel(4) + " \u00b7 lag 1\u20132",
        PieceLabel(3) + " \u00b7 lag 2\u20133", PieceLabel(2) + " \u00b7 lag 2\u20133", PieceLabel(6) + " \u00b7 lag 2\u20133",
        PieceLabel(5) + " \u00b7 lag 2\u20133",
    };
    // Two steps side by side, read row by row: the steps come in their order.
    const std::string text = LayoutText(pdf, 1, 2);
    EXPECT_EQ(Said(text, "Trin ", 1), (std::vector<std::string>{"Trin 1", "Trin 2", "Trin 3", "Trin 4", "Trin 5",
                                                                  "Trin 6", "Trin 7"}));
    // Each detail once, in the order of the steps.
    std::vector<std::pair<std::size_t, std::string>> found;
    for (const std::string& detail : details) {
        const std::size_t at = text.find(detail);
        ASSERT_NE(at, std::string::npos) << detail << " in\n" << text;
        EXPECT_EQ(text.find(detail, at + 1), std::string::npos) << detail;
        found.emplace_back(at, detail);
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> said;
    for (const auto& [at, detail] : found) said.push_back(detail);
    EXPECT_EQ(said, details) << text;
}

TEST_F(InstructionsCommand, EveryPiecesColourIsOnTheFirstPageOnWhitePaper) {
    const std::string list = List({FirstLine});
    const std::string pdf = dir_.PathOf("sheet.pdf");
    const InProcessOutcome caught = RunPelkInProcess({"instructions", list, "0", "-o", pdf});
    SKIP_WITHOUT_OPENGL(caught);
    ASSERT_EQ(caught.status, 0) << caught.err;
    const Pixels page = PageImage(dir_, pdf, 1, 50);
    ASSERT_GT(page.width, 0);
    EXPECT_NEAR(page.width, 595.276 * 50 / 72, 1);
    for (int k = 0; k < PieceCount; ++k)
        EXPECT_GT(PixelsOfColour(page, PieceColours[static_cast<std::size_t>(k)]), 20) << "piece " << k;
    // The pictures' background is the paper, not the viewer's black.
    int black = 0;
    for (std::size_t i = 0; i + 2 < page.rgb.size(); i += 3) black += page.rgb[i] + page.rgb[i + 1] + page.rgb[i + 2] < 30;
    EXPECT_LT(black, page.width * page.height / 50);
}

TEST_F(InstructionsCommand, AFigureSolutionListsSheetNamesTheLineOfTheFileAndNoLayers) {
    const std::string list = dir_.PathOf("bench.txt");
    ASSERT_EQ(RunPelkInProcess({"solve", std::string(PELK_FIGURES) + "/bench.soma", "-o", list}).status, 0);
    const std::string pdf = dir_.PathOf("figure.pdf");
    const InProcessOutcome caught = RunPelkInProcess({"instructions", list, "1", "-o", pdf});
    SKIP_WITHOUT_OPENGL(caught);
    ASSERT_EQ(caught.status, 0) << caught.err;
    EXPECT_EQ(Info(pdf).pages, 2);
    const std::string text = Text(pdf, 1, 2);
    // The figure's header takes nine lines and its name one more: the second filling is line 12.
    EXPECT_NE(text.find("\nbench.txt: linje 12\n"), std::string::npos) << text;
    // The figure by the name its list carries, its bare shape under the word "Figuren".
    EXPECT_NE(text.find("Byggevejledning til figuren bench"), std::string::npos) << text;
    EXPECT_NE(text.find("Figuren"), std::string::npos) << text;
    for (int step = 1; step <= PieceCount; ++step) EXPECT_NE(text.find("Trin " + std::to_string(step)), std::string::npos);
    EXPECT_EQ(text.find("lag "), std::string::npos);
    // The pieces' row in their colours (the steps draw the earlier pieces lighter).
    EXPECT_GT(PixelsOfColour(PageImage(dir_, pdf, 1, 40), PieceColours[0]), 20);
}

// A figure built lying otherwise than on its own bottom says how under the title; the cube,
// built on its bottom, says nothing of it.
TEST_F(InstructionsCommand, ASheetSaysHowToLayAFigureThatIsBuiltLyingAnotherWay) {
    struct Case {
        const char* figure;
        const char* advice;
    };
    for (const Case& k : {Case{"bench", "byg den p\u00e5 hovedet, og vend den til sidst"},
                          Case{"mushroom", "byg den liggende p\u00e5 venstre side, og rejs den til sidst"}}) {
        const std::string list = dir_.PathOf(std::string(k.figure) + ".txt");
        ASSERT_EQ(RunPelkInProcess({"solve", std::string(PELK_FIGURES) + "/" + k.figure + ".soma", "-o", list}).status, 0);
        const std::string pdf = dir_.PathOf("figure.pdf");
        const InProcessOutcome caught = RunPelkInProcess({"instructions", list, "0", "-o", pdf});
        SKIP_WITHOUT_OPENGL(caught);
        ASSERT_EQ(caught.status, 0) << caught.err;
        const std::string text = Text(pdf, 1, 1);
        EXPECT_NE(text.find(k.advice), std::string::npos) << text;
        EXPECT_EQ(text.find("hold den oppe"), std::string::npos) << text;
    }
    const std::string pdf = dir_.PathOf("cube.pdf");
    const InProcessOutcome caught = RunPelkInProcess({"instructions", List({FirstLine}), "0", "-o", pdf});
    ASSERT_EQ(caught.status, 0) << caught.err;
    EXPECT_EQ(Text(pdf, 1, 2).find("byg den"), std::string::npos);
}

TEST_F(InstructionsCommand, ABookletHoldsEveryLineEachFromANewPageAfterAFirstPageSayingSo) {
    const std::string list = List({FirstLine, SecondLine, OrderedLine});
    const std::string pdf = dir_.PathOf("booklet.pdf");
    const InProcessOutcome caught = RunPelkInProcess({"instructions", list, "-o", pdf});
    SKIP_WITHOUT_OPENGL(caught);
    ASSERT_EQ(caught.status, 0) << caught.err;
    // Standard error is no terminal here: no progress line.
    EXPECT_EQ(caught.err, "");
    // The first page, a blank one, then each solution from an odd page.
    EXPECT_EQ(Info(pdf).pages, 2 + 3 * 2);
    const std::string contents = Text(pdf, 1, 1);
    for (const std::string& said : {std::string("Byggevejledninger"), std::string("de 3 forskellige l\u00f8sninger af terningen"),
                                     std::string("list.txt, linje 1 til 3")})
        EXPECT_NE(contents.find(said), std::string::npos) << said << " in\n" << contents;
    EXPECT_EQ(Text(pdf, 2, 2).find_first_not_of("\f\n "), std::string::npos);
    for (int line = 1; line <= 3; ++line) {
        const int page = 2 * line + 1;
        const std::string text = Text(pdf, page, page);
        EXPECT_EQ(text.find("Byggevejledning"), 0u) << "page " << page << ":\n" << text;
        EXPECT_NE(text.find("list.txt: linje " + std::to_string(line) + "\n"), std::string::npos) << "page " << page;
        const std::string next = Text(pdf, page + 1, page + 1);
        EXPECT_NE(next.find("list.txt: linje " + std::to_string(line) + " (fortsat)"), std::string::npos) << next;
        EXPECT_NE(next.find("Trin 7"), std::string::npos);
    }
    EXPECT_NE(ProgramText(PDFINFO_PROGRAM, {pdf}).find(
                  "Title:           Byggevejledninger: de 3 forskellige l\u00f8sninger af terningen\n"),
              std::string::npos);
    // One bookmark per solution, leading to its first page (cairo writes ASCII titles as they are).
    const std::string bytes = ReadFileBytes(pdf);
    for (int line = 1; line <= 3; ++line)
        EXPECT_NE(bytes.find("/Title (list.txt: linje " + std::to_string(line) + ")"), std::string::npos) << line;
}

// Two copies of one line are one solution: the booklet says nothing of them being different.
TEST_F(InstructionsCommand, ABookletOfRepeatedSolutionsDoesNotCallThemDifferent) {
    const std::string pdf = dir_.PathOf("booklet.pdf");
    const InProcessOutcome caught = RunPelkInProcess({"instructions", List({FirstLine, FirstLine}), "-o", pdf});
    SKIP_WITHOUT_OPENGL(caught);
    ASSERT_EQ(caught.status, 0) << caught.err;
    const std::string contents = Text(pdf, 1, 1);
    EXPECT_NE(contents.find("de 2 l\u00f8sninger af terningen"), std::string::npos) << contents;
}

TEST_F(InstructionsCommand, ADeepListIsNamedByItsFileAloneAndStaysOnThePage) {
    const std::string folders = std::string(100, 'n') + "/" + std::string(100, 'n') + "/" + std::string(100, 'n');
    fs::create_directories(dir_.PathOf(folders));
    const std::string list = dir_.Write(folders + "/list-of-solutions.txt", std::string(FirstLine) + "\n");
    const std::string pdf = dir_.PathOf("booklet.pdf");
    const InProcessOutcome caught = RunPelkInProcess({"instructions", list, "-o", pdf});
    SKIP_WITHOUT_OPENGL(caught);
    ASSERT_EQ(caught.status, 0) << caught.err;
    const std::string text = Text(pdf, 1, 4);
    EXPECT_NE(text.find("list-of-solutions.txt: linje 1 (fortsat)"), std::string::npos) << text;
    EXPECT_EQ(text.find("nnn"), std::string::npos) << text;
    // Within the page's right margin of 42 points.
    EXPECT_LE(RightmostText(pdf), 595.276 - 41);
}

TEST_F(InstructionsCommand, ALineThatCannotBeDrawnExitsOneAndLeavesNoFile) {
    struct Case {
        std::vector<std::string> operands;
        std::string err;
    };
    const std::string list = List({FirstLine, RepeatLine, "3 0 2 38 34 56 82 x "});
    const std::string nul = dir_.Write("nul.txt", std::string(FirstLine) + "\n1 0 2 38\0 34 56 82 68 \n"s);
    // The row blamed is innocent: the hint names the piece used twice.
    const std::string repeat = ":2: Brikken i r\u00e6kke 0 g\u00e5r uden for terningen (the fault is piece 0 used twice, "
                               "in rows 0 and 0; a line uses each piece once)\n";
    const Case cases[] = {
        {{list, "1"}, list + repeat},
        {{list, "2"}, list + ":3: "},
        {{list}, list + repeat},
        {{list, "3"}, "pelk instructions: List index out of bounds (3); " + list + " has positions 0..2\n"},
        {{nul}, nul + ":2: NUL-tegn i linjen\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words = {"instructions"};
        words.insert(words.end(), c.operands.begin(), c.operands.end());
        words.insert(words.end(), {"-o", dir_.PathOf("out.pdf")});
        const InProcessOutcome caught = RunPelkInProcess(words);
        EXPECT_EQ(caught.status, 1) << c.err;
        EXPECT_EQ(caught.err.substr(0, c.err.size()), c.err);
        EXPECT_TRUE(NoPdf()) << c.err;
    }
}

TEST_F(InstructionsCommand, AFailureLeavesAnEarlierFileAsItWas) {
    const std::string list = List({RepeatLine});
    const std::string pdf = dir_.Write("kept.pdf", "an earlier file");
    EXPECT_EQ(RunPelkInProcess({"instructions", list, "0", "-o", pdf}).status, 1);
    EXPECT_EQ(ReadFileBytes(pdf), "an earlier file");
}

TEST_F(InstructionsCommand, BadArgumentsSayWhyExitTwoAndWriteNothing) {
    const std::string list = List({FirstLine});
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{list, "0"}, "wants -o FILE.pdf"},
        {{list}, "wants -o FILE.pdf"},
        {{list, "0", "-o", dir_.PathOf("sheet.png")}, "-o wants a file name ending in .pdf, not '" + dir_.PathOf("sheet.png") + "'"},
        {{list, "0", "-o", ".pdf"}, "-o wants a file name ending in .pdf, not '.pdf'"},
        {{list, "zero", "-o", dir_.PathOf("s.pdf")}, "POSITION wants a whole decimal number 0..2147483647, not 'zero'"},
        {{"-o", dir_.PathOf("s.pdf")}, "wants FILE [POSITION]"},
        {{list, "0", "1", "-o", dir_.PathOf("s.pdf")}, "unexpected operand '1'"},
        {{list, "0", "--edges", "--no-edges", "-o", dir_.PathOf("s.pdf")}, "choose --edges or --no-edges, not both"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words = {"instructions"};
        words.insert(words.end(), c.args.begin(), c.args.end());
        const InProcessOutcome caught = RunPelkInProcess(words);
        EXPECT_EQ(caught.status, 2) << c.message;
        EXPECT_EQ(caught.err.substr(0, std::string("pelk instructions: ").size()), "pelk instructions: ") << caught.err;
        EXPECT_NE(caught.err.find(c.message), std::string::npos) << caught.err;
        EXPECT_TRUE(NoPdf()) << c.message;
    }
}

// --edges, which render and animate take, draws the sheets as they are drawn by default; only
// --no-edges leaves the edges out.
TEST_F(InstructionsCommand, EdgesAreTheSheetsDefaultAndNoEdgesLeavesThemOut) {
    const std::string list = List({FirstLine});
    std::vector<std::vector<unsigned char>> pages;
    for (const char* choice : {"", "--edges", "--no-edges"}) {
        const std::string pdf = dir_.PathOf("sheet" + std::to_string(pages.size()) + ".pdf");
        std::vector<std::string> words = {"instructions", list, "0", "-o", pdf};
        if (*choice) words.push_back(choice);
        const InProcessOutcome caught = RunPelkInProcess(words);
        SKIP_WITHOUT_OPENGL(caught);
        ASSERT_EQ(caught.status, 0) << choice << ": " << caught.err;
        pages.push_back(PageImage(dir_, pdf, 2, 50).rgb);
    }
    EXPECT_EQ(pages[0], pages[1]);
    EXPECT_NE(pages[0], pages[2]);
}

// Printed in grey, the new piece of the last steps still shows: a black line closes it in, so
// that every pixel of its colour on the colour page lies inside that line on the grey page.
TEST_F(InstructionsCommand, InGreyTheNewPieceIsClosedInByABlackOutline) {
    const std::string list = List({FirstLine});
    const std::string pdf = dir_.PathOf("sheet.pdf");
    const InProcessOutcome caught = RunPelkInProcess({"instructions", list, "0", "-o", pdf});
    SKIP_WITHOUT_OPENGL(caught);
    ASSERT_EQ(caught.status, 0) << caught.err;
    // The second page holds steps 5 to 7; the first line's last piece is piece 5, the only one
    // in its own colour there (the pieces before it are drawn lighter).
    const PlacedPieces pieces = PlacedPiecesOfReplay(ReplaySolution(ParseLineText(FirstLine)));
    const int last = PlanSheet(pieces).steps.back().piece;
    const Pixels colour = PageImage(dir_, pdf, 2, 100);
    const Pixels grey = PageImage(dir_, pdf, 2, 100, true);
    ASSERT_EQ(colour.width, grey.width);
    const std::vector<bool> closed = ClosedIn(grey, 60);
    const Vec3f want = PieceColours[static_cast<std::size_t>(last)];
    const double norm = double(want.x) * want.x + double(want.y) * want.y + double(want.z) * want.z;
    int ofColour = 0, inside = 0;
    for (std::size_t i = 0; i < closed.size(); ++i) {
        const double r = colour.rgb[i * 3], g = colour.rgb[i * 3 + 1], b = colour.rgb[i * 3 + 2];
        const double share = (r * want.x + g * want.y + b * want.z) / norm;
        auto fits = [share](double got, float part) { return std::abs(got - std::min(255.0, share * part)) < 14; };
        if (share < 60 || !fits(r, want.x) || !fits(g, want.y) || !fits(b, want.z)) continue;
        ++ofColour;
        inside += closed[i];
    }
    ASSERT_GT(ofColour, 200) << "piece " << last;
    EXPECT_GT(inside, ofColour * 95 / 100) << inside << " of " << ofColour;
}

// Every step of a sheet is seen from one place: the floor and the whole's outline under the
// pieces stand where they stood in step 1, so their left, right and lowest reach on the printed
// page are the same in every step.
TEST_F(InstructionsCommand, EveryStepIsDrawnFromOneViewpointWithTheFloorAndTheWhole) {
    const std::string list = List({OrderedLine});
    const std::string pdf = dir_.PathOf("sheet.pdf");
    const InProcessOutcome caught = RunPelkInProcess({"instructions", list, "0", "-o", pdf});
    SKIP_WITHOUT_OPENGL(caught);
    ASSERT_EQ(caught.status, 0) << caught.err;
    constexpr int Dpi = 72;  // a pixel a point
    // Where the steps' pictures stand, in points: two columns, two rows a page.
    constexpr double Left[2] = {42.0, 42.0 + (595.2756 - 84.0 - 15.0) / 2 + 15.0};
    constexpr double Width = (595.2756 - 84.0 - 15.0) / 2, Height = 236.0;
    struct Box {
        int page;
        double left, top;
    };
    std::vector<Box> boxes;
    for (int i = 0; i < PieceCount; ++i) {
        const int onPage = i < 4 ? i : i - 4;
        boxes.push_back({i < 4 ? 1 : 2, Left[onPage % 2], (i < 4 ? 236.0 : 70.0) + (onPage / 2) * 282.0 + 34.0});
    }
    const Pixels pages[2] = {PageImage(dir_, pdf, 1, Dpi, true), PageImage(dir_, pdf, 2, Dpi, true)};
    std::vector<std::array<int, 3>> reach;  // left, right and lowest, from the box's corner
    for (const Box& box : boxes) {
        const Pixels& page = pages[box.page - 1];
        int left = 10000, right = -1, lowest = -1;
        for (int y = static_cast<int>(box.top); y < static_cast<int>(box.top + Height); ++y)
            for (int x = static_cast<int>(box.left); x < static_cast<int>(box.left + Width); ++x) {
                // The floor's and the outline's light greys, never the paper's white.
                const int v = page.rgb[static_cast<std::size_t>(y) * page.width + x];
                if (v < 225 || v > 250) continue;
                left = std::min(left, x - static_cast<int>(box.left));
                right = std::max(right, x - static_cast<int>(box.left));
                lowest = std::max(lowest, y - static_cast<int>(box.top));
            }
        ASSERT_GE(right, 0) << "no floor in the step at " << box.left << ", " << box.top;
        reach.push_back({left, right, lowest});
    }
    for (std::size_t i = 1; i < reach.size(); ++i)
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(reach[i][k], reach[0][k], 1) << "step " << i + 1 << " side " << k;
}

TEST_F(InstructionsCommand, TheProgramsHelpNamesIt) {
    const InProcessOutcome caught = RunPelkInProcess({"--help"});
    EXPECT_NE(caught.out.find("instructions"), std::string::npos);
    const InProcessOutcome own = RunPelkInProcess({"instructions", "--help"});
    EXPECT_EQ(own.status, 0);
    EXPECT_NE(own.out.find("FILE [POSITION]"), std::string::npos) << own.out;
}

// --- The angle of each step ---------------------------------------------------------------------

// Two pieces of one cube each: the new one (piece 1, second in) at the origin, the other beside it.
PlacedPieces TwoCubes(FigureCell other) {
    PlacedPieces pieces;
    pieces.cells[0] = {other};
    pieces.cells[1] = {{0, 0, 0}};
    return pieces;
}

constexpr PieceOrder OtherFirst = {0, 1, 2, 3, 4, 5, 6};

TEST(SheetAngle, TheSeenAreaIsTheFacesTurnedToTheViewerLessThoseAgainstACube) {
    // Seen from angle (a, b), a face with normal n shows n . (-cos a sin b, cos a cos b, sin a).
    const double s = std::sin(25 * M_PI / 180), c = std::cos(25 * M_PI / 180);
    struct Case {
        FigureCell other;
        SheetAngle angle;
        double area;
    };
    const Case cases[] = {
        // Far from the cube, the other hides nothing: the top and two sides show.
        {{5, 5, -5}, {25, 25}, s + c * s + c * c},
        {{5, 5, -5}, {25, 295}, s + c * c + c * s},
        // Against the face towards -x, which the first corner sees.
        {{-1, 0, 0}, {25, 25}, s + c * c},
        // Against the face towards +x, which the first corner does not see.
        {{1, 0, 0}, {25, 25}, s + c * s + c * c},
        // On top.
        {{0, 0, 1}, {25, 205}, c * s + c * c},
    };
    for (const Case& k : cases)
        EXPECT_NEAR(SeenArea(TwoCubes(k.other), OtherFirst, 1, k.angle), k.area, 1e-9)
            << k.other.x << " " << k.other.y << " " << k.other.z << " from " << k.angle.angleY;
}

TEST(SheetAngle, ACubeInFrontHidesPartOfTheFacesBehindIt) {
    const SheetAngle first = SheetAngles[0];
    const double open = SeenArea(TwoCubes({5, 5, -5}), OtherFirst, 1, first);
    // Beside the -x and +y faces across their shared edge, towards the viewer: it covers part of
    // each face, not all of either.
    const double hidden = SeenArea(TwoCubes({-1, 1, 0}), OtherFirst, 1, first);
    EXPECT_LT(hidden, open - 0.05);
    // The top, which it does not reach, and some of the two sides still show.
    EXPECT_GT(hidden, std::sin(first.angleX * M_PI / 180) + 0.05);
}

// The sheet builds as the viewer does: the bench lies on its seat, and every step is seen as it
// lies, from the one corner that shows the most of the pieces over the whole build.
TEST(SheetAngle, EverySheetIsSeenFromOneCornerThatShowsTheMostOfThePieces) {
    std::vector<std::pair<std::string, PlacedPieces>> solutions;
    for (const char* line : {FirstLine, SecondLine, OrderedLine})
        solutions.emplace_back(line, PlacedPiecesOfReplay(ReplaySolution(ParseLineText(line))));
    const Figure bench = ParseFigureDrawing(ReadFileBytes(std::string(PELK_FIGURES) + "/bench.soma"));
    solutions.emplace_back("bench", PlacedPiecesOf(bench, SolveFigure(bench).front()));
    for (const auto& [name, pieces] : solutions) {
        const SheetPlan plan = PlanSheet(pieces);
        const Build build = ChooseBuild(pieces);
        EXPECT_EQ(plan.build.stance, name == "bench" ? BuildStance::UpsideDown : BuildStance::Upright) << name;
        EXPECT_EQ(plan.build.standing.cells, build.standing.cells) << name;
        const PlacedPieces& lying = build.standing;
        const double chosen = SheetSeenArea(lying, build.order.pieces, SheetAngles[static_cast<std::size_t>(plan.angle)]);
        for (const SheetAngle& other : SheetAngles)
            EXPECT_GE(chosen + 1e-9, SheetSeenArea(lying, build.order.pieces, other)) << name;
        for (int i = 0; i < PieceCount; ++i) {
            const SheetStep& step = plan.steps[static_cast<std::size_t>(i)];
            EXPECT_EQ(step.piece, build.order.pieces[static_cast<std::size_t>(i)]);
            EXPECT_FALSE(step.held) << name << " step " << i + 1;
        }
    }
    // The sum is the steps' seen areas.
    const PlacedPieces first = solutions.front().second;
    const PieceOrder order = ChooseBuild(first).order.pieces;
    double sum = 0;
    for (int i = 0; i < PieceCount; ++i) sum += SeenArea(first, order, i, SheetAngles[1]);
    EXPECT_NEAR(SheetSeenArea(first, order, SheetAngles[1]), sum, 1e-9);
}

TEST(SheetAngle, LayersAreCountedFromOneAtTheBottom) {
    EXPECT_EQ(LayerText({.lowestLayer = 0, .highestLayer = 0}), "lag 1");
    EXPECT_EQ(LayerText({.lowestLayer = 1, .highestLayer = 2}), "lag 2\u20133");
}

}  // namespace
}  // namespace pelk::test
