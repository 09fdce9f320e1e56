/*
 * Builds the card's state over the area ShownAreas::drafts() returns.
 */
#include "Drafts/DraftCardData.h"

#include "app/common/ShownAreas.h"

DraftCardData::DraftCardData(QObject *parent)
    : DraftCardState(ShownAreas::drafts(), parent)
{ }
