/*
 * Holds one process-wide copy of the window's parts. set() replaces the whole record, so a part
 * left out of it reads as null, as before the first call.
 */
#include "app/common/ShownWindow.h"

namespace {
ShownWindow::Parts shown;
}

void ShownWindow::set(const Parts &parts)
{
    shown = parts;
}

WindowAnnouncements *ShownWindow::announcements()
{
    return shown.announcements;
}

ListSteadiness *ShownWindow::steadiness()
{
    return shown.steadiness;
}

GoalMomentFeed *ShownWindow::moments()
{
    return shown.moments;
}

DisplaySettings *ShownWindow::display()
{
    return shown.display;
}

Clock *ShownWindow::clock()
{
    return shown.clock;
}

QSettings *ShownWindow::defaults()
{
    return shown.defaults;
}
