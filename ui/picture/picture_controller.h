#pragma once
// The picture's one door: what it shows (three angles and a line of a list), how it is looked at
// (the view state), the verbs that change them, and the registry of its keys and menu items.
//
// The door knows no window's controls. The window that holds the picture wires it both ways
// (ui/entry/viewer_window.cpp): the sliders tell the door where they stand, the door's changes
// move the sliders, and the door has the window draw. Features reach the picture only through
// here: keys and menu items through Commands() (whose commandStarting signal comes before each
// one runs), a left-button press through AddPressHandler, their own view settings through
// View(); whatever they keep besides goes back to its default on View()'s Resetting signal.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QTimer>

#include "model/solution_list.h"
#include "render/scene.h"
#include "render/view_settings.h"
#include "ui/picture/picture_commands.h"

class QWidget;
class ViewState;
namespace pelk {
class WidgetWindow;
}

// Angles run 0..360 on the sliders, 0 and 360 being one direction: past 360 comes 1, below 0
// comes 359, so a turn never stops at an end.
int WrapAngle(int degrees);

// Zoom in steps of 10 %, from half to three times the default size; steps from the default add
// up to whole powers, so as many steps back bring the default again exactly.
inline constexpr float MinimumZoom = pelk::LeastZoom, MaximumZoom = pelk::MostZoom, ZoomStep = 1.1f;
float ZoomedBy(float zoom, int steps);

class PictureController : public QObject {
    Q_OBJECT
public:
    // Draws the picture at the positions the window's sliders show, with the view last told;
    // throws what the user is to be told. Quiet: a line that fails is not told again (a resize
    // draws again what was reported when the line was chosen).
    using Drawing = std::function<void(bool quiet)>;

    // picture: the surface drawn on; window: the window it lies in, for dialogs, window-wide
    // shortcuts and drops; viewing: whether the window shows a list, before which (and after
    // its close) nothing here acts.
    PictureController(pelk::WidgetWindow& picture, QWidget& window, std::function<bool()> viewing, Drawing draw);
    ~PictureController() override;

    pelk::WidgetWindow& Picture() { return picture_; }
    QWidget& Window() { return window_; }
    ViewState& View() { return *view_; }
    PictureCommands& Commands() { return commands_; }
    bool Active() const { return viewing_(); }

    // The angles and the line shown.
    const pelk::SliderPositions& Positions() const { return positions_; }
    int Line() const { return positions_.line; }
    // The last line of the list shown.
    int LastLine() const { return lastLine_; }
    // By whole degrees about the X, Y and Z axes, or to the angles given; wrapped to 0..360.
    void Turn(int degreesX, int degreesY, int degreesZ);
    void TurnTo(int angleX, int angleY, int angleZ);
    // A line of the list shown, from 0; a line beyond it goes to its end.
    void GoToLine(int line);

    // Shows list, loaded from fileName, in place of the list shown: the line slider covers it and
    // stands at 0, and its line 0 is drawn.
    void ShowList(std::unique_ptr<pelk::StringList> list, const QString& fileName);
    // The file the list shown came from.
    QString ListFileName() const { return listFileName_; }

    // Runs change (turns, lines, view changes) and draws once for all of them, when anything
    // changed. False when that redraw failed; its error has then been reported.
    bool ChangeOnce(const std::function<void()>& change);

    // The angles 25, 25, 0 and every view setting back to the first frame's, in one redraw.
    void ResetView();
    void Zoom(int steps);
    // The context menu at a global position.
    void ShowMenu(QPoint globalPosition);

    // Told of a left-button press on the picture (the second press of a double-click too), at a
    // position in the picture's pixels. A handler that returns true takes the press: no turn
    // starts, and a double-click then resets nothing.
    // The second press of a double-click comes with doubleClick set.
    using PressHandler = std::function<bool(QPointF position, bool doubleClick)>;
    void AddPressHandler(PressHandler handler);
    // Offers a press to the handlers in the order they were added; true when one took it.
    bool OfferPress(QPointF position, bool doubleClick);
    // The legend column: the right part of the picture, which the cube never reaches at the
    // default zoom, whatever the angles.
    bool InLegendColumn(QPointF position) const;

    // A short text drawn into the picture for a moment (picture_texts.h), for what would
    // otherwise give no sign: an end reached, a picture saved. A later one replaces it.
    void ShowNotice(const QString& text);
    // The status line's text for the line drawn, asked for at each frame; none drawn while unset
    // or empty.
    void SetStatusLine(std::function<QString(int line)> text);
    // The note on the step shown (what building it asks beyond lowering the piece), asked for at
    // each frame; none drawn while unset or empty.
    void SetStepNote(std::function<QString(int line)> text);
    // A mode's own line at the bottom of the picture (the figure designer's verdict), asked for at
    // each frame and drawn in place of the status line and the step's note while it says anything;
    // unset, nothing changes. ModeLine is what it says now.
    void SetModeLine(std::function<QString()> text);
    QString ModeLine() const { return modeLine_ ? modeLine_() : QString(); }
    // Draws the notice, the step's note and the status line over the frame of that line; the window calls it
    // between drawing the scene and presenting it (before the door may know the line).
    void DrawTexts(int line);

public slots:
    // Where the window's sliders stand when the user (or anyone) moved them; the window has
    // drawn the change itself.
    void setAngleX(int degrees);
    void setAngleY(int degrees);
    void setAngleZ(int degrees);
    void setLine(int line);
    // The window's start action has loaded fileName into SolutionList and shows it.
    void listStarted(const QString& fileName);

signals:
    // The picture's own changes, each told before it is drawn: the window's sliders follow them.
    void angleXChanged(int degrees);
    void angleYChanged(int degrees);
    void angleZChanged(int degrees);
    void lineChanged(int line);
    // The last line of the list shown, counted from 0: where the line slider ends.
    void lastLineChanged(int line);
    // How the picture is looked at besides the sliders.
    void viewChanged(const pelk::ViewSettings& view);
    // A list is shown: after the start action and after every list shown since.
    void listShown();
    // A notice is drawn into the picture (ShowNotice).
    void noticeShown(const QString& text);

private:
    using PositionSignal = void (PictureController::*)(int);
    bool Follow(std::int32_t& position, int value, PositionSignal changed);
    void Move(std::int32_t& position, int value, PositionSignal changed);
    void FitLines();
    void Redraw();
    bool Draw();
    void RedrawAfterResize();
    void DrawLineTexts(int line, qreal ratio, int width, int height, int cubeWidth);

    pelk::WidgetWindow& picture_;
    QWidget& window_;
    std::function<bool()> viewing_;
    Drawing draw_;
    ViewState* view_;
    PictureCommands commands_;
    std::vector<PressHandler> pressHandlers_;
    QString notice_;
    QTimer* noticeTimer_;
    std::function<QString(int line)> statusLine_;
    std::function<QString(int line)> stepNote_;
    std::function<QString()> modeLine_;

    pelk::SliderPositions positions_;
    int lastLine_ = 0;
    QString listFileName_;
    int holding_ = 0;  // inside ChangeOnce: a redraw waits for its end
    bool waiting_ = false;
};
