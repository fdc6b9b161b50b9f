// The program's entry point: the application, its windows and the event loop.
#include "ui/Application.h"
#include "ui/Forms.h"
#include "ui/Guard.h"
#include "ui/Unit1.h"

#include <QApplication>

#include <exception>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(ApplicationTitle);
    try {
        TForms forms;
        MainForm->show();
        return QApplication::exec();
    } catch (const std::exception& e) {
        ShowErrorBox(e.what());
        return 1;
    }
}
