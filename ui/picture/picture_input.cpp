#include "ui/picture/picture_input.h"

#include <cmath>
#include <memory>

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "render/widget_window.h"
#include "ui/picture/picture_commands.h"
#include "ui/picture/picture_controller.h"

namespace {

// A drag turns one degree per this many pixels of the whole movement since the press.
constexpr double PixelsPerDegree = 2.0;
// A key turns as far as a drag of 10 pixels would.
constexpr int KeyTurnDegrees = 5;
// One notch of a common wheel.
constexpr int WheelNotch = 120;

int WholeDegrees(double pixels) { return static_cast<int>(std::trunc(pixels / PixelsPerDegree)); }

}  // namespace

PictureInput::PictureInput(PictureController& picture) : QObject(&picture), picture_(picture) {
    picture_.Picture().installEventFilter(this);
    picture_.Window().installEventFilter(this);
    // With no control focused, the window itself keeps the focus: the toolkit would otherwise give
    // the first control the focus whenever the window comes back, after a dialog or when the
    // window manager first activates a window started from the command line.
    connect(&picture_, &PictureController::listShown, this, [this] {
        QWidget& window = picture_.Window();
        if (window.focusWidget() == nullptr) window.setFocus(Qt::OtherFocusReason);
    });
    AddKeys();
}

void PictureInput::AddKeys() {
    struct Turning {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int x, y, z;
    };
    // As a drag in the key's direction: right and down increase Y and X; with Shift, Z.
    const Turning turns[] = {
        {Qt::Key_Right, Qt::NoModifier, 0, KeyTurnDegrees, 0},
        {Qt::Key_Left, Qt::NoModifier, 0, -KeyTurnDegrees, 0},
        {Qt::Key_Down, Qt::NoModifier, KeyTurnDegrees, 0, 0},
        {Qt::Key_Up, Qt::NoModifier, -KeyTurnDegrees, 0, 0},
        {Qt::Key_Right, Qt::ShiftModifier, 0, 0, KeyTurnDegrees},
        {Qt::Key_Left, Qt::ShiftModifier, 0, 0, -KeyTurnDegrees},
    };
    const QString turnHelp[] = {QStringLiteral("Drej om Y-aksen"), QStringLiteral("Drej om X-aksen"),
                                QStringLiteral("Drej om Z-aksen")};
    PictureCommands& commands = picture_.Commands();
    for (const Turning& t : turns) {
        PictureCommand command;
        command.keys = {QKeyCombination(t.modifiers, t.key)};
        command.help = turnHelp[t.y != 0 ? 0 : t.x != 0 ? 1 : 2] + QStringLiteral(" (5°)");
        command.run = [this, t] { picture_.Turn(t.x, t.y, t.z); };
        commands.Add(std::move(command));
    }

    commands.Add({.keys = {QKeyCombination(Qt::Key_PageUp)},
                  .run =
                      [this] {
                          if (picture_.Line() == 0) return picture_.ShowNotice(QStringLiteral("Første linje"));
                          picture_.GoToLine(picture_.Line() - 1);
                      },
                  .help = QStringLiteral("Forrige linje")});
    commands.Add({.keys = {QKeyCombination(Qt::Key_PageDown)},
                  .run =
                      [this] {
                          if (picture_.Line() >= picture_.LastLine())
                              return picture_.ShowNotice(QStringLiteral("Sidste linje"));
                          picture_.GoToLine(picture_.Line() + 1);
                      },
                  .help = QStringLiteral("Næste linje")});
    commands.Add({.keys = {QKeyCombination(Qt::Key_Plus), QKeyCombination(Qt::Key_Equal)},
                  .run = [this] { picture_.Zoom(1); },
                  .help = QStringLiteral("Zoom ind")});
    commands.Add({.keys = {QKeyCombination(Qt::Key_Minus)},
                  .run = [this] { picture_.Zoom(-1); },
                  .help = QStringLiteral("Zoom ud")});
    commands.Add({.text = QStringLiteral("Nulstil visning"),
                  .section = MenuSection::View,
                  .keys = {QKeyCombination(Qt::Key_Home)},
                  .run = [this] { picture_.ResetView(); }});

    commands.AddMouseHelp(QStringLiteral("Træk med venstre knap"), QStringLiteral("Drej terningen om X- og Y-aksen"));
    commands.AddMouseHelp(QStringLiteral("Skift + træk vandret"), QStringLiteral("Drej terningen om Z-aksen"));
    commands.AddMouseHelp(QStringLiteral("Rullehjul"), QStringLiteral("Zoom ind og ud"));
    commands.AddMouseHelp(QStringLiteral("Dobbeltklik"), QStringLiteral("Nulstil visning"));
    commands.AddMouseHelp(QStringLiteral("Højreklik, Menu-tast, Skift+F10"), QStringLiteral("Menuen"));
}

void PictureInput::StartDrag(QPointF position, bool turnsZ) {
    const pelk::SliderPositions& at = picture_.Positions();
    drag_ = {true, turnsZ, position, at.angleX, at.angleY, at.angleZ};
}

void PictureInput::MoveDrag(QPointF position, bool turnsZ) {
    // Shift pressed or let go on the way: the turn goes on from here about the other axes.
    if (turnsZ != drag_.turnsZ) StartDrag(position, turnsZ);
    const int across = WholeDegrees(position.x() - drag_.origin.x());
    const int down = WholeDegrees(position.y() - drag_.origin.y());
    const pelk::SliderPositions& at = picture_.Positions();
    const bool drawn = picture_.ChangeOnce([&] {
        if (drag_.turnsZ)
            picture_.TurnTo(at.angleX, at.angleY, drag_.angleZ + across);
        else
            picture_.TurnTo(drag_.angleX + down, drag_.angleY + across, at.angleZ);
    });
    // A line that cannot be drawn is reported once, not at every step of the drag.
    if (!drawn) drag_.active = false;
}

bool PictureInput::MouseEvent(QEvent* event) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPointF position = mouse->position();
    const bool shift = mouse->modifiers() & Qt::ShiftModifier;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        if (mouse->button() != Qt::LeftButton) return false;
        if (picture_.OfferPress(position, event->type() == QEvent::MouseButtonDblClick)) {
            drag_.active = false;
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick && !picture_.InLegendColumn(position)) {
            drag_.active = false;
            picture_.ResetView();
            return true;
        }
        StartDrag(position, shift);
        return true;
    }
    case QEvent::MouseMove:
        // The release may have gone to a box that opened meanwhile.
        if (!(mouse->buttons() & Qt::LeftButton)) drag_.active = false;
        if (drag_.active) MoveDrag(position, shift);
        return drag_.active;
    case QEvent::MouseButtonRelease:
        if (mouse->button() != Qt::LeftButton) return false;
        drag_.active = false;
        return true;
    default: return false;
    }
}

bool PictureInput::KeyPress(QKeyEvent* event) {
    QWidget& surface = picture_.Picture();
    const bool menuKey = event->key() == Qt::Key_Menu ||
                         (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (menuKey) {
        const QRect shown = surface.visibleRegion().boundingRect();
        picture_.ShowMenu(surface.mapToGlobal(shown.isEmpty() ? surface.rect().center() : shown.center()));
        return true;
    }
    return picture_.Commands().HandleKey(*event);
}

bool PictureInput::WindowEvent(QEvent* event) {
    QWidget& window = picture_.Window();
    // Keys that a control did not take come here too; only those of a window without a focused
    // control are the picture's. Tab still goes from no control to the first slider.
    const QWidget* focused = window.focusWidget();
    if (handingOn_ || (focused != nullptr && focused != &window) || !picture_.Picture().isVisible()) return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) return false;
        break;
    }
    case QEvent::ContextMenu:
        if (static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse) return false;
        break;
    default: return false;
    }
    // Through the picture's own event filters, so that a key also stops a playing assembly. A
    // copy, so the window's event keeps what the window system said of it.
    const std::unique_ptr<QEvent> copy(event->clone());
    handingOn_ = true;
    QCoreApplication::sendEvent(&picture_.Picture(), copy.get());
    handingOn_ = false;
    return copy->isAccepted();
}

bool PictureInput::eventFilter(QObject* watched, QEvent* event) {
    QWidget& surface = picture_.Picture();
    if (watched == &picture_.Window() && watched != &surface && picture_.Active()) return WindowEvent(event);
    if (watched != &surface || !picture_.Active()) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: return MouseEvent(event);
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // Away from the user enlarges; a fine wheel adds up to whole notches.
        wheelRemainder_ += wheel->angleDelta().y();
        const int notches = wheelRemainder_ / WheelNotch;
        wheelRemainder_ -= notches * WheelNotch;
        if (notches != 0) picture_.Zoom(notches);
        return true;
    }
    case QEvent::ContextMenu: {
        auto* menu = static_cast<QContextMenuEvent*>(event);
        picture_.ShowMenu(menu->reason() == QContextMenuEvent::Mouse ? menu->globalPos()
                                                                     : surface.mapToGlobal(surface.rect().center()));
        return true;
    }
    case QEvent::KeyPress: return KeyPress(static_cast<QKeyEvent*>(event));
    default: return QObject::eventFilter(watched, event);
    }
}
