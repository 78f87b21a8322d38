// The yardstick: a plain Qt Widgets program that shows one empty window the size of the splash and
// stops at its first paint, as the game's start-up benchmark does.
#include "FirstPaint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    bench::FirstPaint firstPaint;
    app.installEventFilter(&firstPaint);
    QWidget window(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    window.resize(330, 232);
    window.show();
    return QApplication::exec();
}
