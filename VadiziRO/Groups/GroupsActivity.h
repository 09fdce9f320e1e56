#pragma once
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class GroupsModel;

// The groups chrome's tie to the application: the groups model's list and
// chat loops run while the application is active (its application state),
// whatever is on screen. Handed the groups (AppModel.groups) with the
// sidebar, it reports the state at once and loads the list; the tie it sets
// up lives as long as the groups model.
class GroupsActivity : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("groups/GroupsModel.h")
    Q_PROPERTY(GroupsModel *groups READ groups WRITE setGroups NOTIFY groupsChanged)

public:
    explicit GroupsActivity(QObject *parent = nullptr);

    GroupsModel *groups() const { return m_groups; }
    void setGroups(GroupsModel *groups);

    // Ties `groups` to the application's state (once per model) and reports it now.
    static void follow(GroupsModel *groups);

Q_SIGNALS:
    void groupsChanged();

private:
    QPointer<GroupsModel> m_groups;
};
