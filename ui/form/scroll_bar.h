#pragma once
#include <QScrollBar>

// A horizontal slider whose keys move it the desktop way: Left, Up and Page Up towards the
// minimum, Right, Down and Page Down towards the maximum, Home and End to the ends. With the
// focus it shows a frame in the highlight colour, where the style in use shows no focus on a
// scroll bar of its own.
class TScrollBar : public QScrollBar {
public:
    explicit TScrollBar(QWidget* parent = nullptr);

    // Whether the style in use draws a focused scroll bar otherwise than one without the focus.
    bool StyleShowsFocus() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
