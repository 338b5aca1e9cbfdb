#pragma once
// The list's distinct solutions in the viewer: its classes are found whenever a list is shown;
// the picture's tooltip says which solution the line is and which lines are the same one turned
// or mirrored; N and P (and their menu items) go to the next and previous line that is the first
// of its class, so the distinct solutions can be walked through without repeats.
class PictureController;

void AddDistinctSolutions(PictureController& picture);
