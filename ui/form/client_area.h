#pragma once
// The window's client area as the platform gives it: the controls keep their places, and scroll
// bars appear when the window is smaller than its visible controls need. A surface laid under the
// controls covers the whole area, however large the window makes it.
#include <QScrollArea>
#include <QSize>

class ClientArea : public QScrollArea {
public:
    // Fills window; the client starts out at size.
    ClientArea(QWidget& window, QSize size);

    // What the controls are placed on.
    QWidget& Client() { return *client_; }
    // Kept covering the whole client area.
    void Cover(QWidget& surface);
    // Scroll bars from now on wherever the visible controls, all but the surface, do not fit.
    void FitToControls();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* client_;
    QWidget* surface_ = nullptr;
};
