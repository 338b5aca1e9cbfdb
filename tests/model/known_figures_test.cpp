// The known figures by name: a figure is found turned and moved, and its mirror image is named as
// such, only when it is another figure.
#include "model/known_figures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelk {
namespace {

using Names = std::vector<std::string>;

const std::vector<FigureCell> Screw = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}};
const std::vector<FigureCell> OtherScrew = {{0, 0, 0}, {-1, 0, 0}, {-1, 1, 0}, {-1, 1, 1}};
const std::vector<FigureCell> FlatL = {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {1, 2, 0}};
const std::vector<FigureCell> Row = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};

TEST(KnownFigures, SameAndMirrorNameTheKnownFigures) {
    KnownFigures known;
    known.Add(Screw, "screw");
    known.Add(FlatL, "ell");
    // The same figure again, a quarter turn about the height and higher up: a second name for it.
    known.Add({{0, 0, 5}, {0, 1, 5}, {-1, 1, 5}, {-1, 1, 6}}, "screw again");
    EXPECT_EQ(known.size(), 3u);

    struct Case {
        const char* what;
        std::vector<FigureCell> cells;
        Names same, mirror;
    };
    const std::vector<FigureCell> movedL = {{5, 5, 5}, {5, 5, 6}, {5, 5, 7}, {6, 5, 7}};
    const std::vector<FigureCell> mirroredL = {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {-1, 2, 0}};
    const Case cases[] = {
        {"the screw", Screw, {"screw", "screw again"}, {}},
        {"its mirror image", OtherScrew, {}, {"screw", "screw again"}},
        {"the L, standing elsewhere", movedL, {"ell"}, {}},
        // The L mirrored is the L turned over: the same figure, not its mirror image.
        {"the L mirrored", mirroredL, {"ell"}, {}},
        {"a row of three", Row, {}, {}},
        {"no cells", {}, {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(known.Same(c.cells), c.same) << c.what;
        EXPECT_EQ(known.Mirror(c.cells), c.mirror) << c.what;
    }
}

TEST(KnownFigures, AFigureAndItsMirrorImageBothKnownAreNamedEachAsWhatItIs) {
    KnownFigures known;
    known.Add(Screw, "right");
    known.Add(OtherScrew, "left");
    EXPECT_EQ(known.Same(Screw), Names{"right"});
    EXPECT_EQ(known.Mirror(Screw), Names{"left"});
    EXPECT_EQ(known.Same(OtherScrew), Names{"left"});
    EXPECT_EQ(known.Mirror(OtherScrew), Names{"right"});
}

}  // namespace
}  // namespace pelk
