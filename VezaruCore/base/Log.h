#pragma once
#include <QLoggingCategory>
#include <QString>

// One category per area, named "<bundle id>.<area>".
Q_DECLARE_LOGGING_CATEGORY(logLaunch)
Q_DECLARE_LOGGING_CATEGORY(logAPI)
Q_DECLARE_LOGGING_CATEGORY(logStore)
Q_DECLARE_LOGGING_CATEGORY(logPush)
Q_DECLARE_LOGGING_CATEGORY(logFirstRun)
Q_DECLARE_LOGGING_CATEGORY(logLock)
Q_DECLARE_LOGGING_CATEGORY(logAuth)
Q_DECLARE_LOGGING_CATEGORY(logKeychain)
Q_DECLARE_LOGGING_CATEGORY(logTap)
Q_DECLARE_LOGGING_CATEGORY(logGroups)
Q_DECLARE_LOGGING_CATEGORY(logChat)

namespace Log {
// Masks bearer tokens, person/seat tokens, sign-in codes, keys and passwords
// anywhere in a message. Applied to every message by the handler below.
QString redact(const QString &message);
// Routes every Qt message through redact() before it reaches stderr.
void installRedactingHandler();
// Qt's logging macros hold a guard whose type has internal linkage; written in a
// coroutine that guard becomes a member of its frame, which GCC flags in batched
// builds. Coroutines log through a plain call instead:
// Log::write([&] { qCWarning(logAPI) << ...; });
template <typename Write> void write(Write &&logLine)
{
    logLine();
}
} // namespace Log
