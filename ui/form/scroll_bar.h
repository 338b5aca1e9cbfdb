#pragma once
#include <QScrollBar>

// A horizontal slider whose keys move it the desktop way: Left, Up and Page Up towards the
// minimum, Right, Down and Page Down towards the maximum, Home and End to the ends.
class TScrollBar : public QScrollBar {
public:
    explicit TScrollBar(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
