// pelk render: every option reaches the view settings, the picture is the scene's own frame for
// them, and a failure says why and leaves no picture.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cli/pelk_command_line.h"
#include "cli/commands.h"
#include "cli/io/console.h"
#include "cli/failures.h"
#include "cli/commands/render_command.h"
#include "render/legend_drawing.h"
#include "render/scene.h"
#include "render/view_options_table.h"
#include "tests/support/headless_fixture.h"
#include "tests/support/pelk_in_process.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace pelk::test {
namespace {

namespace fs = std::filesystem;

// Eight fields, each closed by a space, the last one too: SetUp writes the same numbers again
// without that last space, and the UnparsableLine case expects that line to be refused for it.
constexpr const char* FirstLine = "1 0 2 38 34 56 82 68 ";

// The frame RedrawScene presents for the first line with these settings; empty without OpenGL.
std::vector<std::uint8_t> SceneFrame(const SliderPositions& sliders, const ViewSettings& view) {
    // The test:: prefix is needed: plain name lookup would stop at this two-argument function and
    // not see the three-argument one in the enclosing namespace.
    return test::SceneFrame(StringList({FirstLine}), sliders, view).rgba;
}

// Gives each test its own folder holding one list file, and a path for a picture that does not
// exist yet. Tests either start the program through Render or, in RenderFailure, run the command
// in process on the same paths.
class RenderCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        list_ = (dir_ / "facit.txt").string();
        out_ = (dir_ / "frame.png").string();
        // Position 0 is a good line, position 1 lacks the space after its eighth field, and
        // position 2 has 85 as its second field. RenderFailure depends on this order. The unnamed
        // stream is destroyed at the end of the statement, so the file is written out and closed
        // before a test body runs.
        std::ofstream(list_) << FirstLine << "\r\n1 0 2 38 34 56 82 68\r\n1 85 2 38 34 56 82 68 \r\n";
    }
    // Runs 'pelk render' with no display at all; its standard output is caught whole.
    test::ProgramOutcome Render(const std::vector<std::string>& args) const {
        std::vector<std::string> words = {"render"};
        words.insert(words.end(), args.begin(), args.end());
        test::ProgramRun run;
        run.unset = {"DISPLAY", "WAYLAND_DISPLAY"};
        const test::ProgramOutcome outcome = test::RunProgram(PELK_PROGRAM, words, run);
        // EXPECT and not ASSERT, since ASSERT can only return from a void function. A failed run
        // is recorded together with its error text, and the caller still goes on with the outcome.
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        return outcome;
    }

    // True only while facit.txt is the sole entry at the top of the folder. A picture under
    // another name, a leftover partial file or a newly made subfolder counts as output just as
    // frame.png does.
    bool NoOutput() const {
        for (const auto& entry : fs::directory_iterator(dir_))
            if (entry.path().filename() != "facit.txt") return false;
        return true;
    }

    // Has to stay ahead of dir_, whose initialiser calls folder_.Path(): members are initialised
    // in the order they are declared. list_ and out_ stay empty until SetUp.
    TempDir folder_;
    fs::path dir_ = folder_.Path();
    std::string list_, out_;
};

// --- the options, as the command reads them ------------------------------------------------

struct OptionCase {
    // Becomes the last part of the test's name through the lambda at the end of the instantiation,
    // so it must be unique in its suite and hold only letters, digits and underscores.
    const char* name;
    std::vector<std::string> options;
    // Only the three angles count here; the test overwrites line with the position it passes.
    SliderPositions sliders;
    ViewSettings view;
    bool transparent = false;
};

// GoogleTest finds PrintTo through the argument's namespace, so it has to stand in the same one as
// the struct. A failure then names the case instead of dumping the object's bytes.
void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

class RenderOptions : public ::testing::TestWithParam<OptionCase> {};

// Builds an expected value from untouched defaults plus one change, so a row names only what its
// option alters. The parameter is a plain function pointer: a lambda converts to it only if it
// captures nothing.
ViewSettings With(void (*change)(ViewSettings&)) {
    ViewSettings view;
    change(view);
    return view;
}

// Stops at the request: the arguments are parsed and read, but the command itself is not run, so
// no list file is made and nothing is drawn. The row's options follow the operands and -o.
TEST_P(RenderOptions, EachOptionReachesItsViewSetting) {
    std::vector<std::string> args = {"facit.txt", "5", "-o", "out.png"};
    args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
    Console console(-1, -1);
    const RenderRequest request = ReadRenderRequest(ParseCommandLine(RenderCommand, args, console));
    SliderPositions sliders = GetParam().sliders;
    // POSITION travels in the same struct as the angles, so the 5 given as the second operand is
    // expected here whatever the row says.
    sliders.line = 5;
    EXPECT_EQ(request.file, "facit.txt");
    EXPECT_EQ(request.output, "out.png");
    EXPECT_EQ(request.sliders.angleX, sliders.angleX);
    EXPECT_EQ(request.sliders.angleY, sliders.angleY);
    EXPECT_EQ(request.sliders.angleZ, sliders.angleZ);
    EXPECT_EQ(request.sliders.line, sliders.line);
    // The settings are compared as a whole, not just the field the row changes, so the expected
    // value has to carry the defaults for the rest. EXPECT_TRUE reports no more than that they
    // differ.
    EXPECT_TRUE(request.view == GetParam().view);
    EXPECT_EQ(request.transparent, GetParam().transparent);
}

// Rows mix '--name value' with '--name=value' and sit on limits where they can: 8192 and 1 for
// sizes, 0 and 360 for angles, 0.5 for zoom. Repeats differ by option: '--hide 6,2 --hide=4'
// gathers bits 6, 2 and 4 into 0b1010100, while '--step 2 --step 6' leaves only 6.
INSTANTIATE_TEST_SUITE_P(
    Render, RenderOptions,
    ::testing::Values(
        OptionCase{"Defaults", {}, {}, {}},
        OptionCase{"Size", {"--size", "400x300"}, {}, With([](ViewSettings& v) { v.width = 400, v.height = 300; })},
        OptionCase{"LargestSize", {"--size=8192x1"}, {}, With([](ViewSettings& v) { v.width = 8192, v.height = 1; })},
        OptionCase{"Angles", {"--angles", "0,360,7"}, {0, 360, 7, 0}, {}},
        OptionCase{"Zoom", {"--zoom", "1.6"}, {}, With([](ViewSettings& v) { v.zoom = 1.6f; })},
        OptionCase{"LeastZoom", {"--zoom=0.5"}, {}, With([](ViewSettings& v) { v.zoom = 0.5f; })},
        OptionCase{"Step", {"--step", "3"}, {}, With([](ViewSettings& v) { v.step = 3; })},
        OptionCase{"Explode", {"--explode=1.25"}, {}, With([](ViewSettings& v) { v.explode = 1.25f; })},
        OptionCase{"ExplodeWhole", {"--explode", "3"}, {}, With([](ViewSettings& v) { v.explode = 3.0f; })},
        OptionCase{"HideOne", {"--hide", "0"}, {}, With([](ViewSettings& v) { v.hidden = 0b0000001; })},
        OptionCase{"HideSeveral", {"--hide", "6,2", "--hide=4"}, {}, With([](ViewSettings& v) { v.hidden = 0b1010100; })},
        OptionCase{"Centre", {"--centre"}, {}, With([](ViewSettings& v) { v.turnAboutCentre = true; })},
        OptionCase{"ViewLight", {"--view-light"}, {}, With([](ViewSettings& v) { v.lightFromViewer = true; })},
        OptionCase{"Edges", {"--edges"}, {}, With([](ViewSettings& v) { v.edges = true; })},
        OptionCase{"NoLegend", {"--no-legend"}, {}, With([](ViewSettings& v) { v.legend = false; })},
        OptionCase{"Transparent", {"--transparent"}, {}, {}, true},
        OptionCase{"LastValueCounts", {"--step", "2", "--step", "6"}, {}, With([](ViewSettings& v) { v.step = 6; })}),
    [](const auto& info) { return std::string(info.param.name); });

// Every value row's help states its range as the command checks it and the default a
// ViewSettings nobody has changed holds, so the help cannot drift from the row's numbers.
TEST(ViewValueRows, HelpSaysTheRangeAndTheDefault) {
    // Default stream formatting drops trailing zeros, so 3.0 becomes "3" and 0.5 stays "0.5". A
    // least of 0.5 and a most of 3 thus give the "0.5..3" that is looked for in the help.
    auto number = [](double x) {
        std::ostringstream text;
        text << x;
        return text.str();
    };
    const ViewSettings defaults;
    for (const ViewValue& value : ViewValues) {
        const std::string help(value.optionHelp), range = number(value.least) + ".." + number(value.most);
        EXPECT_NE(help.find(range), std::string::npos) << value.option << " does not say " << range;
        std::string byDefault;
        // The kind says which member pointer of the row to read the default through. Sides needs
        // two of them, joined as WIDTHxHEIGHT.
        switch (value.kind) {
            case ViewValueKind::Sides:
                byDefault = number(defaults.*value.whole) + "x" + number(defaults.*value.secondWhole);
                break;
            case ViewValueKind::Whole: byDefault = number(defaults.*value.whole); break;
            case ViewValueKind::Decimal: byDefault = number(defaults.*value.decimal); break;
            case ViewValueKind::PieceSet:
                // The only default with a spelling here is the empty set. A mask with bits set
                // turns into "?", so the search below fails unless the help really says that, and
                // whoever changes the default is led to this line.
                byDefault = defaults.*value.bits == 0 ? "none" : "?";
                break;
        }
        // The closing bracket is left out of the search, so the help may say more after the
        // default.
        EXPECT_NE(help.find("(default: " + byDefault), std::string::npos)
            << value.option << " does not say its default " << byDefault;
        // Rows without a menu text are done once their help is checked. The rest are read through
        // the decimal pointer, so it is asserted first: going through a null member pointer is
        // undefined.
        if (value.menuText.empty()) continue;
        // A menu item sets a value the option could give too, and not the default, which would
        // make an item that changes nothing.
        ASSERT_NE(value.decimal, nullptr) << value.option;
        EXPECT_NE(value.menuValue, defaults.*value.decimal) << value.option;
        EXPECT_GE(value.menuValue, value.least) << value.option;
        EXPECT_LE(value.menuValue, value.most) << value.option;
    }
}

struct BadValueCase {
    const char* name;
    std::vector<std::string> options;
    // Only the part between "pelk render: " and the end of its line; the test adds the prefix and
    // the usage hint.
    const char* message;
};

void PrintTo(const BadValueCase& c, std::ostream* os) { *os << c.name; }

class RenderBadValues : public ::testing::TestWithParam<BadValueCase> {};

// The error text is compared whole, so a second complaint would fail too. No facit.txt is made
// here, and the expected text speaks of the option alone: a bad option is reported before the list
// is opened.
TEST_P(RenderBadValues, AreRefusedWithStatusTwoAndAClearMessage) {
    std::vector<std::string> words = {"render", "facit.txt", "0", "-o", "out.png"};
    words.insert(words.end(), GetParam().options.begin(), GetParam().options.end());
    const InProcessOutcome caught = RunPelkInProcess(words);
    EXPECT_EQ(caught.status, ExitTrouble);
    EXPECT_EQ(caught.out, "");
    EXPECT_EQ(caught.err, "pelk render: " + std::string(GetParam().message) +
                              "\npelk render: run 'pelk render --help' for its usage\n");
}

// Many rows lie just outside a limit: steps 0 and 8, zoom 0.4 and 3.01, width 8193. Others are
// refused for their spelling: '1e0' would be 1, well within 0..3, but exponents are not accepted.
// '0x570' is a width of 0 and a height of 570.
INSTANTIATE_TEST_SUITE_P(
    Render, RenderBadValues,
    ::testing::Values(
        BadValueCase{"StepZero", {"--step", "0"}, "--step wants a whole decimal number 1..7, not '0'"},
        BadValueCase{"StepEight", {"--step", "8"}, "--step wants a whole decimal number 1..7, not '8'"},
        BadValueCase{"StepNotANumber", {"--step", "all"}, "--step wants a whole decimal number 1..7, not 'all'"},
        BadValueCase{"ExplodePastThree", {"--explode", "3.5"}, "--explode wants a decimal number 0..3, not '3.5'"},
        BadValueCase{"ExplodeNegative", {"--explode=-1"}, "--explode wants a decimal number 0..3, not '-1'"},
        BadValueCase{"ExplodeNotANumber", {"--explode", "nan"}, "--explode wants a decimal number 0..3, not 'nan'"},
        BadValueCase{"ExplodeExponent", {"--explode", "1e0"}, "--explode wants a decimal number 0..3, not '1e0'"},
        BadValueCase{"ZoomTooSmall", {"--zoom", "0.4"}, "--zoom wants a decimal number 0.5..3, not '0.4'"},
        BadValueCase{"ZoomTooLarge", {"--zoom", "3.01"}, "--zoom wants a decimal number 0.5..3, not '3.01'"},
        BadValueCase{"HidePieceSeven", {"--hide", "1,7"}, "--hide wants piece numbers 0..6, as 2,5, not '1,7'"},
        BadValueCase{"HideEmptyEntry", {"--hide", "1,,2"}, "--hide wants piece numbers 0..6, as 2,5, not '1,,2'"},
        BadValueCase{"HideNothing", {"--hide="}, "--hide wants piece numbers 0..6, as 2,5, not ''"},
        BadValueCase{"AngleOutOfRange", {"--angles", "25,361,0"}, "--angles wants three whole degrees 0..360, as 25,25,0, not '25,361,0'"},
        BadValueCase{"TwoAngles", {"--angles", "25,25"}, "--angles wants three whole degrees 0..360, as 25,25,0, not '25,25'"},
        BadValueCase{"SizeWithoutHeight", {"--size", "801"}, "--size wants WIDTHxHEIGHT in pixels, each 1..8192, not '801'"},
        BadValueCase{"SizeZero", {"--size", "0x570"}, "--size wants WIDTHxHEIGHT in pixels, each 1..8192, not '0x570'"},
        BadValueCase{"SizeTooLarge", {"--size", "8193x10"}, "--size wants WIDTHxHEIGHT in pixels, each 1..8192, not '8193x10'"},
        BadValueCase{"CentreWithAValue", {"--centre=yes"}, "option --centre takes no value"},
        BadValueCase{"StepWithoutValue", {"--step"}, "option --step needs a value (K)"},
        BadValueCase{"UnknownOption", {"--shadows"}, "unknown or ambiguous option '--shadows'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RenderArguments, WantAnOutputAndTwoOperands) {
    const InProcessOutcome withoutOutput = RunPelkInProcess({"render", "facit.txt", "0"});
    EXPECT_EQ(withoutOutput.status, ExitTrouble);
    // rfind with a start of 0 can match only at the very beginning, so a result of 0 means the
    // text starts with this line. What follows it is printed on failure but not compared.
    EXPECT_EQ(withoutOutput.err.rfind("pelk render: wants -o OUT.png (- for standard output)\n", 0), 0u) << withoutOutput.err;
    const InProcessOutcome withoutPosition = RunPelkInProcess({"render", "facit.txt", "-o", "out.png"});
    EXPECT_EQ(withoutPosition.status, ExitTrouble);
    EXPECT_EQ(withoutPosition.err.rfind("pelk render: wants FILE POSITION\n", 0), 0u) << withoutPosition.err;
}

// A picture under another format's ending is refused before anything is read or drawn, as
// pieces and instructions refuse theirs; the ending's case does not matter.
TEST(RenderArguments, AnOutputEndingForAnotherFormatIsRefused) {
    struct Case {
        const char* command;
        const char* output;
        const char* wanted;
    };
    // The last ending decides, so x.png.pdf is refused as a picture. A bare ".gif" is refused as
    // well: something has to stand before the ending.
    for (const Case& c : {Case{"render", "x.gif", ".png"}, Case{"render", "x.png.pdf", ".png"},
                          Case{"animate", "y.png", ".gif"}, Case{"animate", ".gif", ".gif"}}) {
        // none.txt does not exist, yet the complaint is about the output name, which shows that
        // the ending is checked first.
        const InProcessOutcome caught = RunPelkInProcess({c.command, "none.txt", "0", "-o", c.output});
        EXPECT_EQ(caught.status, ExitTrouble) << c.output;
        EXPECT_EQ(caught.err, "pelk " + std::string(c.command) + ": -o wants a file name ending in " + c.wanted +
                                  ", not '" + c.output + "'\npelk " + c.command + ": run 'pelk " + c.command +
                                  " --help' for its usage\n");
    }
    // An accepted name goes on to read the list, which is not there.
    for (const char* command : {"render", "animate"}) {
        // command is a const char*, so it is compared through a std::string; == on two pointers
        // would compare addresses and not letters.
        const InProcessOutcome caught =
            RunPelkInProcess({command, "none.txt", "0", "-o", command == std::string("render") ? "X.PNG" : "y.Gif"});
        EXPECT_EQ(caught.err, "pelk " + std::string(command) + ": cannot open none.txt: No such file or directory\n");
    }
}

// --- the pictures ---------------------------------------------------------------------------

TEST_F(RenderCommandTest, DefaultPictureIsTheViewersFirstFrameOnStandardOutput) {
    // Starts as the opposite of what is expected, so the check below passes only if ReadPng sets
    // it.
    bool hadAlpha = true;
    const Picture picture = ReadPng(Render({list_, "0", "-o", "-"}).out, &hadAlpha);
    ASSERT_EQ(picture.width, DefaultViewWidth);
    ASSERT_EQ(picture.height, DefaultViewHeight);
    EXPECT_FALSE(hadAlpha) << "the picture is opaque unless asked otherwise";
    const auto expected = SceneFrame({}, {});
    // Size and opacity are checked before this point and need no reference frame; only the
    // comparison of pixels is skipped.
    if (expected.empty()) GTEST_SKIP() << "no headless OpenGL here";
    int differing = 0;
    // Four bytes to a pixel, and the || chain adds at most 1 for each, so a pixel wrong in both
    // red and blue counts once. The frame's own alpha is left out of the comparison: the opaque
    // picture must hold 255 there whatever the frame has.
    for (std::size_t i = 0; i < expected.size(); i += 4)
        differing += expected[i] != picture.rgba[i] || expected[i + 1] != picture.rgba[i + 1] ||
                     expected[i + 2] != picture.rgba[i + 2] || picture.rgba[i + 3] != 255;
    EXPECT_EQ(differing, 0);
}

TEST_F(RenderCommandTest, EveryOptionTogetherGivesTheScenesFrameForThoseSettings) {
    // The position comes after most of the options, and -o is joined to its path, so the order and
    // the joined form are tried as well.
    Render({list_, "--angles=10,200,30", "--step", "5", "--explode", "0.5", "--hide", "1,3", "--centre", "--view-light",
            "--no-legend", "--size", "240x160", "--transparent", "0", "-o" + out_});
    ViewSettings view;
    view.width = 240;
    view.height = 160;
    view.step = 5;
    view.explode = 0.5f;
    // Bits 1 and 3, for '--hide 1,3'.
    view.hidden = 0b1010;
    view.turnAboutCentre = true;
    view.lightFromViewer = true;
    view.legend = false;
    const auto expected = SceneFrame({10, 200, 30, 0}, view);
    if (expected.empty()) GTEST_SKIP() << "no headless OpenGL here";
    bool hadAlpha = false;
    const Picture picture = ReadPng(ReadFileBytes(out_), &hadAlpha);
    EXPECT_TRUE(hadAlpha);
    ASSERT_EQ(picture.rgba.size(), expected.size());
    // Alpha is part of the comparison this time, unlike in the default picture. EXPECT_TRUE keeps
    // a failure from printing two vectors of 240 * 160 * 4 = 153600 bytes.
    EXPECT_TRUE(picture.rgba == expected) << "RGBA exactly as presented";
}

// While the steps show, each legend entry carries its piece's own number, the one its name
// begins with: two lines built in different orders number the legend alike, and the numbers are
// there to see.
TEST(LegendNumbers, AreThePiecesOwnWhateverTheBuildOrder) {
    ViewSettings view;
    // Any step at which the numbers are drawn needs two lines whose orders differ, as these do
    // from the third piece on; otherwise equal numbers would prove nothing.
    view.step = 6;
    // Build orders 0 1 3 2 4 6 5 and 0 1 4 3 2 6 5.
    const Picture first = test::SceneFrame(StringList({FirstLine}), {}, view);
    if (first.rgba.empty()) GTEST_SKIP() << "no headless OpenGL here";
    const Picture other = test::SceneFrame(StringList({"6 0 2 52 27 40 65 73 "}), {}, view);
    // The numbers stand left of the column, right of the cube.
    const int right = static_cast<int>(LegendColumnLeft(first.width, first.height));
    // A strip 40 pixels wide, ending just before the legend column. Only this strip is compared,
    // as the cubes themselves may look different.
    const int left = right - 40;
    int lit = 0;
    for (int row = 0; row < first.height; ++row)
        for (int column = left; column < right; ++column) {
            const Rgb a = first.At(column, row), b = other.At(column, row);
            EXPECT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << column << ", " << row;
            if (a.r == 255 && a.g == 255 && a.b == 255) ++lit;
            // One differing pixel settles it; going on could report each pixel of the strip.
            if (HasFailure()) return;
        }
    // Two empty strips would match as well, so pure white pixels are counted: more than 70, an
    // average of over ten for each of the seven numbers.
    EXPECT_GT(lit, 7 * 10);
}

TEST_F(RenderCommandTest, TransparentKeepsTheFramesAlpha) {
    const Picture picture = ReadPng(Render({list_, "0", "--transparent", "--no-legend", "--size", "200x150", "-o", "-"}).out);
    ASSERT_EQ(picture.width, 200);
    // Rows of 200 pixels, four bytes each, alpha last: column 100, row 75 is byte (75 * 200 + 100)
    // * 4 + 3 = 60403. The 200 is fixed here, which is why the width is asserted first.
    const auto alpha = [&](int column, int row) { return picture.rgba[(std::size_t(row) * 200 + column) * 4 + 3]; };
    EXPECT_EQ(alpha(0, 0), 0) << "the background is transparent";
    EXPECT_EQ(alpha(100, 75), 255) << "the cube is opaque";
}

TEST_F(RenderCommandTest, AnglesAndSizeChooseTheFrame) {
    // The size shows in the picture's dimensions and the half turn in the colour of one pixel, so
    // no reference frame is needed.
    Render({list_, "0", "--angles", "0,180,0", "--size", "400x200", "-o", out_});
    const Picture picture = ReadPng(ReadFileBytes(out_));
    ASSERT_EQ(picture.width, 400);
    ASSERT_EQ(picture.height, 200);
    // Seen from behind, the back of the piece 0 cube on cell 0 is in the middle.
    const PixelPosition p = Project(0, 0, -14.5, 400, 200);
    EXPECT_TRUE(Near(picture.At(p.column, p.row), Lit(PieceColours[0], SideShade)));
}

// --- failures -------------------------------------------------------------------------------

struct FailingRender {
    const char* name;
    std::vector<std::string> args;  // LIST stands for the list file, OUT for the picture, DIR the folder
    std::string err;                // the same names in it are replaced too
    // In the rows below, 1 goes with a line or position the list cannot supply, and 2 with a
    // malformed argument or a file that cannot be opened or written.
    int status;
};

void PrintTo(const FailingRender& c, std::ostream* os) { *os << c.name; }

// Takes WithParamInterface because the fixture already derives from ::testing::Test; TestWithParam
// would bring in a second Test base.
class RenderFailure : public RenderCommandTest, public ::testing::WithParamInterface<FailingRender> {};

TEST_P(RenderFailure, SaysWhyAndWritesNoPicture) {
    auto expand = [&](std::string text) {
        // Each search resumes after the text just put in, so a path that happens to contain the
        // word being replaced is not expanded again without end.
        for (const auto& [from, to] : {std::pair<std::string, std::string>{"LIST", list_}, {"OUT", out_}, {"DIR", dir_.string()}})
            for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
                text.replace(at, from.size(), to);
        return text;
    };
    std::vector<std::string> words = {"render"};
    for (const std::string& arg : GetParam().args) words.push_back(expand(arg));
    const InProcessOutcome caught = RunPelkInProcess(words);
    EXPECT_EQ(caught.status, GetParam().status);
    EXPECT_EQ(caught.err, expand(GetParam().err));
    // Covers the output into a missing folder too: if the command created DIR/missing, that entry
    // would fail the check.
    EXPECT_TRUE(NoOutput());
}

// Positions count from 0 and the lines in messages from 1, so position 1 is reported as LIST:2 and
// position 2 as LIST:3. With three lines in the file, 3 is the first position past its end.
INSTANTIATE_TEST_SUITE_P(
    Render, RenderFailure,
    ::testing::Values(
        FailingRender{"UnparsableLine", {"LIST", "1", "-o", "OUT"},
                      "LIST:2: '' is not a valid integer value (field 8 is empty: every field ends with one space)\n", 1},
        FailingRender{"RowPastTheTable", {"LIST", "2", "-o", "OUT"}, "LIST:3: Ugyldig række 85\n", 1},
        FailingRender{"PastTheList", {"LIST", "3", "-o", "OUT"},
                      "pelk render: List index out of bounds (3); LIST has positions 0..2\n", 1},
        FailingRender{"PositionNotDecimal", {"LIST", "$1", "-o", "OUT"},
                      "pelk render: POSITION wants a whole decimal number 0..2147483647, not '$1'\n"
                      "pelk render: run 'pelk render --help' for its usage\n", 2},
        FailingRender{"MissingFile", {"DIR/none.txt", "0", "-o", "OUT"},
                      "pelk render: cannot open DIR/none.txt: No such file or directory\n", 2},
        FailingRender{"Directory", {"DIR", "0", "-o", "OUT"}, "pelk render: cannot open DIR: Is a directory\n", 2},
        FailingRender{"OutputIntoAMissingFolder", {"LIST", "0", "--size", "8x8", "-o", "DIR/missing/frame.png"},
                      "pelk render: cannot write DIR/missing/frame.png: No such file or directory\n", 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelk::test
