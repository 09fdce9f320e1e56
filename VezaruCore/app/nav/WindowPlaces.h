#pragma once
#include "app/nav/Route.h"

#include <QHashFunctions>
#include <QList>
#include <QString>

#include <algorithm>
#include <optional>

// The one place the main window shows beside its sidebar.
struct WindowPlace
{
    enum class Kind { goal, group, home, chief };
    Kind kind = Kind::home;
    QString id; // goal or group id

    static WindowPlace goal(const QString &id) { return {Kind::goal, id}; }
    static WindowPlace group(const QString &id) { return {Kind::group, id}; }
    static WindowPlace home() { return {}; }
    static WindowPlace chief() { return {Kind::chief, {}}; }
    bool operator==(const WindowPlace &) const = default;
};

inline size_t qHash(const WindowPlace &place, size_t seed = 0)
{
    return qHashMulti(seed, int(place.kind), place.id);
}

// The key (with Command) that opens one of the first goals.
struct WindowGoalKey
{
    QChar key;
    QString goalId;
    QString title;
    bool operator==(const WindowGoalKey &) const = default;
};

// Sidebar order, keys and titles of the window's places. The goal
// functions take any goal record with `id`, `title` and `created` texts.
namespace WindowPlaces {
inline constexpr QChar homeKey = u'1';
inline constexpr QChar chiefKey = u'k';
inline constexpr double wideWidth = 900;
inline constexpr int keyedGoals = 8;

// Only the last route of a navigation path counts; an empty path is home.
WindowPlace place(const QList<Route> &path);
// Home is the empty path; the others a path of one route.
QList<Route> path(const WindowPlace &place);
// Whether a path still starts with the route (none matches only an empty path).
bool isShowing(const std::optional<Route> &route, const QList<Route> &path);

// Oldest first by the creation text; equal times by id.
template <typename Goal> QList<Goal> ordered(QList<Goal> goals)
{
    std::stable_sort(goals.begin(), goals.end(), [](const Goal &a, const Goal &b) {
        if (a.created != b.created)
            return a.created < b.created;
        return a.id < b.id;
    });
    return goals;
}

template <typename Goal> QList<Goal> sidebarGoals(const QList<Goal> &goals)
{
    return ordered(goals);
}

// "2" for the first goal in sidebar order up to "9" for the eighth.
template <typename Goal> QList<WindowGoalKey> goalKeys(const QList<Goal> &goals)
{
    QList<WindowGoalKey> keys;
    const QList<Goal> sorted = ordered(goals);
    for (qsizetype i = 0; i < sorted.size() && i < keyedGoals; ++i)
        keys.append({QChar(char16_t(u'2' + i)), sorted[i].id, sorted[i].title});
    return keys;
}

// `named` is the place's name when the goals do not give it: a closed goal's
// title, a group's name; empty when nobody knows one.
template <typename Goal>
QString windowTitle(const WindowPlace &place, const QList<Goal> &goals, const QString &cosName, const QString &named = {})
{
    switch (place.kind) {
    case WindowPlace::Kind::goal:
        for (const Goal &goal : goals) {
            if (goal.id == place.id)
                return goal.title;
        }
        return named.isEmpty() ? QStringLiteral("Goal") : named;
    case WindowPlace::Kind::group:
        return named.isEmpty() ? QStringLiteral("Group") : named;
    case WindowPlace::Kind::home:
        return QStringLiteral("Home");
    case WindowPlace::Kind::chief:
        break;
    }
    return cosName.isEmpty() ? QStringLiteral("Zurur iv Adoze") : cosName;
}

inline bool isWide(double width)
{
    return width >= wideWidth;
}
} // namespace WindowPlaces
