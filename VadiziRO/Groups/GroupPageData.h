#pragma once
#include "Controls/HandedInputs.h"
#include "groups/GroupPageState.h"
#include "groups/GroupsModel.h"

#include <QSettings>
#include <QtQml/qqmlregistration.h>

// A group page's state as QML makes it: over the groups and the defaults
// handed to it (AppModel.groups, AppModel.defaults).
class GroupPageData : public GroupPageState, public HandedArea<GroupPageData, GroupsModel>
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(GroupsModel *groups READ area WRITE setArea)
    Q_PROPERTY(QSettings *defaults READ defaults WRITE setDefaults)

public:
    explicit GroupPageData(QObject *parent = nullptr) : GroupPageState(nullptr, nullptr, parent) { }

    QSettings *defaults() const { return m_settings; }
    void setDefaults(QSettings *defaults) { hand(m_settings, defaults); }
    // Takes what it was handed so far.
    void attach(GroupsModel *groups) { GroupPageState::attach(groups, m_settings); }

private:
    QPointer<QSettings> m_settings;
};
