#include "ui/features/solution_class_text.h"

#include <QStringList>

QString SolutionClassText(const pelk::SolutionClasses& classes, std::int32_t line) {
    const QString head = QStringLiteral("Linje %1").arg(static_cast<qint64>(line) + 1);
    const int number = classes.ClassOf(line);
    if (number == 0) return head + QStringLiteral(" · ingen gyldig løsning");

    QString text = head + QStringLiteral(" · løsning %1 af %2").arg(number).arg(classes.Count());
    QStringList others;
    for (std::int32_t member : classes.members[static_cast<std::size_t>(number - 1)])
        if (member != line) others << QString::number(static_cast<qint64>(member) + 1);
    if (!others.isEmpty()) text += QStringLiteral(" · samme som linje ") + others.join(QStringLiteral(", "));
    return text;
}
