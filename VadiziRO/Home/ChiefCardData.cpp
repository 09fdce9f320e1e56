#include "Home/ChiefCardData.h"

#include "app/root/AppModel.h"
#include "app/home/HomeArea.h"

ChiefCardData::ChiefCardData(QObject *parent)
    : ChiefItemState(AppModel::shared() ? AppModel::shared()->home()->chief() : nullptr, parent)
{ }
