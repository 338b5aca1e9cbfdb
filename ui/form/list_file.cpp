#include "ui/form/list_file.h"

#include <filesystem>
#include <system_error>

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>

#include "ui/form/message_boxes.h"

namespace {

const QString DefaultName = QStringLiteral("facit.txt");

}  // namespace

QString InstalledCompleteList() {
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("pelk/facit.txt"));
}

QString ListFileFor(const QLineEdit& nameField) {
    const QString name = nameField.text();
    if (nameField.isModified() || name != DefaultName || QFileInfo::exists(name)) return name;
    const QString installed = InstalledCompleteList();
    return installed.isEmpty() ? name : installed;
}

bool CheckListFile(const QString& fileName) {
    bool exists = false;
    if (!fileName.isEmpty()) {
        std::error_code error;
        const auto status = std::filesystem::status(std::filesystem::path(QFile::encodeName(fileName).toStdString()), error);
        exists = !error && std::filesystem::is_regular_file(status);
    }
    if (!exists) ShowMessage(QStringLiteral("Filnavn eksisterer ikke!"));
    return exists;
}

void LoadListFile(pelk::StringList& list, const QString& fileName) {
    list.LoadFromFile(QFile::encodeName(fileName).toStdString());
}
