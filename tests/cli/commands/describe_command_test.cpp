// pelk describe as a user runs it: the collection described and read back from JSON, the known
// figures found in the installed folder, the user's folder and --in DIR, turned and mirrored, and
// refused files said on standard error while the others are still described.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/figure_drawing.h"
#include "model/figure_solver.h"
#include "tests/support/shell_test.h"
#include "tests/support/temp_dir.h"

namespace pelk {
namespace {

namespace fs = std::filesystem;

// The cells drawn as a figure file, the top slice first.
std::string FileOf(const std::vector<FigureCell>& cells) {
    int most[3] = {0, 0, 0};
    for (const FigureCell& c : cells) {
        most[0] = std::max(most[0], c.x);
        most[1] = std::max(most[1], c.y);
        most[2] = std::max(most[2], c.z);
    }
    std::string text;
    for (int z = most[2]; z >= 0; --z) {
        for (int y = 0; y <= most[1]; ++y) {
            for (int x = 0; x <= most[0]; ++x) text += std::find(cells.begin(), cells.end(), FigureCell{x, y, z}) != cells.end() ? 'x' : '.';
            text += '\n';
        }
        text += '\n';
    }
    return text;
}

std::vector<FigureCell> CollectionCells(const std::string& file) { return ParseFigureCells(test::ReadFileBytes(std::string(PELK_FIGURES) + "/" + file)).cells; }

// The figure lying on its side (a quarter turn about x), or mirrored left to right; coordinates
// stay at 0 and above.
std::vector<FigureCell> OnItsSide(const std::vector<FigureCell>& cells) {
    std::vector<FigureCell> image;
    for (const FigureCell& c : cells) image.push_back({c.x, c.z, 20 - c.y});
    return image;
}
std::vector<FigureCell> Mirrored(const std::vector<FigureCell>& cells) {
    std::vector<FigureCell> image;
    for (const FigureCell& c : cells) image.push_back({20 - c.x, c.y, c.z});
    return image;
}

class DescribeCommand : public test::ShellTest {
protected:
    // The installed figures are those in $D/system/pelk/figures, the user's in
    // $D/home/pelk/figures: neither the machine's nor the user's own.
    DescribeCommand() : ShellTest({{"P", PELK_BINARY}, {"F", PELK_FIGURES}}) {
        variables_.emplace_back("XDG_DATA_DIRS", (dir_ / "system").string());
        variables_.emplace_back("XDG_DATA_HOME", (dir_ / "home").string());
    }
    void InstallCollection() const {
        fs::create_directories(dir_ / "system" / "pelk");
        fs::create_directory_symlink(PELK_FIGURES, dir_ / "system" / "pelk" / "figures");
    }
};

// Every figure of the collection: its counts are the figure solver's, its reason fits them, and
// it is known as itself.
TEST_F(DescribeCommand, TheCollectionReadBackFromJson) {
    InstallCollection();
    const auto ran = Run("$P describe --json $F/*.soma");
    ASSERT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.err, "");
    const nlohmann::json document = nlohmann::json::parse(ran.out);
    std::set<std::string> described;
    for (const nlohmann::json& figure : document.at("figures")) {
        const fs::path file = figure.at("file").get<std::string>();
        const std::string name = file.filename().string();
        described.insert(name);
        EXPECT_EQ(figure.at("cells"), 27) << name;
        EXPECT_GE(figure.at("parts").get<int>(), 1) << name;
        const auto colours = figure.at("colours").get<std::vector<int>>();
        ASSERT_EQ(colours.size(), 2u) << name;
        EXPECT_EQ(colours[0] + colours[1], 27) << name;
        const int symmetries = figure.at("symmetries").get<int>();
        EXPECT_TRUE(symmetries >= 1 && 48 % symmetries == 0) << name << " " << symmetries;
        const std::string reason = figure.at("reason").get<std::string>();
        if (figure.at("all").is_null()) {
            EXPECT_TRUE(figure.at("distinct").is_null()) << name;
            EXPECT_TRUE(reason == "part" || reason == "colours") << name << " " << reason;
        } else {
            const FigureCounts counts = CountFigureSolutions(ParseFigureDrawing(test::ReadFileBytes(file.string())));
            EXPECT_EQ(figure.at("all").get<long long>(), counts.all) << name;
            EXPECT_EQ(figure.at("distinct").get<long long>(), counts.distinct) << name;
            EXPECT_EQ(reason, counts.all > 0 ? "fillable" : "none") << name;
        }
        const auto same = figure.at("same").get<std::vector<std::string>>();
        EXPECT_NE(std::find(same.begin(), same.end(), name), same.end()) << name;
        EXPECT_TRUE(figure.at("mirror").is_array()) << name;
    }
    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(PELK_FIGURES)) files.insert(entry.path().filename().string());
    EXPECT_EQ(described, files);
}

// Turned, the figure is the known one; mirrored, its mirror image, unless a turn makes it its own.
TEST_F(DescribeCommand, KnownFiguresInTheirFoldersTurnedAndMirrored) {
    // battlement has no symmetry at all; arch is mirrored onto itself.
    Write("mine/lying.soma", FileOf(OnItsSide(CollectionCells("battlement.soma"))));
    Write("mine/mirrored.soma", FileOf(Mirrored(CollectionCells("battlement.soma"))));
    Write("mine/arch-mirrored.soma", FileOf(Mirrored(CollectionCells("arch.soma"))));
    const std::string files = " mine/lying.soma mine/mirrored.soma mine/arch-mirrored.soma";

    // Nothing known: every one is new.
    const auto alone = Run("$P describe" + files);
    EXPECT_EQ(alone.status, 0) << alone.err;
    EXPECT_EQ(alone.out.find("same figure"), std::string::npos) << alone.out;
    EXPECT_NE(alone.out.find("mine/lying.soma: 27 cubes: 175 solutions, 175 distinct\n"), std::string::npos) << alone.out;

    const std::string expected =
        "mine/lying.soma: 27 cubes: 175 solutions, 175 distinct\n"
        "  box 6 x 3 x 2, 1 part, colours 15 even and 12 odd, 1 of 48 symmetries\n"
        "  same figure as battlement.soma\n"
        "mine/mirrored.soma: 27 cubes: 175 solutions, 175 distinct\n"
        "  box 6 x 2 x 3, 1 part, colours 15 even and 12 odd, 1 of 48 symmetries\n"
        "  mirror image of battlement.soma\n"
        "mine/arch-mirrored.soma: 27 cubes: 376 solutions, 188 distinct\n"
        "  box 5 x 2 x 4, 1 part, colours 13 even and 14 odd, 2 of 48 symmetries\n"
        "  same figure as arch.soma\n";
    // The collection given as a folder, installed, or the user's own: the same answers.
    const auto in = Run("$P describe --in $F" + files);
    EXPECT_EQ(in.status, 0) << in.err;
    EXPECT_EQ(in.out, expected);
    InstallCollection();
    const auto installed = Run("$P describe" + files + " --in $F");
    EXPECT_EQ(installed.out, expected) << "the same folder twice names its figures once";

    // A figure of the user's own folder is known by its file name, beside the installed ones.
    Write("home/pelk/figures/castle.soma", test::ReadFileBytes(PELK_FIGURES "/battlement.soma"));
    const auto own = Run("$P describe --json mine/mirrored.soma");
    EXPECT_EQ(own.status, 0) << own.err;
    const nlohmann::json figure = nlohmann::json::parse(own.out).at("figures").at(0);
    EXPECT_EQ(figure.at("same"), nlohmann::json::array());
    EXPECT_EQ(figure.at("mirror"), (nlohmann::json{"battlement.soma", "castle.soma"}));
}

TEST_F(DescribeCommand, ReasonsAsLinesAndInJson) {
    Write("few.soma", "xxx\nxxx\nxxx\n\nxxx\nxxx\nxxx\n\nxxx\nxxx\nx..\n");
    Write("colours.soma", "xxxxxxxxxx\n..x.x.x.x.\n.xxxxxxxxx\n..x.x.x.x.\n");
    Write("wall.soma", "xxxxxxxxx\nxxxxxxxxx\nxxxxxxxxx\n");
    const auto ran = Run("$P describe few.soma colours.soma wall.soma");
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out,
              "few.soma: 25 cubes: 2 missing\n"
              "  box 3 x 3 x 3, 1 part, colours 13 even and 12 odd, 2 of 48 symmetries\n"
              "  a new figure\n"
              "colours.soma: 27 cubes: cannot be built: the chessboard colours do not add up (18 against 9)\n"
              "  box 10 x 4 x 1, 1 part, colours 9 even and 18 odd, 2 of 48 symmetries\n"
              "  a new figure\n"
              "wall.soma: 27 cubes: no solution\n"
              "  box 9 x 3 x 1, 1 part, colours 14 even and 13 odd, 8 of 48 symmetries\n"
              "  a new figure\n");
    const auto json = Run("$P describe --json few.soma wall.soma");
    const nlohmann::json figures = nlohmann::json::parse(json.out).at("figures");
    EXPECT_EQ(figures.at(0).at("reason"), "too-few");
    EXPECT_TRUE(figures.at(0).at("all").is_null());
    EXPECT_EQ(figures.at(0).at("size"), (nlohmann::json{3, 3, 3}));
    EXPECT_EQ(figures.at(1).at("reason"), "none");
    EXPECT_EQ(figures.at(1).at("all"), 0);
    EXPECT_EQ(figures.at(1).at("distinct"), 0);
}

TEST_F(DescribeCommand, RefusedFilesAreSaidAndTheOthersStillDescribed) {
    Write("tab.soma", "xxx\nx\tx\n");
    Write("letter.soma", "xxx\nxxx\nxxx\n\nxxx\nxxx\nxxx\n\nxxx\nxxx\nxxp\n");
    const auto ran = Run("$P describe tab.soma $F/plate.soma letter.soma missing.soma");
    EXPECT_EQ(ran.status, 2);
    EXPECT_EQ(ran.out.rfind(std::string(PELK_FIGURES) + "/plate.soma: 27 cubes: 8 solutions, 4 distinct\n", 0), 0u) << ran.out;
    EXPECT_EQ(ran.err,
              "tab.soma:2: a tab has no column\n"
              "letter.soma:11: 'p' marks 1 cell; piece 5 has 4\n"
              "pelk describe: cannot open missing.soma: No such file or directory\n");
    const auto json = Run("$P describe --json tab.soma $F/plate.soma");
    EXPECT_EQ(json.status, 2);
    const nlohmann::json figures = nlohmann::json::parse(json.out).at("figures");
    EXPECT_EQ(figures.at(0), (nlohmann::json{{"file", "tab.soma"}, {"line", 2}, {"error", "a tab has no column"}}));
    EXPECT_EQ(figures.at(1).at("reason"), "fillable");

    // A broken file among the known figures is said and left out; it is no fault of the figures
    // described.
    Write("home/pelk/figures/broken.soma", "x\tx\n");
    Write("home/pelk/figures/plate.soma", test::ReadFileBytes(PELK_FIGURES "/plate.soma"));
    const auto known = Run("$P describe $F/plate.soma");
    EXPECT_EQ(known.status, 0);
    EXPECT_EQ(known.err, "pelk describe: left out of the known figures: " + (dir_ / "home/pelk/figures/broken.soma").string() +
                             ":1: a tab has no column\n");
    EXPECT_NE(known.out.find("  same figure as plate.soma\n"), std::string::npos) << known.out;

    const auto noFolder = Run("$P describe --in nowhere $F/plate.soma");
    EXPECT_EQ(noFolder.status, 2);
    EXPECT_NE(noFolder.err.find("--in nowhere: no such folder"), std::string::npos) << noFolder.err;
    EXPECT_EQ(noFolder.out, "");
}

// A file in another figure format is described figure by figure, each as "FILE: ID", saying what
// its figure file would; what the reader skips is said on standard error, and a file with no
// figure of the seven pieces is refused.
TEST_F(DescribeCommand, FiguresOfTheOtherFormatsAreDescribedOneByOne) {
    ASSERT_EQ(Run("$P convert $F/arch.soma $F/plate.soma -o two.txt").status, 0);
    ASSERT_EQ(Run("$P convert $F/plate.soma -o plate.xmpuzzle").status, 0);
    Write("small.txt", "/SOMA001\n; three cubes\n/111/\n");
    Write("more.txt", test::ReadFileBytes((dir_ / "two.txt").string()) + "/SOMA001\n; three cubes\n/111/\n");
    const auto soma = Run("cd $F && $P describe arch.soma plate.soma");
    ASSERT_EQ(soma.status, 0) << soma.err;
    const std::string arch = soma.out.substr(0, soma.out.find("plate.soma: "));
    const std::string plate = soma.out.substr(arch.size());

    // The figure file's lines, with the other file's name and the figure's id, and its maker's
    // name where it differs.
    const auto After = [](const std::string& text, const std::string& start) {
        EXPECT_EQ(text.rfind(start, 0), 0u) << text;
        return text.substr(start.size());
    };
    const auto ran = Run("$P describe more.txt plate.xmpuzzle");
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_NE(ran.err.find("SOMA001: skipped: "), std::string::npos) << ran.err;
    // Each figure's block: its first line and the indented lines after it.
    std::vector<std::string> blocks;
    std::istringstream lines(ran.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  ", 0) != 0 || blocks.empty()) blocks.emplace_back();
        blocks.back() += line + "\n";
    }
    ASSERT_EQ(blocks.size(), 3u) << ran.out;
    const std::string archRest = After(arch, "arch.soma: ");
    const std::string plateRest = After(plate, "plate.soma: ");
    EXPECT_EQ(blocks[0].substr(0, blocks[0].find(": ") + 2), "more.txt: ");
    EXPECT_NE(blocks[0].find(archRest.substr(0, archRest.find('\n'))), std::string::npos) << blocks[0];
    EXPECT_NE(blocks[1].find(plateRest.substr(0, plateRest.find('\n'))), std::string::npos) << blocks[1];
    EXPECT_EQ(blocks[2].rfind("plate.xmpuzzle: ", 0), 0u) << blocks[2];
    EXPECT_NE(blocks[2].find(plateRest.substr(0, plateRest.find('\n'))), std::string::npos) << blocks[2];

    const auto json = Run("$P describe --json two.txt");
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json figures = nlohmann::json::parse(json.out).at("figures");
    ASSERT_EQ(figures.size(), 2u);
    const nlohmann::json archJson = nlohmann::json::parse(Run("cd $F && $P describe --json arch.soma").out).at("figures").at(0);
    EXPECT_EQ(figures.at(0).at("file"), "two.txt");
    EXPECT_FALSE(figures.at(0).at("id").get<std::string>().empty());
    for (const char* member : {"cells", "parts", "size", "colours", "symmetries", "all", "distinct", "reason"})
        EXPECT_EQ(figures.at(0).at(member), archJson.at(member)) << member;

    const auto none = Run("$P describe small.txt plate.xmpuzzle");
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("small.txt: no figure of the seven pieces in it"), std::string::npos) << none.err;
    EXPECT_EQ(none.out.rfind("plate.xmpuzzle: ", 0), 0u) << none.out;
}

}  // namespace
}  // namespace pelk
