/*
 * Saves the presented frame as a PNG file or copies it to the clipboard, through two menu commands
 * that are enabled only while a frame has been presented. A save takes the frame first, asks for a
 * name, then hands both to SavePicture, which reports failure by throwing PictureSaveError.
 */
#include "ui/features/picture_export.h"

#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QSaveFile>

#include "render/widget_window.h"
#include "ui/picture/picture_controller.h"

namespace {

// Builds the error without throwing it, so each caller keeps its own throw. The file name is shown
// with the platform's separators.
PictureSaveError SaveError(const QString& fileName, const QString& reason) {
    return PictureSaveError(
        QStringLiteral("Billedet kunne ikke gemmes i %1: %2").arg(QDir::toNativeSeparators(fileName), reason).toStdString());
}

}  // namespace

void SavePicture(const QImage& frame, const QString& fileName) {
    // Tested before the file is opened, so an empty frame touches nothing on disk.
    if (frame.isNull()) throw PictureSaveError("Der er intet billede at gemme");
    // Written beside the target and renamed onto it only when complete.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) throw SaveError(fileName, file.errorString());
    QImageWriter writer(&file, "png");
    if (!writer.write(frame)) {
        const QString reason = writer.errorString();
        // Gives up the temporary file; the target has not been touched yet.
        file.cancelWriting();
        throw SaveError(fileName, reason);
    }
    // The target gets its new content only here. A write that failed earlier can also surface at
    // this point, so the result has to be tested.
    if (!file.commit()) throw SaveError(fileName, file.errorString());
}

QString DefaultPictureName(int line) { return QStringLiteral("linje-%1.png").arg(line + 1); }

void AddPictureExport(PictureController& picture) {
    // Asked anew each time a command's state is wanted, and shared by both commands, so neither
    // runs without a frame.
    auto hasFrame = [&picture] { return picture.Picture().HasPresentedFrame(); };
    picture.Commands().Add(
        {.text = QStringLiteral("Gem billede…"),
         .section = MenuSection::Picture,
         .shortcut = QKeySequence(Qt::CTRL | Qt::Key_S),
         .run =
             [&picture] {
                 // Taken now: the picture may change while the dialog is open.
                 const QImage frame = picture.Picture().PresentedFrame();
                 const QString name = QFileDialog::getSaveFileName(
                     &picture.Window(), QStringLiteral("Gem billede"),
                     DefaultPictureName(picture.Line()), QStringLiteral("PNG-billeder (*.png)"));
                 // Qt returns an empty name when the dialog is cancelled.
                 if (name.isEmpty()) return;
                 // A failure leaves by exception, so the notice below appears only after the file
                 // has been written whole.
                 SavePicture(frame, name);
                 picture.ShowNotice(QStringLiteral("Gemt: %1").arg(QFileInfo(name).fileName()));
             },
         .isEnabled = hasFrame});
    picture.Commands().Add({.text = QStringLiteral("Kopiér billede"),
                            .section = MenuSection::Picture,
                            .shortcut = QKeySequence(Qt::CTRL | Qt::Key_C),
                            .run =
                                [&picture] {
                                    QGuiApplication::clipboard()->setImage(picture.Picture().PresentedFrame());
                                    picture.ShowNotice(QStringLiteral("Kopieret"));
                                },
                            .isEnabled = hasFrame});
}
