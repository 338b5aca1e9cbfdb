#pragma once
// What the picture says about the step shown, where building it asks more than lowering the piece
// onto what is there: how the figure lies while it is built, and a piece that must be held up or
// cannot come down from above at this step.
#include <QString>

#include "render/assembly_view.h"

// "byg den på hovedet, og vend den til sidst · trin 3: hold brikken oppe": the stance's advice,
// then the step's piece by its step (the number the legend gives it while the steps are shown),
// joined by " · "; empty where nothing is asked.
QString BuildStepNote(const pelk::StepDemand& demand);
