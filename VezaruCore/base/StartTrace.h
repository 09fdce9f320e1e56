#pragma once

// Start-up trace for the benchmarks: with VEZARU_START_TRACE set in the
// environment, mark() prints "start-trace NAME NANOSECONDS CPU" (the
// monotonic clock, as the frame marks, then the calling thread's CPU time in
// ns) on standard output, once per name. Without it,
// mark() costs one test of a flag. Any thread.
namespace StartTrace {
void mark(const char *name);
bool enabled();
} // namespace StartTrace
