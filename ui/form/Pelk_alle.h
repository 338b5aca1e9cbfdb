#pragma once
// The viewer's one window: the start screen, the start action, the sliders and fields of the
// viewing screen and the redraw, and the module state that lives as long as the window.
#include <functional>

#include <QString>
#include <QWidget>

#include "render/gl_context.h"
#include "render/view_settings.h"

class ClientArea;
class QCloseEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class TScrollBar;
namespace pelk {
class WidgetWindow;
}

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The controls, in tab order.
    TScrollBar* ScrollBar1;
    TScrollBar* ScrollBar2;
    TScrollBar* ScrollBar3;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit6;
    TScrollBar* ScrollBar4;
    QLineEdit* Edit7;
    QPushButton* Button1;
    QLineEdit* Edit8;
    QLabel* Label1;

    // The client area the scene is drawn on.
    pelk::WidgetWindow* Surface;
    // How the scene is looked at besides the sliders; the default draws the first frame.
    pelk::ViewSettings View;
    // Drawn over each finished frame before it is shown, told the line drawn: the texts the
    // picture's door lays there.
    std::function<void(int line)> AfterScene;

    void FormCreate(QObject* sender);
    void FormClose(QObject* sender, QCloseEvent* action);
    void Button1Click(QObject* sender);
    void tegning(QObject* sender);

    // The viewing screen is shown, with a list, and the window is not closed.
    bool Viewing() const;

signals:
    // The start action has loaded fileName into SolutionList and shows the viewing screen.
    void started(const QString& fileName);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    ClientArea* client_;
    bool created_ = false;
    bool closed_ = false;
};

// The one main window, made by the program entry.
extern TForm1* Form1;

// Bound by FormCreate, released by FormClose.
extern pelk::GLContext GLContext;
