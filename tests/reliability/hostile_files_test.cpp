// Solution files whose content is not what the viewer expects. Every one loads; every line of it
// either parses and replays or gives the message a user would see; nothing is lost or altered.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/errors.h"
#include "model/replay.h"
#include "model/solution_list.h"
#include "model/solution_parser.h"
#include "tests/support/temp_dir.h"

namespace pelk {
namespace {

using Lines = std::vector<std::string>;

// Lines of the complete list, with the rows they name.
const std::string FirstLine = "1 0 2 38 34 56 82 68 ";
// The space at the end closes the seventh row, so tests can append free text without changing the
// rows.
const std::string SecondLine = "2 0 2 38 35 71 54 77 ";
const std::string LastLine = "1440 84 60 13 0 36 65 44 ";
const Rows FirstRows = {0, 2, 38, 34, 56, 82, 68};

// What the viewer would make of the line: its rows after a complete replay, or the message.
std::string Outcome(const std::string& line) {
    // The replay is run for its exceptions and its result is dropped. Parsing does no range check,
    // so a row such as 85 gets through it and is refused by the replay. An exception not derived
    // from PelkError is not caught and fails the test.
    try {
        const Rows rows = ParseLineText(line);
        ReplaySolution(rows);
        std::string text = "rows";
        for (std::int32_t row : rows) text += " " + std::to_string(row);
        return text;
    } catch (const PelkError& error) {
        return error.what();
    }
}

std::vector<std::string> Outcomes(const StringList& list) {
    std::vector<std::string> outcomes;
    for (const std::string& line : list.Lines()) outcomes.push_back(Outcome(line));
    return outcomes;
}

class HostileFiles : public ::testing::Test {
protected:
    // The content goes through a real file, so the loader's own splitting into lines is tested
    // along with the parser.
    StringList Load(const std::string& content) {
        StringList list;
        list.LoadFromFile(dir_.Write("list.txt", content));
        return list;
    }
    test::TempDir dir_;
};

TEST_F(HostileFiles, LineEndsAndOddBytesGiveTheseLinesAndMessages) {
    struct Case {
        const char* what;
        std::string content;
        Lines lines;
        std::vector<std::string> outcomes;
    };
    const std::string firstRows = "rows 0 2 38 34 56 82 68";
    const std::string secondRows = "rows 0 2 38 35 71 54 77";
    // A lone CR ends a line, so in LF CR the CR closes an empty second line. A line end at the
    // very end of the file adds no further line. The text with a NUL is built with its length of
    // 23, since a plain literal would stop at the NUL; the loader keeps "2 0 2 38" and drops the
    // rest, LastLine included. There 38 has no space after it, hence the empty field in the
    // message.
    const Case cases[] = {
        {"CR only", FirstLine + "\r" + SecondLine + "\r", {FirstLine, SecondLine}, {firstRows, secondRows}},
        {"LF CR: an empty line between",
         FirstLine + "\n\r" + SecondLine + "\n\r",
         {FirstLine, "", SecondLine, ""},
         {firstRows, "'' is not a valid integer value", secondRows, "'' is not a valid integer value"}},
        {"NUL in a line ends the text",
         FirstLine + "\n" + std::string("2 0 2 38\0 35 71 54 77 \n", 23) + LastLine + "\n",
         {FirstLine, "2 0 2 38"},
         {firstRows, "'' is not a valid integer value"}},
        {"bytes above 127 in the free text and in a field",
         FirstLine + "\xe6\xf8\xe5\n" + "2 0 2 38 \xb5\xff 71 54 77 \n",
         {FirstLine + "\xe6\xf8\xe5", "2 0 2 38 \xb5\xff 71 54 77 "},
         {firstRows, "'\xb5\xff' is not a valid integer value"}},
        {"rows outside the table and outside the cube",
         "1 85 2 38 34 56 82 68 \n1 11 44 1 7 57 77 17 \n",
         {"1 85 2 38 34 56 82 68 ", "1 11 44 1 7 57 77 17 "},
         {"Ugyldig række 85", "Brikken i række 17 går uden for terningen"}},
    };
    for (const Case& c : cases) {
        const StringList list = Load(c.content);
        EXPECT_EQ(list.Lines(), c.lines) << c.what;
        EXPECT_EQ(Outcomes(list), c.outcomes) << c.what;
    }
}

TEST_F(HostileFiles, ABinaryFileLoadsAndEveryLineParsesOrGivesAMessage) {
    // Bytes 1..255 only, so that no NUL cuts the file short and every line gets looked at.
    std::mt19937 random(5);
    // The distribution draws int because the standard does not allow char types here; the cast
    // below turns each value into a byte.
    std::uniform_int_distribution<int> byte(1, 255);
    std::string content(1 << 20, '\0');
    for (char& c : content) c = static_cast<char>(byte(random));

    const StringList list = Load(content);
    // With 2 of 255 values ending a line, about 8,200 line ends are expected in 1,048,576 bytes.
    // The low bound catches a loader that stops early without depending on the exact draw.
    ASSERT_GT(list.Count(), 1000);
    std::size_t kept = 0;
    for (const std::string& line : list.Lines()) {
        // The length 3 keeps the NUL in the set of characters searched for.
        EXPECT_EQ(line.find_first_of(std::string("\r\n\0", 3)), std::string::npos);
        kept += line.size();
        const std::string outcome = Outcome(line);
        EXPECT_TRUE(outcome.ends_with("is not a valid integer value") || outcome.starts_with("rows") ||
                    outcome.starts_with("Ugyldig række") || outcome.starts_with("Brikken i række"))
            << outcome;
    }
    // Every byte but the CRs and LFs is kept, in its line.
    std::size_t lineEndBytes = 0;
    // The comparison is evaluated before the addition, so each CR or LF adds 1.
    for (char c : content) lineEndBytes += c == '\r' || c == '\n';
    EXPECT_EQ(kept, content.size() - lineEndBytes);
}

// The comment is 10,485,760 sevens. Used as a label it is far too large for an integer, and the
// message must quote it whole. With no space after it, it is not a complete field, so the message
// names an empty one.
TEST_F(HostileFiles, OneTenMegabyteLineLoadsWhole) {
    const std::string comment(10 << 20, '7');
    struct Case {
        const char* what;
        std::string line;
        std::string outcome;
    };
    const Case cases[] = {
        {"a solution with a long comment", FirstLine + comment, "rows 0 2 38 34 56 82 68"},
        {"one long label", comment + " 0 2 38 34 56 82 68 ", "'" + comment + "' is not a valid integer value"},
        {"one long field without a space", comment, "'' is not a valid integer value"},
        {"spaces only", std::string(10 << 20, ' '), "'' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        // The ordinary second line shows that loading carries on correctly after the huge one.
        const StringList list = Load(c.line + "\n" + SecondLine + "\n");
        ASSERT_EQ(list.Count(), 2) << c.what;
        EXPECT_EQ(list.Line(0), c.line) << c.what;
        EXPECT_EQ(Outcome(list.Line(0)), c.outcome) << c.what;
        EXPECT_EQ(Outcome(list.Line(1)), "rows 0 2 38 35 71 54 77") << c.what;
    }
}

TEST_F(HostileFiles, AHundredMegabyteListLoadsInMemoryProportionalToIt) {
    const Lines solutions = {FirstLine, SecondLine, LastLine};
    std::string content;
    // The loop can pass 100 MiB by less than one line, at most 26 bytes with its LF, so the 64
    // spare bytes prevent a reallocation.
    content.reserve((100 << 20) + 64);
    std::size_t lines = 0;
    while (content.size() < (100u << 20)) {
        content += solutions[lines % solutions.size()];
        content += '\n';
        ++lines;
    }
    const std::string path = dir_.Write("large.txt", content);
    // Taken before the text is dropped, because the memory limits below are measured against it.
    const std::size_t fileSize = content.size();
    content = std::string();

    StringList list;
    list.LoadFromFile(path);
    ASSERT_EQ(list.Count(), static_cast<std::int32_t>(lines));
    EXPECT_EQ(list.Line(0), FirstLine);
    // The lines cycle through three solutions, so the last index tells which one ends the file:
    // after 4 lines, 3 % 3 = 0 gives FirstLine.
    EXPECT_EQ(list.Line(list.Count() - 1), solutions[(lines - 1) % solutions.size()]);
    EXPECT_EQ(Outcome(list.Line(list.Count() - 1)), Outcome(solutions[(lines - 1) % solutions.size()]));

    // What the list holds: its line handles and every line's own buffer. The text is counted
    // once, with no spare capacity to speak of anywhere.
    const std::size_t handles = list.Lines().capacity() * sizeof(std::string);
    std::size_t text = 0;
    // Capacity is counted instead of size so that unused buffer space shows up; the 1 is for the
    // terminator.
    for (const std::string& line : list.Lines()) text += line.capacity() + 1;
    // At most one spare handle is allowed, which a vector left with the slack of doubling growth
    // would exceed.
    EXPECT_LE(list.Lines().capacity(), lines + 1);
    // Each line may cost 16 bytes more than it takes in the file. A 21-character line takes 22
    // there with its LF, so its buffer may reach 38.
    EXPECT_LE(text, fileSize + lines * 16);
    EXPECT_LE(handles + text, 4 * fileSize) << "the list needs " << (handles + text) << " bytes for a "
                                            << fileSize << "-byte file";
}

}  // namespace
}  // namespace pelk
