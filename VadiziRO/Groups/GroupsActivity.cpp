#include "Groups/GroupsActivity.h"

#include "app/common/ShownAreas.h"
#include "base/Spawn.h"
#include "groups/GroupsModel.h"

#include <QGuiApplication>

GroupsActivity::GroupsActivity(QObject *parent) : QObject(parent)
{
    GroupsModel *groups = ShownAreas::groups();
    if (!groups)
        return;
    follow(groups);
    spawn(groups->refreshList());
}

void GroupsActivity::follow(GroupsModel *groups)
{
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, groups, &GroupsModel::takeApplicationState,
                     Qt::UniqueConnection);
    groups->takeApplicationState(QGuiApplication::applicationState());
}
