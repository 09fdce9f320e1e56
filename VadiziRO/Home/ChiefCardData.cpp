/*
 * Builds the card over the shown home area's chief, or over null when there is no such area.
 */
#include "Home/ChiefCardData.h"

#include "app/common/ShownAreas.h"
#include "app/home/HomeArea.h"

ChiefCardData::ChiefCardData(QObject *parent)
    : ChiefItemState(ShownAreas::home() ? ShownAreas::home()->chief() : nullptr, parent)
{ }
