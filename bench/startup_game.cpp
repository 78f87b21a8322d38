// Starts the game as the player does and quits at the splash's first painted frame.
#include "shell/Game.h"
#include "shell/Presents.h"
#include "ui/Forms.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace {

class FirstPaint : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    shell::setUpGame(app);
    shell::startGame();
    FirstPaint firstPaint;
    ui::forms().get<shell::PRESENTS>().clientArea()->installEventFilter(&firstPaint);
    return QApplication::exec();
}
