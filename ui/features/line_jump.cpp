#include "ui/features/line_jump.h"

#include <stdexcept>

#include <QInputDialog>

#include "model/solution_list.h"
#include "ui/form/Pelk_alle.h"
#include "ui/form/scroll_bar.h"
#include "ui/picture/picture_controller.h"

namespace {

std::runtime_error LineError(const QString& message) { return std::runtime_error(message.toStdString()); }

}  // namespace

void GoToLine(TForm1& form, const QString& text) {
    const int count = pelk::SolutionList ? pelk::SolutionList->Count() : 0;
    bool isNumber = false;
    const int number = text.trimmed().toInt(&isNumber);
    if (!isNumber) throw LineError(QStringLiteral("»%1« er ikke et linjenummer").arg(text.trimmed()));
    if (number < 1 || number > count) {
        if (count == 0) throw LineError(QStringLiteral("Linje %1 findes ikke: listen er tom").arg(number));
        throw LineError(QStringLiteral("Linje %1 findes ikke: listen har linje 1 til %2").arg(number).arg(count));
    }
    form.ChangeSliders([&] { form.ScrollBar4->setValue(number - 1); });
}

void AddLineJump(PictureController& picture) {
    picture.Commands().Add({.text = QStringLiteral("Gå til linje…"),
                            .section = MenuSection::Lines,
                            .shortcut = QKeySequence(Qt::CTRL | Qt::Key_G),
                            .run = [&picture] {
                                TForm1& form = picture.Form();
                                const int count = pelk::SolutionList ? pelk::SolutionList->Count() : 0;
                                bool accepted = false;
                                const QString text = QInputDialog::getText(
                                    &form, QStringLiteral("Gå til linje"),
                                    QStringLiteral("Linje (1 til %1):").arg(count), QLineEdit::Normal,
                                    QString::number(form.ScrollBar4->value() + 1), &accepted);
                                if (accepted) GoToLine(form, text);
                            }});
}
