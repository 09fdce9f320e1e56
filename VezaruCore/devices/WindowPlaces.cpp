/*
 * Converts between a navigation path and a single window place. The trip is lossy: only the last
 * route is kept, so a group followed by a goal comes back as the goal alone.
 */
#include "devices/WindowPlaces.h"

namespace WindowPlaces {

WindowPlace place(const QList<GoalRoute> &path)
{
    if (path.isEmpty())
        return WindowPlace::home();
    const GoalRoute &last = path.last();
    switch (last.kind()) {
    case GoalRoute::Case::goal:
        return WindowPlace::goal(last.id());
    case GoalRoute::Case::group:
        return WindowPlace::group(last.id());
    case GoalRoute::Case::chief:
        return WindowPlace::chief();
    // Other routes have no place of their own and become home, whose path is empty.
    default:
        return WindowPlace::home();
    }
}

QList<GoalRoute> path(const WindowPlace &place)
{
    switch (place.kind) {
    case WindowPlace::Kind::goal:
        return {GoalRoute::goal(place.id)};
    case WindowPlace::Kind::group:
        return {GoalRoute::group(place.id)};
    case WindowPlace::Kind::chief:
        return {GoalRoute::chief()};
    case WindowPlace::Kind::home:
        break;
    }
    return {};
}

bool isShowing(const std::optional<GoalRoute> &route, const QList<GoalRoute> &path)
{
    // No route matches only an empty path.
    if (!route || path.isEmpty())
        return !route && path.isEmpty();
    return path.first() == *route;
}

} // namespace WindowPlaces
