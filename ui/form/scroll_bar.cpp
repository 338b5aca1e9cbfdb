#include "ui/form/scroll_bar.h"

#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPen>
#include <QStyle>
#include <QStyleOptionSlider>

namespace {

// Wide enough to be seen at a glance on a bar 16 pixels high.
constexpr int FocusFrameWidth = 2;

}  // namespace

TScrollBar::TScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
    // Qt turns a scroll bar's keys and wheel the other way round by default.
    setInvertedControls(false);
    setFocusPolicy(Qt::StrongFocus);
}

void TScrollBar::keyPressEvent(QKeyEvent* event) {
    SliderAction action = SliderNoAction;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: action = SliderSingleStepSub; break;
    case Qt::Key_Right:
    case Qt::Key_Down: action = SliderSingleStepAdd; break;
    case Qt::Key_PageUp: action = SliderPageStepSub; break;
    case Qt::Key_PageDown: action = SliderPageStepAdd; break;
    case Qt::Key_Home: action = SliderToMinimum; break;
    case Qt::Key_End: action = SliderToMaximum; break;
    default: QScrollBar::keyPressEvent(event); return;
    }
    triggerAction(action);
    event->accept();
}

bool TScrollBar::StyleShowsFocus() const {
    // Asked of the style once, by drawing a bar with and without the focus: some styles mark a
    // focused scroll bar, others (Fusion among them) draw it just the same.
    static QHash<QString, bool> shows;
    const QString styleName = style()->name();
    if (const auto known = shows.constFind(styleName); known != shows.constEnd()) return *known;
    QStyleOptionSlider option;
    initStyleOption(&option);
    auto draw = [&](QStyle::State focus) {
        QStyleOptionSlider drawn = option;
        drawn.state = (option.state & ~QStyle::State_HasFocus) | focus;
        QImage image(size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        style()->drawComplexControl(QStyle::CC_ScrollBar, &drawn, &painter, this);
        return image;
    };
    const bool differs =
        draw(QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange) != draw(QStyle::State_None);
    shows.insert(styleName, differs);
    return differs;
}

void TScrollBar::paintEvent(QPaintEvent* event) {
    QScrollBar::paintEvent(event);
    if (!hasFocus() || StyleShowsFocus()) return;
    QPainter painter(this);
    QPen pen(palette().color(QPalette::Highlight), FocusFrameWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const qreal inset = FocusFrameWidth / 2.0;
    painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}
