// pelk instructions: the PDF read back with poppler's tools is A4, one sheet two pages, the title
// naming the list and the line, the steps in the build order with their pieces and layers, the
// pieces' colours on the page; a booklet holds every line after a first page saying so; a line
// that cannot be drawn or a bad argument says why and leaves no file. The step views' angle
// choice is measured against faces worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/commands/instruction_sheet.h"
#include "model/build_order.h"
#include "model/figure.h"
#include "model/figure_file.h"
#include "model/figure_solver.h"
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

// Page page drawn by pdftoppm at dpi, read from its binary PPM.
Pixels PageImage(const TempDir& dir, const std::string& pdf, int page, int dpi) {
    const std::string root = dir.PathOf("page");
    const ProgramOutcome ran = RunProgram(PDFTOPPM_PROGRAM, {"-r", std::to_string(dpi), "-f", std::to_string(page), "-l",
                                                             std::to_string(page), "-singlefile", pdf, root});
    EXPECT_EQ(ran.status, 0) << ran.err;
    const std::string bytes = ReadFileBytes(root + ".ppm");
    fs::remove(root + ".ppm");
    Pixels pixels;
    // "P6\nW H\n255\n" then the pixels.
    std::size_t at = 0;
    auto word = [&] {
        while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
        const std::size_t begin = at;
        while (at < bytes.size() && !std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
        return bytes.substr(begin, at - begin);
    };
    if (word() != "P6") {
        ADD_FAILURE() << "no PPM from pdftoppm";
        return pixels;
    }
    pixels.width = std::stoi(word());
    pixels.height = std::stoi(word());
    word();
    ++at;
    pixels.rgb.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
    EXPECT_EQ(pixels.rgb.size(), static_cast<std::size_t>(pixels.width) * pixels.height * 3);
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
    EXPECT_NE(first.find(list + ": linje 3"), std::string::npos) << first;
    EXPECT_NE(first.find("Brikkerne"), std::string::npos);
    for (int k = 0; k < PieceCount; ++k) EXPECT_NE(first.find("Brik " + std::to_string(k)), std::string::npos) << k;
}

TEST_F(InstructionsCommand, TheStepsFollowTheBuildOrderWithEachPieceAndItsLayers) {
    const std::string list = List({OrderedLine});
    const std::string pdf = dir_.PathOf("sheet.pdf");
    const InProcessOutcome caught = RunPelkInProcess({"instructions", list, "0", "-o", pdf});
    SKIP_WITHOUT_OPENGL(caught);
    ASSERT_EQ(caught.status, 0) << caught.err;
    // The build order as 'pelk show' prints it, the layers read off show's layer text by hand.
    const std::vector<std::string> details = {
        "Brik 0 \u00b7 lag 1\u20132", "Brik 1 \u00b7 lag 1\u20132", "Brik 4 \u00b7 lag 1\u20132",
        "Brik 3 \u00b7 lag 2\u20133", "Brik 2 \u00b7 lag 2\u20133", "Brik 6 \u00b7 lag 2\u20133",
        "Brik 5 \u00b7 lag 2\u20133",
    };
    // Two steps side by side, read row by row: the steps come in their order.
    const std::string text = LayoutText(pdf, 1, 2);
    EXPECT_EQ(Said(text, "Trin ", 1), (std::vector<std::string>{"Trin 1", "Trin 2", "Trin 3", "Trin 4", "Trin 5",
                                                                  "Trin 6", "Trin 7"}));
    std::vector<std::string> said = Said(text, "Brik ", std::string("1 \u00b7 lag 1\u20132").size());
    // Less the pieces' own labels.
    std::erase_if(said, [](const std::string& s) { return s.find("\u00b7 lag ") == std::string::npos; });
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
    EXPECT_NE(text.find(list + ": linje 12"), std::string::npos) << text;
    for (int step = 1; step <= PieceCount; ++step) EXPECT_NE(text.find("Trin " + std::to_string(step)), std::string::npos);
    EXPECT_EQ(text.find("lag "), std::string::npos);
    EXPECT_GT(PixelsOfColour(PageImage(dir_, pdf, 2, 40), PieceColours[0]), 20);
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
    EXPECT_EQ(Info(pdf).pages, 1 + 3 * 2);
    const std::string contents = Text(pdf, 1, 1);
    for (const std::string& said : {std::string("Byggevejledninger"), list, std::string("3 l\u00f8sninger, linje 1 til 3")})
        EXPECT_NE(contents.find(said), std::string::npos) << said << " in\n" << contents;
    for (int line = 1; line <= 3; ++line) {
        const int page = 2 * line;
        const std::string text = Text(pdf, page, page);
        EXPECT_EQ(text.find("Byggevejledning"), 0u) << "page " << page << ":\n" << text;
        EXPECT_NE(text.find(list + ": linje " + std::to_string(line) + "\n"), std::string::npos) << "page " << page;
        const std::string next = Text(pdf, page + 1, page + 1);
        EXPECT_NE(next.find(list + ": linje " + std::to_string(line) + " (fortsat)"), std::string::npos) << next;
        EXPECT_NE(next.find("Trin 7"), std::string::npos);
    }
}

TEST_F(InstructionsCommand, ALongListNameIsSetSmallerOrCutFromTheFrontToStayOnThePage) {
    const std::string folders = std::string(100, 'n') + "/" + std::string(100, 'n') + "/" + std::string(100, 'n');
    fs::create_directories(dir_.PathOf(folders));
    const std::string list = dir_.Write(folders + "/list-of-solutions.txt", std::string(FirstLine) + "\n");
    const std::string pdf = dir_.PathOf("booklet.pdf");
    const InProcessOutcome caught = RunPelkInProcess({"instructions", list, "-o", pdf});
    SKIP_WITHOUT_OPENGL(caught);
    ASSERT_EQ(caught.status, 0) << caught.err;
    const std::string text = Text(pdf, 1, 3);
    EXPECT_NE(text.find("/list-of-solutions.txt: linje 1 (fortsat)"), std::string::npos) << text;
    EXPECT_NE(text.find("\u2026nnn"), std::string::npos) << text;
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
    const Case cases[] = {
        {{list, "1"}, list + ":2: Brikken i r\u00e6kke 0 g\u00e5r uden for terningen\n"},
        {{list, "2"}, list + ":3: "},
        {{list}, list + ":2: Brikken i r\u00e6kke 0 g\u00e5r uden for terningen\n"},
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
    const Figure bench = ParseFigureFile(ReadFileBytes(std::string(PELK_FIGURES) + "/bench.soma"));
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
