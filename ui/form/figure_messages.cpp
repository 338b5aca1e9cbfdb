/*
 * Puts errors about figures into Danish for the window. An error that carries a reason kind gets
 * its words from DanishOfKind, with its values filled into a template; an error with only English
 * text is matched against the patterns in Wordings. Both routes fall back to the English text when
 * they find no Danish. FigureErrorText puts the file name and line in front, and ListFigureError
 * carries the result as an exception, so that the usual error reporting can show it.
 */
#include "ui/form/figure_messages.h"

#include <array>
#include <vector>

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// One message in both languages. The English side is a regular expression, so literal parentheses
// in it need a backslash, while the Danish side is plain text in which only \1, \2 and so on are
// replaced. A changed English message no longer matches its row and is shown in English, so the
// two must be kept in step.
struct Wording {
    const char* english;  // a pattern over the whole message
    const char* danish;   // \1, \2, ... stand for the pattern's groups
};

// One row per message the figure rules give, in the order model/ gives them.
constexpr std::array Wordings = {
    Wording{R"(a figure has 27 cells; this one has (\d+))", R"(en figur har 27 terninger; denne har \1)"},
    Wording{R"(the pre-placed pieces are not given for every cell)", R"(de forudplacerede brikker er ikke givet for hver terning)"},
    Wording{R"(the cell x (-?\d+), y (-?\d+), z (-?\d+) is given twice)", R"(terningen x \1, y \2, z \3 er givet to gange)"},
    Wording{R"(there is no piece (-?\d+))", R"(der er ingen brik \1)"},
    Wording{R"(the cells of pre-placed piece (\d+) are not one placement of it)",
            R"(terningerne for den forudplacerede brik \1 er ikke én placering af den)"},
    Wording{R"(a tab has no column)", R"(et tabulatortegn har ingen kolonne)"},
    Wording{R"(the control character (0x[0-9A-F]{2}) has no column)", R"(styretegnet \1 har ingen kolonne)"},
    Wording{R"(('.') marks 1 cell; piece (\d+) has (\d+))", R"(\1 markerer 1 terning; brik \2 har \3)"},
    Wording{R"(('.') marks (\d+) cells; piece (\d+) has (\d+))", R"(\1 markerer \2 terninger; brik \3 har \4)"},
    Wording{R"(the cells marked ('.') are not one placement of piece (\d+))",
            R"(terningerne markeret \1 er ikke én placering af brik \2)"},
    Wording{R"(a figure solution list begins with the line "# pelk figure")",
            R"(en figurs løsningsliste begynder med linjen "# pelk figure")"},
    Wording{R"(the figure is not ended by "# end of figure" before the first filling)",
            R"(figuren slutter ikke med "# end of figure" før den første løsning)"},
    Wording{R"(the figure is not ended by "# end of figure")", R"(figuren slutter ikke med "# end of figure")"},
    Wording{R"(a line begins with its label and one space)", R"(en linje begynder med sit nummer og ét mellemrum)"},
    Wording{R"(the line has (\d+) characters after its label; the figure has 27 cells)",
            R"(linjen har \1 tegn efter sit nummer; figuren har 27 terninger)"},
    Wording{R"(('.') at place (\d+) is not a piece \(0 to 6\))", R"(\1 på plads \2 er ingen brik (0 til 6))"},
    Wording{R"(place (\d+) holds piece (\d+), but piece (\d+) is placed there beforehand)",
            R"(plads \1 har brik \2, men brik \3 er placeret der på forhånd)"},
    Wording{R"(piece (\d+) covers 1 cell; it has (\d+))", R"(brik \1 dækker 1 terning; den har \2)"},
    Wording{R"(piece (\d+) covers (\d+) cells; it has (\d+))", R"(brik \1 dækker \2 terninger; den har \3)"},
    Wording{R"(the cells of piece (\d+) are not one placement of it)", R"(terningerne for brik \1 er ikke én placering af den)"},
};

}  // namespace

QString DanishFigureMessage(const std::string& message) {
    // A quoted letter may be any byte of the file: read as Latin-1, one character each.
    const QString english = QString::fromLatin1(message.data(), static_cast<qsizetype>(message.size()));
    // The first matching row wins. Singular and plural have rows of their own, "covers 1 cell" and
    // "covers (\d+) cells", and cannot be confused because the whole message has to match.
    for (const Wording& wording : Wordings) {
        const QRegularExpression pattern(QRegularExpression::anchoredPattern(QString::fromUtf8(wording.english)));
        const QRegularExpressionMatch match = pattern.match(english);
        if (!match.hasMatch()) continue;
        QString danish = QString::fromUtf8(wording.danish);
        // Counts down so that \1 could not eat the start of a \10. For "piece 3 covers 4 cells; it
        // has 5" the groups go in as 5, 4, 3 and give "brik 3 dækker 4 terninger; den har 5".
        for (int group = pattern.captureCount(); group >= 1; --group)
            danish.replace(QStringLiteral("\\%1").arg(group), match.captured(group));
        return danish;
    }
    return english;
}

namespace {

// The template with %1, %2, ... each put in once, so that a value holding a '%' stays as it is.
QString Filled(const QString& words, const std::vector<std::string>& values) {
    QString text;
    for (qsizetype at = 0; at < words.size(); ++at) {
        // Only a '%' followed by 1 to 9 is a placeholder, and %1 takes values[0]. Any other '%' is
        // copied as it stands, and there is no two-digit form: %10 would be %1 followed by a 0.
        if (words[at] == u'%' && at + 1 < words.size() && words[at + 1] >= u'1' && words[at + 1] <= u'9') {
            const auto index = static_cast<std::size_t>(words[at + 1].unicode() - u'1');
            // A placeholder with no value behind it vanishes from the text, so a reason with too
            // few values gives a gap rather than a read past the end.
            if (index < values.size()) text += QString::fromUtf8(values[index].data(), static_cast<qsizetype>(values[index].size()));
            // Together with the loop's own step this passes both the '%' and its digit.
            ++at;
            continue;
        }
        text += words[at];
    }
    return text;
}

// "terning" or "terninger" after the number the value holds.
QString Cells(const std::vector<std::string>& values, std::size_t index) {
    // The value is compared as text: only exactly "1" is singular, and a missing value counts as
    // plural.
    return index < values.size() && values[index] == "1" ? QStringLiteral("terning") : QStringLiteral("terninger");
}

// "form 3", or "form 3 (navn)" for a shape with a name.
QString ShapeName(const std::vector<std::string>& values) {
    QString text = Filled(QStringLiteral("form %1"), values);
    // An empty name is left out, as it would show as "form 3 ()".
    if (values.size() > 1 && !values[1].empty()) text += Filled(QStringLiteral(" (%2)"), values);
    return text;
}

// The Danish of one kind; empty for a kind without words.
QString DanishOfKind(pelk::FigureReasonKind kind, const std::vector<std::string>& v) {
    using K = pelk::FigureReasonKind;
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a new kind. An empty result makes the caller show the English text.
    switch (kind) {
    case K::Unknown: return {};
    case K::NoRows: return QStringLiteral("den har ingen rækker");
    case K::NotAPiece: return Filled(QStringLiteral("'%1' på linje %2 er ingen brik"), v);
    // The noun is joined to the template before filling, which is harmless because it holds no
    // '%'. The value "26" gives "26 terninger; de syv brikker fylder 27".
    case K::FigureCells: return Filled(QStringLiteral("%1 ") + Cells(v, 0) + QStringLiteral("; de syv brikker fylder 27"), v);
    case K::MissingPiece: return Filled(QStringLiteral("27 terninger, men ingen brik %1"), v);
    case K::PieceCovers:
        // The noun follows the second value, the cells covered, not the piece number: "4", "1",
        // "5" gives "brik 4 dækker 1 terning; den har 5".
        return Filled(QStringLiteral("brik %1 dækker %2 ") + Cells(v, 1) + QStringLiteral("; den har %3"), v);
    case K::PieceMisplaced: return Filled(QStringLiteral("brik %1 står ikke, hvor dens terninger siger"), v);
    case K::PieceMirrored: return Filled(QStringLiteral("brik %1 står ikke, hvor dens terninger siger (spejlbillede?)"), v);
    case K::SolutionRows: return Filled(QStringLiteral("en anden løsning har %1 rækker; figuren har %2"), v);
    case K::SolutionCells: return QStringLiteral("en anden løsning fylder andre terninger end figuren");
    case K::UnknownShape: return QStringLiteral("den nævner en form, som puslespillet ikke har");
    // The shape's name is already filled in, so it is joined outside Filled; passed through again,
    // a name holding "%3" would be replaced. The values "3", "navn", "0", "2" give "form 3 (navn)
    // ønskes mellem 0 og 2 gange".
    case K::ShapeCountRange: return ShapeName(v) + Filled(QStringLiteral(" ønskes mellem %3 og %4 gange"), v);
    case K::ShapeNotPiece: return ShapeName(v) + QStringLiteral(" er ikke en af de syv brikker");
    case K::PieceTwice: return Filled(QStringLiteral("brik %1 ønskes mere end én gang"), v);
    case K::PieceAbsent: return Filled(QStringLiteral("brik %1 er ikke blandt dens brikker"), v);
    case K::NoResult: return QStringLiteral("den nævner intet resultat, som puslespillet har");
    case K::ResultVariable: return QStringLiteral("dens resultat har variable terninger");
    case K::ResultCells:
        return Filled(QStringLiteral("dens resultat har %1 ") + Cells(v, 0) + QStringLiteral("; de syv brikker fylder 27"), v);
    case K::CannotUnpack: return QStringLiteral("puslespillet kan ikke pakkes ud");
    case K::UnpacksTooLarge: return QStringLiteral("puslespillet fylder mere end 256 MiB pakket ud");
    case K::GzipEnds: return QStringLiteral("gzip-dataene slutter for tidligt");
    case K::GzipBroken:
        // The detail is optional; without it the parentheses go too.
        return !v.empty() && !v[0].empty() ? Filled(QStringLiteral("gzip-dataene er ødelagte (%1)"), v)
                                           : QStringLiteral("gzip-dataene er ødelagte");
    case K::XmlNoMemory: return QStringLiteral("der er ikke hukommelse nok til at læse XML");
    case K::XmlTooDeep: return QStringLiteral("XML-teksten har elementer mere end 64 lag inde i hinanden");
    case K::XmlBroken: return Filled(QStringLiteral("XML-teksten er ødelagt i linje %1 (%2)"), v);
    case K::XmlEmpty: return QStringLiteral("XML-teksten har intet element");
    case K::NotAPuzzle: return Filled(QStringLiteral("XML-teksten er intet puslespil: dens øverste element er <%1>"), v);
    case K::GridNotCubes: return Filled(QStringLiteral("puslespillets gitter er af type %1, ikke af terninger"), v);
    case K::ShapeGrid: return Filled(QStringLiteral("form %1 ligger på et gitter af type %2, ikke af terninger"), v);
    case K::ShapeNoSize: return Filled(QStringLiteral("form %1 mangler sin størrelse x, y, z"), v);
    case K::ShapeTooLarge: return Filled(QStringLiteral("form %1 er større end noget puslespil af terninger"), v);
    case K::ShapeBadCell: return Filled(QStringLiteral("form %1: '%2' er ingen terning ('_', '#' eller '+')"), v);
    case K::ShapeCellCount: return Filled(QStringLiteral("form %1 har %2 terninger til en kasse på %3 x %4 x %5"), v);
    case K::NoProblem: return QStringLiteral("puslespillet har ingen opgave");
    // Handled by DanishFigureReason, which also has the inner reason. Met here as an inner kind,
    // it yields no Danish.
    case K::NoFigureInPuzzle: return {};
    case K::FileTooLarge: return QStringLiteral("en fil med figurer er højst 64 MiB");
    }
    return {};
}

}  // namespace

QString DanishFigureReason(const pelk::FigureReason& reason, const std::string& english) {
    QString danish;
    if (reason.kind == pelk::FigureReasonKind::NoFigureInPuzzle) {
        // The first problem's own reason, after its name.
        const QString inner = DanishOfKind(reason.inner, reason.innerValues);
        // The prefix comes from values and the reason from innerValues; the two lists must not be
        // swapped. If the inner kind has no words, danish stays empty, so the full English text is
        // shown instead of a name with nothing after it.
        if (!inner.isEmpty()) danish = Filled(QStringLiteral("%1: "), reason.values) + inner;
    } else {
        danish = DanishOfKind(reason.kind, reason.values);
    }
    // The English text is read as UTF-8 here, whereas DanishFigureMessage reads its message as
    // Latin-1.
    return danish.isEmpty() ? QString::fromUtf8(english.data(), static_cast<qsizetype>(english.size())) : danish;
}

QString DanishFigureErrorMessage(const pelk::FigureError& error) {
    // A file error is worded by its kind, so its English text may change freely; every other
    // figure error depends on its exact wording.
    if (const auto* file = dynamic_cast<const pelk::FigureFileError*>(&error)) return DanishFigureReason(file->Reason(), file->what());
    return DanishFigureMessage(error.what());
}

QString FigureErrorText(const QString& fileName, const pelk::FigureError& error) {
    QString where = QFileInfo(fileName).fileName();
    // A line of 0 or less means that no line is named. The number is put into its own literal
    // before joining, so a file name holding "%1" is left alone. The result reads like "facit.txt,
    // linje 12: ...".
    if (error.Line() > 0) where += QStringLiteral(", linje %1").arg(error.Line());
    return where + QStringLiteral(": ") + DanishFigureErrorMessage(error);
}

// The text goes to the base class as UTF-8, the encoding ErrorText tries first, so the Danish
// letters survive the trip through a byte string.
ListFigureError::ListFigureError(const QString& fileName, const pelk::FigureError& error)
    : pelk::PelkError(FigureErrorText(fileName, error).toStdString()) {}

// Takes a finished text as it is: no file name or line is added.
ListFigureError::ListFigureError(const QString& text) : pelk::PelkError(text.toStdString()) {}
