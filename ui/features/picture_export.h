#pragma once
// The presented frame as an image: "Gem billede…" (a PNG file) and "Kopiér billede" (the
// clipboard), exactly as presented, at the picture's size in device pixels.
#include <QImage>
#include <QString>

#include "model/errors.h"

class PictureController;

// A picture that could not be saved: none presented yet, or a file that could not be written
// whole; its message says which file and why.
class PictureSaveError : public pelk::PelkError {
public:
    using PelkError::PelkError;
};

// Writes frame as PNG to fileName, whole or not at all: a failure throws a PictureSaveError and
// leaves no file of that name behind (an older file of that name stays as it was).
void SavePicture(const QImage& frame, const QString& fileName);

// "linje-N.png", N the line counted from 1.
QString DefaultPictureName(int line);

void AddPictureExport(PictureController& picture);
