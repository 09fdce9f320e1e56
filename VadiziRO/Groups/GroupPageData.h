#pragma once
#include "Controls/HandedInputs.h"
#include "groups/GroupPageState.h"
#include "groups/GroupsModel.h"

#include <QSettings>
#include <QtQml/qqmlregistration.h>

// A group page's state as QML makes it: over the groups and the defaults
// handed to it (AppModel.groups, AppModel.defaults).
class GroupPageData : public GroupPageState, public HandedArea<GroupsModel>
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(GroupsModel *groups READ area WRITE setGroups NOTIFY inputsChanged)
    Q_PROPERTY(QSettings *defaults READ defaults WRITE setDefaults NOTIFY inputsChanged)

public:
    explicit GroupPageData(QObject *parent = nullptr) : GroupPageState(nullptr, nullptr, parent) { }

    void setGroups(GroupsModel *groups)
    {
        if (handArea(groups))
            Q_EMIT inputsChanged();
    }
    QSettings *defaults() const { return m_settings; }
    void setDefaults(QSettings *defaults)
    {
        if (hand(m_settings, defaults))
            Q_EMIT inputsChanged();
    }

Q_SIGNALS:
    void inputsChanged();

private:
    void takeInputs() override { attach(m_handed, m_settings); }

    QPointer<QSettings> m_settings;
};
