// The streaming line reader splits a list exactly as the viewer does, also where a terminator
// straddles two reads, and marks what the viewer would never show: NUL bytes and overlong lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/io/input_file.h"
#include "cli/io/line_reader.h"
#include "cli/failures.h"
#include "model/solution_list.h"
#include "tests/support/expect_error.h"
#include "tests/support/temp_dir.h"

namespace pelk {
namespace {

namespace fs = std::filesystem;

// Each line as its text, "<NUL>" appended when marked, or "<too long>".
std::vector<std::string> ReadLines(const std::string& text) {
    const test::TempDir folder;
    const std::string path = folder.Write("lines.txt", text);
    std::vector<std::string> lines;
    {
        InputFile input(path);
        LineReader reader(input);
        ListLine line;
        while (reader.Next(line)) {
            EXPECT_EQ(line.number, static_cast<long>(lines.size()) + 1);
            lines.push_back(line.tooLong ? "<too long>" : line.hasNul ? line.text + "<NUL>" : line.text);
        }
    }
    return lines;
}

struct SplitCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class LineSplitting : public ::testing::TestWithParam<SplitCase> {};

TEST_P(LineSplitting, GivesTheLinesTheViewerWould) {
    const std::vector<std::string> lines = ReadLines(GetParam().text);
    EXPECT_EQ(lines, GetParam().lines);
    // Where nothing is marked, the viewer's own splitting agrees.
    const bool marked = std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.ends_with(">"); });
    if (!marked) {
        EXPECT_EQ(lines, StringList::SplitLines(GetParam().text));
    }
}

// A read takes 64 KiB, so a terminator at byte 65535 ends one read and 65536 begins the next.
const std::string Fill(65535, 'x');

INSTANTIATE_TEST_SUITE_P(
    Lists, LineSplitting,
    ::testing::Values(
        SplitCase{"Empty", "", {}},
        SplitCase{"OneLineUnterminated", "a", {"a"}},
        SplitCase{"FinalTerminatorStartsNoLine", "a\n", {"a"}},
        SplitCase{"LfCrLfAndCr", "a\nb\r\nc\rd", {"a", "b", "c", "d"}},
        SplitCase{"LfCrIsTwoEnds", "a\n\rb", {"a", "", "b"}},
        SplitCase{"EmptyLines", "\n\n\r\n\r", {"", "", "", ""}},
        SplitCase{"CrLfAcrossTwoReads", Fill + "\r\ny", {Fill, "y"}},
        SplitCase{"CrAtTheEndOfARead", Fill + "\ry", {Fill, "y"}},
        SplitCase{"LfCrAcrossTwoReads", Fill + "\n\ry", {Fill, "", "y"}},
        SplitCase{"LineAcrossReads", "a\n" + std::string(200000, 'b') + "\nc", {"a", std::string(200000, 'b'), "c"}},
        SplitCase{"NulMarksItsLineOnly", std::string("a\nb\0c\nd", 7), {"a", std::string("b\0c", 3) + "<NUL>", "d"}},
        SplitCase{"LineOfOneMebibyteIsKept", std::string(1 << 20, 'z') + "\na", {std::string(1 << 20, 'z'), "a"}},
        SplitCase{"LongerLineIsMarked", std::string((1 << 20) + 1, 'z') + "\r\na", {"<too long>", "a"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineFaults, NameTheFaultsTheViewerCannotShow) {
    ListLine line;
    line.text = "1 0 2 38 34 56 82 68 ";
    EXPECT_TRUE(LineFaults(line).empty());
    line.hasNul = true;
    EXPECT_EQ(LineFaults(line), std::vector<std::string>{"NUL-tegn i linjen"});
    line.tooLong = true;
    EXPECT_EQ(LineFaults(line), std::vector<std::string>{"Linjen er for lang (over 1 MiB)"});
}

TEST(InputFiles, ADirectoryIsRefusedWithTheSystemsReason) {
    const std::string folder = fs::temp_directory_path().string();
    EXPECT_TRUE(test::ThrowsError<FileError>([&] { InputFile input(folder); }, "cannot open " + folder + ": Is a directory"));
}

}  // namespace
}  // namespace pelk
