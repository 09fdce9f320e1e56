#pragma once

class Clock;
class DisplaySettings;
class GoalMomentFeed;
class ListSteadiness;
class QSettings;
class WindowAnnouncements;

// The one window's own parts, which the shared controls and the theme read
// below every area: its announcements, its steady lists and tap guard, the
// goal moment it shows, its text size, its clock and its defaults. The root
// names them when it becomes the window's model; none until then, and none
// once it is gone. Views get their areas handed from QML, never from here.
namespace ShownWindow {
struct Parts
{
    WindowAnnouncements *announcements = nullptr;
    ListSteadiness *steadiness = nullptr;
    GoalMomentFeed *moments = nullptr;
    DisplaySettings *display = nullptr;
    Clock *clock = nullptr;
    QSettings *defaults = nullptr;
};

void set(const Parts &parts);
WindowAnnouncements *announcements();
ListSteadiness *steadiness();
GoalMomentFeed *moments();
DisplaySettings *display();
Clock *clock();
QSettings *defaults();
} // namespace ShownWindow
