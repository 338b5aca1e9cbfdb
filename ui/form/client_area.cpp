#include "ui/form/client_area.h"

#include <QEvent>
#include <QRect>
#include <QScrollBar>
#include <QVBoxLayout>

ClientArea::ClientArea(QWidget& window, QSize size) : QScrollArea(&window), client_(new QWidget) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(this);
    client_->resize(size);
    client_->installEventFilter(this);
    viewport()->installEventFilter(this);
    setWidget(client_);
}

void ClientArea::Cover(QWidget& surface) { surface_ = &surface; }

void ClientArea::PlaceSurface() {
    // Until shown the viewport has no size of its own yet; the first show places the surface.
    if (surface_ == nullptr || !isVisible()) return;
    // The client moves under the viewport as it scrolls; where the controls need more room than
    // the window has, the client is larger than the viewport and only this part of it is seen.
    surface_->setGeometry(QRect(-client_->pos(), viewport()->size()) & client_->rect());
}

void ClientArea::FitToControls() {
    QRect needed;
    for (QWidget* child : client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child != surface_ && !child->isHidden()) needed |= child->geometry();
    }
    client_->setMinimumSize(needed.isNull() ? QSize(0, 0) : QSize(needed.right() + 1, needed.bottom() + 1));
}

void ClientArea::SetNarrowestSurface(int width) {
    // Set on the window, not on the area its layout holds: the layout would keep the area that
    // wide inside a narrower window, cut off at the window's edge.
    parentWidget()->setMinimumWidth(width + verticalScrollBar()->sizeHint().width());
}

bool ClientArea::event(QEvent* event) {
    if (event->type() != QEvent::Resize && event->type() != QEvent::LayoutRequest) return QScrollArea::event(event);
    // The scroll area lays out its viewport first and sizes the client after: placed once, when
    // both are done, so that a new size draws one frame.
    ++laying_;
    const bool handled = QScrollArea::event(event);
    --laying_;
    PlaceSurface();
    return handled;
}

bool ClientArea::eventFilter(QObject* watched, QEvent* event) {
    const bool handled = QScrollArea::eventFilter(watched, event);
    if (laying_ == 0 && ((watched == client_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) ||
                         (watched == viewport() && event->type() == QEvent::Resize)))
        PlaceSurface();
    return handled;
}
