#include "ui/form/client_area.h"

#include <QEvent>
#include <QRect>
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
    setWidget(client_);
}

void ClientArea::Cover(QWidget& surface) { surface_ = &surface; }

void ClientArea::FitToControls() {
    QRect needed;
    for (QWidget* child : client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child != surface_ && !child->isHidden()) needed |= child->geometry();
    }
    client_->setMinimumSize(needed.isNull() ? QSize(0, 0) : QSize(needed.right() + 1, needed.bottom() + 1));
}

bool ClientArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Resize && surface_ != nullptr)
        surface_->setGeometry(client_->rect());
    return QScrollArea::eventFilter(watched, event);
}
