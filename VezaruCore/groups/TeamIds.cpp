#include "groups/TeamIds.h"

#include <QHash>
#include <QRegularExpression>

namespace TeamIds {

namespace {
// Patterns are compiled once and kept; every caller is on the main thread or
// uses its own copy (QRegularExpression is implicitly shared and re-entrant).
QRegularExpression anchored(const QString &pattern)
{
    static thread_local QHash<QString, QRegularExpression> cache;
    auto it = cache.constFind(pattern);
    if (it == cache.constEnd())
        it = cache.insert(pattern, QRegularExpression(QRegularExpression::anchoredPattern(pattern)));
    return *it;
}
} // namespace

bool matches(const QString &text, const QString &pattern)
{
    return anchored(pattern).match(text).hasMatch();
}

bool isGroupId(const QString &text)
{
    return matches(text, QStringLiteral("g-[a-z0-9]{12}"));
}
bool isPersonId(const QString &text)
{
    return matches(text, QStringLiteral("p-[a-z0-9]{12}"));
}
bool isMessageId(const QString &text)
{
    return matches(text, QStringLiteral("[1-9][0-9]{0,14}"));
}
bool isHelperId(const QString &text)
{
    return matches(text, QStringLiteral("a[0-9a-f]{10}"));
}
bool isTaskId(const QString &text)
{
    return matches(text, QStringLiteral("t[0-9a-f]{10}"));
}
bool isGoalId(const QString &text)
{
    return matches(text, QStringLiteral("[A-Za-z0-9_-]{1,64}"));
}

} // namespace TeamIds
