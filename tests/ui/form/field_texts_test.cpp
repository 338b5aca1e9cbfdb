// The texts the window writes after a frame: the angles in decimal and the line as it stands.
#include <gtest/gtest.h>

#include "model/errors.h"
#include "model/solution_list.h"
#include "ui/form/field_texts.h"

namespace {

using pelk::SliderPositions;
using pelk::StringList;

// The first three positions are the angles for Edit1 to Edit3; the fourth is the zero-based number
// of the line for Edit7. The line's comment and trailing spaces must survive.
TEST(FieldTexts, AreTheAnglesInDecimalAndTheLineUnchanged) {
    const StringList list({"7 0 2 38 34 56 82 68 and a comment  "});
    const FieldTexts texts = FormatFieldTexts({360, 5, 17, 0}, list);
    EXPECT_EQ(texts.Edit1, "360");
    EXPECT_EQ(texts.Edit2, "5");
    EXPECT_EQ(texts.Edit3, "17");
    EXPECT_EQ(texts.Edit7, list.Line(0));
}

TEST(FieldTexts, MovingOnlyZChangesOnlyTheZField) {
    const StringList list({"1 0 2 38 34 56 82 68 "});
    const FieldTexts before = FormatFieldTexts({25, 25, 0, 0}, list);
    const FieldTexts after = FormatFieldTexts({25, 25, 90, 0}, list);
    EXPECT_EQ(before.Edit3, "0");
    EXPECT_EQ(after.Edit3, "90");
    EXPECT_EQ(after.Edit1, before.Edit1);
    EXPECT_EQ(after.Edit2, before.Edit2);
    EXPECT_EQ(after.Edit7, before.Edit7);
}

// The list has one line, so index 1 is the first one past the end.
TEST(FieldTexts, ALinePastTheEndIsTheListsIndexError) {
    const StringList list({"1 0 2 38 34 56 82 68 "});
    EXPECT_THROW(FormatFieldTexts({25, 25, 0, 1}, list), pelk::ListIndexError);
}

}  // namespace
