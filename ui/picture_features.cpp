#include "ui/picture_features.h"

#include "ui/about_box.h"
#include "ui/assembly_views.h"
#include "ui/distinct_solutions.h"
#include "ui/full_screen.h"
#include "ui/line_jump.h"
#include "ui/list_opening.h"
#include "ui/picture_export.h"

// A new feature writes an Add... function beside the others (a file of its own under ui/) and
// calls it here: it registers through picture.Commands(), picture.AddPressHandler() and
// picture.View(), and goes back to its defaults on picture.View()'s Resetting signal.
void AddPictureFeatures(PictureController& picture) {
    AddListOpening(picture);
    AddLineJump(picture);
    AddDistinctSolutions(picture);
    AddPictureExport(picture);
    AddFullScreen(picture);
    AddAssemblyViews(picture);
    // Last: its table lists what the others registered.
    AddAboutBox(picture);
}
