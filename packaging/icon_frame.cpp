// Frames the viewer's picture of the cube as the program's icon: cuts the square around the cube
// (the picture's opaque pixels) with a margin on every side, and scales it smoothly to each icon
// size. The scaling is what smooths the cube's edges at 48 pixels, which a picture drawn at that
// size directly would show as steps.
//   usage: icon_frame PICTURE.png MARGIN SIZE=OUT.png...
//   MARGIN is the share of the icon's side left empty on each side, e.g. 0.04.
#include <algorithm>
#include <cstdio>

#include <QImage>
#include <QRect>
#include <QString>

namespace {

int Fail(const QString& message) {
    std::fprintf(stderr, "icon_frame: %s\n", qPrintable(message));
    return 1;
}

QRect OpaqueBounds(const QImage& picture) {
    QRect bounds;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(row[x]) != 0) bounds |= QRect(x, y, 1, 1);
    }
    return bounds;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 4) return Fail(QStringLiteral("usage: icon_frame PICTURE.png MARGIN SIZE=OUT.png..."));
    QImage picture;
    if (!picture.load(QString::fromLocal8Bit(argv[1]), "PNG")) return Fail(QStringLiteral("cannot read %1").arg(argv[1]));
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    bool numeric = false;
    const double margin = QString::fromLatin1(argv[2]).toDouble(&numeric);
    if (!numeric || margin < 0 || margin >= 0.5) return Fail(QStringLiteral("MARGIN wants a share 0..0.5, not %1").arg(argv[2]));

    const QRect cube = OpaqueBounds(picture);
    if (cube.isEmpty()) return Fail(QStringLiteral("%1 is transparent throughout: no cube to frame").arg(argv[1]));
    // The cube's larger extent fills the icon less the margins; copy() makes the parts of the
    // square outside the picture transparent.
    const int side = static_cast<int>(std::max(cube.width(), cube.height()) / (1.0 - 2 * margin) + 0.5);
    QRect square(0, 0, side, side);
    square.moveCenter(cube.center());
    const QImage framed = picture.copy(square).convertToFormat(QImage::Format_ARGB32_Premultiplied);

    for (int i = 3; i < argc; ++i) {
        const QString target = QString::fromLocal8Bit(argv[i]);
        const qsizetype equals = target.indexOf(QLatin1Char('='));
        const int size = equals > 0 ? target.left(equals).toInt() : 0;
        if (size < 1 || size > 4096) return Fail(QStringLiteral("wants SIZE=OUT.png, not %1").arg(target));
        const QString output = target.mid(equals + 1);
        const QImage icon = framed.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_ARGB32);
        if (!icon.save(output, "PNG")) return Fail(QStringLiteral("cannot write %1").arg(output));
    }
    return 0;
}
