/*
 * Passes a file name through the form's own name field and button, and falls back on the installed
 * list while that field is untouched.
 */
#include "ui/form/start_file.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>

#include "ui/form/Pelk_alle.h"

namespace {

const QString DefaultName = QStringLiteral("facit.txt");

}  // namespace

void StartWithFile(TForm1& form, const QString& name) {
    form.Edit8->setText(name);
    // setText clears the modified flag, so this must follow it; ListFileFor would otherwise take a
    // given facit.txt for the untouched default.
    form.Edit8->setModified(true);
    form.Button1->click();
}

QString InstalledCompleteList() {
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("pelk/facit.txt"));
}

QString ListFileFor(const QLineEdit& nameField) {
    const QString name = nameField.text();
    if (nameField.isModified() || name != DefaultName || QFileInfo::exists(name)) return name;
    const QString installed = InstalledCompleteList();
    return installed.isEmpty() ? name : installed;
}
