/*
 * Checks the conversion of text to a signed 32-bit integer against two shared tables, one of texts
 * that must convert and one of texts that must fail. Both tables are run through StrToInt, which
 * throws a ConversionError carrying the field, and through TryStrToInt, which returns an empty
 * optional instead, so a new entry tests both. Fields of about a million characters are built
 * inside the tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/errors.h"
#include "model/int_conversion.h"
#include "tests/support/expect_error.h"

namespace pelk {
namespace {

struct Valid {
    const char* text;
    std::int32_t value;
};

// A sign may come first, then decimal digits, or a prefix ($, x or 0x, the x in either case) and
// hexadecimal ones. Decimal values must fit the signed range, whereas hexadecimal digits fill the
// 32 bits: $FFFFFFFF is -1, and a sign then negates that, so -$FFFFFFFF is 1.
const Valid ValidCases[] = {
    {"0", 0},
    {"7", 7},
    {"+7", 7},
    {"-7", -7},
    {"-0", 0},
    {"007", 7},
    {"2147483647", 2147483647},
    {"-2147483648", INT32_MIN},
    {"000000000000000000002147483647", 2147483647},
    {"$1F", 31},
    {"$1f", 31},
    {"x10", 16},
    {"X10", 16},
    {"0x10", 16},
    {"0XaB", 171},
    {"$7FFFFFFF", 2147483647},
    {"$80000000", INT32_MIN},
    {"$FFFFFFFF", -1},
    {"$00000001", 1},
    {"-$10", -16},
    {"+0x10", 16},
    {"-$FFFFFFFF", 1},
    {"-$80000000", INT32_MIN},  // wraps like the 32-bit value it is
};

TEST(StrToInt, ConvertsDecimalAndHexadecimalForms) {
    for (const Valid& c : ValidCases) {
        try {
            EXPECT_EQ(StrToInt(c.text), c.value) << '"' << c.text << '"';
        } catch (const ConversionError& e) {
            ADD_FAILURE() << '"' << c.text << "\" failed: " << e.what();
        }
    }
}

// The entries are std::string so that one can hold a NUL; without its length of 2 it would read as
// "1", which is valid. $000000001 fails for its nine digits, not its value, though a decimal may
// have any number of leading zeros.
const std::string InvalidCases[] = {
    "",           "+",           "-",         "$",          "x",          "0x",       "-0x",
    "+$",         " 1",          "1 ",        "1 2",        "1a",         "a1",       "--1",
    "+-1",        "-+1",         "2147483648", "-2147483649", "4294967296", "99999999999999999999",
    "$100000000", "$000000001",  "$G",        "0x1G",       "$-1",        "0x+1",     "1.0",
    "1e3",        "\t1",         std::string("1\0", 2),    "$ 1",        "0b1",      "١",
};

TEST(StrToInt, RejectsAnythingElseNamingTheField) {
    for (const std::string& text : InvalidCases) {
        const auto error = test::CaughtError<ConversionError>([&] { StrToInt(text); });
        // Ends the test on a miss, since the lines below dereference error.
        ASSERT_TRUE(error) << '"' << text << "\" converted";
        EXPECT_EQ(error->Field(), text);
        // Compared as C strings: the message of a field holding a NUL ends there too.
        EXPECT_STREQ(error->what(), ("'" + text + "' is not a valid integer value").c_str());
    }
}

TEST(StrToInt, EmptyFieldGivesTwoQuotesWithNothingBetween) {
    EXPECT_TRUE(test::ThrowsError<ConversionError>([] { StrToInt(""); }, "'' is not a valid integer value"));
}

TEST(StrToInt, VeryLongFieldsFail) {
    const std::string digits(1 << 20, '9');
    // Too large, too small, too many hexadecimal digits, and a bad character that shows only after
    // all the zeros.
    const std::string longForms[] = {digits, "-" + digits, "$" + digits, std::string(1 << 20, '0') + "x"};
    for (const std::string& text : longForms) {
        const auto error = test::CaughtError<ConversionError>([&] { StrToInt(text); });
        ASSERT_TRUE(error) << "a field of " << text.size() << " characters converted";
        EXPECT_EQ(error->Field().size(), text.size());
    }
    // Leading zeros alone do not make a number too large.
    EXPECT_EQ(StrToInt(std::string(1 << 20, '0') + "42"), 42);
}

// The form that reports instead of throwing reads every text as StrToInt does.
TEST(TryStrToInt, AgreesWithStrToIntWithoutThrowing) {
    for (const Valid& c : ValidCases) EXPECT_EQ(TryStrToInt(c.text), c.value) << '"' << c.text << '"';
    for (const std::string& text : InvalidCases) EXPECT_EQ(TryStrToInt(text), std::nullopt) << '"' << text << '"';
    EXPECT_EQ(TryStrToInt(std::string(1 << 20, '9')), std::nullopt);
    EXPECT_EQ(TryStrToInt(std::string(1 << 20, '0') + "42"), 42);
}

}  // namespace
}  // namespace pelk
