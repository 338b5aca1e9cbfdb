#pragma once
// Seeing how a solution is built, from the picture: the assembly step by step and played, the
// pieces pulled apart, pieces hidden by a click on their legend entry, turning about the cube's
// centre and light from the viewer, by keys on the focused picture and the context menu.
class PictureController;

void AddAssemblyViews(PictureController& picture);
