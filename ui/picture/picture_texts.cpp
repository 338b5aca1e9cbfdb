/*
 * Turns the picture's texts into pixel blocks that can be laid over a frame. Each of the three
 * text functions scales the font, works out a box in frame pixels and hands both to TextBox, which
 * cuts the box to the frame, paints it and has PixelsOf copy the result out. The step's note and
 * the status line share one font and band height, so that the note stays above the band.
 */
#include "ui/picture/picture_texts.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace {

// A QFont carries its size in pixels or in points, and the unused one reads -1, so the one in use
// is scaled. 12 pixels at ratio 1.5 become 18; the least is 1, as Qt refuses a pixel size of 0.
QFont Scaled(QFont font, qreal ratio) {
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * ratio))));
    else
        font.setPointSizeF(font.pointSizeF() * ratio);
    return font;
}

pelk::OverlayPixels PixelsOf(const QImage& image, int left, int top) {
    // This format has the bytes in the order R, G, B, A on every machine, with alpha not
    // multiplied into the colours.
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    pelk::OverlayPixels overlay{left, top, rgba.width(), rgba.height(), {}};
    overlay.rgba.resize(static_cast<std::size_t>(rgba.width()) * static_cast<std::size_t>(rgba.height()) * 4);
    const std::size_t row = static_cast<std::size_t>(rgba.width()) * 4;
    for (int y = 0; y < rgba.height(); ++y)
        std::memcpy(overlay.rgba.data() + row * static_cast<std::size_t>(y), rgba.constScanLine(y), row);
    return overlay;
}

// A text in a box of the given size and colours, clipped to the frame: nothing outside it.
pelk::OverlayPixels TextBox(const QString& text, const QFont& font, QRect box, const QColor& back, const QColor& fore,
                            int radius, int frameWidth, int frameHeight, int flags = Qt::AlignCenter) {
    // The text is later centred in what remains of the box, not in the box asked for. A box wholly
    // outside the frame gives an empty overlay.
    box = box.intersected(QRect(0, 0, frameWidth, frameHeight));
    if (box.isEmpty()) return {};
    QImage image(box.size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and the rounded corners are never painted over.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(back);
        painter.drawRoundedRect(QRectF(image.rect()), radius, radius);
        painter.setFont(font);
        painter.setPen(fore);
        painter.drawText(image.rect(), flags, text);
    }
    return PixelsOf(image, box.left(), box.top());
}

}  // namespace

pelk::OverlayPixels NoticePixels(const QString& text, const QFont& font, qreal ratio, int frameWidth, int frameHeight,
                                 int cubeWidth) {
    const QFont scaled = Scaled(font, ratio * 1.2);
    const QFontMetrics metrics(scaled);
    const int pad = static_cast<int>(std::lround(8 * ratio));
    const int width = metrics.horizontalAdvance(text) + 2 * pad;
    const int height = metrics.height() + pad;
    // Centred on the cube's part, not the whole frame: a 116 pixel box in a part of 600 starts at
    // 242. A box wider than the part gets a negative left edge, which TextBox cuts off.
    const QRect box((cubeWidth - width) / 2, frameHeight / 12, width, height);
    return TextBox(text, scaled, box, QColor(0, 0, 0, 170), QColor(240, 240, 240), pad, frameWidth, frameHeight);
}

namespace {

QFont StatusLineFont(const QFont& font, qreal ratio) { return Scaled(font, ratio * 0.9); }

int StatusBandHeight(const QFont& scaled, qreal ratio) {
    return QFontMetrics(scaled).height() + static_cast<int>(std::lround(4 * ratio));
}

}  // namespace

pelk::OverlayPixels StepNotePixels(const QString& text, const QFont& font, qreal ratio, int frameWidth,
                                   int frameHeight, int cubeWidth) {
    const QFont scaled = Scaled(font, ratio);
    const QFontMetrics metrics(scaled);
    const int pad = static_cast<int>(std::lround(6 * ratio));
    // A text wider than the cube's part is broken into lines at spaces rather than cut.
    const int widest = std::max(1, cubeWidth - 4 * pad);
    const QRect lines = metrics.boundingRect(QRect(0, 0, widest, frameHeight), Qt::AlignCenter | Qt::TextWordWrap, text);
    const int width = lines.width() + 2 * pad, height = lines.height() + pad;
    // The band's height is kept free even when no status line is drawn. The flags used for
    // measuring must be those used for drawing, or the lines would break elsewhere than the box
    // allows for.
    const int bottom = frameHeight - StatusBandHeight(StatusLineFont(font, ratio), ratio) - pad;
    const QRect box((cubeWidth - width) / 2, bottom - height, width, height);
    return TextBox(text, scaled, box, QColor(0, 0, 0, 170), QColor(240, 240, 240), pad, frameWidth, frameHeight,
                   Qt::AlignCenter | Qt::TextWordWrap);
}

pelk::OverlayPixels StatusLinePixels(const QString& text, const QFont& font, qreal ratio, int frameWidth,
                                     int frameHeight) {
    const QFont scaled = StatusLineFont(font, ratio);
    const int height = StatusBandHeight(scaled, ratio);
    const QRect band(0, frameHeight - height, frameWidth, height);
    return TextBox(text, scaled, band, QColor(0, 0, 0, 120), QColor(190, 190, 190), 0, frameWidth, frameHeight);
}
