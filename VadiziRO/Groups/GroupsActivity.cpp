/*
 * Taking a new model announces it, ties it to the application's state, then starts loading its
 * list; null stops after the announcement.
 */
#include "Groups/GroupsActivity.h"

#include "base/Spawn.h"
#include "groups/GroupsModel.h"

#include <QGuiApplication>

GroupsActivity::GroupsActivity(QObject *parent) : QObject(parent) { }

void GroupsActivity::setGroups(GroupsModel *groups)
{
    if (groups == m_groups)
        return;
    m_groups = groups;
    Q_EMIT groupsChanged();
    if (!groups)
        return;
    follow(groups);
    spawn(groups->refreshList());
}

void GroupsActivity::follow(GroupsModel *groups)
{
    // UniqueConnection makes a second call for the same model harmless: each state change still
    // arrives once.
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, groups, &GroupsModel::takeApplicationState,
                     Qt::UniqueConnection);
    groups->takeApplicationState(QGuiApplication::applicationState());
}
