/*
 * Keeps one process-wide record of pointers, replaced whole by set() and read back through the
 * getters. Before the first set() the pointers are null, so callers have to allow for that.
 */
#include "app/common/ShownAreas.h"

namespace {
ShownAreas::Areas shown;
}

void ShownAreas::set(const Areas &areas)
{
    shown = areas;
}

DraftsArea *ShownAreas::drafts()
{
    return shown.drafts;
}

GoalsArea *ShownAreas::goals()
{
    return shown.goals;
}

HomeArea *ShownAreas::home()
{
    return shown.home;
}

ConversationArea *ShownAreas::conversation()
{
    return shown.conversation;
}

SpeechEngine *ShownAreas::speech()
{
    return shown.speech;
}

GroupsModel *ShownAreas::groups()
{
    return shown.groups;
}

QSettings *ShownAreas::defaults()
{
    return shown.defaults;
}

WindowAnnouncements *ShownAreas::announcements()
{
    return shown.announcements;
}

ListSteadiness *ShownAreas::steadiness()
{
    return shown.steadiness;
}

GoalMomentFeed *ShownAreas::moments()
{
    return shown.moments;
}

DisplaySettings *ShownAreas::display()
{
    return shown.display;
}

Clock *ShownAreas::clock()
{
    return shown.clock;
}

void ShownAreas::open(const Route &route)
{
    // Calling an empty std::function throws, so without an opener the route is simply dropped.
    if (shown.open)
        shown.open(route);
}
