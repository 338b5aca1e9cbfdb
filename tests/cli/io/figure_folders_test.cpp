// Where the known figures are looked for, and a folder of figure files read into them: broken
// files said and left out, other files and folders passed over.
#include "cli/io/figure_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/temp_dir.h"

namespace pelk {
namespace {

namespace fs = std::filesystem;

// Sets the variables for the test's length, and gives back what they were.
class Environment {
public:
    // A null value unsets the variable, while "" sets it to an empty string; the cases below need
    // both. Each name should be given once: a second entry would keep the first one's new value as
    // the old one and put that back.
    explicit Environment(std::vector<std::pair<const char*, const char*>> values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name);
            // Copied into a string, because the pointer from getenv may no longer hold the old
            // value once setenv has run.
            kept_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
            if (value)
                ::setenv(name, value, 1);
            else
                ::unsetenv(name);
        }
    }
    ~Environment() {
        for (const auto& [name, value] : kept_)
            if (value)
                ::setenv(name, value->c_str(), 1);
            else
                ::unsetenv(name);
    }

private:
    // nullopt means the variable was not set, which is restored by unsetting it, not by making it
    // empty.
    std::vector<std::pair<const char*, std::optional<std::string>>> kept_;
};

TEST(FigureFolders, TheUsersFolderFromTheVariablesAbsoluteOnly) {
    struct Case {
        const char* dataHome;
        const char* home;
        const char* folder;
    };
    const Case cases[] = {
        {"/data", "/home/u", "/data/pelk/figures"},
        {"relative/data", "/home/u", "/home/u/.local/share/pelk/figures"},
        {"", "/home/u", "/home/u/.local/share/pelk/figures"},
        {nullptr, "/home/u", "/home/u/.local/share/pelk/figures"},
        {nullptr, nullptr, ""},
        {nullptr, "relative", ""},
    };
    for (const Case& c : cases) {
        // Has to be a named object: it lasts until the end of the loop's body, whereas an unnamed
        // one would restore the variables before the next line.
        const Environment set({{"XDG_DATA_HOME", c.dataHome}, {"HOME", c.home}});
        EXPECT_EQ(UserFiguresFolder(), fs::path(c.folder)) << (c.dataHome ? c.dataHome : "(none)");
    }
}

TEST(FigureFolders, TheInstalledFiguresAreTheFirstAmongTheDataFolders) {
    const test::TempDir dir;
    fs::create_directories(fs::path(dir.Path()) / "b/pelk/figures");
    fs::create_directories(fs::path(dir.Path()) / "c/pelk/figures");
    // The relative entry and the missing a must both be passed over. Both b and c exist, so the
    // answer b shows that the order of the list decides.
    const std::string list = "relative:" + dir.Path() + "/a:" + dir.Path() + "/b:" + dir.Path() + "/c";
    {
        const Environment set({{"XDG_DATA_DIRS", list.c_str()}, {"XDG_DATA_HOME", nullptr}});
        EXPECT_EQ(InstalledFiguresFolder(), fs::path(dir.Path()) / "b/pelk/figures");
    }
    {
        const std::string none = dir.Path() + "/a";
        const Environment set({{"XDG_DATA_DIRS", none.c_str()}, {"XDG_DATA_HOME", nullptr}});
        EXPECT_EQ(InstalledFiguresFolder(), fs::path());
    }
}

TEST(FigureFolders, AFolderIsReadTheBrokenFilesSaidAndLeftOut) {
    const test::TempDir dir;
    const std::string cube = "xxx\nxxx\nxxx\n\nxxx\nxxx\nxxx\n\nxxx\nxxx\nxxx\n";
    dir.Write("cube.soma", cube);
    dir.Write("two.soma", "xx\n");
    dir.Write("tab.soma", "x\tx\n");
    dir.Write("letter.soma", "xxp\n");
    dir.Write("notes.txt", cube);
    fs::create_directory(fs::path(dir.Path()) / "folder.soma");

    KnownFigures known;
    const FolderReading reading = AddFigureFolder(dir.Path(), known);
    // The two are cube.soma and two.soma. notes.txt holds a good cube but has another ending, and
    // folder.soma has the ending but is a folder; neither is read or refused.
    EXPECT_EQ(reading.read, 2);
    // Expected in order of name, though tab.soma was written before letter.soma.
    EXPECT_EQ(reading.refused, (std::vector<std::string>{dir.Path() + "/letter.soma:1: 'p' marks 1 cell; piece 5 has 4",
                                                         dir.Path() + "/tab.soma:1: a tab has no column"}));
    EXPECT_EQ(known.size(), 2u);
    // The two neighbouring cells lie away from the origin, so the figure must be found by its
    // shape wherever it stands.
    EXPECT_EQ(known.Same({{5, 5, 5}, {6, 5, 5}}), std::vector<std::string>{"two.soma"});

    KnownFigures none;
    // A folder that does not exist counts as an empty one, with nothing read and nothing refused.
    const FolderReading missing = AddFigureFolder(fs::path(dir.Path()) / "missing", none);
    EXPECT_EQ(missing.read, 0);
    EXPECT_TRUE(missing.refused.empty());
}

}  // namespace
}  // namespace pelk
