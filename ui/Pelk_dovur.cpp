// The program entry: the application, the main window, the event loop.
#include <QApplication>

#include "ui/Pelk_alle.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    Form1 = new TForm1;
    Form1->show();
    const int status = application.exec();
    delete Form1;
    Form1 = nullptr;
    return status;
}
