// The program entry: the command line, the application, the main window, the event loop.
#include <QApplication>

#include <cstdio>
#include <exception>

#include "ui/entry/toolkit_translations.h"
#include "ui/entry/viewer_command_line.h"
#include "ui/entry/viewer_window.h"

int main(int argc, char* argv[]) {
    // Both before the application, which ends the process where no display can be opened.
    if (const auto status = AnswerWithoutDisplay(argc, argv)) return *status;
    const ParsedArguments parsed = ParseViewerArguments(ArgumentsOf(argc, argv));
    if (parsed.exitStatus) return *parsed.exitStatus;
    QApplication application(argc, argv);
    InstallToolkitTranslations(application);

    // Caught here, so that the window is destroyed by unwinding rather than left to the end of
    // the process; the handlers report the errors a user can see themselves. The window belongs
    // to main: made after the application and destroyed before it on every way out.
    try {
        ViewerWindow window;
        window.Open(parsed.arguments.file);
        return application.exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Pelk_dovur: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "Pelk_dovur: an unknown error ended the program\n");
    }
    return 1;
}
