// Starts the game's and the minimal program's start-up benchmarks in turn, interleaved, each time
// reading the clock just before exec; each program prints the microseconds to its first painted
// window, and the kernel reports its CPU time and peak resident memory. Prints the median, minimum
// and maximum of each and the ratios of the medians.
// Usage: bench_startup_run RUNS GAME MINIMAL
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

struct Sample {
    double ms;  // to the first painted window
    double cpu; // user and system time of the whole run, less disturbed by a busy machine
    long kib;
};

long long monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1'000'000'000LL + t.tv_nsec;
}

Sample launch(const char* program) {
    int out[2];
    if (pipe(out) != 0)
        std::exit(1);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        setenv("RUVO_BENCH_START_NS", std::to_string(monotonicNs()).c_str(), 1);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[64];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty()) {
        std::fprintf(stderr, "%s failed\n", program);
        std::exit(1);
    }
    const double cpu = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
                       (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
    return {std::atof(text.c_str()) / 1000.0, cpu, usage.ru_maxrss};
}

struct Summary {
    double median, min, max;
};

template <typename T> Summary summarise(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    const double median = n % 2 ? double(v[n / 2]) : (double(v[n / 2 - 1]) + double(v[n / 2])) / 2;
    return {median, double(v.front()), double(v.back())};
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s RUNS GAME MINIMAL\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    std::vector<double> gameMs, minimalMs, gameCpu, minimalCpu;
    std::vector<long> gameKib, minimalKib;
    launch(argv[2]); // warm the page cache for both
    launch(argv[3]);
    for (int i = 0; i < runs; ++i) {
        // Alternate which goes first, so neither always follows the other.
        const bool gameFirst = i % 2 == 0;
        const Sample a = launch(argv[gameFirst ? 2 : 3]);
        const Sample b = launch(argv[gameFirst ? 3 : 2]);
        const Sample& game = gameFirst ? a : b;
        const Sample& minimal = gameFirst ? b : a;
        gameMs.push_back(game.ms);
        gameCpu.push_back(game.cpu);
        minimalCpu.push_back(minimal.cpu);
        gameKib.push_back(game.kib);
        minimalMs.push_back(minimal.ms);
        minimalKib.push_back(minimal.kib);
    }
    const Summary gt = summarise(gameMs), mt = summarise(minimalMs);
    const Summary gc = summarise(gameCpu), mc = summarise(minimalCpu);
    const Summary gm = summarise(gameKib), mm = summarise(minimalKib);
    std::printf("%-8s %26s   %26s   %26s\n", "", "to first paint (ms)", "CPU time (ms)", "peak memory (KiB)");
    std::printf("%-8s %8s %8s %8s   %8s %8s %8s   %8s %8s %8s\n", "", "median", "min", "max", "median", "min",
                "max", "median", "min", "max");
    const auto row = [](const char* name, Summary t, Summary c, Summary m) {
        std::printf("%-8s %8.1f %8.1f %8.1f   %8.1f %8.1f %8.1f   %8.0f %8.0f %8.0f\n", name, t.median, t.min,
                    t.max, c.median, c.min, c.max, m.median, m.min, m.max);
    };
    row("game", gt, gc, gm);
    row("minimal", mt, mc, mm);
    std::printf("%-8s %8.2f %17s   %8.2f %17s   %8.2f\n", "ratio", gt.median / mt.median, "",
                gc.median / mc.median, "", gm.median / mm.median);
    return 0;
}
