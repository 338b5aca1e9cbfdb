#include "ui/features/list_opening.h"

#include <memory>

#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "model/solution_list.h"
#include "ui/form/error_report.h"
#include "ui/form/list_file.h"
#include "ui/picture/picture_controller.h"

void OpenList(PictureController& picture, const QString& fileName) {
    if (!CheckListFile(fileName)) return;
    auto list = std::make_unique<pelk::StringList>();
    if (!LoadListFile(*list, fileName, &picture.Window())) return;
    // Line 0 must draw before the list replaces anything: the line's errors are the drawing's,
    // found here without touching the picture, the fields or the grid the picture was drawn from.
    CheckFirstSolution(*list);
    picture.ShowList(std::move(list), fileName);
}

namespace {

// The first local file of a drag, or nothing.
QString DroppedFile(const QMimeData* data) {
    if (data == nullptr) return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}

class ListDropTarget : public QObject {
public:
    explicit ListDropTarget(PictureController& picture) : QObject(&picture), picture_(picture) {
        picture.Window().setAcceptDrops(true);
        picture.Window().installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &picture_.Window()) return false;
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDropEvent*>(event);
            if (!picture_.Active() || DroppedFile(drag->mimeData()).isEmpty()) return false;
            drag->acceptProposedAction();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            const QString file = DroppedFile(drop->mimeData());
            if (!picture_.Active() || file.isEmpty()) return false;
            drop->acceptProposedAction();
            // Opened once the drop has finished, so that a message box does not hold up the
            // program the file came from; not at all once the picture is gone.
            QTimer::singleShot(0, this, [this, file] { RunReported([&] { OpenList(picture_, file); }); });
            return true;
        }
        return false;
    }

private:
    PictureController& picture_;
};

}  // namespace

QString ListDialogFolder(const QString& listShown, const QString& installedList, const QString& installedFigures) {
    const bool ownList = installedList.isEmpty() || QFileInfo(listShown).canonicalFilePath() != QFileInfo(installedList).canonicalFilePath();
    if (!ownList && !installedFigures.isEmpty()) return installedFigures;
    return QFileInfo(listShown).absolutePath();
}

void AddListOpening(PictureController& picture) {
    new ListDropTarget(picture);
    picture.Commands().Add(
        {.text = QStringLiteral("Åbn liste…"),
         .section = MenuSection::List,
         .shortcut = QKeySequence(Qt::CTRL | Qt::Key_O),
         .run = [&picture] {
             const QString folder =
                 ListDialogFolder(picture.ListFileName(), InstalledCompleteList(), InstalledFigures());
             const QString name = QFileDialog::getOpenFileName(
                 &picture.Window(), QStringLiteral("Åbn liste"), folder,
                 QStringLiteral("Lister og figurer (*.txt *.soma *.som *.htm *.html *.xmpuzzle *.xml);;Tekstfiler (*.txt);;"
                                "Figurer (*.soma *.som *.htm *.html *.xmpuzzle *.xml);;Alle filer (*)"));
             if (!name.isEmpty()) OpenList(picture, name);
         }});
}
