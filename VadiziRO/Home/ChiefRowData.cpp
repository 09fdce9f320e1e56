/*
 * Builds the row over the shown home area's chief, or over null when there is no such area.
 */
#include "Home/ChiefRowData.h"

#include "app/common/ShownAreas.h"
#include "app/home/HomeArea.h"

ChiefRowData::ChiefRowData(QObject *parent)
    : ChiefRowState(ShownAreas::home() ? ShownAreas::home()->chief() : nullptr, parent)
{ }
