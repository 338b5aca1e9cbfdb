// Exits 0 when the window system named by the environment can be opened, so that scripts/run can
// tell a desktop from a machine without one before it starts the viewer. Opening it is the test:
// Qt ends the process with an error when no display is there.
#include <QGuiApplication>

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    return 0;
}
