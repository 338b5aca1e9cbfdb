#include "ui/features/solution_class_text.h"

#include <QStringList>

QString SolutionClassText(const QString& listName, std::int32_t lineCount, const pelk::SolutionClasses& classes,
                          std::int32_t line) {
    const QString head = QStringLiteral("%1 · linje %2 af %3")
                             .arg(listName)
                             .arg(static_cast<qint64>(line) + 1)
                             .arg(static_cast<qint64>(lineCount));
    const int number = classes.ClassOf(line);
    if (number == 0) return head + QStringLiteral(" · ingen gyldig løsning");

    QString text = head + QStringLiteral(" · løsning %1 af %2").arg(number).arg(classes.Count());
    QStringList others;
    qsizetype more = 0;
    for (std::int32_t member : classes.members[static_cast<std::size_t>(number - 1)]) {
        if (member == line) continue;
        // A long list would otherwise name hundreds of lines in a tooltip as tall as the screen.
        if (others.size() < NamedOtherLines)
            others << QString::number(static_cast<qint64>(member) + 1);
        else
            ++more;
    }
    if (!others.isEmpty()) text += QStringLiteral(" · samme som linje ") + others.join(QStringLiteral(", "));
    if (more > 0) text += QStringLiteral(" og %1 flere").arg(more);
    return text;
}
