/*
 * Defines the logging categories and a Qt message handler that cuts secrets out of log text by
 * pattern. Once installRedactingHandler() has run, a Qt message goes through redact(), is laid out
 * with time, category and type, and is written to stderr. Messages logged before that call do not
 * pass through redact().
 */
#include "base/Log.h"
#include "base/Config.h"

#include <QRegularExpression>
#include <cstdio>

// Names are built once from the bundle identifier; the category keeps a pointer to them.
#define VEZARU_LOG_CATEGORY(var, area)                                                                                 \
    const QLoggingCategory &var()                                                                                      \
    {                                                                                                                  \
        static const QByteArray name = QByteArray(Config::bundleID) + "." area;                                        \
        static const QLoggingCategory category(name.constData());                                                      \
        return category;                                                                                               \
    }

VEZARU_LOG_CATEGORY(logLaunch, "launch")
VEZARU_LOG_CATEGORY(logAPI, "api")
VEZARU_LOG_CATEGORY(logStore, "store")
VEZARU_LOG_CATEGORY(logPush, "push")
VEZARU_LOG_CATEGORY(logFirstRun, "first-run")
VEZARU_LOG_CATEGORY(logLock, "lock")
VEZARU_LOG_CATEGORY(logAuth, "auth")
VEZARU_LOG_CATEGORY(logKeychain, "keychain")
VEZARU_LOG_CATEGORY(logTap, "tap")
VEZARU_LOG_CATEGORY(logGroups, "groups")
VEZARU_LOG_CATEGORY(logChat, "chat")

namespace Log {

QString redact(const QString &message)
{
    struct Rule
    {
        QRegularExpression pattern;
        // Group 1 is put back, so the name stays readable: token=abc becomes token=<redacted>.
        QString replacement;
    };
    // The order matters, as each rule works on the result of the one before. "Authorization:
    // Bearer abc" first loses abc, then the last rule replaces the word Bearer; that rule alone
    // would stop at the blank and leave abc.
    static const Rule rules[] = {
        // Authorization headers and "Bearer x" anywhere.
        {QRegularExpression(QStringLiteral("(?i)\\b(bearer)\\s+[^\\s\"',;]+")), QStringLiteral("\\1 <redacted>")},
        // Person tokens ("p1.") and seat tokens ("d1.").
        {QRegularExpression(QStringLiteral("\\b[pd]1\\.[A-Za-z0-9._~+/=-]+")), QStringLiteral("<redacted-token>")},
        // key=value or "key": "value" for secret-bearing names.
        {QRegularExpression(
             QStringLiteral("(?i)(\"?\\b(?:password|passwd|token|code|secret|verifier|code_verifier|"
                            "k|key|nonce|state|id_token|authorization)\"?\\s*[:=]\\s*\"?)[^\\s\"&,;}]+")),
         QStringLiteral("\\1<redacted>")},
    };
    QString out = message;
    for (const Rule &rule : rules)
        out.replace(rule.pattern, rule.replacement);
    return out;
}

static void redactingHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QString line = qFormatLogMessage(type, context, redact(message));
    std::fprintf(stderr, "%s\n", qUtf8Printable(line));
    // Flushed before the fatal check, since abort() need not write out buffered text.
    std::fflush(stderr);
    if (type == QtFatalMsg)
        std::abort();
}

void installRedactingHandler()
{
    // qFormatLogMessage() in the handler uses this pattern, so it is set before the handler goes
    // in.
    qSetMessagePattern(QStringLiteral("%{time hh:mm:ss.zzz} %{category} %{type}: %{message}"));
    qInstallMessageHandler(redactingHandler);
}

} // namespace Log
