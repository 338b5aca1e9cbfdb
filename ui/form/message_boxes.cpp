#include "ui/form/message_boxes.h"

#include <QMessageBox>

#include "ui/form/application_title.h"

namespace {

void ShowModalBox(QMessageBox::Icon icon, const QString& text) {
    // No parent: the box is modal to the whole application and centred on the screen.
    QMessageBox box(icon, ApplicationTitle(), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

void ShowMessage(const QString& text) { ShowModalBox(QMessageBox::NoIcon, text); }

void ShowErrorBox(const QString& text) { ShowModalBox(QMessageBox::Critical, text); }
