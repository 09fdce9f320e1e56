/*
 * Ties the page state to the app's shown areas, through which going home also navigates.
 */
#include "Groups/GroupPageData.h"

#include "app/common/ShownAreas.h"
#include "app/nav/Route.h"

GroupPageData::GroupPageData(QObject *parent)
    : GroupPageState(ShownAreas::groups(), ShownAreas::defaults(), parent)
{ }

void GroupPageData::goHome()
{
    ShownAreas::open(Route::home());
}
