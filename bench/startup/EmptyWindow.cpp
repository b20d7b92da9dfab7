// The start-up baseline: the smallest Qt Widgets program that shows one empty window.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(352, 392);
    window.show();
    return app.exec();
}
