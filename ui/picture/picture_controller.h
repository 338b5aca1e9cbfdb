#pragma once
// What the user does on the picture: drag to turn, wheel to zoom, double-click to reset, single
// keys while it has the focus, and its context menu. Everything acts through the form's sliders
// and the view state, so sliders, fields and picture stay one state.
//
// Features add themselves in AddPictureFeatures (ui/features/picture_features.cpp): keys and menu items
// through Commands() (whose commandStarting signal comes before each one runs), a left-button
// press through AddPressHandler, their own view settings through View(), and whatever they keep
// besides goes back to its default on View()'s Resetting signal.
#include <functional>
#include <vector>

#include <QObject>
#include <QPointF>

#include "ui/picture/picture_commands.h"

class QWidget;
class TForm1;
class ViewState;
namespace pelk {
class WidgetWindow;
}

// Angles run 0..360 on the sliders, 0 and 360 being one direction: past 360 comes 1, below 0
// comes 359, so a turn never stops at an end.
int WrapAngle(int degrees);

// Zoom in steps of 10 %, from half to three times the default size; steps from the default add
// up to whole powers, so as many steps back bring the default again exactly.
inline constexpr float MinimumZoom = 0.5f, MaximumZoom = 3.0f, ZoomStep = 1.1f;
float ZoomedBy(float zoom, int steps);

// The legend column is the right part of the picture from this fraction of its width; the cube
// stays left of it at the default zoom, whatever the angles.
inline constexpr double LegendColumnLeft = 0.86;

class PictureController : public QObject {
    Q_OBJECT
public:
    explicit PictureController(TForm1& form);

    TForm1& Form() { return form_; }
    pelk::WidgetWindow& Picture();
    ViewState& View();
    PictureCommands& Commands() { return commands_; }

    // The window, for dialogs and boxes.
    QWidget& Window();

    // True once the viewer shows a list; before that nothing here acts.
    bool Active() const;

    // Told of a left-button press on the picture (the second press of a double-click too), at a
    // position in the picture's pixels. A handler that returns true takes the press: no turn
    // starts, and a double-click then resets nothing.
    void AddPressHandler(std::function<bool(QPointF position)> handler);
    bool InLegendColumn(QPointF position) const;

    // The angles 25, 25, 0 and every view setting back to the first frame's, in one redraw.
    void ResetView();
    void Zoom(int steps);
    // Turns by whole degrees about the X, Y and Z axes, through the sliders.
    void Turn(int degreesX, int degreesY, int degreesZ);
    // The context menu at a global position.
    void ShowMenu(QPoint globalPosition);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Drag {
        bool active = false;
        bool turnsZ = false;  // Shift held: horizontal movement turns Z
        QPointF origin;
        int angleX = 0, angleY = 0, angleZ = 0;
    };

    void AddOwnCommands();
    bool MouseEvent(QEvent* event);
    void StartDrag(QPointF position, bool turnsZ);
    void MoveDrag(QPointF position, bool turnsZ);
    bool KeyPress(QKeyEvent* event);

    TForm1& form_;
    PictureCommands commands_;
    std::vector<std::function<bool(QPointF)>> pressHandlers_;
    Drag drag_;
    int wheelRemainder_ = 0;
};
