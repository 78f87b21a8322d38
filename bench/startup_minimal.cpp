// The yardstick: a plain Qt Widgets program that shows one empty window the size of the splash and
// quits the same way the game's benchmark does.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    window.resize(330, 232);
    window.show();
    QTimer::singleShot(0, &app, [] {
        QCoreApplication::processEvents();
        QCoreApplication::exit(0);
    });
    return QApplication::exec();
}
