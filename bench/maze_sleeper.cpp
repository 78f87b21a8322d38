// The machine's own floor under the timed maze: a program without Qt that sleeps until each instant
// at which one of the maze's six timers falls due (several falling due together wake it once) and
// does nothing else. What one wake-up costs here, the maze pays at least as often.
// Usage: bench_maze_sleeper [seconds to measure, at most 45]
#include "CpuTime.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

long long nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1'000'000'000LL + t.tv_nsec;
}

void sleepUntil(long long ns) {
    const timespec t{time_t(ns / 1'000'000'000LL), long(ns % 1'000'000'000LL)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) != 0) {
    }
}

} // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, 45) : 20;
    constexpr std::size_t n = std::size(bench::kMazeIntervals);
    const long long start = nowNs();
    std::array<long long, n> due{};
    for (std::size_t i = 0; i < n; ++i)
        due[i] = start + bench::kMazeIntervals[i] * 1'000'000LL;

    // A second to settle, as the maze benchmark has, then the measured seconds.
    const long long measureFrom = start + 1'000'000'000LL;
    const long long measureTo = measureFrom + seconds * 1'000'000'000LL;
    bool measuring = false;
    bench::CpuTime atStart;
    long long wakeUps = 0;
    for (;;) {
        const long long next = *std::min_element(due.begin(), due.end());
        if (!measuring && next >= measureFrom) {
            measuring = true;
            atStart = bench::cpuTime();
        }
        if (next >= measureTo)
            break;
        sleepUntil(next);
        wakeUps += measuring;
        for (std::size_t i = 0; i < n; ++i)
            while (due[i] <= next)
                due[i] += bench::kMazeIntervals[i] * 1'000'000LL;
    }
    sleepUntil(measureTo);
    const bench::CpuTime atEnd = bench::cpuTime();
    std::printf("program without Qt, sleeping from one due tick to the next, %d s, %.1f wake-ups a second\n",
                seconds, double(wakeUps) / seconds);
    bench::printCpu(atStart, atEnd, seconds);
    return 0;
}
