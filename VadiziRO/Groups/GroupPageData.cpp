#include "Groups/GroupPageData.h"

#include "app/root/AppModel.h"

GroupPageData::GroupPageData(QObject *parent)
    : GroupPageState(AppModel::shared() ? AppModel::shared()->groups() : nullptr,
                     AppModel::shared() ? AppModel::shared()->defaults() : nullptr, parent)
{ }

void GroupPageData::goHome()
{
    if (AppModel *model = AppModel::shared())
        model->open(Route::home());
}
