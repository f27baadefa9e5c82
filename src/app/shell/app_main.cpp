#include "shell/app_main.h"

#include <QApplication>
#include <QMainWindow>

namespace bw::app {

int runProgram(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle("Brackwell");
    w.show();
    return app.exec();
}

} // namespace bw::app
