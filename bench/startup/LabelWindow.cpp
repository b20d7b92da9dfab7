// A second reference for the start-up analysis: one empty window with one Japanese label in
// the calculator's face and size, i.e. the cost of loading a Japanese font before mapping.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
    QWidget window;
    window.resize(352, 392);
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    font.setPixelSize(13);
    window.setFont(font);
    QLabel label(QStringLiteral("定数計算"), &window);
    window.show();
    return app.exec();
}
