#pragma once
// The texts the viewer draws into the picture itself, over the frame: a short notice and the
// status line. Made here as pixels for the frame; nothing of it is a widget.
#include <QFont>
#include <QString>

#include "render/frame_overlay.h"

// How long a notice stays, in milliseconds.
inline constexpr int NoticeMilliseconds = 900;

// A notice: light text in a dark, rounded box, centred across the cube's part of the picture (its
// first cubeWidth pixels, left of the legend column) a little below its top edge. Sizes in device
// pixels; ratio is the picture's device pixel ratio, by which the font grows.
pelk::OverlayPixels NoticePixels(const QString& text, const QFont& font, qreal ratio, int frameWidth, int frameHeight,
                                 int cubeWidth);

// A note on the step shown: light text in a dark, rounded box, centred across the cube's part of
// the picture just above where the status line's band lies, so that neither hides the other.
pelk::OverlayPixels StepNotePixels(const QString& text, const QFont& font, qreal ratio, int frameWidth,
                                   int frameHeight, int cubeWidth);

// The status line: a quiet line of text along the bottom of the whole picture, on a dim band.
pelk::OverlayPixels StatusLinePixels(const QString& text, const QFont& font, qreal ratio, int frameWidth,
                                     int frameHeight);
