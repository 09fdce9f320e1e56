#include "base/StartTrace.h"

#include <QByteArray>
#include <QMutex>
#include <QSet>

#include <chrono>
#include <cstdio>
#include <ctime>

namespace StartTrace {

bool enabled()
{
    static const bool on = qEnvironmentVariableIsSet("VEZARU_START_TRACE");
    return on;
}

void mark(const char *name)
{
    if (!enabled())
        return;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    static QMutex lock;
    static QSet<QByteArray> seen;
    const QMutexLocker locked(&lock);
    // The first time counts: later passes through the same place are not start-up.
    if (seen.contains(name))
        return;
    seen.insert(name);
    // The calling thread's own CPU time beside it tells work from waiting.
    timespec cpu{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    std::printf("start-trace %s %lld %lld\n", name,
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                static_cast<long long>(cpu.tv_sec) * 1000000000LL + cpu.tv_nsec);
    std::fflush(stdout);
}

} // namespace StartTrace
