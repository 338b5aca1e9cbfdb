// pelk render: a PNG of the viewer's frame, or the viewer's message and no file.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "cli/commands.h"
#include "headless_fixture.h"
#include "render/scene.h"

namespace pelk::test {
namespace {

namespace fs = std::filesystem;

// Runs the render command with argument lists and checks its exit status, its message and the PNG
// it leaves behind. SetUp gives each test its own folder holding a three-line list, and an output
// path that does not exist yet. Run calls RunRender in this process and keeps what it printed in
// stderr_, Read decodes the picture for pixel checks, and NoOutput confirms that a failure left
// nothing. One test goes through the built program in a shell instead. TearDown removes the
// folder.
class RenderCommand : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("pelk-render-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        // A parameterised test's name contains a slash, so dir_ can be two levels deep;
        // create_directories makes both.
        fs::create_directories(dir_);
        list_ = (dir_ / "facit.txt").string();
        out_ = (dir_ / "frame.png").string();
        std::ofstream(list_) << "1 0 2 38 34 56 82 68 \r\n1 0 2 38 34 56 82 68\r\n1 85 2 38 34 56 82 68 \r\n";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Each call replaces stderr_, so check the message before running again.
    int Run(const std::vector<std::string>& args) {
        ::testing::internal::CaptureStderr();
        const int status = RunRender(args);
        stderr_ = ::testing::internal::GetCapturedStderr();
        return status;
    }

    // The file's pixels as RGBA, top row first.
    Picture Read(const std::string& path) {
        png_image image{};
        // libpng's simplified API needs a zeroed struct with its version set before the first
        // call.
        image.version = PNG_IMAGE_VERSION;
        Picture picture;
        if (!png_image_begin_read_from_file(&image, path.c_str())) {
            ADD_FAILURE() << path << ": " << image.message;
            return picture;
        }
        // The format must be chosen between the begin and finish calls: libpng converts to it, and
        // PNG_IMAGE_SIZE depends on it. At four bytes a pixel, 801x570 takes 1826280 bytes.
        image.format = PNG_FORMAT_RGBA;
        picture.width = static_cast<int>(image.width);
        picture.height = static_cast<int>(image.height);
        picture.rgba.resize(PNG_IMAGE_SIZE(image));
        // A row stride of 0 means tightly packed rows, which the index arithmetic in the tests
        // relies on.
        if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr))
            ADD_FAILURE() << path << ": " << image.message;
        return picture;
    }

    // The .tmp name is checked too, so a partly written picture left beside the output also counts
    // as output.
    bool NoOutput() const { return !fs::exists(out_) && !fs::exists(out_ + ".tmp"); }

    fs::path dir_;
    std::string list_, out_, stderr_;
};

TEST_F(RenderCommand, WritesTheViewersFirstFrameAtItsSize) {
    ASSERT_EQ(Run({list_, "0", "-o", out_}), 0) << stderr_;
    const Picture picture = Read(out_);
    ASSERT_EQ(picture.width, 801);
    ASSERT_EQ(picture.height, 570);

    // The frame is the scene's own: the same pixels as a redraw at 25, 25, 0 on line 0.
    HeadlessWindow window(801, 570);
    GLContext context = InitGL(window, 2.0f, 30.0f);
    if (context.IsEmpty()) GTEST_SKIP() << window.FailureReason();
    RedrawScene(context, StringList({"1 0 2 38 34 56 82 68 "}), SliderPositions{25, 25, 0, 0});
    const auto expected = window.PresentedPixels();
    DoneGL(context, window);
    int differing = 0;
    // Steps one pixel at a time and counts a pixel once however many channels differ. Alpha is
    // left out here and checked separately below.
    for (std::size_t i = 0; i < expected.size(); i += 4)
        differing += expected[i] != picture.rgba[i] || expected[i + 1] != picture.rgba[i + 1] ||
                     expected[i + 2] != picture.rgba[i + 2];
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(picture.rgba[3], 255) << "the black background is opaque in the picture";
}

TEST_F(RenderCommand, AnglesAndSizeChooseTheFrame) {
    ASSERT_EQ(Run({list_, "0", "--angles", "0,180,0", "--size", "400x200", "-o", out_}), 0) << stderr_;
    const Picture picture = Read(out_);
    ASSERT_EQ(picture.width, 400);
    ASSERT_EQ(picture.height, 200);
    // Seen from behind, the back of the piece 0 cube on cell 0 is in the middle.
    const PixelPosition p = Project(0, 0, -14.5, 400, 200);
    // Four bytes a pixel, rows packed: column 200 of row 100 would start at byte (100 * 400 + 200)
    // * 4 = 160800.
    const std::size_t i = (std::size_t(p.row) * 400 + p.column) * 4;
    EXPECT_TRUE(Near(Rgb{picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]}, Lit(PieceColours[0], SideShade)));
}

struct FailingRender {
    const char* name;
    std::vector<std::string> args;  // "LIST" stands for the list file, "OUT" for the picture
    std::string message;
    int status;
};

class RenderCommandFailure : public RenderCommand, public ::testing::WithParamInterface<FailingRender> {};

TEST_P(RenderCommandFailure, PrintsTheMessageAndWritesNoFile) {
    // A copy, because the parameter is const and the real paths are only known once SetUp has run.
    std::vector<std::string> args = GetParam().args;
    for (std::string& arg : args) {
        if (arg == "LIST") arg = list_;
        if (arg == "OUT") arg = out_;
        // DIR becomes the test's own folder, a path that exists but is no list file; it must give
        // the same message as a missing file.
        if (arg == "DIR") arg = dir_.string();
    }
    EXPECT_EQ(Run(args), GetParam().status);
    // A substring match, so the cases with bad options need only name the option at fault.
    EXPECT_NE(stderr_.find(GetParam().message), std::string::npos) << stderr_;
    EXPECT_TRUE(NoOutput());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderCommandFailure,
    ::testing::Values(
        FailingRender{"UnparsableLine", {"LIST", "1", "-o", "OUT"}, "'' is not a valid integer value.\n", 1},
        FailingRender{"PastTheList", {"LIST", "3", "-o", "OUT"}, "List index out of bounds (3)\n", 1},
        FailingRender{"RowPastTheTable", {"LIST", "2", "-o", "OUT"}, "Ugyldig række 85.\n", 1},
        FailingRender{"PositionNotANumber", {"LIST", "1a", "-o", "OUT"}, "'1a' is not a valid integer value.\n", 1},
        FailingRender{"MissingFile", {"no-such-list.txt", "0", "-o", "OUT"}, "Filnavn eksisterer ikke!\n", 1},
        FailingRender{"Directory", {"DIR", "0", "-o", "OUT"}, "Filnavn eksisterer ikke!\n", 1},
        FailingRender{"NoOutput", {"LIST", "0"}, "usage: pelk render", 2},
        FailingRender{"AngleOutOfRange", {"LIST", "0", "--angles", "25,361,0", "-o", "OUT"}, "--angles", 2},
        FailingRender{"TwoAngles", {"LIST", "0", "--angles", "25,25", "-o", "OUT"}, "--angles", 2},
        FailingRender{"BadSize", {"LIST", "0", "--size", "801", "-o", "OUT"}, "--size", 2},
        FailingRender{"ZeroSize", {"LIST", "0", "--size", "0x570", "-o", "OUT"}, "--size", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Both display variables are removed from the environment, so the program has to render without a
// display server. The single quotes keep paths with spaces whole in the shell.
TEST_F(RenderCommand, PelkProgramRendersWithNoDisplay) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" + std::string(PELK_PROGRAM) + "' render '" +
                                list_ + "' 0 --size 200x100 -o '" + out_ + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const Picture picture = Read(out_);
    EXPECT_EQ(picture.width, 200);
    EXPECT_EQ(picture.height, 100);
    // An opaque black frame holds only the bytes 0 and 255, so any other value shows that
    // something was drawn.
    EXPECT_TRUE(std::any_of(picture.rgba.begin(), picture.rgba.end(), [](std::uint8_t b) { return b != 0 && b != 255; }));
}

TEST_F(RenderCommand, UnwritableOutputLeavesNoFile) {
    // The parent folder is never created, so the picture cannot be opened for writing. Changing
    // out_ itself makes NoOutput look at the new path.
    out_ = (dir_ / "missing-folder" / "frame.png").string();
    EXPECT_EQ(Run({list_, "0", "-o", out_}), 1);
    EXPECT_NE(stderr_.find("frame.png"), std::string::npos) << stderr_;
    EXPECT_TRUE(NoOutput());
}

}  // namespace
}  // namespace pelk::test
