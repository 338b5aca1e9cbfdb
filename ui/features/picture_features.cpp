#include "ui/features/picture_features.h"

#include "ui/features/about_box.h"
#include "ui/features/assembly_views.h"
#include "ui/features/distinct_solutions.h"
#include "ui/features/figure_designer.h"
#include "ui/features/figure_library.h"
#include "ui/features/full_screen.h"
#include "ui/features/line_jump.h"
#include "ui/features/list_opening.h"
#include "ui/features/map_walk.h"
#include "ui/features/picture_export.h"

// A new feature writes an Add... function beside the others (a file of its own in ui/features/)
// and calls it here: it registers through picture.Commands(), picture.AddPressHandler() and
// picture.View(), and goes back to its defaults on picture.View()'s Resetting signal.
void AddPictureFeatures(PictureController& picture) {
    AddListOpening(picture);
    AddFigureLibrary(picture);
    AddLineJump(picture);
    AddDistinctSolutions(picture);
    AddMapWalk(picture);
    AddPictureExport(picture);
    AddFullScreen(picture);
    AddAssemblyViews(picture);
    AddFigureDesigner(picture);
    // Last: its table lists what the others registered.
    AddAboutBox(picture);
}
