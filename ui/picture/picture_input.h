#pragma once
// What the user does on the picture itself: drag to turn (with Shift, about Z), wheel to zoom,
// double-click to reset, single keys while it has the focus or no control of the window has it,
// and the context menu; each through the picture's door, and nothing before the window shows a
// list. Made before any feature, so that the picture's own keys come first in the menu and the
// about box, and a feature's own event filter sees an event before this one does.
#include <QObject>
#include <QPointF>

class PictureController;
class QKeyEvent;

class PictureInput : public QObject {
public:
    // Watches picture's surface and registers the turning, line, zoom and reset keys; a child of
    // picture.
    explicit PictureInput(PictureController& picture);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Drag {
        bool active = false;
        bool turnsZ = false;  // Shift held: horizontal movement turns Z
        QPointF origin;
        int angleX = 0, angleY = 0, angleZ = 0;
    };

    void AddKeys();
    bool MouseEvent(QEvent* event);
    void StartDrag(QPointF position, bool turnsZ);
    void MoveDrag(QPointF position, bool turnsZ);
    bool KeyPress(QKeyEvent* event);
    // A key or menu request that reached the window itself because none of its controls has the
    // focus: handed to the picture as if it had the focus.
    bool WindowEvent(QEvent* event);

    PictureController& picture_;
    Drag drag_;
    int wheelRemainder_ = 0;
    bool handingOn_ = false;  // a key handed to the picture comes back to the window if not taken
};
