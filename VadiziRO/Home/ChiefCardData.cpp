#include "Home/ChiefCardData.h"

#include "app/AppModel.h"
#include "app/HomeArea.h"

ChiefCardData::ChiefCardData(QObject *parent)
    : ChiefItemState(AppModel::shared() ? AppModel::shared()->home()->chief() : nullptr, parent)
{ }
