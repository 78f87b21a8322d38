#pragma once

// CPU time a benchmark has used so far, read from the kernel: in its own code and libraries (user)
// and in the kernel on its behalf (system), over all its threads.
#include <sys/resource.h>

#include <cstdio>

namespace bench {

struct CpuTime {
    double user = 0;
    double system = 0;
    double total() const { return user + system; }
};

inline CpuTime cpuTime() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return {seconds(use.ru_utime), seconds(use.ru_stime)};
}

// Prints the CPU used from one reading to another over that many seconds, in % of one core.
inline void printCpu(const CpuTime& from, const CpuTime& to, double seconds) {
    std::printf("CPU %.3f %% of one core (user %.3f, system %.3f)\n",
                (to.total() - from.total()) / seconds * 100, (to.user - from.user) / seconds * 100,
                (to.system - from.system) / seconds * 100);
}

// The six timers of the timed maze, in milliseconds: what the two reference programs beside the
// maze benchmark wake up for.
inline constexpr int kMazeIntervals[] = {100, 150, 400, 40, 30, 1000};

} // namespace bench
