#include "ui/form/list_file.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>

#include "formats/figure_reader.h"
#include "model/figure_drawing.h"
#include "model/figure_name.h"
#include "model/figure_solution_list.h"
#include "model/replay.h"
#include "model/solution_parser.h"
#include "ui/form/figure_messages.h"
#include "ui/form/figure_solving.h"
#include "ui/form/message_boxes.h"

namespace {

const QString DefaultName = QStringLiteral("facit.txt");

}  // namespace

QString InstalledCompleteList() {
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("pelk/facit.txt"));
}

QString InstalledFigures() {
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("pelk/figures"),
                                  QStandardPaths::LocateDirectory);
}

QString ListFileFor(const QLineEdit& nameField) {
    const QString name = nameField.text();
    if (nameField.isModified() || name != DefaultName || QFileInfo::exists(name)) return name;
    const QString installed = InstalledCompleteList();
    return installed.isEmpty() ? name : installed;
}

bool CheckListFile(const QString& fileName) {
    bool exists = false;
    if (!fileName.isEmpty()) {
        std::error_code error;
        const auto status = std::filesystem::status(std::filesystem::path(QFile::encodeName(fileName).toStdString()), error);
        exists = !error && std::filesystem::is_regular_file(status);
    }
    if (!exists) ShowMessage(QStringLiteral("Filnavn eksisterer ikke!"));
    return exists;
}

namespace {

bool IsFigureFile(const pelk::StringList& loaded, const QString& fileName) {
    if (fileName.endsWith(QStringLiteral(".soma"), Qt::CaseInsensitive)) return true;
    // A described list begins with a label; a figure solution list with its own first line.
    return loaded.Count() > 0 && loaded.Line(0).starts_with('#') && loaded.Line(0) != pelk::FigureListFirstLine;
}

// The file's bytes when they hold figures in another format than a .soma figure file's (the
// collectors' notation, plain or in a web page, or a puzzle): told by their content as the figure
// reader tells them, so that a solution list, also a .txt, stays a list.
std::optional<std::string> OtherFigureFormat(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() > static_cast<qint64>(pelk::MaxFigureFileBytes)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (pelk::FormatOfFigureFile(view, QFile::encodeName(fileName).toStdString()) == pelk::FigureFormat::Soma)
        return std::nullopt;
    return bytes.toStdString();
}

// The one figure of a file in another format, solved; the list's text, or nothing when the user
// gave up or the file holds several figures (then the user is told how to bring them in).
std::optional<std::string> SolveOtherFormat(const std::string& bytes, const QString& fileName, QWidget* parent) {
    const pelk::FigureFileRead read = pelk::ReadFigures(bytes, QFile::encodeName(fileName).toStdString());
    const QString file = QFileInfo(fileName).fileName();
    if (read.figures.size() > 1) {
        // A window shows one figure at a time; a collection belongs in the library.
        ShowMessage(QStringLiteral("%1 rummer %2 figurer, og der vises én figur ad gangen. Brug \"Importér figurer…\" "
                                   "for at lægge dem i \"Figurbibliotek…\".")
                        .arg(file)
                        .arg(read.figures.size()));
        return std::nullopt;
    }
    if (read.figures.empty()) {
        QString text = QStringLiteral("%1 rummer ingen figur af de syv brikker").arg(file);
        if (!read.skipped.empty()) {
            const pelk::SkippedFigure& first = read.skipped.front();
            text = QStringLiteral("%1: %2 er sprunget over: %3")
                       .arg(first.line > 0 ? QStringLiteral("%1, linje %2").arg(file).arg(first.line) : file,
                            QString::fromUtf8(first.id.data(), static_cast<qsizetype>(first.id.size())),
                            DanishFigureReason(first.why, first.reason));
        }
        throw ListFigureError(text);
    }
    const pelk::ReadFigure& figure = read.figures.front();
    return SolveFigureShowingProgress(*figure.figure, figure.name.empty() ? figure.id : figure.name, parent);
}

}  // namespace

bool LoadListFile(pelk::StringList& list, const QString& fileName, QWidget* parent) {
    const std::string name = QFile::encodeName(fileName).toStdString();
    pelk::StringList loaded;
    loaded.LoadFromFile(name);
    try {
        if (IsFigureFile(loaded, fileName)) {
            std::string text;
            for (const std::string& line : loaded.Lines()) text += line + '\n';
            const pelk::Figure figure = pelk::ParseFigureDrawing(text);
            const std::optional<std::string> solutions =
                SolveFigureShowingProgress(figure, pelk::FigureNameOf(text, name), parent);
            if (!solutions) return false;
            loaded = pelk::StringList(pelk::StringList::SplitLines(*solutions));
            loaded.SetFileName(name);
        } else if (const std::optional<std::string> bytes = OtherFigureFormat(fileName)) {
            const std::optional<std::string> solutions = SolveOtherFormat(*bytes, fileName, parent);
            if (!solutions) return false;
            loaded = pelk::StringList(pelk::StringList::SplitLines(*solutions));
            loaded.SetFileName(name);
        }
        // A figure list's figure is read now, so that a refused one is the file's fault, told
        // before anything is replaced, and not a fault of every line later.
        loaded.Figures();
    } catch (const pelk::FigureError& error) {
        throw ListFigureError(fileName, error);
    }
    list = std::move(loaded);
    return true;
}

void CheckFirstSolution(const pelk::StringList& list) {
    try {
        if (const pelk::FigureSolutionList* figures = list.Figures()) {
            if (figures->Count() > 0) figures->Pieces(0);
            return;
        }
    } catch (const pelk::FigureError& error) {
        throw ListFigureError(QFile::decodeName(QByteArray::fromStdString(list.FileName())), error);
    }
    pelk::ReplaySolution(pelk::ParseLineText(list.Line(0)));
}
