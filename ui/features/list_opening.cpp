#include "ui/features/list_opening.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include "model/replay.h"
#include "model/solution_parser.h"
#include "ui/form/Pelk_alle.h"
#include "ui/form/error_report.h"
#include "ui/form/message_boxes.h"
#include "ui/picture/picture_controller.h"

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

void LoadListFile(pelk::StringList& list, const QString& fileName) {
    list.LoadFromFile(QFile::encodeName(fileName).toStdString());
}

void OpenList(TForm1& form, const QString& fileName) {
    if (!CheckListFile(fileName)) return;
    auto list = std::make_unique<pelk::StringList>();
    LoadListFile(*list, fileName);
    // Line 0 must draw before the list replaces anything: the line's errors are the drawing's,
    // found here without touching the picture, the fields or the grid the picture was drawn from.
    pelk::ReplaySolution(pelk::ParseLineText(list->Line(0)));
    form.ShowList(std::move(list), fileName);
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
            // program the file came from.
            QPointer<TForm1> form(&picture_.Form());
            QTimer::singleShot(0, this, [form, file] {
                if (form) RunReported([&] { OpenList(*form, file); });
            });
            return true;
        }
        return false;
    }

private:
    PictureController& picture_;
};

}  // namespace

void AddListOpening(PictureController& picture) {
    new ListDropTarget(picture);
    picture.Commands().Add(
        {.text = QStringLiteral("Åbn liste…"),
         .section = MenuSection::List,
         .shortcut = QKeySequence(Qt::CTRL | Qt::Key_O),
         .run = [&picture] {
             TForm1& form = picture.Form();
             const QString folder = QFileInfo(form.ListFileName()).absolutePath();
             const QString name = QFileDialog::getOpenFileName(&form, QStringLiteral("Åbn liste"), folder,
                                                               QStringLiteral("Tekstfiler (*.txt);;Alle filer (*)"));
             if (!name.isEmpty()) OpenList(form, name);
         }});
}
