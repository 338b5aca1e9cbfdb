#include "ui/features/full_screen.h"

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

}  // namespace

void AddFullScreen(PictureController& picture) {
    QWidget& window = picture.Window();
    picture.Commands().Add({.text = QStringLiteral("Fuld skærm"),
                            .section = MenuSection::Window,
                            .shortcut = QKeySequence(Qt::Key_F11),
                            .run = [&window] { Toggle(window); },
                            .isChecked = [&window] { return window.isFullScreen(); }});
    // Esc only when no control of the window took it: a picture key such as stopping a playing
    // assembly comes first.
    picture.Commands().Add({.windowKeys = {QKeyCombination(Qt::Key_Escape)},
                            .run = [&window] { Toggle(window); },
                            .isEnabled = [&window] { return window.isFullScreen(); },
                            .help = QStringLiteral("Forlad fuld skærm")});
}
