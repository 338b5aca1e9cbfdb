#pragma once
// The viewer's window as the program entry makes it: the form, Form1 while it lives, and the
// picture's door wired to it both ways, with every feature of the picture added.
#include <memory>

#include <QString>

class PictureController;
class TForm1;

class ViewerWindow {
public:
    ViewerWindow();
    // The picture goes before the form does, so that nothing of it reads a form being destroyed.
    ~ViewerWindow();
    ViewerWindow(const ViewerWindow&) = delete;
    ViewerWindow& operator=(const ViewerWindow&) = delete;

    TForm1& Form() { return *form_; }
    PictureController& Picture() { return *picture_; }

    // Shows the window. A file named on the command line is started from the event loop, so that
    // a message box of the start finds the window shown; an empty name leaves the start screen
    // waiting for the user.
    void Open(const QString& file);

private:
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<PictureController> picture_;
};

// Puts name into the file name field as if typed and presses "Start fremviser": the start from a
// file named on the command line.
void StartWithFile(TForm1& form, const QString& name);
