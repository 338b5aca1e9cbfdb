#include "ui/features/full_screen.h"

#include <QKeyEvent>
#include <QWidget>

#include "ui/picture/picture_controller.h"

namespace {

// Leaves full screen for the state the window had before it (maximised, say).
void Toggle(QWidget& window) {
    if (window.isFullScreen())
        window.setWindowState(window.windowState() & ~Qt::WindowFullScreen);
    else
        window.setWindowState(window.windowState() | Qt::WindowFullScreen);
}

// Esc leaves full screen when no control of the window took the key (a picture key such as
// stopping a playing assembly comes first).
class EscapeLeaves : public QObject {
public:
    explicit EscapeLeaves(PictureController& picture) : QObject(&picture), picture_(picture) {
        picture.Window().installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &picture_.Window() || event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
        if (!picture_.Active() || !picture_.Window().isFullScreen()) return false;
        Toggle(picture_.Window());
        return true;
    }

private:
    PictureController& picture_;
};

}  // namespace

void AddFullScreen(PictureController& picture) {
    new EscapeLeaves(picture);
    QWidget& window = picture.Window();
    picture.Commands().Add({.text = QStringLiteral("Fuld skærm"),
                            .section = MenuSection::Window,
                            .shortcut = QKeySequence(Qt::Key_F11),
                            .run = [&window] { Toggle(window); },
                            .isChecked = [&window] { return window.isFullScreen(); }});
    // For the about box only: the picture passes Esc on, and the window takes it above.
    picture.Commands().Add({.keys = {QKeyCombination(Qt::Key_Escape)},
                            .isEnabled = [] { return false; },
                            .help = QStringLiteral("Forlad fuld skærm")});
}
