// The floor for Lexipet's start-up: a Qt program that shows one plain window of the study
// window's size and says so on stdout, as Lexipet's log says "Start Login...." once its study
// window is shown. bench/measure_startup.py times both.
#include <QApplication>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.resize(790, 560);
    window.move(5, 67);
    window.show();
    std::printf("shown\n");
    std::fflush(stdout);
    return app.exec();
}
