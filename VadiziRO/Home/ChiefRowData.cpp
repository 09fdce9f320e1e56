#include "Home/ChiefRowData.h"

#include "app/AppModel.h"
#include "app/HomeArea.h"

ChiefRowData::ChiefRowData(QObject *parent)
    : ChiefRowState(AppModel::shared() ? AppModel::shared()->home()->chief() : nullptr, parent)
{ }
