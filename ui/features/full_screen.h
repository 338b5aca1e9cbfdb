#pragma once
// "Fuld skærm": F11 toggles, Esc leaves.
class PictureController;

void AddFullScreen(PictureController& picture);
