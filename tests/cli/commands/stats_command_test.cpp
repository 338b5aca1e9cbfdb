// pelk stats on a collection grown at random: its numbers against each figure counted on its own
// by the figure solver, its duplicates against copies made turned and mirrored, its skips, its
// chart files, and its refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/figure.h"
#include "model/figure_drawing.h"
#include "model/figure_solver.h"
#include "tests/support/shell_test.h"
#include "tests/support/temp_dir.h"

namespace pelk {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The figure file turned half round about the upright axis (each slice's rows and each row read
// backwards), or mirrored left to right (each row read backwards).
std::string Turned(const std::string& text, bool mirrorOnly) {
    std::vector<std::string> out, slice;
    auto flush = [&] {
        if (!mirrorOnly) std::reverse(slice.begin(), slice.end());
        out.insert(out.end(), slice.begin(), slice.end());
        slice.clear();
    };
    for (std::string line : Lines(text)) {
        if (line.starts_with('#')) { out.push_back(line); continue; }
        if (line.empty()) { flush(); out.push_back(line); continue; }
        std::reverse(line.begin(), line.end());
        slice.push_back(line);
    }
    flush();
    std::string joined;
    for (const std::string& line : out) joined += line + "\n";
    return joined;
}

class StatsCommand : public test::ShellTest {
protected:
    StatsCommand() : ShellTest({{"P", PELK_BINARY}, {"B", PELK_BENCH_DIR}}, std::chrono::seconds(120)) {}
    void SetUp() override {
        fs::create_directories(figures_);
        const auto grown = Run("bash $B/grow_figures.sh $D/figures 40 7");
        ASSERT_EQ(grown.status, 0) << grown.err;
    }

    const fs::path figures_ = dir_ / "figures";
};

// Every number of the report is what counting each figure alone gives.
TEST_F(StatsCommand, ItsNumbersAreEachFigureCountedAlone) {
    const auto ran = Run("$P stats --json $D/figures");
    ASSERT_EQ(ran.status, 0) << ran.err;
    const auto report = nlohmann::json::parse(ran.out);
    ASSERT_EQ(report["read"], 40);

    std::map<std::string, std::int64_t> distinctOf;
    long fillable = 0;
    std::vector<std::int64_t> counts;
    for (const fs::directory_entry& entry : fs::directory_iterator(figures_)) {
        const FigureCounts c = CountFigureSolutions(ParseFigureDrawing(test::ReadFileBytes(entry.path().string())));
        distinctOf[entry.path().string()] = c.all > 0 ? c.distinct : 0;
        if (c.all > 0) { ++fillable; counts.push_back(c.distinct); }
    }
    EXPECT_EQ(report["reasons"]["fillable"], fillable);
    long notFillable = 0;
    for (const char* reason : {"too-few", "too-many", "part", "colours", "none"}) notFillable += report["reasons"][reason].get<long>();
    EXPECT_EQ(notFillable, 40 - fillable);

    for (const auto& figure : report["figures"]) {
        const std::int64_t expected = distinctOf.at(figure["file"].get<std::string>());
        if (expected > 0) EXPECT_EQ(figure["distinct"], expected) << figure["file"];
        else EXPECT_NE(figure["reason"], "fillable") << figure["file"];
    }
    // Each bar holds the figures whose count lies in it, and the bars hold them all.
    long inBars = 0;
    for (const auto& bar : report["histogram"]) {
        const auto least = bar["least"].get<std::int64_t>(), most = bar["most"].get<std::int64_t>();
        EXPECT_EQ(bar["figures"].get<long>(),
                  std::count_if(counts.begin(), counts.end(), [&](std::int64_t n) { return n >= least && n <= most; }));
        inBars += bar["figures"].get<long>();
    }
    EXPECT_EQ(inBars, fillable);
    EXPECT_EQ(static_cast<long>(report["single"].size()), std::count(counts.begin(), counts.end(), 1));
    // The ten with most, most first, and none left out that has more than the last of them.
    std::sort(counts.rbegin(), counts.rend());
    const auto& most = report["most"];
    ASSERT_EQ(most.size(), std::min<std::size_t>(10, counts.size()));
    for (std::size_t n = 0; n < most.size(); ++n)
        EXPECT_EQ(report["figures"][most[n].get<std::size_t>()]["distinct"], counts[n]);
    EXPECT_TRUE(report["duplicates"].empty());
}

// A figure copied turned is named the same figure; copied mirrored, its mirror image (unless it is
// its own); a figure of 26 cubes is counted as too few; a file refused is skipped, exit status 1.
TEST_F(StatsCommand, NamesCopiesTurnedAndMirroredAndSkipsWhatItCannotRead) {
    const std::string first = Read(figures_ / "grown-00001.soma");
    Write(figures_ / "turned.soma", Turned(first, false));
    Write(figures_ / "mirrored.soma", Turned(first, true));
    Write(figures_ / "small.soma", "xxx\nxxx\nxxx\n\nxxx\nxxx\nxxx\n\nxxx\nxxx\nxx.\n");
    Write(figures_ / "tab.soma", "xx\tx\n");
    const auto ran = Run("$P stats --json $D/figures");
    EXPECT_EQ(ran.status, 1) << ran.err;
    const auto report = nlohmann::json::parse(ran.out);
    EXPECT_EQ(report["read"], 43);
    ASSERT_EQ(report["skipped"].size(), 1u);
    EXPECT_NE(report["skipped"][0]["file"].get<std::string>().find("tab.soma"), std::string::npos);
    EXPECT_EQ(report["reasons"]["too-few"], 1);

    auto fileOf = [&](const nlohmann::json& index) {
        return fs::path(report["figures"][index.get<std::size_t>()]["file"].get<std::string>()).filename().string();
    };
    bool same = false, mirror = false;
    for (const auto& group : report["duplicates"]) {
        std::vector<std::string> names, mirrors;
        for (const auto& n : group["figures"]) names.push_back(fileOf(n));
        for (const auto& n : group["mirrors"]) mirrors.push_back(fileOf(n));
        names.insert(names.end(), mirrors.begin(), mirrors.end());
        const bool hasFirst = std::count(names.begin(), names.end(), "grown-00001.soma") > 0;
        if (group["kind"] == "same" && hasFirst) {
            same = std::count(names.begin(), names.end(), "turned.soma") > 0;
            // A figure that is its own mirror image has its mirrored copy in the same group.
            mirror = mirror || std::count(names.begin(), names.end(), "mirrored.soma") > 0;
        }
        if (group["kind"] == "mirror" && hasFirst) mirror = std::count(names.begin(), names.end(), "mirrored.soma") > 0;
    }
    EXPECT_TRUE(same) << ran.out;
    EXPECT_TRUE(mirror) << ran.out;

    const auto text = Run("$P stats $D/figures");
    EXPECT_NE(text.out.find("skipped: 1"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("too few cubes (too-few): 1"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("turned.soma"), std::string::npos) << text.out;
}

// A collection in the collectors' notation: its figure read and judged, its given solution
// that is none named with its line, exit status 1.
TEST_F(StatsCommand, ReadsTheNotationAndNamesAWrongGivenSolution) {
    fs::create_directories(dir_ / "notation");
    Write(dir_ / "notation" / "samling.txt",
          "Prose before the figures is passed over.\n"
          "/SOMA001\n"
          "; terning\n"
          "/111/222/233/\n"
          "/334/444/555/\n"
          "/566/667/777/\n");
    const auto ran = Run("$P stats --json $D/notation");
    EXPECT_EQ(ran.status, 1) << ran.err;
    const auto report = nlohmann::json::parse(ran.out);
    EXPECT_EQ(report["read"], 1);
    EXPECT_EQ(report["figures"][0]["name"], "terning");
    EXPECT_EQ(report["figures"][0]["distinct"], 240);
    ASSERT_FALSE(report["wrong"].empty());
    EXPECT_EQ(report["wrong"][0]["line"], 4);
    EXPECT_NE(report["wrong"][0]["id"].get<std::string>().find("SOMA001"), std::string::npos);
}

// The chart is drawn in the format its name asks for; a name of none, or no figure at all, is refused.
TEST_F(StatsCommand, DrawsTheChartAsItsNameSaysAndRefusesOtherNames) {
    struct Case { const char* name; std::string begins; };
    for (const Case& c : {Case{"chart.png", "\x89PNG"}, Case{"chart.svg", "<?xml"}, Case{"chart.PDF", "%PDF"}}) {
        const auto ran = Run(std::string("$P stats $D/figures -o $D/") + c.name);
        EXPECT_EQ(ran.status, 0) << c.name << ran.err;
        EXPECT_TRUE(Read(c.name).starts_with(c.begins)) << c.name;
    }
    const auto wrong = Run("$P stats $D/figures -o $D/chart.gif");
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.err.find(".svg, .png or .pdf"), std::string::npos) << wrong.err;
    EXPECT_FALSE(fs::exists(dir_ / "chart.gif"));
    EXPECT_EQ(Run("$P stats").status, 2);
    EXPECT_EQ(Run("$P stats $D/missing").status, 2);
}

}  // namespace
}  // namespace pelk
