#include "Home/ChiefRowData.h"

#include "app/root/AppModel.h"
#include "app/home/HomeArea.h"

ChiefRowData::ChiefRowData(QObject *parent)
    : ChiefRowState(AppModel::shared() ? AppModel::shared()->home()->chief() : nullptr, parent)
{ }
