// Names that point at something other than a readable regular file. Loading any of them ends
// promptly with an error a user can read (or an honest empty list), and the list loaded before
// stays as it was.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/errors.h"
#include "model/solution_list.h"
#include "tests/support/bounded_child.h"
#include "tests/support/temp_dir.h"

namespace pelk {
namespace {

using test::ChildOutcome;
using test::RunInBoundedChild;
using test::TempDir;

const std::vector<std::string> KeptLines = {"1 0 2 38 34 56 82 68 "};

// Loads name over a list that already holds a line, in a child that may neither hang nor grow,
// and says what came of it.
std::string LoadOutcome(const std::string& name) {
    const ChildOutcome outcome = RunInBoundedChild([&] {
        StringList list(KeptLines);
        try {
            list.LoadFromFile(name);
            return "loaded " + std::to_string(list.Count()) + " lines";
        } catch (const PelkError& error) {
            return std::string(error.what()) + (list.Lines() == KeptLines ? "" : " (and the old list was lost)");
        }
    });
    if (!outcome.finished) return "did not finish: " + outcome.whyKilled + " " + outcome.result;
    return outcome.result;
}

class HostileNames : public ::testing::Test {
protected:
    TempDir dir_;
};

TEST_F(HostileNames, EachEndsPromptlyWithItsMessageAndKeepsTheOldList) {
    ASSERT_EQ(::mkfifo(dir_.PathOf("fifo").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(dir_.PathOf("folder").c_str(), 0700), 0);
    std::filesystem::create_symlink("/dev/zero", dir_.PathOf("zero_link"));
    std::filesystem::create_symlink(dir_.PathOf("nowhere"), dir_.PathOf("dangling_link"));
    struct Case {
        std::string name;
        std::string outcome;
    };
    const Case cases[] = {
        // A device never ends: reading it whole would take all memory.
        {"/dev/zero", "Cannot open file \"/dev/zero\". Is a device"},
        {"/dev/urandom", "Cannot open file \"/dev/urandom\". Is a device"},
        {dir_.PathOf("zero_link"), "Cannot open file \"" + dir_.PathOf("zero_link") + "\". Is a device"},
        // Nobody writes to the FIFO: that is an empty list, not a wait for a writer.
        {dir_.PathOf("fifo"), "loaded 0 lines"},
        {dir_.PathOf("folder"), "Cannot read file \"" + dir_.PathOf("folder") + "\". Is a directory"},
        {dir_.PathOf("dangling_link"),
         "Cannot open file \"" + dir_.PathOf("dangling_link") + "\". No such file or directory"},
        {"", "Cannot open file \"" + std::filesystem::current_path().string() + "/\". No such file or directory"},
    };
    for (const Case& c : cases) EXPECT_EQ(LoadOutcome(c.name), c.outcome) << "name: '" << c.name << "'";
}

TEST_F(HostileNames, APipeWithDataLoadsItWhole) {
    // Opening the pipe's read end by name gives a reader of the same pipe, as a shell's
    // process substitution would.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::string lines = "1 0 2 38 34 56 82 68 \n2 0 2 38 35 71 54 77 \n";
    ASSERT_EQ(::write(ends[1], lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
    ::close(ends[1]);
    EXPECT_EQ(LoadOutcome("/proc/self/fd/" + std::to_string(ends[0])), "loaded 2 lines");
    ::close(ends[0]);
}

TEST_F(HostileNames, AFileThatDisappearsAfterTheExistenceCheckGivesTheOpenError) {
    const std::string path = dir_.Write("brief.txt", "1 0 2 38 34 56 82 68 \n");
    ASSERT_TRUE(std::filesystem::is_regular_file(path));
    std::filesystem::remove(path);
    EXPECT_EQ(LoadOutcome(path), "Cannot open file \"" + path + "\". No such file or directory");
}

TEST_F(HostileNames, AFileWithoutReadPermissionGivesTheOpenErrorWithTheSystemText) {
    const std::string path = dir_.Write("locked.txt", "1 0 2 38 34 56 82 68 \n");
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    ASSERT_EQ(::chmod(dir_.Path().c_str(), 0755), 0);
    const ChildOutcome outcome = RunInBoundedChild([&]() -> std::string {
        // Root reads whatever the permissions say, so the child gives up root first.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return "skip";
        StringList list(KeptLines);
        try {
            list.LoadFromFile(path);
            return "loaded " + std::to_string(list.Count()) + " lines";
        } catch (const FileOpenError& error) {
            return std::string(error.what()) + (list.Lines() == KeptLines ? "" : " (and the old list was lost)");
        }
    });
    ASSERT_TRUE(outcome.finished) << outcome.whyKilled;
    if (outcome.result == "skip") GTEST_SKIP() << "running as root and cannot drop to an unprivileged user";
    EXPECT_EQ(outcome.result, "Cannot open file \"" + path + "\". Permission denied");
}

}  // namespace
}  // namespace pelk
