#pragma once
// What the picture tests do to the picture: mouse, wheel and context-menu events sent the way the
// window system delivers them, with the modifiers held; the angle sliders read together; and
// dialogs answered from inside their own modal loops.
#include <QApplication>
#include <QContextMenuEvent>
#include <QList>
#include <QMouseEvent>
#include <QObject>
#include <QPointF>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include "render/widget_window.h"
#include "ui/form/Pelk_alle.h"
#include "ui/form/scroll_bar.h"

namespace pelk::test {

inline void SendMouse(QEvent::Type type, QPointF position, Qt::MouseButton button, Qt::MouseButtons held,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* picture = Form1->Surface;
    QMouseEvent event(type, position, picture->mapToGlobal(position), button, held, modifiers);
    QApplication::sendEvent(picture, &event);
}

// A left-button drag on the picture from a point through each of the moves.
inline void Drag(QPointF from, const QList<QPointF>& moves, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    SendMouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, modifiers);
    QPointF at = from;
    for (QPointF move : moves) SendMouse(QEvent::MouseMove, at = move, Qt::NoButton, Qt::LeftButton, modifiers);
    SendMouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, modifiers);
}

inline void DoubleClick(QPointF at) {
    SendMouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    SendMouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

// Notches of a common wheel over the picture, away from the user when positive.
inline void Wheel(int notches, QPointF at = {300, 300}) {
    QWidget* picture = Form1->Surface;
    QWheelEvent event(at, picture->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(picture, &event);
}

// A right-click's request for the context menu.
inline void RightClick(QPoint at = {300, 300}) {
    QWidget* picture = Form1->Surface;
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, picture->mapToGlobal(at));
    QApplication::sendEvent(picture, &event);
}

inline QList<int> Angles() { return {Form1->ScrollBar1->value(), Form1->ScrollBar2->value(), Form1->ScrollBar3->value()}; }

// Runs action and answers the first dialog of kind Dialog that it opens, from the dialog's own
// modal loop; true when one opened.
template <class Dialog, class Action, class Answer>
bool AnswerDialog(Action&& action, Answer&& answer) {
    bool answered = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (answered) return;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<Dialog*>(window);
            if (dialog == nullptr || !dialog->isVisible()) continue;
            answered = true;
            answer(*dialog);
            return;
        }
    });
    poll.start(10);
    action();
    return answered;
}

}  // namespace pelk::test
