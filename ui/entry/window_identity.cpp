#include "ui/entry/window_identity.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QWidget>

namespace {

constexpr const char* AppId = PELK_APP_ID;
constexpr int IconSizes[] = {48, 128, 256};

// The icon theme finds the icon once installed under a prefix the desktop searches; beside the
// program (an installation elsewhere) and in the build tree the files are taken as they lie.
QIcon ProgramIcon() {
    const QString name = QString::fromLatin1(AppId);
    QIcon icon = QIcon::fromTheme(name);
    if (!icon.isNull()) return icon;
    const QDir programs(QCoreApplication::applicationDirPath());
    for (int size : IconSizes) {
        const QString sized = QStringLiteral("%1x%1").arg(size);
        for (const QString& path : {programs.filePath(QStringLiteral("../share/icons/hicolor/%1/apps/%2.png").arg(sized, name)),
                                    programs.filePath(QStringLiteral("../packaging/icons/%1/%2.png").arg(sized, name))})
            if (QFileInfo::exists(path)) icon.addFile(path, QSize(size, size));
    }
    return icon;
}

}  // namespace

void GiveWindowIdentity(QWidget& window) {
    QGuiApplication::setDesktopFileName(QString::fromLatin1(AppId));
    window.setWindowIcon(ProgramIcon());
}
