#pragma once
// Every feature of the picture beyond turning and zooming adds its keys, menu items and mouse
// actions here, in the order they appear in the menu's sections and in the about box.
class PictureController;

void AddPictureFeatures(PictureController& picture);
