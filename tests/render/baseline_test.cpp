// What a frame looks like, held against baseline pictures: each row of baselines/cases.txt (a
// list, a line and the options of `pelk render`) is drawn by the pelk program and compared with
// its PNG in baselines/, within the tolerance below.
//
// After a change that is meant to alter frames, write the baselines again and look at them:
//     bash scripts/update-baselines [BUILD_DIR]
// A failing row leaves its frame and a picture of the differences in
// BUILD_DIR/tests/render/baseline-diffs/.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "tests/support/headless_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace pelk::test {
namespace {

namespace fs = std::filesystem;

// A pixel counts as changed when one of its channels moves by more than this; and a frame still
// matches while no more than this share of its pixels changed (456 at the window's 801x570).
// Lighting computed a little differently shifts a channel by a step or two, well under the
// threshold; rasterisation on another machine may move edge pixels of a face by one place, and
// those differ by a whole colour, so only the share absorbs them. A frame that shows something
// else changes far more: the smallest in WrongFrames below, another filling of a figure that swaps
// two pieces' places, changes about 1660 pixels; five degrees of turn change over 10000.
constexpr int ChannelThreshold = 24;
constexpr double ChangedShareAllowed = 0.001;

// One row of cases.txt: name, list (a file in baselines/), line, then the options.
struct BaselineCase {
    std::string name, list, line;
    std::vector<std::string> options;
};

std::ostream& operator<<(std::ostream& out, const BaselineCase& c) { return out << c.name; }

std::vector<BaselineCase> ReadCases() {
    std::vector<BaselineCase> cases;
    std::ifstream in(std::string(PELK_BASELINES_DIR) + "/cases.txt");
    std::string text;
    while (std::getline(in, text)) {
        std::istringstream words(text);
        BaselineCase c;
        if (!(words >> c.name) || c.name[0] == '#') continue;
        words >> c.list >> c.line;
        for (std::string w; words >> w;) c.options.push_back(w);
        cases.push_back(c);
    }
    return cases;
}

// Where and how much two frames differ.
struct FrameDifference {
    bool sameSize = true;
    int changed = 0;          // pixels with a channel moved by more than ChannelThreshold
    int largest = 0;          // the largest move of any channel
    int left = 0, top = 0, right = -1, bottom = -1;  // the box round the changed pixels
    int allowed = 0;

    bool Matches() const { return sameSize && changed <= allowed; }
};

std::ostream& operator<<(std::ostream& out, const FrameDifference& d) {
    if (!d.sameSize) return out << "the frames differ in size";
    out << d.changed << " pixels changed by more than " << ChannelThreshold << " (allowed " << d.allowed
        << "), largest change " << d.largest;
    if (d.changed > 0)
        out << ", within columns " << d.left << ".." << d.right << " and rows " << d.top << ".." << d.bottom;
    return out;
}

FrameDifference Compare(const Picture& expected, const Picture& actual) {
    FrameDifference d;
    if (expected.width != actual.width || expected.height != actual.height || expected.rgba.empty()) {
        d.sameSize = false;
        return d;
    }
    d.allowed = static_cast<int>(ChangedShareAllowed * expected.width * expected.height);
    d.left = expected.width, d.top = expected.height;
    for (int row = 0; row < expected.height; ++row)
        for (int column = 0; column < expected.width; ++column) {
            const Rgb a = expected.At(column, row), b = actual.At(column, row);
            const int move = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            d.largest = std::max(d.largest, move);
            if (move <= ChannelThreshold) continue;
            ++d.changed;
            d.left = std::min(d.left, column), d.right = std::max(d.right, column);
            d.top = std::min(d.top, row), d.bottom = std::max(d.bottom, row);
        }
    return d;
}

// The baseline greyed, with the changed pixels in red, brighter the more they changed.
void WriteDifferencePicture(const Picture& expected, const Picture& actual, const std::string& path) {
    std::vector<std::uint8_t> rgba(expected.rgba.size());
    for (int row = 0; row < expected.height; ++row)
        for (int column = 0; column < expected.width; ++column) {
            const Rgb a = expected.At(column, row), b = actual.At(column, row);
            const int move = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            const std::size_t i = (static_cast<std::size_t>(row) * expected.width + column) * 4;
            const auto grey = static_cast<std::uint8_t>((a.r + a.g + a.b) / 12);
            const bool changed = move > ChannelThreshold;
            rgba[i] = changed ? static_cast<std::uint8_t>(128 + move / 2) : grey;
            rgba[i + 1] = changed ? 0 : grey;
            rgba[i + 2] = changed ? 0 : grey;
            rgba[i + 3] = 255;
        }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(expected.width);
    image.height = static_cast<png_uint_32>(expected.height);
    image.format = PNG_FORMAT_RGBA;
    EXPECT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr)) << "cannot write " << path;
}

class BaselineFrames : public ::testing::TestWithParam<BaselineCase> {
protected:
    // The frame pelk render draws for the row, read back; empty (and the test skipped or failed)
    // when it draws none.
    Picture Render(const BaselineCase& c) {
        std::vector<std::string> args{"render", std::string(PELK_BASELINES_DIR) + "/" + c.list, c.line, "-o",
                                      dir_.PathOf("frame.png")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const ProgramOutcome run = RunProgram(PELK_PROGRAM, args);
        if (run.status == 2 && run.err.find("OpenGL") != std::string::npos) {
            skipped_ = true;
            return {};
        }
        EXPECT_EQ(run.status, 0) << run.err;
        if (run.status != 0) return {};
        return ReadPngFile(dir_.PathOf("frame.png"));
    }

    static Picture Baseline(const BaselineCase& c) {
        return ReadPngFile(std::string(PELK_BASELINES_DIR) + "/" + c.name + ".png");
    }

    TempDir dir_;
    bool skipped_ = false;
};

TEST_P(BaselineFrames, TheFrameMatchesItsBaseline) {
    const BaselineCase& c = GetParam();
    const Picture frame = Render(c);
    if (skipped_) GTEST_SKIP() << "no headless OpenGL here";
    ASSERT_FALSE(frame.rgba.empty());
    const Picture baseline = Baseline(c);
    const FrameDifference d = Compare(baseline, frame);
    const fs::path out = fs::path(PELK_BASELINE_DIFFS_DIR);
    if (d.Matches()) {
        // What an earlier failing run of this row left there no longer says anything.
        std::error_code ignored;
        fs::remove(out / (c.name + ".png"), ignored);
        fs::remove(out / (c.name + "-diff.png"), ignored);
        return;
    }
    fs::create_directories(out);
    fs::copy_file(dir_.PathOf("frame.png"), out / (c.name + ".png"), fs::copy_options::overwrite_existing);
    if (d.sameSize) WriteDifferencePicture(baseline, frame, (out / (c.name + "-diff.png")).string());
    ADD_FAILURE() << c.name << ": " << d << "; the frame and its differences are in " << out.string()
                  << "; if the change is meant: bash scripts/update-baselines";
}

INSTANTIATE_TEST_SUITE_P(Baselines, BaselineFrames, ::testing::ValuesIn(ReadCases()),
                         [](const auto& info) {
                             // Test names take letters, digits and underscores only.
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// The tolerance lets through what rasterisation may move, yet no frame that shows something else:
// each of these, drawn instead of a row, fails against that row's baseline.
struct WrongFrame {
    const char* name;
    const char* row;                 // the row whose baseline it is held against
    BaselineCase drawn;              // what is drawn instead (name unused)
};

class WrongFrames : public BaselineFrames {};

TEST_F(WrongFrames, AreToldFromTheBaselineAndSayWhere) {
    const std::vector<BaselineCase> cases = ReadCases();
    auto row = [&](const std::string& name) {
        const auto it = std::find_if(cases.begin(), cases.end(), [&](const BaselineCase& c) { return c.name == name; });
        EXPECT_NE(it, cases.end()) << "no row " << name;
        return it == cases.end() ? BaselineCase{} : *it;
    };
    for (const WrongFrame& w : std::vector<WrongFrame>{
             {"AnotherLine", "default", {"", "cube.txt", "1", {}}},
             {"TurnedFiveDegreesMore", "turned", {"", "cube.txt", "0", {"--angles", "125,200,75"}}},
             {"TiltedFiveDegrees", "default", {"", "cube.txt", "0", {"--angles", "25,25,5"}}},
             {"OneStepFewer", "step", {"", "cube.txt", "4", {"--step", "2"}}},
             {"LessExploded", "exploded", {"", "cube.txt", "0", {"--explode", "1.2", "--centre"}}},
             {"ExplodedAboutTheCorner", "exploded", {"", "cube.txt", "0", {"--explode", "1.5"}}},
             {"LitFromTheFixedLight", "view-light", {"", "cube.txt", "0", {"--angles", "200,40,30", "--centre"}}},
             {"AnotherFilling", "figure", {"", "bench.txt", "1", {}}},
             {"EdgesOff", "edges", {"", "cube.txt", "0", {}}},
             {"APieceHidden", "default", {"", "cube.txt", "0", {"--hide", "3"}}},
             {"ZoomedLess", "zoomed", {"", "cube.txt", "0", {"--zoom", "1.5", "--angles", "40,30,0"}}},
             {"ZoomedOutInstead", "zoomed-out", {"", "cube.txt", "1", {}}},
         }) {
        const BaselineCase against = row(w.row);
        const Picture frame = Render(w.drawn);
        if (skipped_) GTEST_SKIP() << "no headless OpenGL here";
        const FrameDifference d = Compare(Baseline(against), frame);
        EXPECT_TRUE(d.sameSize) << w.name;
        EXPECT_FALSE(d.Matches()) << w.name << " passes as " << w.row << ": " << d;
        // Where it differs is reported: a box inside the picture round the changed pixels.
        EXPECT_LE(d.left, d.right) << w.name;
        EXPECT_LE(d.top, d.bottom) << w.name;
        EXPECT_GT(d.largest, ChannelThreshold) << w.name;
    }
}

TEST(FrameComparison, ToleratesAFewMovedEdgePixelsButNoMore) {
    Picture a{100, 100, std::vector<std::uint8_t>(100 * 100 * 4, 0)};
    Picture b = a;
    const int allowed = static_cast<int>(ChangedShareAllowed * 100 * 100);
    // Small shifts of every pixel's colour, and up to the allowed count of pixels fully changed.
    for (std::size_t i = 0; i < b.rgba.size(); i += 4) b.rgba[i + 1] = ChannelThreshold;
    for (int k = 0; k < allowed; ++k) b.rgba[static_cast<std::size_t>(k) * 4 * 37] = 255;
    FrameDifference d = Compare(a, b);
    EXPECT_TRUE(d.Matches()) << d;
    EXPECT_EQ(d.changed, allowed);
    EXPECT_EQ(d.largest, 255);
    // One pixel more, far off, fails; the box reaches it.
    b.rgba[(static_cast<std::size_t>(99) * 100 + 98) * 4 + 2] = ChannelThreshold + 1;
    d = Compare(a, b);
    EXPECT_FALSE(d.Matches()) << d;
    EXPECT_EQ(d.right, 98);
    EXPECT_EQ(d.bottom, 99);
    EXPECT_EQ(d.left, 0);
    EXPECT_EQ(d.top, 0);
    // Another size never matches.
    EXPECT_FALSE(Compare(a, Picture{100, 99, std::vector<std::uint8_t>(100 * 99 * 4, 0)}).Matches());
}

}  // namespace
}  // namespace pelk::test
