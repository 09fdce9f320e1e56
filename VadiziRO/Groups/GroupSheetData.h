#pragma once
#include "app/root/AppModel.h"
#include "groups/CreateGroupForm.h"
#include "groups/GroupsModel.h"
#include "groups/InviteForm.h"
#include "groups/InviteRowsModel.h"

#include <QtQml/qqmlregistration.h>

// The group sheets' forms as QML makes them: over the one AppModel's groups.
class InviteSheetData : public InviteForm
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit InviteSheetData(QObject *parent = nullptr)
        : InviteForm(AppModel::shared() ? AppModel::shared()->groups() : nullptr, parent)
    { }
};

// Opens the made group's page through the application model when done.
class CreateGroupData : public CreateGroupForm
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit CreateGroupData(QObject *parent = nullptr)
        : CreateGroupForm(AppModel::shared() ? AppModel::shared()->groups() : nullptr, false, {}, parent)
    {
        connect(this, &CreateGroupForm::finished, this, [](const QString &groupId) {
            if (AppModel *model = AppModel::shared())
                model->open(Route::group(groupId));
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
