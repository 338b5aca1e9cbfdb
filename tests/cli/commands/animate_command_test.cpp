// pelk animate: the options reach the request, the GIF read back with giflib holds the frames
// planned, at the size asked for, looping, each frame as the scene draws it; a failure says why
// and leaves no file.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>

#include "cli/commands/animate_command.h"
#include "cli/pelk_command_line.h"
#include "cli/commands.h"
#include "cli/io/console.h"
#include "cli/failures.h"
#include "render/assembly_playback.h"
#include "render/scene.h"
#include "tests/support/headless_fixture.h"
#include "tests/support/pelk_in_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/gif_frames.h"

namespace pelk::test {
namespace {

namespace fs = std::filesystem;

// Checks animation in stages: options are parsed into a request, the frame plan is examined as
// plain data, and whole runs in process write a GIF that is decoded and held against that plan.
// The runs share a fixture that gives each test its own folder with a two-line list, and the
// failure cases reuse it to see that the folder gains nothing. Decoded pictures are compared with
// renders of the line below, so it must stay the list's first line. Its closing space matters:
// every field ends with one.
constexpr const char* FirstLine = "1 0 2 38 34 56 82 68 ";

// unique_ptr calls its deleter only for a non-null pointer, so a failed open never reaches
// DGifCloseFile.
struct GifCloser {
    void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};
using Gif = std::unique_ptr<GifFileType, GifCloser>;

// A failed open returns null, so callers assert on the result before using it. A failed read also
// marks the test failed, but still returns the handle with whatever was decoded.
Gif ReadGif(const std::string& path) {
    int error = 0;
    Gif gif(DGifOpenFileName(path.c_str(), &error));
    if (!gif) {
        ADD_FAILURE() << GifErrorString(error);
        return gif;
    }
    if (DGifSlurp(gif.get()) != GIF_OK) ADD_FAILURE() << GifErrorString(gif->Error);
    return gif;
}

// How often the animation plays: 0 for ever, -1 when it says nothing.
int LoopCount(const GifFileType* gif) {
    const SavedImage& first = gif->SavedImages[0];
    // The loop count spans two consecutive blocks, the application's name and then its data, so
    // the search stops one short of the end. No blocks, or a single one, gives -1.
    for (int i = 0; i + 1 < first.ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = first.ExtensionBlocks[i];
        const ExtensionBlock& data = first.ExtensionBlocks[i + 1];
        // The lengths are tested before the bytes are touched. The count is stored low byte first:
        // data 1, 0, 0 gives 0, and 1, 5, 0 gives 5.
        if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
            std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 && data.ByteCount == 3 && data.Bytes[0] == 1)
            return data.Bytes[1] | (data.Bytes[2] << 8);
    }
    return -1;
}

// The scene's own frame for the first line, RGB; empty without OpenGL.
std::vector<std::uint8_t> SceneFrame(const SliderPositions& sliders, const ViewSettings& view) {
    // The qualifier is needed: inside this unnamed namespace the plain name finds this function
    // and hides the helper of the same name.
    const auto rgba = test::SceneFrame(StringList({FirstLine}), sliders, view).rgba;
    std::vector<std::uint8_t> rgb;
    // Drops every fourth byte, the alpha, because a decoded GIF frame is compared as three bytes a
    // pixel.
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    return rgb;
}

class AnimateCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The second line has the same numbers without the closing space, which leaves its eighth
        // field unfinished. The UnparsableLine case depends on that, so the space must not be
        // added.
        list_ = dir_.Write("facit.txt", std::string(FirstLine) + "\n1 0 2 38 34 56 82 68\n");
        out_ = dir_.PathOf("assembly.gif");
    }

    // Looks for anything besides the list, not just the GIF's own name, so a leftover temporary
    // file or a newly made folder counts as output too.
    bool NoOutput() const {
        for (const auto& entry : fs::directory_iterator(dir_.Path()))
            if (entry.path().filename() != "facit.txt") return false;
        return true;
    }

    TempDir dir_;
    std::string list_, out_;
};

struct OptionCase {
    const char* name;
    std::vector<std::string> options;
    SliderPositions sliders;
    int width, height;
    bool centre, viewLight;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type.
void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

class AnimateOptions : public ::testing::TestWithParam<OptionCase> {};

// Nothing is drawn and no list is written here. The position 9 comes from the arguments, so the
// line inside a case's sliders is not compared.
TEST_P(AnimateOptions, EachOptionReachesTheRequest) {
    std::vector<std::string> args = {"facit.txt", "9", "-o", "out.gif"};
    args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
    Console console(-1, -1);
    const AnimateRequest request = ReadAnimateRequest(ParseCommandLine(AnimateCommand, args, console));
    EXPECT_EQ(request.file, "facit.txt");
    EXPECT_EQ(request.output, "out.gif");
    EXPECT_EQ(request.sliders.angleX, GetParam().sliders.angleX);
    EXPECT_EQ(request.sliders.angleY, GetParam().sliders.angleY);
    EXPECT_EQ(request.sliders.angleZ, GetParam().sliders.angleZ);
    EXPECT_EQ(request.sliders.line, 9);
    // Starting from the defaults and comparing the whole struct also catches an option that
    // changes a setting it should leave alone.
    ViewSettings view;
    view.width = GetParam().width, view.height = GetParam().height;
    view.turnAboutCentre = GetParam().centre, view.lightFromViewer = GetParam().viewLight;
    EXPECT_TRUE(request.view == view);
}

INSTANTIATE_TEST_SUITE_P(
    Animate, AnimateOptions,
    ::testing::Values(OptionCase{"Defaults", {}, {}, 801, 570, false, false},
                      OptionCase{"Size", {"--size", "320x240"}, {}, 320, 240, false, false},
                      OptionCase{"Angles", {"--angles=0,90,360"}, {0, 90, 360, 0}, 801, 570, false, false},
                      OptionCase{"Centre", {"--centre"}, {}, 801, 570, true, false},
                      OptionCase{"ViewLight", {"--view-light"}, {}, 801, 570, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnimationFrames, AssembleFromTheEmptyCubeThenTurnOnceAndComeBack) {
    ViewSettings view;
    view.turnAboutCentre = true;
    const SliderPositions start{25, 25, 0, 0};
    const std::vector<AnimationFrame> frames = AnimationFrames(start, view);
    // Fatal, because front() and back() below need a plan that is not empty.
    ASSERT_GT(frames.size(), 100u);
    EXPECT_EQ(frames.front().view.step, 0);
    int centiseconds = 0, lastStep = 0, assembling = 0, turning = 0;
    for (const AnimationFrame& f : frames) {
        EXPECT_GE(f.view.step, lastStep) << "pieces never leave";
        lastStep = f.view.step;
        EXPECT_TRUE(f.view.turnAboutCentre) << "the request's view is kept";
        EXPECT_GT(f.delay, 0);
        centiseconds += f.delay;
        // Frames at the starting angle with no piece on its way, such as the empty cube or a
        // pause, count as neither turning nor assembling.
        if (f.sliders.angleY != start.angleY)
            ++turning;
        else if (f.view.step > 0 && f.view.arriving < 1.0f)
            ++assembling;
        EXPECT_EQ(f.sliders.angleX, start.angleX);
        EXPECT_EQ(f.sliders.angleZ, start.angleZ);
    }
    // Each piece slides in over ArrivalSeconds at 25 frames a second; the turn ends where it began.
    EXPECT_EQ(assembling, static_cast<int>(std::lround(AssemblySeconds * 25)));
    // With 90 turned frames and the step back to the start, 360 degrees are spread over 91 steps,
    // just under 4 degrees each.
    EXPECT_GE(turning, 90) << "a slow turn, a few degrees a frame";
    EXPECT_EQ(frames.back().sliders.angleY, start.angleY);
    EXPECT_EQ(frames.back().view.step, PieceCount);
    // Delays are in hundredths of a second, so the whole animation lasts between 6 and 15 seconds.
    EXPECT_GE(centiseconds, 600);
    EXPECT_LE(centiseconds, 1500);
}

TEST_F(AnimateCommandTest, TheGifHoldsThePlannedFramesAtItsSizeLoopingEachAsTheSceneDrawsIt) {
    const InProcessOutcome caught = RunPelkInProcess({"animate", list_, "0", "--size", "200x150", "--centre", "-o", out_});
    // Both the status and the message must match before skipping, so any other trouble still fails
    // the test.
    if (caught.status == ExitTrouble && caught.err.find("no OpenGL") != std::string::npos)
        GTEST_SKIP() << caught.err;
    ASSERT_EQ(caught.status, ExitOk) << caught.err;
    EXPECT_EQ(caught.out, "");
    EXPECT_EQ(caught.err, "");

    ViewSettings view;
    view.width = 200, view.height = 150, view.turnAboutCentre = true;
    // Default sliders stand for a command given no --angles, which the Defaults case above
    // confirms.
    const std::vector<AnimationFrame> planned = AnimationFrames({}, view);
    const Gif gif = ReadGif(out_);
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->SWidth, 200);
    EXPECT_EQ(gif->SHeight, 150);
    // Fatal, since the loops below use the plan's indices on the GIF's frames.
    ASSERT_EQ(gif->ImageCount, static_cast<int>(planned.size()));
    EXPECT_EQ(LoopCount(gif.get()), 0);

    const auto played = pelk::test::PlayedGifFrames(gif.get(), 3);
    for (std::size_t f = 0; f < planned.size(); ++f) {
        GraphicsControlBlock control{};
        // The result is not checked: without a control block the zeroed delay remains, and it
        // differs from a planned delay, which is above 0.
        DGifSavedExtensionToGCB(gif.get(), static_cast<int>(f), &control);
        EXPECT_EQ(control.DelayTime, planned[f].delay) << "frame " << f;
    }
    // The empty cube, a piece on its way, the whole cube, a turned cube: pixel for pixel.
    for (const std::size_t f : {std::size_t{0}, std::size_t{12}, planned.size() / 2, planned.size() - 2}) {
        SliderPositions sliders = planned[f].sliders;
        // The expected picture is drawn from a list holding just the first line, so position 0 is
        // the one that exists.
        sliders.line = 0;
        const auto expected = SceneFrame(sliders, planned[f].view);
        // Compared inside EXPECT_TRUE so that a mismatch prints the frame's step and angle, not
        // two buffers of 200 x 150 x 3 = 90,000 bytes.
        EXPECT_TRUE(played[f] == expected) << "frame " << f << " (step " << planned[f].view.step << ", angle Y "
                                           << planned[f].sliders.angleY << ")";
    }
}

TEST_F(AnimateCommandTest, AtTheDefaultSizeTheFileStaysSmall) {
    const InProcessOutcome caught = RunPelkInProcess({"animate", list_, "0", "--view-light", "-o", out_});
    if (caught.status == ExitTrouble && caught.err.find("no OpenGL") != std::string::npos)
        GTEST_SKIP() << caught.err;
    ASSERT_EQ(caught.status, ExitOk) << caught.err;
    const Gif gif = ReadGif(out_);
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->SWidth, DefaultViewWidth);
    EXPECT_EQ(gif->SHeight, DefaultViewHeight);
    // One frame is 801 x 570 = 456,570 pixels, so at a byte each the limit of 3,145,728 bytes
    // would hold fewer than seven uncompressed frames.
    EXPECT_LT(fs::file_size(out_), 3u * 1024 * 1024);
}

struct FailingAnimate {
    const char* name;
    std::vector<std::string> args;  // {LIST} stands for the list file, {OUT} for the GIF, {DIR} the folder
    std::string err;
    int status;
};

void PrintTo(const FailingAnimate& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class AnimateFailure : public AnimateCommandTest, public ::testing::WithParamInterface<FailingAnimate> {};

TEST_P(AnimateFailure, SaysWhyAndWritesNoFile) {
    // The search resumes after the inserted text, so a path is never expanded again for the same
    // mark and the loop ends. "{LIST}:2:" becomes the list's path followed by ":2:".
    auto expand = [&](std::string text) {
        for (const auto& [from, to] : {std::pair<std::string, std::string>{"{LIST}", list_}, {"{OUT}", out_}, {"{DIR}", dir_.Path()}})
            for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
                text.replace(at, from.size(), to);
        return text;
    };
    std::vector<std::string> words = {"animate"};
    for (const std::string& arg : GetParam().args) words.push_back(expand(arg));
    // There is no skip for missing OpenGL here, so each of these failures must be reported as
    // written on a machine without it too.
    const InProcessOutcome caught = RunPelkInProcess(words);
    EXPECT_EQ(caught.status, GetParam().status);
    EXPECT_EQ(caught.err, expand(GetParam().err));
    EXPECT_TRUE(NoOutput());
}

// Ends the message of the cases where the command line itself is wrong; a bad list line, a
// position past the list and an unwritable output go without it.
const std::string UsageHint = "pelk animate: run 'pelk animate --help' for its usage\n";

INSTANTIATE_TEST_SUITE_P(
    Animate, AnimateFailure,
    ::testing::Values(
        FailingAnimate{"NoOutput", {"{LIST}", "0"}, "pelk animate: wants -o OUT.gif (- for standard output)\n" + UsageHint, 2},
        FailingAnimate{"BadSize", {"{LIST}", "0", "--size", "0x10", "-o", "{OUT}"},
                       "pelk animate: --size wants WIDTHxHEIGHT in pixels, each 1..8192, not '0x10'\n" + UsageHint, 2},
        FailingAnimate{"BadAngles", {"{LIST}", "0", "--angles", "1,2", "-o", "{OUT}"},
                       "pelk animate: --angles wants three whole degrees 0..360, as 25,25,0, not '1,2'\n" + UsageHint, 2},
        FailingAnimate{"RenderOnlyOption", {"{LIST}", "0", "--step", "3", "-o", "{OUT}"},
                       "pelk animate: unknown or ambiguous option '--step'\n" + UsageHint, 2},
        FailingAnimate{"UnparsableLine", {"{LIST}", "1", "-o", "{OUT}"},
                       "{LIST}:2: '' is not a valid integer value (field 8 is empty: every field ends with one space)\n", 1},
        FailingAnimate{"PastTheList", {"{LIST}", "2", "-o", "{OUT}"},
                       "pelk animate: List index out of bounds (2); {LIST} has positions 0..1\n", 1},
        FailingAnimate{"OutputIntoAMissingFolder", {"{LIST}", "0", "--size", "8x8", "-o", "{DIR}/missing/a.gif"},
                       "pelk animate: cannot write {DIR}/missing/a.gif: No such file or directory\n", 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelk::test
