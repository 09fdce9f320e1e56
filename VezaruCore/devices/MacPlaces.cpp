/*
 * Converts between the navigation path and the single place shown. place() looks at the end of a
 * path, and path() builds one of at most one step, so going there and back drops the steps before
 * the last. Home is the empty path.
 */
#include "devices/MacPlaces.h"

namespace MacPlaces {

MacPlace place(const QList<GoalRoute> &path)
{
    if (path.isEmpty())
        return MacPlace::home();
    const GoalRoute &last = path.last();
    switch (last.kind()) {
    case GoalRoute::Case::goal:
        return MacPlace::goal(last.id());
    case GoalRoute::Case::group:
        return MacPlace::group(last.id());
    case GoalRoute::Case::chief:
        return MacPlace::chief();
    default:
        return MacPlace::home();
    }
}

QList<GoalRoute> path(const MacPlace &place)
{
    switch (place.kind) {
    case MacPlace::Kind::goal:
        return {GoalRoute::goal(place.id)};
    case MacPlace::Kind::group:
        return {GoalRoute::group(place.id)};
    case MacPlace::Kind::chief:
        return {GoalRoute::chief()};
    case MacPlace::Kind::home:
        break;
    }
    return {};
}

bool isShowing(const std::optional<GoalRoute> &route, const QList<GoalRoute> &path)
{
    // With either side missing, they match only if both are: no route and an empty path.
    if (!route || path.isEmpty())
        return !route && path.isEmpty();
    return path.first() == *route;
}

} // namespace MacPlaces
