#pragma once

// Callgrind's client requests where valgrind's header is installed, nothing elsewhere: under
// valgrind --tool=callgrind a benchmark counts only what it measures.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(what)
#define CALLGRIND_TOGGLE_COLLECT
#endif
