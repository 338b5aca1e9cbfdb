/*
 * Checks how text is split into lines and how a file is loaded into a StringList. Both splitters
 * share the terminator rules but treat NUL differently, and a loaded file follows SplitLines. A
 * successful load replaces the whole list; a failed one leaves the old lines and throws an error
 * with the full path and the reason, of one type for opening and another for reading. Most file
 * tests share a fixture that changes the working directory of the process, so it has to be
 * restored after each test.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/errors.h"
#include "model/solution_list.h"
#include "tests/support/expect_error.h"
#include "tests/support/temp_dir.h"

namespace pelk {
namespace {

using Lines = std::vector<std::string>;

TEST(SplitLines, FollowsTheTerminatorRules) {
    struct Case {
        std::string text;
        Lines lines;
    };
    // A terminator ends a line instead of separating two, so a final one adds no empty line. CR LF
    // counts once, matched from the left: in "a\r\r\nb" the first CR ends a, and the CR LF after
    // it ends an empty line.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r", {"a"}},
        {"a\r\n", {"a"}},
        {"a\nb", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\n\rb", {"a", "", "b"}},  // LF CR is two terminators
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"\n", {""}},
        {"\r\n", {""}},
        {"\n\r", {"", ""}},
        {"\n\n", {"", ""}},
        {" a  \n  b ", {" a  ", "  b "}},  // spaces stay
        {std::string("a\nb\0c\nd", 7), {"a", "b"}},  // NUL ends the text
        {std::string("\0a", 2), {}},
        {std::string("a\n\0", 3), {"a"}},
        {"\xe6\xf8\xe5\n\xff", {"\xe6\xf8\xe5", "\xff"}},  // 8-bit text is left alone
    };
    for (const Case& c : cases) EXPECT_EQ(StringList::SplitLines(c.text), c.lines) << testing::PrintToString(c.text);
}

// The views follow the same terminators; only NUL is an ordinary character to them.
TEST(SplitLineViews, FollowsTheTerminatorRulesAndKeepsNul) {
    for (const std::string text : {"", "a", "a\r\nb\r\n", "a\n\rb", "a\r\r\nb", "\n\r", " a  \n  b ", "\xe6\xf8\xe5\n\xff"}) {
        // The views point into text, which is a string of its own for each pass of the loop and
        // outlives them.
        const std::vector<std::string_view> views = SplitLineViews(text);
        EXPECT_EQ(Lines(views.begin(), views.end()), StringList::SplitLines(text)) << testing::PrintToString(text);
    }
    // The explicit length keeps the NULs, where a string made from the bare literal would end. The
    // last NUL has no terminator after it and still makes a line.
    const std::string withNul("a\nb\0c\r\n\0", 8);
    EXPECT_EQ(SplitLineViews(withNul), (std::vector<std::string_view>{"a", std::string_view("b\0c", 3), std::string_view("\0", 1)}));
}

TEST(StringList, LineOutsideTheListThrowsWithTheIndex) {
    const StringList list(Lines{"a", "b"});
    EXPECT_EQ(list.Line(1), "b");
    for (std::int32_t index : {2, -1, 1281, INT32_MIN}) {
        const auto error = test::CaughtError<ListIndexError>([&] { list.Line(index); });
        ASSERT_TRUE(error) << "index " << index << " read";
        EXPECT_EQ(error->Index(), index);
        EXPECT_EQ(std::string(error->what()), "List index out of bounds (" + std::to_string(index) + ")");
    }
    EXPECT_TRUE(test::ThrowsError<ListIndexError>([] { StringList().Line(0); }, "List index out of bounds (0)"));
}

// A fresh directory per test, entered for the test so that relative names resolve inside it.
class LoadFromFileTest : public testing::Test {
protected:
    void SetUp() override {
        // Saved before the change, because the working directory belongs to the whole process and
        // later tests need the old one back.
        oldCwd_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_.Path());
    }
    // Runs after a failed assertion too, and before folder_ is destroyed, so the process has left
    // the directory by then.
    void TearDown() override { std::filesystem::current_path(oldCwd_); }

    // Returns the name so that the call can stand as the argument of a load: the file is written
    // before LoadFromFile starts.
    std::string Write(const std::string& name, const std::string& content) {
        folder_.Write(name, content);
        return name;
    }

    // Loads name into list; success when it fails with an Error saying message.
    template <class Error>
    testing::AssertionResult FailingLoad(StringList& list, const std::string& name, const std::string& message) {
        return test::ThrowsError<Error>([&] { list.LoadFromFile(name); }, message);
    }

    // Must stay above dir_: members are initialised in the order they are declared, and dir_ takes
    // its path from folder_.
    test::TempDir folder_;
    const std::string dir_ = folder_.Path();
    std::filesystem::path oldCwd_;
};

TEST_F(LoadFromFileTest, CrLfAndLfFilesGiveTheSameList) {
    StringList lf, crlf;
    lf.LoadFromFile(Write("lf.txt", "1 0 2 38 34 56 82 68 \n2 0 2 38 34 56 82 72 \n"));
    crlf.LoadFromFile(Write("crlf.txt", "1 0 2 38 34 56 82 68 \r\n2 0 2 38 34 56 82 72 \r\n"));
    EXPECT_EQ(lf.Lines(), (Lines{"1 0 2 38 34 56 82 68 ", "2 0 2 38 34 56 82 72 "}));
    EXPECT_EQ(crlf.Lines(), lf.Lines());
}

TEST_F(LoadFromFileTest, KeepsEverythingBeforeANulAndLoadsEmptyFiles) {
    StringList list(Lines{"old"});
    // The NUL after b ends the text, so b is kept without a terminator and c is dropped. The line
    // "old" is replaced, not added to.
    list.LoadFromFile(Write("nul.txt", std::string("a\r\nb\0c\n", 7)));
    EXPECT_EQ(list.Lines(), (Lines{"a", "b"}));
    // The list holds two lines at this point, so a count of 0 shows that loading an empty file
    // clears it.
    list.LoadFromFile(Write("empty.txt", ""));
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(LoadFromFileTest, LoadsAByAbsoluteName) {
    StringList list;
    list.LoadFromFile(dir_ + "/" + Write("abs.txt", "x\ny"));
    EXPECT_EQ(list.Lines(), (Lines{"x", "y"}));
}

TEST_F(LoadFromFileTest, OpenFailureNamesTheFullPathAndTheSystemReason) {
    Write("plain.txt", "a\n");
    struct Case {
        std::string name;
        std::string fullPath;
        std::string reason;
    };
    // The three spellings of missing.txt must give one full path: a relative name is joined to the
    // working directory, and "./sub/.." is folded away although no sub exists. Since plain.txt is
    // a file, a name below it fails for another reason.
    const Case cases[] = {
        {"missing.txt", dir_ + "/missing.txt", "No such file or directory"},
        {"./sub/../missing.txt", dir_ + "/missing.txt", "No such file or directory"},
        {dir_ + "/missing.txt", dir_ + "/missing.txt", "No such file or directory"},
        {"plain.txt/inner", dir_ + "/plain.txt/inner", "Not a directory"},
    };
    for (const Case& c : cases) {
        StringList list(Lines{"kept"});
        EXPECT_TRUE(FailingLoad<FileOpenError>(list, c.name, "Cannot open file \"" + c.fullPath + "\". " + c.reason))
            << c.name;
        EXPECT_EQ(list.Lines(), Lines{"kept"});
    }
}

TEST_F(LoadFromFileTest, UnreadableFileFailsToOpenAndLeavesTheListAlone) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads files whatever their permissions";
    // Mode 0 takes the read permission from the owner as well, so opening is what fails.
    ASSERT_EQ(chmod(Write("locked.txt", "a\n").c_str(), 0), 0);
    StringList list(Lines{"kept"});
    EXPECT_TRUE(
        FailingLoad<FileOpenError>(list, "locked.txt", "Cannot open file \"" + dir_ + "/locked.txt\". Permission denied"));
    EXPECT_EQ(list.Lines(), Lines{"kept"});
}

TEST_F(LoadFromFileTest, ReadFailureAfterOpenLeavesTheListAlone) {
    // A directory opens for reading but refuses to be read.
    ASSERT_EQ(mkdir("folder", 0700), 0);
    StringList list(Lines{"kept"});
    // The expected type is FileReadError, not FileOpenError, because the directory does open. The
    // relative name resolves inside the fixture's folder, where mkdir made it.
    EXPECT_TRUE(FailingLoad<FileReadError>(list, "folder", "Cannot read file \"" + dir_ + "/folder\". Is a directory"));
    EXPECT_EQ(list.Lines(), Lines{"kept"});
}

TEST(LoadFromFile, FileDeliveringLessThanItsSizeIsAShortRead) {
    // Kernel attribute files claim a page-sized length and deliver a few bytes.
    const std::string path = "/sys/kernel/mm/transparent_hugepage/enabled";
    struct stat info {};
    // Skips instead of failing where the file is absent, not regular, unreadable or claims 64
    // bytes or less, since not every system offers it. A claim above 64 leaves a clear gap to the
    // few bytes delivered.
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 64 || access(path.c_str(), R_OK) != 0)
        GTEST_SKIP() << path << " is not a readable file that overstates its size here";
    StringList list(Lines{"kept"});
    // Reaching the end before the claimed size counts as an error, so a partly read file is not
    // taken for a shorter list.
    EXPECT_TRUE(test::ThrowsError<FileReadError>([&] { list.LoadFromFile(path); },
                                                 "Cannot read file \"" + path + "\". Short read"));
    EXPECT_EQ(list.Lines(), Lines{"kept"});
}

}  // namespace
}  // namespace pelk
