/*
 * Takes a typed line number to the picture. The menu command asks for the text in a dialog and
 * passes it to GoToTypedLine, which checks it against the current list before moving. People count
 * lines from 1 and the picture from 0, so the number is shifted by one each way.
 */
#include "ui/features/line_jump.h"

#include <QInputDialog>

#include "model/solution_list.h"
#include "ui/picture/picture_controller.h"

namespace {

LineNumberError LineError(const QString& message) { return LineNumberError(message.toStdString()); }

// The lines the line slider covers: a figure list's fillings, not its figure's lines.
int ListLines() { return pelk::SolutionList ? pelk::SolutionList->SolutionCount() : 0; }

}  // namespace

void GoToTypedLine(PictureController& picture, const QString& text) {
    const int count = ListLines();
    bool isNumber = false;
    // Empty text, "3,5" and a number too large for int all leave isNumber false.
    const int number = text.trimmed().toInt(&isNumber);
    if (!isNumber) throw LineError(QStringLiteral("»%1« er ikke et linjenummer").arg(text.trimmed()));
    // With an empty list no number passes, hence the message of its own: "1 til 0" would make no
    // sense.
    if (number < 1 || number > count) {
        if (count == 0) throw LineError(QStringLiteral("Linje %1 findes ikke: listen er tom").arg(number));
        throw LineError(QStringLiteral("Linje %1 findes ikke: listen har linje 1 til %2").arg(number).arg(count));
    }
    picture.GoToLine(number - 1);
}

void AddLineJump(PictureController& picture) {
    picture.Commands().Add({.text = QStringLiteral("Gå til linje…"),
                            .section = MenuSection::Lines,
                            .shortcut = QKeySequence(Qt::CTRL | Qt::Key_G),
                            .run = [&picture] {
                                bool accepted = false;
                                // The field starts at the line shown; cancelling moves nothing.
                                const QString text = QInputDialog::getText(
                                    &picture.Window(), QStringLiteral("Gå til linje"),
                                    QStringLiteral("Linje (1 til %1):").arg(ListLines()), QLineEdit::Normal,
                                    QString::number(picture.Line() + 1), &accepted);
                                if (accepted) GoToTypedLine(picture, text);
                            }});
}
