/*
 * Finds figure folders and the .soma files in them. Both searches compare canonical paths, so a
 * folder or file reached by two routes or through a link is taken once, at its first place in the
 * search order. The folder list feeds the file search, and the order of the folders carries
 * through to the files.
 */
#include "ui/features/library_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>


QStringList InstalledFigureFolders() {
    const QDir programs(QCoreApplication::applicationDirPath());
    QStringList folders;
    QSet<QString> seen;
    // The two places beside the program come first, so their figures lead the list.
    QStringList candidates = {programs.filePath(QStringLiteral("../share/pelk/figures")),
                              programs.filePath(QStringLiteral("../figures"))};
    candidates += QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("pelk/figures"),
                                            QStandardPaths::LocateDirectory);
    for (const QString& folder : candidates) {
        if (folder.isEmpty()) continue;
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        // canonicalFilePath is empty for a path that does not exist, which drops candidates that
        // are not there.
        if (canonical.isEmpty() || !QFileInfo(canonical).isDir() || seen.contains(canonical)) continue;
        // The user's own folder is theirs, not the collection's, even where it is a data folder.
        if (canonical == QFileInfo(UserFiguresFolder()).canonicalFilePath()) continue;
        seen.insert(canonical);
        folders.push_back(canonical);
    }
    return folders;
}

QString UserFiguresFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/pelk/figures");
}

QStringList FigureFilesInFolders(const QStringList& folders) {
    QStringList files;
    QSet<QString> seen;
    for (const QString& folder : folders) {
        QStringList here;
        QDirIterator it(folder, {QStringLiteral("*.soma")}, QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString canonical = QFileInfo(file).canonicalFilePath();
            // Here seen spans all the folders: a file met again in a later folder stays with the
            // first.
            if (seen.contains(canonical)) continue;
            seen.insert(canonical);
            here.push_back(file);
        }
        here.sort();
        files += here;
    }
    return files;
}
