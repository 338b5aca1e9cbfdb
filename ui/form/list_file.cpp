#include "ui/form/list_file.h"

#include <filesystem>
#include <system_error>

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>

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
