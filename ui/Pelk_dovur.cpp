// The program entry: the command line, the application, the main window, the event loop.
#include <QApplication>
#include <QTimer>

#include "ui/Pelk_alle.h"
#include "ui/command_line.h"
#include "ui/start_file.h"

int main(int argc, char* argv[]) {
    if (const auto status = AnswerWithoutDisplay(argc, argv)) return *status;
    QApplication application(argc, argv);
    const ParsedArguments parsed = ParseViewerArguments(QApplication::arguments());
    if (parsed.exitStatus) return *parsed.exitStatus;

    Form1 = new TForm1;
    Form1->show();
    // Started from the event loop, so that a message box of the start finds the window shown.
    if (const QString file = parsed.arguments.file; !file.isEmpty())
        QTimer::singleShot(0, Form1, [file] { StartWithFile(*Form1, file); });
    const int status = application.exec();
    delete Form1;
    Form1 = nullptr;
    return status;
}
