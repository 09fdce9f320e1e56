#pragma once
#include "Controls/HandedInputs.h"
#include "groups/CreateGroupForm.h"
#include "groups/GroupsModel.h"
#include "groups/InviteForm.h"
#include "groups/InviteRowsModel.h"

#include <QtQml/qqmlregistration.h>

// The group sheets' forms as QML makes them: over the groups handed to them
// (AppModel.groups).
class InviteSheetData : public InviteForm, public HandedArea<GroupsModel>
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(GroupsModel *groups READ area WRITE setGroups NOTIFY groupsChanged)

public:
    explicit InviteSheetData(QObject *parent = nullptr) : InviteForm(nullptr, parent) { }

    void setGroups(GroupsModel *groups)
    {
        if (handArea(groups))
            Q_EMIT groupsChanged();
    }

Q_SIGNALS:
    void groupsChanged();

private:
    void takeInputs() override { attach(m_handed); }
};

// The sheet opens the made group's page when it is `finished`.
class CreateGroupData : public CreateGroupForm, public HandedArea<GroupsModel>
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(GroupsModel *groups READ area WRITE setGroups NOTIFY groupsChanged)

public:
    explicit CreateGroupData(QObject *parent = nullptr) : CreateGroupForm(nullptr, false, {}, parent) { }

    void setGroups(GroupsModel *groups)
    {
        if (handArea(groups))
            Q_EMIT groupsChanged();
    }

Q_SIGNALS:
    void groupsChanged();

private:
    void takeInputs() override { attach(m_handed); }
};

struct InviteRowsModelForeign
{
    Q_GADGET
    QML_FOREIGN(InviteRowsModel)
    QML_NAMED_ELEMENT(InviteRowsModel)
    QML_UNCREATABLE("Read CreateGroupData.people.")
};
