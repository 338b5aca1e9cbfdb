#pragma once
// The window's client area as the platform gives it: the controls keep their places, and scroll
// bars appear when the window is smaller than its visible controls need. A surface laid under the
// controls covers the part of the area in view, however large the window makes it; when the
// controls scroll, it stays where it is, so that all of it is always in view.
#include <QScrollArea>
#include <QSize>

class ClientArea : public QScrollArea {
public:
    // Fills window; the client starts out at size.
    ClientArea(QWidget& window, QSize size);

    // What the controls are placed on.
    QWidget& Client() { return *client_; }
    // Kept covering the part of the client area in view.
    void Cover(QWidget& surface);
    // Scroll bars from now on wherever the visible controls, all but the surface, do not fit.
    void FitToControls();
    // The window asks never to be made so narrow that the surface, with a vertical scroll bar
    // beside it, would be narrower than width. Only the window asks: where it is made narrower
    // all the same (an X server with no window manager obeys any program), the area follows it.
    void SetNarrowestSurface(int width);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceSurface();

    QWidget* client_;
    QWidget* surface_ = nullptr;
    int laying_ = 0;  // within the scroll area's own layout
};
