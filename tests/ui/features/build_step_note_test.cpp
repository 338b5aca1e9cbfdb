// What the picture says of the step shown, from what the step asks of the builder.
#include <gtest/gtest.h>

#include "ui/features/build_step_note.h"

namespace {

// Feeds hand-made step demands to BuildStepNote and compares the Danish text that comes back, one
// table row per combination of stance, step number and the two flags.
TEST(BuildStepNote, SaysHowTheFigureLiesAndWhichStepsPieceNeedsHelp) {
    using pelk::BuildStance;
    struct Case {
        pelk::StepDemand demand;
        const char* note;
    };
    // An upright stance adds no text, and the step number shows up once a flag is set: 4 gives an
    // empty note with both off, "trin 4: …" with the second on. Parts are joined with " · ",
    // stance first.
    const Case cases[] = {
        {{}, ""},
        {{BuildStance::Upright, 4, 2, false, false}, ""},
        {{BuildStance::UpsideDown, 0, -1, false, false}, "byg den på hovedet, og vend den til sidst"},
        {{BuildStance::OnLeftSide, 2, 5, false, false}, "byg den liggende på venstre side, og rejs den til sidst"},
        {{BuildStance::Upright, 3, 6, true, false}, "trin 3: hold brikken oppe"},
        {{BuildStance::OnFront, 5, 1, true, false},
         "byg den liggende på forsiden, og rejs den til sidst · trin 5: hold brikken oppe"},
        {{BuildStance::Upright, 4, 2, false, true}, "trin 4: brikken kan ikke sænkes ned ovenfra"},
        {{BuildStance::Upright, 6, 0, true, true}, "trin 6: hold brikken oppe · trin 6: brikken kan ikke sænkes ned ovenfra"},
    };
    for (const Case& k : cases) EXPECT_EQ(BuildStepNote(k.demand).toStdString(), k.note);
}

}  // namespace
