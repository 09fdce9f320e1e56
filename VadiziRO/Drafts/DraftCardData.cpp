#include "Drafts/DraftCardData.h"

#include "app/root/AppModel.h"

DraftCardData::DraftCardData(QObject *parent)
    : DraftCardState(AppModel::shared() ? AppModel::shared()->drafts() : nullptr, parent)
{ }
