/*
 * Turns figure files into one .soma file per figure and gathers the messages that tell what came
 * of each. ReadImportFile turns the reader's result, or its exception, into a FileRead, so that
 * one unreadable file does not stop the rest. ImportFigures then finds a free name for each
 * figure, writes it and adds to the ImportSummary, from which ImportSummaryText makes the text for
 * the user. No state is kept between calls.
 */
#include "ui/features/figure_import.h"

#include <string>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>
#include <stdexcept>

#include "formats/figure_reader.h"
#include "formats/soma_file.h"
#include "model/errors.h"
#include "model/figure.h"
#include "ui/form/figure_messages.h"

namespace {

// One figure read from a file, as the import needs it.
struct ImportedFigure {
    QString id;
    std::string name;
    std::optional<pelk::Figure> figure;
    std::size_t cells = 0;
};

// What came of one file. A file that could not be read has no figures and one line in skipped; a
// readable one can fill all three lists.
struct FileRead {
    std::vector<ImportedFigure> figures;
    QStringList skipped;
    QStringList wrong;
};

QString Local(const std::string& text) { return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size())); }

// The one place the import reads a figure file: every format the figure reader knows.
FileRead ReadImportFile(const QString& file) {
    FileRead read;
    const QString shown = QDir::toNativeSeparators(file);
    auto where = [&](std::int32_t line) { return line > 0 ? QStringLiteral("%1:%2").arg(shown).arg(line) : shown; };
    pelk::FigureFileRead figures;
    try {
        figures = pelk::ReadFigureFile(QFile::encodeName(file).toStdString());
    } catch (const pelk::FigureError& e) {
        // This handler can name the line and give the reason in Danish; the one below has just the
        // exception's own text.
        read.skipped.push_back(QStringLiteral("%1: %2").arg(where(e.Line()), DanishFigureErrorMessage(e)));
        return read;
    } catch (const std::runtime_error& e) {
        read.skipped.push_back(QStringLiteral("%1: kan ikke læses (%2)").arg(shown, Local(e.what())));
        return read;
    }
    // A figure without a name goes by its id. The name stays in the reader's bytes for
    // WriteSomaFile, while the id is decoded for messages and file names.
    for (const pelk::ReadFigure& figure : figures.figures)
        read.figures.push_back({Local(figure.id), figure.name.empty() ? figure.id : figure.name, figure.figure, figure.cells.size()});
    for (const pelk::SkippedFigure& s : figures.skipped)
        read.skipped.push_back(QStringLiteral("%1: %2: %3").arg(where(s.line), Local(s.id), DanishFigureReason(s.why, s.reason)));
    for (const pelk::WrongSolution& w : figures.wrong)
        read.wrong.push_back(QStringLiteral("%1: %2: %3").arg(where(w.line), Local(w.id), DanishFigureReason(w.why, w.reason)));
    return read;
}

// A file name made of the id: what a file name cannot hold becomes '-'.
QString SafeStem(const QString& id) {
    QString stem;
    // The id "a/b c" becomes "a-b-c", so a slash in an id cannot lead into another folder.
    for (const QChar c : id) stem += (c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u'.') ? c : QChar(u'-');
    while (stem.startsWith(u'.')) stem.remove(0, 1);
    // Leading dots are gone by now, so "..x" has become "x"; an id that was empty or all dots has
    // nothing left and gets a fixed stem.
    return stem.isEmpty() ? QStringLiteral("figur") : stem;
}

}  // namespace

ImportSummary ImportFigures(const QStringList& files, const QString& folder) {
    ImportSummary summary;
    QDir().mkpath(folder);
    const QDir into(folder);
    for (const QString& file : files) {
        FileRead read = ReadImportFile(file);
        summary.skipped += read.skipped;
        summary.wrong += read.wrong;
        for (const ImportedFigure& figure : read.figures) {
            const QString shown = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file), figure.id);
            // Such a figure was read but is not one of 27 cubes; it is reported with its number of
            // cubes instead of being dropped silently.
            if (!figure.figure) {
                summary.skipped.push_back(QStringLiteral("%1: %2 terninger, ikke 27").arg(shown).arg(figure.cells));
                continue;
            }
            const QString stem = SafeStem(figure.id);
            QString target = into.filePath(stem + QStringLiteral(".soma"));
            // The folder is looked at anew for each figure, after the earlier ones were written,
            // so equal ids within one import are kept apart too: A.soma, A-2.soma, A-3.soma.
            for (int n = 2; QFileInfo::exists(target); ++n) target = into.filePath(QStringLiteral("%1-%2.soma").arg(stem).arg(n));
            QFile out(target);
            // NewOnly: a file that appears meanwhile is still not written over.
            if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                summary.skipped.push_back(QStringLiteral("%1: kan ikke skrive %2").arg(shown, QDir::toNativeSeparators(target)));
                continue;
            }
            const std::string text = pelk::WriteSomaFile(*figure.figure, figure.name);
            out.write(text.data(), static_cast<qint64>(text.size()));
            out.close();
            ++summary.read;
            summary.written.push_back(target);
        }
    }
    return summary;
}

QString ImportSummaryText(const ImportSummary& summary, const QString& folder) {
    QString text = QStringLiteral("%1 figurer indlæst i %2.").arg(summary.read).arg(QDir::toNativeSeparators(folder));
    // The number is given even when it is 0; the indented lines follow only when there are some.
    text += QStringLiteral("\n%1 sprunget over").arg(summary.skipped.size());
    if (!summary.skipped.isEmpty()) text += QStringLiteral(":\n  ") + summary.skipped.join(QStringLiteral("\n  "));
    text += QStringLiteral("\n%1 forkerte løsninger").arg(summary.wrong.size());
    if (!summary.wrong.isEmpty()) text += QStringLiteral(":\n  ") + summary.wrong.join(QStringLiteral("\n  "));
    return text;
}
