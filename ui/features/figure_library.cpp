/*
 * Adds two commands to the picture's menu: one opens a figure picked in the LibraryDialog, the
 * other imports figure files and reports the outcome. Both use the user's figures folder, so what
 * the import writes there is found when the library is next opened.
 */
#include "ui/features/figure_library.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>

#include "ui/features/figure_import.h"
#include "ui/features/library_dialog.h"
#include "ui/features/library_folders.h"
#include "ui/features/list_opening.h"
#include "ui/form/error_report.h"
#include "ui/picture/picture_controller.h"

// The folders are searched on each call and nothing is remembered, so figures added since the last
// call are included.
QStringList LibraryFiles() { return FigureFilesInFolders(InstalledFigureFolders() + QStringList{UserFiguresFolder()}); }

QString LibraryCacheFolder() {
    // The generic cache location has no part of its own for the application, hence the "pelk"
    // here. The path is only put together; the folder is not made here.
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/pelk/library");
}

// The commands hold picture by reference and use it whenever they are run, so it must outlive
// them.
void AddFigureLibrary(PictureController& picture) {
    picture.Commands().Add({.text = QStringLiteral("Figurbibliotek…"),
                            .section = MenuSection::List,
                            .shortcut = QKeySequence(Qt::CTRL | Qt::Key_B),
                            .run = [&picture] {
                                LibraryDialog dialog(LibraryFiles(), LibraryCacheFolder(), &picture.Window());
                                // Closing the dialog without a choice leaves the picture as it
                                // was.
                                if (dialog.exec() != QDialog::Accepted || dialog.ChosenFile().isEmpty()) return;
                                OpenList(picture, dialog.ChosenFile());
                            },
                            .help = QStringLiteral("Figurbibliotek: de medfølgende figurer, dine egne og de "
                                                   "importerede; vælg en, og dens løsninger vises")});
    picture.Commands().Add(
        {.text = QStringLiteral("Importér figurer…"),
         .section = MenuSection::List,
         .run = [&picture] {
             const QStringList files = QFileDialog::getOpenFileNames(
                 &picture.Window(), QStringLiteral("Importér figurer"), QString(),
                 QStringLiteral("Figurer (*.soma *.txt *.som *.htm *.html *.xmpuzzle *.xml);;Alle filer (*)"));
             // Cancelling gives an empty list; returning here avoids making the folder and showing
             // a box about 0 figures.
             if (files.isEmpty()) return;
             const QString folder = UserFiguresFolder();
             const ImportSummary summary = ImportFigures(files, folder);
             // One skipped figure or one wrong solution is enough for the warning icon, even if
             // the other figures were written.
             QMessageBox box(summary.skipped.isEmpty() && summary.wrong.isEmpty() ? QMessageBox::Information
                                                                                  : QMessageBox::Warning,
                             QStringLiteral("Importér figurer"), ImportSummaryText(summary, folder), QMessageBox::Ok,
                             &picture.Window());
             box.exec();
         }});
}
