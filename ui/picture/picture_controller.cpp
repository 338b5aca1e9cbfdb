/*
 * Holds the picture's position, announces changes by signal and has the window draw them. A change
 * made here stores the value, emits its signal and then asks for a redraw; the slots do the same
 * without the redraw. Requests made inside ChangeOnce only raise a flag, and the outermost call
 * draws once at its end. The texts over the scene are asked for afresh in DrawTexts, so a changed
 * text needs nothing but another frame.
 */
#include "ui/picture/picture_controller.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <QMenu>
#include <QWidget>

#include "render/frame_overlay.h"
#include "render/legend_drawing.h"
#include "render/widget_window.h"
#include "ui/form/error_report.h"
#include "ui/picture/picture_texts.h"
#include "ui/picture/view_state.h"

// Values from 0 to 360 pass unchanged. 361 gives 360 % 360 + 1 = 1, and 720 gives 360, not 0.
// Below zero, -365 gives (-5 + 360) % 360 = 355; the added 360 is needed because % keeps the sign
// of a negative number.
int WrapAngle(int degrees) {
    if (degrees > 360) return (degrees - 1) % 360 + 1;
    if (degrees < 0) return (degrees % 360 + 360) % 360;
    return degrees;
}

float ZoomedBy(float zoom, int steps) {
    // The ends lie between two steps: the step beyond counts as reached, so that as many steps
    // back lead to the same steps as from anywhere else.
    const double exact = std::log(static_cast<double>(zoom)) / std::log(static_cast<double>(ZoomStep));
    // With ends at 0.5 and 3, the lower end lies at about -7.27 and counts as -8, so one step up
    // gives 1.1^-7, about 0.51. The upper end lies at about 11.53 and counts as 12, so one step
    // down gives 1.1^11, about 2.85. In between, rounding drops the float error left by earlier
    // steps.
    const double level = zoom <= MinimumZoom ? std::floor(exact) : zoom >= MaximumZoom ? std::ceil(exact) : std::round(exact);
    const double zoomed = std::pow(static_cast<double>(ZoomStep), level + steps);
    return std::clamp(static_cast<float>(zoomed), MinimumZoom, MaximumZoom);
}

PictureController::PictureController(pelk::WidgetWindow& picture, QWidget& window, std::function<bool()> viewing,
                                     Drawing draw)
    : picture_(picture),
      window_(window),
      viewing_(std::move(viewing)),
      draw_(std::move(draw)),
      view_(new ViewState(this)),
      commands_(window, [this] { return Active(); }),
      noticeTimer_(new QTimer(this)) {
    noticeTimer_->setSingleShot(true);
    connect(noticeTimer_, &QTimer::timeout, this, [this] {
        notice_.clear();
        RedrawAfterResize();
    });
    // The settings go out before the redraw, because the window draws with the view it was last
    // told.
    connect(view_, &ViewState::Changed, this, [this] {
        emit viewChanged(view_->Settings());
        Redraw();
    });
    // The picture fills the window at every size, so a new size draws anew.
    connect(&picture_, &pelk::WidgetWindow::FrameResized, this, [this] { RedrawAfterResize(); });
    // Until the start the picture takes no focus, so the start button keeps it; then a click or
    // Tab gives it the focus.
    picture_.setFocusPolicy(Qt::NoFocus);
    connect(this, &PictureController::listShown, this, [this] { picture_.setFocusPolicy(Qt::StrongFocus); });
}

PictureController::~PictureController() = default;

// The value is stored before the signal goes out. A slider that follows the signal and reports the
// same value back then finds it equal and stops here, so the two cannot call each other without
// end.
bool PictureController::Follow(std::int32_t& position, int value, PositionSignal changed) {
    if (value == position) return false;
    position = value;
    emit(this->*changed)(value);
    return true;
}

void PictureController::Move(std::int32_t& position, int value, PositionSignal changed) {
    if (Follow(position, value, changed)) Redraw();
}

void PictureController::setAngleX(int degrees) { Follow(positions_.angleX, degrees, &PictureController::angleXChanged); }
void PictureController::setAngleY(int degrees) { Follow(positions_.angleY, degrees, &PictureController::angleYChanged); }
void PictureController::setAngleZ(int degrees) { Follow(positions_.angleZ, degrees, &PictureController::angleZChanged); }
void PictureController::setLine(int line) { Follow(positions_.line, line, &PictureController::lineChanged); }

void PictureController::Turn(int degreesX, int degreesY, int degreesZ) {
    TurnTo(positions_.angleX + degreesX, positions_.angleY + degreesY, positions_.angleZ + degreesZ);
}

void PictureController::TurnTo(int angleX, int angleY, int angleZ) {
    ChangeOnce([&] {
        Move(positions_.angleX, WrapAngle(angleX), &PictureController::angleXChanged);
        Move(positions_.angleY, WrapAngle(angleY), &PictureController::angleYChanged);
        Move(positions_.angleZ, WrapAngle(angleZ), &PictureController::angleZChanged);
    });
}

void PictureController::GoToLine(int line) {
    ChangeOnce([&] { Move(positions_.line, std::clamp(line, 0, lastLine_), &PictureController::lineChanged); });
}

// SolutionList must hold a list here, since it is dereferenced unchecked. With 3 lines left and
// the position at 7, the end becomes 2 and the position moves to 2.
void PictureController::FitLines() {
    // From 0 to the last line; an empty list keeps 0..0, where the redraw reports the missing line.
    lastLine_ = std::max(0, pelk::SolutionList->SolutionCount() - 1);
    emit lastLineChanged(lastLine_);
    if (positions_.line > lastLine_) Move(positions_.line, lastLine_, &PictureController::lineChanged);
}

void PictureController::listStarted(const QString& fileName) {
    listFileName_ = fileName;
    FitLines();
    emit listShown();
}

void PictureController::ShowList(std::unique_ptr<pelk::StringList> list, const QString& fileName) {
    if (!Active() || !list) return;
    // The new list must be in place before FitLines counts it. The moves to the new end and to 0
    // and the explicit redraw together give one frame.
    ChangeOnce([&] {
        pelk::SolutionList = std::move(list);
        listFileName_ = fileName;
        FitLines();
        Move(positions_.line, 0, &PictureController::lineChanged);
        // Line 0 of another list: drawn even when the line stood there already.
        Redraw();
    });
    emit listShown();
}

// Calls may nest, as when ResetView calls TurnTo: holding_ counts the depth, and an inner call
// returns true without drawing. A change that throws drops the waiting redraw and passes the
// exception on.
bool PictureController::ChangeOnce(const std::function<void()>& change) {
    ++holding_;
    try {
        change();
    } catch (...) {
        --holding_;
        waiting_ = false;
        throw;
    }
    --holding_;
    if (holding_ > 0 || !waiting_) return true;
    waiting_ = false;
    return Draw();
}

void PictureController::Redraw() {
    if (holding_ > 0) {
        waiting_ = true;
        return;
    }
    Draw();
}

bool PictureController::Draw() {
    bool drawn = false;
    RunReported([&] {
        // The flag is set after the drawing returns, so a drawing that throws leaves it false for
        // ChangeOnce to return.
        draw_(false);
        drawn = true;
    });
    return drawn;
}

// Serves changed texts as well as new sizes. Before the first presented frame there is nothing to
// renew, and inside ChangeOnce the request joins the waiting redraw.
void PictureController::RedrawAfterResize() {
    if (!Active() || !picture_.HasPresentedFrame()) return;
    if (holding_ > 0) {
        waiting_ = true;
        return;
    }
    // A line that failed was reported when it was chosen; a resize does not report it again.
    try {
        draw_(true);
    } catch (const std::exception&) {
    }
}

void PictureController::ResetView() {
    ChangeOnce([this] {
        TurnTo(pelk::DefaultAngleX, pelk::DefaultAngleY, pelk::DefaultAngleZ);
        view_->Reset();
    });
}

// Asks for no redraw itself; that comes when the view state emits Changed.
void PictureController::Zoom(int steps) {
    view_->Change([steps](pelk::ViewSettings& view) { view.zoom = ZoomedBy(view.zoom, steps); });
}

void PictureController::ShowMenu(QPoint globalPosition) {
    if (!Active()) return;
    commands_.Menu().popup(globalPosition);
}

void PictureController::AddPressHandler(PressHandler handler) {
    pressHandlers_.push_back(std::move(handler));
}

bool PictureController::OfferPress(QPointF position, bool doubleClick) {
    for (const auto& handler : pressHandlers_)
        if (handler(position, doubleClick)) return true;
    return false;
}

// Measured in the widget's own size, like the mouse position, whereas DrawTexts measures the same
// column in frame pixels.
bool PictureController::InLegendColumn(QPointF position) const {
    return position.x() >= pelk::LegendColumnLeft(picture_.width(), picture_.height());
}

void PictureController::ShowNotice(const QString& text) {
    notice_ = text;
    // Starting a running timer begins its time anew, so a notice that replaces another stays for
    // its full time.
    noticeTimer_->start(NoticeMilliseconds);
    RedrawAfterResize();
    emit noticeShown(text);
}

void PictureController::SetStatusLine(std::function<QString(int line)> text) {
    statusLine_ = std::move(text);
    RedrawAfterResize();
}

void PictureController::SetStepNote(std::function<QString(int line)> text) {
    stepNote_ = std::move(text);
    RedrawAfterResize();
}

void PictureController::SetModeLine(std::function<QString()> text) {
    modeLine_ = std::move(text);
    RedrawAfterResize();
}

void PictureController::DrawTexts(int line) {
    const int width = picture_.FrameWidth(), height = picture_.FrameHeight();
    const qreal ratio = picture_.devicePixelRatioF();
    const int cubeWidth = static_cast<int>(pelk::LegendColumnLeft(width, height));
    if (const QString mode = ModeLine(); !mode.isEmpty()) {
        pelk::DrawOverlayPixels(StatusLinePixels(mode, picture_.font(), ratio, width, height), height);
    } else {
        DrawLineTexts(line, ratio, width, height, cubeWidth);
    }
    // Drawn last, so the notice lies over the other texts, and it appears in a mode too.
    if (!notice_.isEmpty())
        pelk::DrawOverlayPixels(NoticePixels(notice_, picture_.font(), ratio, width, height, cubeWidth), height);
}

void PictureController::DrawLineTexts(int line, qreal ratio, int width, int height, int cubeWidth) {
    if (stepNote_)
        if (const QString text = stepNote_(line); !text.isEmpty())
            pelk::DrawOverlayPixels(StepNotePixels(text, picture_.font(), ratio, width, height, cubeWidth), height);
    if (statusLine_)
        if (const QString text = statusLine_(line); !text.isEmpty())
            pelk::DrawOverlayPixels(StatusLinePixels(text, picture_.font(), ratio, width, height), height);
}
