#pragma once
#include "Controls/HandedInputs.h"
#include "groups/CreateGroupForm.h"
#include "groups/GroupsModel.h"
#include "groups/InviteForm.h"
#include "groups/InviteRowsModel.h"

#include <QtQml/qqmlregistration.h>

// The group sheets' forms as QML makes them: over the groups handed to them
// (AppModel.groups).
class InviteSheetData : public InviteForm, public HandedArea<InviteSheetData, GroupsModel>
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(GroupsModel *groups READ area WRITE setArea)

public:
    explicit InviteSheetData(QObject *parent = nullptr) : InviteForm(nullptr, parent) { }
};

// The sheet opens the made group's page when it is `finished`.
class CreateGroupData : public CreateGroupForm, public HandedArea<CreateGroupData, GroupsModel>
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(GroupsModel *groups READ area WRITE setArea)

public:
    explicit CreateGroupData(QObject *parent = nullptr) : CreateGroupForm(nullptr, false, {}, parent) { }
};

struct InviteRowsModelForeign
{
    Q_GADGET
    QML_FOREIGN(InviteRowsModel)
    QML_NAMED_ELEMENT(InviteRowsModel)
    QML_UNCREATABLE("Read CreateGroupData.people.")
};
