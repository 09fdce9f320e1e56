#pragma once
#include <functional>

class Clock;
class ConversationArea;
class DisplaySettings;
class DraftsArea;
class GoalMomentFeed;
class Route;
class GoalsArea;
class GroupsModel;
class HomeArea;
class ListSteadiness;
class QSettings;
class SpeechEngine;
class WindowAnnouncements;

// The areas the window's views are made over. QML makes a card's or a page's
// state with no arguments, so it finds its area here; the root names them
// when it becomes the window's model. A view includes only its own area's
// header to use what it finds. None until then, and none once the root is gone.
// The groups' views also open pages (the window's navigation is the root's)
// and keep the page's own choices in the defaults. The shared controls and the
// theme read the window's part below every area: its announcements, its steady
// lists and tap guard, the goal moment it shows, its text size and its clock.
namespace ShownAreas {
struct Areas
{
    DraftsArea *drafts = nullptr;
    GoalsArea *goals = nullptr;
    HomeArea *home = nullptr;
    ConversationArea *conversation = nullptr;
    SpeechEngine *speech = nullptr;
    GroupsModel *groups = nullptr;
    QSettings *defaults = nullptr;
    std::function<void(const Route &)> open;
    WindowAnnouncements *announcements = nullptr;
    ListSteadiness *steadiness = nullptr;
    GoalMomentFeed *moments = nullptr;
    DisplaySettings *display = nullptr;
    Clock *clock = nullptr;
};

void set(const Areas &areas);
DraftsArea *drafts();
GoalsArea *goals();
HomeArea *home();
ConversationArea *conversation();
SpeechEngine *speech();
GroupsModel *groups();
QSettings *defaults();
WindowAnnouncements *announcements();
ListSteadiness *steadiness();
GoalMomentFeed *moments();
DisplaySettings *display();
Clock *clock();
// Opens the route in the window; nothing without a root.
void open(const Route &route);
} // namespace ShownAreas
