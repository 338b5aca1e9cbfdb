#pragma once
// Shared by the tests that drive the real window: a fresh main window per test, a settings
// location of the test's own, solution lists written on the spot, a reader that closes the modal
// boxes the program opens, and colour checks on presented frames.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class PictureController;
class QAction;
class QMenu;
class ViewerWindow;

namespace pelk::test {

// Three different solutions of the puzzle, as the seven rows in placement order.
inline const char* const SolutionRows[] = {
    "0 2 38 34 56 82 68",
    "0 2 38 35 71 54 77",
    "0 2 38 81 56 28 68",
};

// Line i of a list: the label i and one of the solutions in turn, each field followed by a space.
inline std::string SolutionLine(int i) { return std::to_string(i + 1) + " " + SolutionRows[i % 3] + " "; }

std::vector<std::string> SolutionLines(int count);

// What a test saw of one modal box before it pressed OK.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QPoint centre;
    QPoint screenCentre;
};

// Polls for visible message boxes while the code under test runs its modal loop, records each one
// and presses its OK button (or rejects it when there is none), so that the test never blocks.
class BoxReader : public QObject {
public:
    BoxReader();
    const QList<SeenBox>& Seen() const { return seen_; }

private:
    void Poll();

    QTimer timer_;
    QList<SeenBox> seen_;
};

// A shown main window as the program entry makes it, and a folder for the lists a test writes.
// Settings the window keeps go to a folder of the test's own, never to the user's.
class ViewerFixture {
protected:
    ViewerFixture();
    ~ViewerFixture();

    QTemporaryDir folder_;

    void MakeWindow();
    // Closes and deletes the main window and forgets the list and the drawing context with it;
    // harmless when there is no window.
    void DestroyWindow();

    QString WriteFile(const QString& name, const QByteArray& content);
    QString WriteList(const QString& name, const std::vector<std::string>& lines);

    // Types the name and presses the start button, reading every box the start shows.
    QList<SeenBox> Start(const QString& fileName);

    // Runs action and returns the boxes it showed.
    template <class Action>
    QList<SeenBox> Boxes(Action&& action) {
        BoxReader reader;
        std::forward<Action>(action)();
        return reader.Seen();
    }

private:
    QTemporaryDir settings_;
    std::unique_ptr<ViewerWindow> window_;
};

// The picture's door of the window MakeWindow made, wired to Form1.
PictureController& ViewerPicture();

// No control of the window, the picture included, has the keyboard focus (the window itself may).
bool NoControlFocused();

// The item of the picture's menu with that text (its key left off), in the menu or one of its
// submenus; null when there is none. Bringing the menu up to date first, as opening it does.
QAction* MenuItem(const QString& text);

// Drags a local file onto the main window and drops it there, as a file manager does; false when
// the window refused the drag or the drop.
bool DropFileOnWindow(const QString& path);

// What the picture's tooltip says at its centre (and so what its status line says), or empty.
QString PictureTooltip();

bool Near(QRgb pixel, int r, int g, int b, int tolerance = 3);
int CountNear(const QImage& image, QRect area, int r, int g, int b);
int CountNotBlack(const QImage& image, QRect area);

// The seven piece colours as their front faces (normal +z, towards the viewer) are lit:
// c * (0.45 + 1/sqrt(5)).
struct Shade {
    int r, g, b;
};
std::vector<Shade> LegendFrontShades();

}  // namespace pelk::test
