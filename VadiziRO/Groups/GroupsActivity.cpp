#include "Groups/GroupsActivity.h"

#include "app/root/AppModel.h"
#include "base/Spawn.h"
#include "groups/GroupsModel.h"

#include <QGuiApplication>

GroupsActivity::GroupsActivity(QObject *parent) : QObject(parent)
{
    AppModel *model = AppModel::shared();
    if (!model || !model->groups())
        return;
    follow(model->groups());
    spawn(model->groups()->refreshList());
}

void GroupsActivity::follow(GroupsModel *groups)
{
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, groups, &GroupsModel::takeApplicationState,
                     Qt::UniqueConnection);
    groups->takeApplicationState(QGuiApplication::applicationState());
}
