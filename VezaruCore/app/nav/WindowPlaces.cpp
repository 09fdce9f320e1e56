/*
 * Translates between a navigation path and the one place the window shows. The round trip loses
 * history: a path of group then goal becomes the goal's place, which writes back as the goal
 * alone.
 */
#include "app/nav/WindowPlaces.h"

namespace WindowPlaces {

WindowPlace place(const QList<Route> &path)
{
    if (path.isEmpty())
        return WindowPlace::home();
    const Route &last = path.last();
    switch (last.kind()) {
    case Route::Case::goal:
        return WindowPlace::goal(last.id());
    case Route::Case::group:
        return WindowPlace::group(last.id());
    case Route::Case::chief:
        return WindowPlace::chief();
    default:
        // Routes without a place of their own, such as the wins, stand over home.
        return WindowPlace::home();
    }
}

QList<Route> path(const WindowPlace &place)
{
    switch (place.kind) {
    case WindowPlace::Kind::goal:
        return {Route::goal(place.id)};
    case WindowPlace::Kind::group:
        return {Route::group(place.id)};
    case WindowPlace::Kind::chief:
        return {Route::chief()};
    case WindowPlace::Kind::home:
        break;
    }
    return {};
}

bool isShowing(const std::optional<Route> &route, const QList<Route> &path)
{
    if (!route || path.isEmpty())
        return !route && path.isEmpty();
    // Compares the first route, where place() reads the last.
    return path.first() == *route;
}

} // namespace WindowPlaces
