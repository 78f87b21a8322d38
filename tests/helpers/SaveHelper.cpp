// A child process for the tests of saving: it saves numbered records into a program directory the
// way the game does, as its command line tells it.
//
//   ruvo_save_helper once <dir> <n>   saves record n; exit 0 when saved, 1 when the save failed
//   ruvo_save_helper start <dir> <n>  starts as the game does (prints "loaded <result> <tryCount
//                                     of stage 1-1>"), then saves record n; exit 0 when saved,
//                                     4 when another copy holds the record
//   ruvo_save_helper hold <dir>       starts as the game does, prints "held" and plays on until
//                                     its stdin closes
//   ruvo_save_helper serve <dir>      for each line "n k" read from stdin: forks a child that
//                                     saves n, n+1, ... and prints each number once its save has
//                                     returned, until it kills itself at crash point k (see
//                                     CrashPoints.h); prints "gone" when the child died so, else
//                                     "ended"
//
// Forking spares each of the many children the start of a new program. With RUVO_FAIL_FLOCK set to
// an errno, every flock() fails with it.
#include "CrashPoints.h"
#include "NumberedRecord.h"

#include "core/ruvo.h"
#include "ui/desktop/Desktop.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>
#include <cstring>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Boxes go to stderr; nobody is there to answer them.
class PrintingDesktop : public ui::Desktop {
public:
    ui::Answer msgBox(const QString& text, const QString& title, ui::MsgStyle) override {
        std::fprintf(stderr, "box %s: %s\n", qPrintable(title), qPrintable(text));
        return ui::Answer::Ok;
    }
    void beep() override {}
    void playSound(const QString&) override {}
    bool showHelp(const QString&) override { return false; }
    void setClipboardText(const QString&) override {}
    void clearClipboard() override {}
    QString clipboardText() const override { return {}; }
    void randomize() override {}
    double rnd() override { return 0; }
};

// Straight to the pipe, so that the parent sees every line a kill may follow.
void say(const QByteArray& line) {
    const QByteArray text = line + '\n';
    for (qsizetype done = 0; done < text.size();) {
        const ssize_t n = write(STDOUT_FILENO, text.constData() + done, text.size() - done);
        if (n <= 0)
            _exit(3);
        done += n;
    }
}

[[noreturn]] void saveFrom(int first, int killAt) {
    crashpoints::killAt(killAt);
    // Bounded, in case the point is never reached.
    for (int n = first; n < first + 100000; ++n) {
        ruvo::progress = numberedRecord(n);
        if (!ruvo::SaveData())
            _exit(1);
        say(QByteArray::number(n));
    }
    _exit(0);
}

int serve() {
    char line[32];
    while (std::fgets(line, sizeof line, stdin)) {
        int first = 0;
        int killAt = 0;
        if (std::sscanf(line, "%d %d", &first, &killAt) != 2)
            return 2;
        const pid_t child = fork();
        if (child < 0)
            return 1;
        if (child == 0)
            saveFrom(first, killAt);
        int status = 0;
        waitpid(child, &status, 0);
        say(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? "gone" : "ended");
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s once <dir> <n> | start <dir> <n> | hold <dir> | serve <dir>\n",
                     argv[0]);
        return 2;
    }
    PrintingDesktop desktop;
    ui::setDesktop(&desktop);
    crashpoints::failFlock(qEnvironmentVariableIntValue("RUVO_FAIL_FLOCK"));
    ruvo::setAppDir(QString::fromLocal8Bit(argv[2]));
    if (std::strcmp(argv[1], "serve") == 0)
        return serve();
    if (std::strcmp(argv[1], "hold") == 0) {
        if (!ruvo::lockRecord())
            return 4;
        if (ruvo::LoadData() == ruvo::LoadResult::Fatal)
            return 1;
        say("held");
        while (std::fgetc(stdin) != EOF) {
        }
        return 0;
    }
    if (std::strcmp(argv[1], "start") == 0 && argc == 4) {
        if (!ruvo::lockRecord())
            return 4;
        const ruvo::LoadResult result = ruvo::LoadData();
        std::printf("loaded %d %d\n", static_cast<int>(result), ruvo::progress.tryCount[1][1]);
        std::fflush(stdout);
        if (result == ruvo::LoadResult::Fatal)
            return 1;
        ruvo::progress = numberedRecord(std::atoi(argv[3]));
        return ruvo::SaveData() ? 0 : 1;
    }
    if (std::strcmp(argv[1], "once") == 0 && argc == 4) {
        ruvo::progress = numberedRecord(std::atoi(argv[3]));
        return ruvo::SaveData() ? 0 : 1;
    }
    return 2;
}
