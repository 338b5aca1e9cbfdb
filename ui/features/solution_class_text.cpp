/*
 * Puts a line's place among the distinct solutions, and the state of a figure, into Danish text.
 * The functions keep no state: each builds its answer from its arguments alone. FigureVerdictText
 * leans on NoFillingText for the reason a figure has no solution.
 */
#include "ui/features/solution_class_text.h"

#include <algorithm>

#include <QStringList>

#include "model/figure.h"

QString SolutionClassText(const QString& listName, std::int32_t lineCount, const pelk::SolutionClasses& classes,
                          std::int32_t line) {
    // Widened to 64 bits before 1 is added, so that the largest line number cannot overflow.
    const QString head = QStringLiteral("%1 · linje %2 af %3")
                             .arg(listName)
                             .arg(static_cast<qint64>(line) + 1)
                             .arg(static_cast<qint64>(lineCount));
    const int number = classes.ClassOf(line);
    // Class numbers start at 1 and 0 means no class, so the test must come before number - 1 is
    // used as an index below.
    if (number == 0) return head + QStringLiteral(" · ingen gyldig løsning");

    QString text = head + QStringLiteral(" · løsning %1 af %2").arg(number).arg(classes.Count());
    QStringList others;
    qsizetype more = 0;
    // The line itself is left out. In a class of 12 lines there are 11 others: the first 8 are
    // named and the text ends "og 3 flere".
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

QString NoFillingText(const pelk::FillCheck& check) {
    switch (check.obstacle) {
    case pelk::FillObstacle::TooFew:
        return QStringLiteral("%1 terninger: der mangler %2").arg(check.cells).arg(pelk::FigureCellCount - check.cells);
    case pelk::FillObstacle::TooMany:
        // With room for 27 cubes, 29 of them give "29 terninger: 2 for mange".
        return QStringLiteral("%1 terninger: %2 for mange").arg(check.cells).arg(check.cells - pelk::FigureCellCount);
    case pelk::FillObstacle::Part:
        return QStringLiteral("en del på %1 terninger kan ikke fyldes").arg(check.partCells);
    case pelk::FillObstacle::TwoThrees:
        return QStringLiteral("to dele på %1 og %2 terninger skal begge have brikken på tre terninger")
            .arg(check.partCells)
            .arg(check.otherPartCells);
    case pelk::FillObstacle::Colours:
        // The larger colour comes first whichever it is: 10 even and 17 odd cells read "17 mod
        // 10".
        return QStringLiteral("kan ikke bygges: skakbrætfarverne går ikke op (%1 mod %2)")
            .arg(std::max(check.evenCells, check.oddCells))
            .arg(std::min(check.evenCells, check.oddCells));
    case pelk::FillObstacle::None:
        // No obstacle was found beforehand, so only the plain "ingen løsning" is left to say.
        break;
    }
    return QStringLiteral("ingen løsning");
}

QString FigureVerdictText(const pelk::FigureVerdict& verdict, bool counting) {
    const QString cubes = QStringLiteral("%1 terninger").arg(verdict.cells);
    // An obstacle is told before the counts are looked at, so such a figure does not read
    // "tæller…". The texts for too few and too many already begin with the number of cubes and get
    // no second one in front.
    switch (verdict.check.obstacle) {
    case pelk::FillObstacle::TooFew:
    case pelk::FillObstacle::TooMany: return NoFillingText(verdict.check);
    case pelk::FillObstacle::None: break;
    default: return cubes + QStringLiteral(" · ") + NoFillingText(verdict.check);
    }
    // A count not there yet is treated as still running, which also ensures that both optionals
    // hold a value when read below.
    if (counting || !verdict.all || !verdict.distinct) return cubes + QStringLiteral(" · tæller…");
    // The obstacle is None here, so a count of 0 reads "27 terninger · ingen løsning".
    if (*verdict.all == 0) return cubes + QStringLiteral(" · ") + NoFillingText(verdict.check);
    return cubes + QStringLiteral(" · %1 løsninger · %2 forskellige").arg(*verdict.all).arg(*verdict.distinct);
}

namespace {

QString Names(const std::vector<std::string>& names) {
    QStringList shown;
    for (const std::string& name : names) shown << QString::fromStdString(name);
    return shown.join(QStringLiteral(" / "));
}

}  // namespace

// The same figure goes before a mirror image: when both lists have names, only those in same are
// told.
QString KnownFigureText(const std::vector<std::string>& same, const std::vector<std::string>& mirror) {
    if (!same.empty()) return QStringLiteral("samme figur som ") + Names(same);
    if (!mirror.empty()) return QStringLiteral("spejlbillede af ") + Names(mirror);
    return QStringLiteral("ny figur");
}
