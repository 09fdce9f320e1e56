// Today's list of what needs the person, with the items they put off at its
// end: the home area keeps it; the model answers for the older callers.
#include "app/root/AppModel.h"
#include "app/home/HomeArea.h"

QList<HomeItem> AppModel::laterItems() const
{
    return m_home->laterItems();
}

void AppModel::putOff(const HomeItem &item)
{
    m_home->putOff(item);
}
