#include "ui/features/figure_import.h"

#include <string>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "model/errors.h"
#include "model/figure.h"
#include "model/figure_file.h"
#include "model/figure_name.h"

namespace {

// One figure read from a file, as the import needs it.
struct ReadFigure {
    QString id;
    std::string name;
    std::vector<pelk::FigureCell> cells;
    std::vector<std::int8_t> preplaced;
};

struct FileRead {
    std::vector<ReadFigure> figures;
    QStringList skipped;
    QStringList wrong;
};

constexpr qint64 MostImportBytes = qint64{64} << 20;

// The one place the import reads a figure file.
FileRead ReadImportFile(const QString& file) {
    FileRead read;
    const QString shown = QDir::toNativeSeparators(file);
    QFile in(file);
    if (in.size() > MostImportBytes || !in.open(QIODevice::ReadOnly)) {
        read.skipped.push_back(QStringLiteral("%1: kan ikke læses").arg(shown));
        return read;
    }
    const std::string text = in.readAll().toStdString();
    const QString id = QFileInfo(file).completeBaseName();
    try {
        pelk::FigureCells cells = pelk::ParseFigureCells(text);
        read.figures.push_back({id, pelk::FigureNameOf(text, QFile::encodeName(file).toStdString()),
                                std::move(cells.cells), std::move(cells.preplaced)});
    } catch (const pelk::FigureError& e) {
        const QString where = e.Line() > 0 ? QStringLiteral("%1:%2").arg(shown).arg(e.Line()) : shown;
        read.skipped.push_back(QStringLiteral("%1: %2: %3").arg(where, id, QString::fromLocal8Bit(e.what())));
    }
    return read;
}

// A file name made of the id: what a file name cannot hold becomes '-'.
QString SafeStem(const QString& id) {
    QString stem;
    for (const QChar c : id) stem += (c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u'.') ? c : QChar(u'-');
    while (stem.startsWith(u'.')) stem.remove(0, 1);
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
        for (const ReadFigure& figure : read.figures) {
            const QString shown = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file), figure.id);
            if (figure.cells.size() != static_cast<std::size_t>(pelk::FigureCellCount)) {
                summary.skipped.push_back(
                    QStringLiteral("%1: %2 terninger, ikke 27").arg(shown).arg(figure.cells.size()));
                continue;
            }
            std::string body;
            try {
                body = pelk::FormatFigureFile(pelk::MakeFigure(figure.cells, figure.preplaced));
            } catch (const pelk::FigureError& e) {
                summary.skipped.push_back(QStringLiteral("%1: %2").arg(shown, QString::fromLocal8Bit(e.what())));
                continue;
            }
            const QString stem = SafeStem(figure.id);
            QString target = into.filePath(stem + QStringLiteral(".soma"));
            for (int n = 2; QFileInfo::exists(target); ++n) target = into.filePath(QStringLiteral("%1-%2.soma").arg(stem).arg(n));
            QFile out(target);
            // NewOnly: a file that appears meanwhile is still not written over.
            if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                summary.skipped.push_back(QStringLiteral("%1: kan ikke skrive %2").arg(shown, QDir::toNativeSeparators(target)));
                continue;
            }
            std::string name = figure.name;
            for (char& c : name)
                if (c == '\n' || c == '\r') c = ' ';
            out.write(("# " + name + "\n" + body).c_str());
            out.close();
            ++summary.read;
            summary.written.push_back(target);
        }
    }
    return summary;
}

QString ImportSummaryText(const ImportSummary& summary, const QString& folder) {
    QString text = QStringLiteral("%1 figurer indlæst i %2.").arg(summary.read).arg(QDir::toNativeSeparators(folder));
    text += QStringLiteral("\n%1 sprunget over").arg(summary.skipped.size());
    if (!summary.skipped.isEmpty()) text += QStringLiteral(":\n  ") + summary.skipped.join(QStringLiteral("\n  "));
    text += QStringLiteral("\n%1 forkerte løsninger").arg(summary.wrong.size());
    if (!summary.wrong.isEmpty()) text += QStringLiteral(":\n  ") + summary.wrong.join(QStringLiteral("\n  "));
    return text;
}
