#include "ui/entry/viewer_window.h"

#include <algorithm>

#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>

#include "render/widget_window.h"
#include "ui/entry/screen_colormap.h"
#include "ui/entry/window_identity.h"
#include "ui/features/picture_features.h"
#include "ui/form/Pelk_alle.h"
#include "ui/form/scroll_bar.h"
#include "ui/picture/picture_controller.h"
#include "ui/picture/picture_input.h"

namespace {

// Draws what the picture shows, as the form draws a slider's change.
void Draw(TForm1& form, bool quiet) {
    if (!quiet) {
        form.tegning(&form);
        return;
    }
    // The line that fails was told in Edit1 when it was chosen; the field keeps what it shows now.
    const QString shown = form.Edit1->text();
    try {
        form.tegning(&form);
    } catch (...) {
        form.Edit1->setText(shown);
        throw;
    }
}

// The slider follows the picture quietly: the picture draws its own changes, once for several.
void FollowQuietly(PictureController& picture, void (PictureController::*changed)(int), TScrollBar* slider) {
    QObject::connect(&picture, changed, slider, [slider](int position) {
        const QSignalBlocker quiet(slider);
        slider->setValue(position);
    });
}

// The first size and place, kept within the screen's available area: on a dense screen the
// client's 801 x 570 points may be more than the screen has. Where it fits nothing moves.
void FitOnScreen(QWidget& window) {
    const QRect available = window.screen()->availableGeometry();
    // The window manager's frame, not known before the window is shown.
    constexpr int FrameWidth = 16, FrameHeight = 48;
    const QSize room(available.width() - FrameWidth, available.height() - FrameHeight);
    if (room.isEmpty()) return;
    window.resize(window.size().boundedTo(room));
    const int right = available.x() + room.width() - window.width();
    const int bottom = available.y() + room.height() - window.height();
    window.move(std::clamp(window.x(), available.x(), right), std::clamp(window.y(), available.y(), bottom));
}

}  // namespace

ViewerWindow::ViewerWindow() : form_(std::make_unique<TForm1>()) {
    // Before any of the windows reaches the screen: the form, the dialogs and menus opened over it.
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        UseScreenColormap(*application);
    TForm1& form = *form_;
    Form1 = &form;
    picture_ = std::make_unique<PictureController>(
        *form.Surface, form, [&form] { return form.Viewing(); }, [&form](bool quiet) { Draw(form, quiet); });
    PictureController& picture = *picture_;

    // Both ways, as a widget and its sliders: a slider tells the picture where it stands after
    // the form has drawn it, and the picture's own changes move the sliders.
    QObject::connect(form.ScrollBar1, &QScrollBar::valueChanged, &picture, &PictureController::setAngleX);
    QObject::connect(form.ScrollBar2, &QScrollBar::valueChanged, &picture, &PictureController::setAngleY);
    QObject::connect(form.ScrollBar3, &QScrollBar::valueChanged, &picture, &PictureController::setAngleZ);
    QObject::connect(form.ScrollBar4, &QScrollBar::valueChanged, &picture, &PictureController::setLine);
    FollowQuietly(picture, &PictureController::angleXChanged, form.ScrollBar1);
    FollowQuietly(picture, &PictureController::angleYChanged, form.ScrollBar2);
    FollowQuietly(picture, &PictureController::angleZChanged, form.ScrollBar3);
    FollowQuietly(picture, &PictureController::lineChanged, form.ScrollBar4);
    QObject::connect(&picture, &PictureController::lastLineChanged, form.ScrollBar4, [&form](int line) {
        const QSignalBlocker quiet(form.ScrollBar4);
        form.ScrollBar4->setMaximum(line);
    });
    QObject::connect(&picture, &PictureController::viewChanged, &form,
                     [&form](const pelk::ViewSettings& view) { form.View = view; });
    QObject::connect(&form, &TForm1::started, &picture, &PictureController::listStarted);

    form.AfterScene = [&picture](int line) { picture.DrawTexts(line); };

    // Tab reaches the picture after every control of the form, once it takes the focus at all.
    // The picture, made first, stands at the head of the window's focus chain, where a Tab from
    // no control starts; Qt keeps a chain that already leads from Edit8 to it past the controls
    // without focus, so the picture is moved behind Edit7 first and then behind Edit8.
    QObject::connect(&picture, &PictureController::listShown, &form, [&form] {
        QWidget::setTabOrder(form.Edit7, form.Surface);
        QWidget::setTabOrder(form.Edit8, form.Surface);
    });

    new PictureInput(picture);
    AddPictureFeatures(picture);
}

ViewerWindow::~ViewerWindow() {
    form_->AfterScene = nullptr;
    picture_.reset();
    if (Form1 == form_.get()) Form1 = nullptr;
    form_.reset();
}

void ViewerWindow::Open(const QString& file) {
    TForm1& form = *form_;
    GiveWindowIdentity(form);
    FitOnScreen(form);
    form.show();
    if (!file.isEmpty()) QTimer::singleShot(0, &form, [&form, file] { StartWithFile(form, file); });
}

void StartWithFile(TForm1& form, const QString& name) {
    form.Edit8->setText(name);
    form.Edit8->setModified(true);
    form.Button1->click();
}
