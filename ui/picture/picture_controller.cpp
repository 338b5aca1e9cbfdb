#include "ui/picture/picture_controller.h"

#include <algorithm>
#include <cmath>

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>

#include "render/widget_window.h"
#include "ui/features/picture_features.h"
#include "ui/form/Pelk_alle.h"
#include "ui/form/scroll_bar.h"
#include "ui/picture/view_state.h"

namespace {

// A drag turns one degree per this many pixels of the whole movement since the press.
constexpr double PixelsPerDegree = 2.0;
// A key turns as far as a drag of 10 pixels would.
constexpr int KeyTurnDegrees = 5;
// One notch of a common wheel.
constexpr int WheelNotch = 120;

int WholeDegrees(double pixels) { return static_cast<int>(std::trunc(pixels / PixelsPerDegree)); }

}  // namespace

int WrapAngle(int degrees) {
    if (degrees > 360) return (degrees - 1) % 360 + 1;
    if (degrees < 0) return (degrees % 360 + 360) % 360;
    return degrees;
}

float ZoomedBy(float zoom, int steps) {
    // The ends lie between two steps: the step beyond counts as reached, so that as many steps
    // back lead to the same steps as from anywhere else.
    const double exact = std::log(static_cast<double>(zoom)) / std::log(static_cast<double>(ZoomStep));
    const double level = zoom <= MinimumZoom ? std::floor(exact) : zoom >= MaximumZoom ? std::ceil(exact) : std::round(exact);
    const double zoomed = std::pow(static_cast<double>(ZoomStep), level + steps);
    return std::clamp(static_cast<float>(zoomed), MinimumZoom, MaximumZoom);
}

PictureController::PictureController(TForm1& form)
    : QObject(&form), form_(form), commands_(form, [this] { return Active(); }) {
    Picture().installEventFilter(this);
    // Until the start the picture takes no focus, so the start button keeps it.
    Picture().setFocusPolicy(Qt::NoFocus);
    connect(&form_, &TForm1::listShown, this, [this] { Picture().setFocusPolicy(Qt::ClickFocus); });
    AddOwnCommands();
    AddPictureFeatures(*this);
}

pelk::WidgetWindow& PictureController::Picture() { return *form_.Surface; }
ViewState& PictureController::View() { return *form_.View; }
QWidget& PictureController::Window() { return form_; }
bool PictureController::Active() const { return form_.Viewing(); }

void PictureController::AddPressHandler(std::function<bool(QPointF)> handler) {
    pressHandlers_.push_back(std::move(handler));
}

bool PictureController::InLegendColumn(QPointF position) const {
    return position.x() >= LegendColumnLeft * form_.Surface->width();
}

void PictureController::AddOwnCommands() {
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
    for (const Turning& t : turns) {
        PictureCommand command;
        command.keys = {QKeyCombination(t.modifiers, t.key)};
        command.help = turnHelp[t.y != 0 ? 0 : t.x != 0 ? 1 : 2] + QStringLiteral(" (5°)");
        command.run = [this, t] { Turn(t.x, t.y, t.z); };
        commands_.Add(std::move(command));
    }

    auto stepLine = [this](int by) {
        TScrollBar* lines = form_.ScrollBar4;
        form_.ChangeSliders([&] { lines->setValue(lines->value() + by); });
    };
    commands_.Add({.keys = {QKeyCombination(Qt::Key_PageUp)},
                   .run = [stepLine] { stepLine(-1); },
                   .help = QStringLiteral("Forrige linje")});
    commands_.Add({.keys = {QKeyCombination(Qt::Key_PageDown)},
                   .run = [stepLine] { stepLine(1); },
                   .help = QStringLiteral("Næste linje")});
    commands_.Add({.keys = {QKeyCombination(Qt::Key_Plus), QKeyCombination(Qt::Key_Equal)},
                   .run = [this] { Zoom(1); },
                   .help = QStringLiteral("Zoom ind")});
    commands_.Add({.keys = {QKeyCombination(Qt::Key_Minus)},
                   .run = [this] { Zoom(-1); },
                   .help = QStringLiteral("Zoom ud")});
    commands_.Add({.text = QStringLiteral("Nulstil visning"),
                   .section = MenuSection::View,
                   .keys = {QKeyCombination(Qt::Key_Home)},
                   .run = [this] { ResetView(); }});

    commands_.AddMouseHelp(QStringLiteral("Træk med venstre knap"), QStringLiteral("Drej terningen om X- og Y-aksen"));
    commands_.AddMouseHelp(QStringLiteral("Skift + træk vandret"), QStringLiteral("Drej terningen om Z-aksen"));
    commands_.AddMouseHelp(QStringLiteral("Rullehjul"), QStringLiteral("Zoom ind og ud"));
    commands_.AddMouseHelp(QStringLiteral("Dobbeltklik"), QStringLiteral("Nulstil visning"));
    commands_.AddMouseHelp(QStringLiteral("Højreklik, Menu-tast, Skift+F10"), QStringLiteral("Menuen"));
}

void PictureController::ResetView() {
    form_.ChangeSliders([this] {
        form_.ScrollBar1->setValue(pelk::DefaultAngleX);
        form_.ScrollBar2->setValue(pelk::DefaultAngleY);
        form_.ScrollBar3->setValue(pelk::DefaultAngleZ);
        View().Reset();
    });
}

void PictureController::Zoom(int steps) {
    View().Change([steps](pelk::ViewSettings& view) { view.zoom = ZoomedBy(view.zoom, steps); });
}

void PictureController::Turn(int degreesX, int degreesY, int degreesZ) {
    form_.ChangeSliders([&] {
        form_.ScrollBar1->setValue(WrapAngle(form_.ScrollBar1->value() + degreesX));
        form_.ScrollBar2->setValue(WrapAngle(form_.ScrollBar2->value() + degreesY));
        form_.ScrollBar3->setValue(WrapAngle(form_.ScrollBar3->value() + degreesZ));
    });
}

void PictureController::ShowMenu(QPoint globalPosition) {
    if (!Active()) return;
    commands_.Menu().popup(globalPosition);
}

void PictureController::StartDrag(QPointF position, bool turnsZ) {
    drag_ = {true, turnsZ, position, form_.ScrollBar1->value(), form_.ScrollBar2->value(), form_.ScrollBar3->value()};
}

void PictureController::MoveDrag(QPointF position, bool turnsZ) {
    // Shift pressed or let go on the way: the turn goes on from here about the other axes.
    if (turnsZ != drag_.turnsZ) StartDrag(position, turnsZ);
    const int across = WholeDegrees(position.x() - drag_.origin.x());
    const int down = WholeDegrees(position.y() - drag_.origin.y());
    const bool drawn = form_.ChangeSliders([&] {
        if (drag_.turnsZ) {
            form_.ScrollBar3->setValue(WrapAngle(drag_.angleZ + across));
        } else {
            form_.ScrollBar1->setValue(WrapAngle(drag_.angleX + down));
            form_.ScrollBar2->setValue(WrapAngle(drag_.angleY + across));
        }
    });
    // A line that cannot be drawn is reported once, not at every step of the drag.
    if (!drawn) drag_.active = false;
}

bool PictureController::MouseEvent(QEvent* event) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPointF position = mouse->position();
    const bool shift = mouse->modifiers() & Qt::ShiftModifier;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        if (mouse->button() != Qt::LeftButton) return false;
        for (const auto& handler : pressHandlers_) {
            if (handler(position)) {
                drag_.active = false;
                return true;
            }
        }
        if (event->type() == QEvent::MouseButtonDblClick && !InLegendColumn(position)) {
            drag_.active = false;
            ResetView();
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

bool PictureController::KeyPress(QKeyEvent* event) {
    const bool menuKey = event->key() == Qt::Key_Menu ||
                         (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (menuKey) {
        const QRect shown = Picture().visibleRegion().boundingRect();
        ShowMenu(Picture().mapToGlobal(shown.isEmpty() ? Picture().rect().center() : shown.center()));
        return true;
    }
    return commands_.HandleKey(*event);
}

bool PictureController::eventFilter(QObject* watched, QEvent* event) {
    if (watched != form_.Surface || !Active()) return QObject::eventFilter(watched, event);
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
        if (notches != 0) Zoom(notches);
        return true;
    }
    case QEvent::ContextMenu: {
        auto* menu = static_cast<QContextMenuEvent*>(event);
        ShowMenu(menu->reason() == QContextMenuEvent::Mouse ? menu->globalPos()
                                                            : Picture().mapToGlobal(Picture().rect().center()));
        return true;
    }
    case QEvent::KeyPress: return KeyPress(static_cast<QKeyEvent*>(event));
    default: return QObject::eventFilter(watched, event);
    }
}
