#include "ui/form/figure_messages.h"

#include <array>

#include <QFileInfo>
#include <QRegularExpression>

namespace {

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
    for (const Wording& wording : Wordings) {
        const QRegularExpression pattern(QRegularExpression::anchoredPattern(QString::fromUtf8(wording.english)));
        const QRegularExpressionMatch match = pattern.match(english);
        if (!match.hasMatch()) continue;
        QString danish = QString::fromUtf8(wording.danish);
        for (int group = pattern.captureCount(); group >= 1; --group)
            danish.replace(QStringLiteral("\\%1").arg(group), match.captured(group));
        return danish;
    }
    return english;
}

QString FigureErrorText(const QString& fileName, const pelk::FigureError& error) {
    QString where = QFileInfo(fileName).fileName();
    if (error.Line() > 0) where += QStringLiteral(", linje %1").arg(error.Line());
    return where + QStringLiteral(": ") + DanishFigureMessage(error.what());
}

ListFigureError::ListFigureError(const QString& fileName, const pelk::FigureError& error)
    : pelk::PelkError(FigureErrorText(fileName, error).toStdString()) {}
