/*
 * Checks reading a solution line into its seven row numbers by three calls that must agree.
 * ParseLineText throws ConversionError at the first bad field, while ReadLineText returns the same
 * finding as a value. ParseSolutionLine takes a line from a StringList by index, hands it to an
 * optional observer and then parses it, leaving the rows in the global SolutionRows as well as
 * returning them. The fixture records what the observer saw, so the order of showing and failing
 * can be tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/errors.h"
#include "model/solution_parser.h"
#include "tests/support/expect_error.h"

namespace pelk {
namespace {

// A field counts as complete when a space follows it, so a good line has eight spaces, one after
// the label and one after each row. Whatever follows the eighth is not looked at.
TEST(ParseLineText, ReadsSevenRowsAfterTheLabel) {
    struct Case {
        std::string line;
        Rows rows;
    };
    const Case cases[] = {
        {"1 0 2 38 34 56 82 68 ", {0, 2, 38, 34, 56, 82, 68}},
        {"1 0 2 38 34 56 82 68 99 ", {0, 2, 38, 34, 56, 82, 68}},         // rest ignored
        {"1 0 2 38 34 56 82 68 comment, anything", {0, 2, 38, 34, 56, 82, 68}},
        {"1 0 2 38 34 56 82 68  ", {0, 2, 38, 34, 56, 82, 68}},           // rest is one space
        {"-5 1 2 3 4 5 6 7 ", {1, 2, 3, 4, 5, 6, 7}},
        {"$FF 0 $2 x26 0x22 +56 82 68 ", {0, 2, 38, 34, 56, 82, 68}},
        {"1 -1 85 1000 2147483647 -2147483648 0 7 ", {-1, 85, 1000, INT32_MAX, INT32_MIN, 0, 7}},  // no range check
    };
    // The hex forms must give the same rows as the decimal line: $2 is 2, x26 is 38 and 0x22 is
    // 34.
    for (const Case& c : cases) EXPECT_EQ(ParseLineText(c.line), c.rows) << '"' << c.line << '"';
}

// An empty Field() covers both a field of no characters and one whose closing space never comes,
// which is why "123" reports '' and not '123'. A tab does not separate, so "1\t0" is one field.
TEST(ParseLineText, FailsOnTheFirstFieldThatDoesNotConvert) {
    struct Case {
        std::string line;
        std::string field;
    };
    const Case cases[] = {
        {"1 0 2 38 34 56 82 68", ""},           // field 7 needs its space
        {"1 0 2 38 34 56 82 68\t", ""},
        {"a 0 2 38 34 56 82 68 ", "a"},         // the label is converted though never used
        {"1 0 2  38 34 56 82 68 ", ""},         // two spaces make an empty field
        {" 1 0 2 38 34 56 82 68 ", ""},
        {"1 0 2 38 34 56 ", ""},                // too few fields
        {"", ""},
        {"123", ""},                            // no space: the label is empty
        {"1 0 2 38 3x 56 82 68 ", "3x"},
        {"1 0 2 38 34 56 82 2147483648 ", "2147483648"},
        {"1\t0 2 38 34 56 82 68 ", "1\t0"},
    };
    for (const Case& c : cases) {
        const auto error = test::CaughtError<ConversionError>([&] { ParseLineText(c.line); });
        ASSERT_TRUE(error) << '"' << c.line << "\" parsed";
        EXPECT_EQ(error->Field(), c.field) << '"' << c.line << '"';
        EXPECT_EQ(std::string(error->what()), "'" + c.field + "' is not a valid integer value");
    }
}

// The reading that reports instead of throwing: the same rows, or the same field, which is a view
// into the line itself where the line has one.
TEST(ReadLineText, ReadsWhatParseLineTextReadsWithoutThrowing) {
    // The converts flag decides which of the last two members is compared; the other is a filler.
    struct Case {
        std::string line;
        bool converts;
        Rows rows;
        std::string field;
    };
    const Case cases[] = {
        {"1 0 2 38 34 56 82 68 ", true, {0, 2, 38, 34, 56, 82, 68}, ""},
        {"$FF 0 $2 x26 0x22 +56 82 68 comment", true, {0, 2, 38, 34, 56, 82, 68}, ""},
        {"1 -1 85 1000 2147483647 -2147483648 0 7 ", true, {-1, 85, 1000, INT32_MAX, INT32_MIN, 0, 7}, ""},
        {"1 0 2 38 34 56 82 68", false, {}, ""},
        {"a 0 2 38 34 56 82 68 ", false, {}, "a"},
        {"1 0 2 38 3x 56 82 68 ", false, {}, "3x"},
        {"1 0 2 38 34 56 82 2147483648 ", false, {}, "2147483648"},
        {"", false, {}, ""},
    };
    for (const Case& c : cases) {
        const LineText read = ReadLineText(c.line);
        EXPECT_EQ(read.converts, c.converts) << '"' << c.line << '"';
        if (c.converts) {
            EXPECT_EQ(read.rows, c.rows) << '"' << c.line << '"';
            continue;
        }
        EXPECT_EQ(read.badField, c.field) << '"' << c.line << '"';
        // An empty field may have no place in the line, so the pointer check is for non-empty
        // ones. A view into a temporary copy would fall outside these bounds.
        if (!c.field.empty()) {
            EXPECT_GE(read.badField.data(), c.line.data());
            EXPECT_LE(read.badField.data() + read.badField.size(), c.line.data() + c.line.size());
        }
    }
}

class ParseSolutionLineTest : public testing::Test {
protected:
    // Index 0 parses, index 1 lacks the space after its last row, and index 2 has a label that
    // does not convert.
    StringList list_{std::vector<std::string>{"1 0 2 38 34 56 82 68 ", "2 0 2 38 34 56 82 68", "x 1 1 1 1 1 1 1 "}};
    std::vector<std::string> shown_;
    LineObserver observer_ = [this](const std::string& line) { shown_.push_back(line); };
};

TEST_F(ParseSolutionLineTest, ShowsTheLineAndStoresTheRows) {
    // The global outlives a test, so it is reset first; otherwise rows left by an earlier parse
    // could satisfy the comparison below.
    SolutionRows = {};
    const Rows rows = ParseSolutionLine(list_, 0, observer_);
    EXPECT_EQ(rows, (Rows{0, 2, 38, 34, 56, 82, 68}));
    EXPECT_EQ(SolutionRows, rows);
    EXPECT_EQ(shown_, std::vector<std::string>{"1 0 2 38 34 56 82 68 "});
    EXPECT_EQ(ParseSolutionLine(list_, 0), rows);  // no observer needed
}

TEST_F(ParseSolutionLineTest, ShowsTheLineBeforeAFieldFails) {
    struct Case {
        std::int32_t index;
        std::string field;
    };
    const Case cases[] = {{1, ""}, {2, "x"}};
    for (const Case& c : cases) {
        // Without this the second case would also see the first case's line, and the one-element
        // comparison would fail.
        shown_.clear();
        const auto error = test::CaughtError<ConversionError>([&] { ParseSolutionLine(list_, c.index, observer_); });
        ASSERT_TRUE(error) << "line " << c.index << " parsed";
        EXPECT_EQ(error->Field(), c.field);
        EXPECT_EQ(shown_, std::vector<std::string>{list_.Line(c.index)});
    }
}

// Index 3 is one past the last line. The observer's record is checked after the loop, so it covers
// all three indexes.
TEST_F(ParseSolutionLineTest, IndexOutsideTheListFailsBeforeShowingAnything) {
    for (std::int32_t index : {3, -1, 1281})
        EXPECT_TRUE(test::ThrowsError<ListIndexError>([&] { ParseSolutionLine(list_, index, observer_); },
                                                      "List index out of bounds (" + std::to_string(index) + ")"));
    EXPECT_TRUE(shown_.empty());
}

}  // namespace
}  // namespace pelk
