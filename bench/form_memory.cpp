// What a window of many labels costs in memory: sets the game up without opening a window, then
// opens one form, shows it until it has painted, and prints the resident memory just before the
// form was made, after its first paint, and the process's peak.
// Usage: bench_form_memory s45|s61d|seiseki
#include "info/seiseki.h"
#include "shell/Game.h"
#include "stages/advanced/s45.h"
#include "stages/final/s61d.h"
#include "ui/desktop/QtDesktop.h"
#include "ui/form/Forms.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

long residentKiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long peakKiB() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return use.ru_maxrss;
}

// Ends the run a moment after the form's window has painted for the first time.
class AfterFirstPaint : public QObject {
public:
    explicit AfterFirstPaint(long before) : m_before(before) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_seen && watched->isWidgetType()) {
            m_seen = true;
            QTimer::singleShot(100, this, [this] {
                const long after = residentKiB();
                std::printf("resident before %ld KiB, after %ld KiB, grown %ld KiB, peak %ld KiB\n", m_before,
                            after, after - m_before, peakKiB());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    long m_before;
    bool m_seen = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const char* name = argc > 1 ? argv[1] : "s45";
    // The player's desktop, as the game installs it.
    ui::QtDesktop desktop;
    ui::setDesktop(&desktop);
    shell::setUpGame(app);
    ui::forms().onLastUnloaded = nullptr;
    // Qt's own first-use costs (fonts, the style, the platform's window) are paid by a window of
    // no interest first, so that what grows afterwards is the form's.
    {
        QWidget warm;
        warm.resize(100, 100);
        warm.show();
        QCoreApplication::processEvents();
    }
    const long before = residentKiB();
    AfterFirstPaint done(before);
    app.installEventFilter(&done);
    ui::Form* form = nullptr;
    if (std::strcmp(name, "s45") == 0)
        form = &ui::forms().get<stages::s45>();
    else if (std::strcmp(name, "s61d") == 0)
        form = &ui::forms().get<stages::s61d>();
    else if (std::strcmp(name, "seiseki") == 0)
        form = &ui::forms().get<info::seiseki>();
    if (!form) {
        std::fprintf(stderr, "bench_form_memory: no form %s\n", name);
        return 2;
    }
    form->show();
    return QApplication::exec();
}
