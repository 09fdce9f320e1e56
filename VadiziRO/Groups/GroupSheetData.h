#pragma once
#include "app/common/ShownAreas.h"
#include "app/nav/Route.h"
#include "groups/CreateGroupForm.h"
#include "groups/GroupsModel.h"
#include "groups/InviteForm.h"
#include "groups/InviteRowsModel.h"

#include <QtQml/qqmlregistration.h>

// The group sheets' forms as QML makes them: over the window's groups.
class InviteSheetData : public InviteForm
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit InviteSheetData(QObject *parent = nullptr)
        : InviteForm(ShownAreas::groups(), parent)
    { }
};

// Opens the made group's page in the window when done.
class CreateGroupData : public CreateGroupForm
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit CreateGroupData(QObject *parent = nullptr)
        : CreateGroupForm(ShownAreas::groups(), false, {}, parent)
    {
        connect(this, &CreateGroupForm::finished, this, [](const QString &groupId) {
            ShownAreas::open(Route::group(groupId));
        });
    }
};

struct InviteRowsModelForeign
{
    Q_GADGET
    QML_FOREIGN(InviteRowsModel)
    QML_NAMED_ELEMENT(InviteRowsModel)
    QML_UNCREATABLE("Read CreateGroupData.people.")
};
