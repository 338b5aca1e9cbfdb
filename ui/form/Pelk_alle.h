#pragma once
// The viewer's one window: the start screen, the start action, the sliders that redraw the scene,
// and the module state that lives as long as the window.
#include <functional>
#include <memory>

#include <QString>
#include <QWidget>

#include "model/solution_list.h"
#include "render/gl_context.h"

class QCloseEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class PictureController;
class TScrollBar;
class ViewState;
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

    void FormCreate(QObject* sender);
    void FormClose(QObject* sender, QCloseEvent* action);
    void Button1Click(QObject* sender);
    void tegning(QObject* sender);

    // What the picture's own handlers (ui/picture/picture_controller.h) reach the form through.
    // How the picture is looked at besides the sliders; a change redraws.
    ViewState* View;
    PictureController* Picture;
    // The viewing screen is shown, with a list, and the window is not closed.
    bool Viewing() const;
    // Runs change (slider moves, view changes) and draws once for all of them, when anything
    // changed. False when that redraw failed; its error has then been reported.
    bool ChangeSliders(const std::function<void()>& change);
    // Shows list, loaded from fileName, in place of the list shown: the line slider covers it
    // and stands at 0, and its line 0 is drawn.
    void ShowList(std::unique_ptr<pelk::StringList> list, const QString& fileName);
    // The file the list shown came from.
    QString ListFileName() const { return listFileName_; }

signals:
    // The viewing screen shows a list: after the start action and after every list opened since.
    void listShown();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitClientToControls();
    void FitLineSlider();
    void RedrawAfterResize();

    QScrollArea* scroller_;
    QWidget* client_;
    bool created_ = false;
    bool closed_ = false;
    int holdingRedraws_ = 0;   // inside ChangeSliders: a redraw waits for its end
    bool redrawWaiting_ = false;
    bool quietRedraw_ = false;  // a redraw after a resize: the line's error was told before
    QString listFileName_;
};

// The one main window, made by the program entry.
extern TForm1* Form1;

// Bound by FormCreate, released by FormClose.
extern pelk::GLContext GLContext;
