// The final's countdown on the real clock: presses スタート in the hub and lets the 180 counted
// seconds run out, then reports how far the time-out came from 180 s of wall time and the game's
// CPU use meanwhile. Usage: bench_countdown [slow]
// "slow" double-clicks the countdown's label first: 180 counted seconds then take 216 s.
#include "CpuTime.h"
#include "shell/Game.h"
#include "stages/final/s61.h"
#include "stages/final/s61time.h"
#include "ui/desktop/Desktop.h"
#include "ui/desktop/QtDesktop.h"
#include "ui/form/Forms.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace {

// The program's desktop, except that a box is answered at once: the time-out's box is where the
// measurement ends.
class BenchDesktop : public ui::Desktop {
public:
    explicit BenchDesktop(ui::Desktop& inner) : m_inner(inner) {}
    std::function<void(const QString&)> onBox;
    ui::Answer msgBox(const QString& text, const QString&, ui::MsgStyle) override {
        if (onBox)
            onBox(text);
        return ui::Answer::Ok;
    }
    void beep() override {}
    void playSound(const QString& path) override { m_inner.playSound(path); }
    bool showHelp(const QString& path) override { return m_inner.showHelp(path); }
    void setClipboardText(const QString& text) override { m_inner.setClipboardText(text); }
    void clearClipboard() override { m_inner.clearClipboard(); }
    QString clipboardText() const override { return m_inner.clipboardText(); }
    void randomize() override { m_inner.randomize(); }
    double rnd() override { return m_inner.rnd(); }

private:
    ui::Desktop& m_inner;
};

// A double-click on the control, delivered to its window as the windowing system delivers it.
void doubleClick(const ui::Control* control) {
    QWidget* window = control->form().window();
    const QPointF at = control->form().clientArea()->mapTo(window, ui::toPixels(control->rect()).center());
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, window->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QCoreApplication::sendEvent(window->windowHandle(), &dbl);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool slow = argc > 1 && QByteArray(argv[1]) == "slow";
    shell::setUpGame(app);
    ui::forms().onLastUnloaded = nullptr;
    // The player's desktop, as the game installs it, beneath the one that answers the box.
    ui::QtDesktop player;
    BenchDesktop desktop(player);
    ui::setDesktop(&desktop);

    auto& hub = ui::forms().get<stages::s61>();
    hub.show();
    QElapsedTimer wall;
    double cpuAtStart = 0;
    int ticks = 0;
    desktop.onBox = [&](const QString& text) {
        const double elapsed = wall.nsecsElapsed() / 1e9;
        const double cpu = (bench::cpuTime().total() - cpuAtStart) / elapsed * 100;
        const double expected = slow ? 216.0 : 180.0;
        std::printf("platform %s, %s clock, box \"%s\" after %d ticks\n",
                    qPrintable(QGuiApplication::platformName()), slow ? "slow" : "normal", qPrintable(text),
                    ticks);
        std::printf("time-out after %.4f s of wall time, %+.1f ms from %.0f s (limit 20 ms)\n", elapsed,
                    (elapsed - expected) * 1000, expected);
        std::printf("CPU %.3f %% of one core (limit 0.5 %%)\n", cpu);
        QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    };
    QTimer::singleShot(500, Qt::PreciseTimer, &app, [&] {
        cpuAtStart = bench::cpuTime().total();
        wall.start();
        hub.Command1->press();
        stages::s61time* countdown = ui::forms().find<stages::s61time>();
        if (!countdown) {
            std::fprintf(stderr, "bench_countdown: the countdown did not open\n");
            QCoreApplication::exit(1);
            return;
        }
        auto tick = countdown->Timer1->onTimer;
        countdown->Timer1->onTimer = [tick, &ticks] {
            ++ticks;
            tick();
        };
        if (slow)
            doubleClick(countdown->Label1);
    });
    return QApplication::exec();
}
