#pragma once
#include <QString>

// A compact route the watch opens: a goal, or a draft by its pid. Its text
// key is "goal:" + goal id, or the pid itself.
struct WatchRoute
{
    enum class Kind { goal, draft };
    Kind kind = Kind::draft;
    QString id;

    static WatchRoute goal(const QString &id) { return {Kind::goal, id}; }
    static WatchRoute draft(const QString &pid) { return {Kind::draft, pid}; }

    static QString goalKey(const QString &goalId) { return QStringLiteral("goal:") + goalId; }
    // Never fails: a key that does not start with "goal:" names a draft.
    static WatchRoute fromKey(const QString &key)
    {
        if (key.startsWith(QLatin1String("goal:")))
            return goal(key.mid(5));
        return draft(key);
    }
    QString key() const { return kind == Kind::goal ? goalKey(id) : id; }

    bool operator==(const WatchRoute &) const = default;
};
