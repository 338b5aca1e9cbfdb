// The program entry: the command line, the application, the main window, the event loop.
#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <exception>
#include <memory>

#include "ui/entry/viewer_command_line.h"
#include "ui/form/Pelk_alle.h"
#include "ui/form/start_file.h"

namespace {

// The main window belongs to main: made after the application, and destroyed before it on every
// way out of main, an exception from the event loop included. Form1 names it only meanwhile.
class MainWindow {
public:
    MainWindow() : form_(std::make_unique<TForm1>()) { Form1 = form_.get(); }
    ~MainWindow() {
        form_.reset();
        Form1 = nullptr;
    }
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

private:
    std::unique_ptr<TForm1> form_;
};

}  // namespace

int main(int argc, char* argv[]) {
    if (const auto status = AnswerWithoutDisplay(argc, argv)) return *status;
    QApplication application(argc, argv);
    const ParsedArguments parsed = ParseViewerArguments(QApplication::arguments());
    if (parsed.exitStatus) return *parsed.exitStatus;

    // Caught here, so that the window is destroyed by unwinding rather than left to the end of
    // the process; the handlers report the errors a user can see themselves.
    try {
        const MainWindow window;
        Form1->show();
        // Started from the event loop, so that a message box of the start finds the window shown.
        if (const QString file = parsed.arguments.file; !file.isEmpty())
            QTimer::singleShot(0, Form1, [file] { StartWithFile(*Form1, file); });
        return application.exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Pelk_dovur: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "Pelk_dovur: an unknown error ended the program\n");
    }
    return 1;
}
