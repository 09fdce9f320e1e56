#pragma once
#include "app/home/ChiefCard.h"
#include "app/home/HomeArea.h"
#include "app/home/HomeTalk.h"
#include "app/home/ItemFaceState.h"
#include "home/DraftIdsListModel.h"
#include "home/DayEventsListModel.h"
#include "home/HomeGoalsListModel.h"
#include "home/NeedsNowListModel.h"
#include "home/NextUpListModel.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

// QML reads the home page through AppModel.home; it makes none of its own.
struct HomeAreaForeign
{
    Q_GADGET
    QML_FOREIGN(HomeArea)
    QML_NAMED_ELEMENT(HomeArea)
    QML_UNCREATABLE("Read AppModel.home.")
};

// The goal rows and their Status values (HomeGoalsListModel.Needs, ...).
struct HomeGoalsListModelForeign
{
    Q_GADGET
    QML_FOREIGN(HomeGoalsListModel)
    QML_NAMED_ELEMENT(HomeGoalsListModel)
    QML_UNCREATABLE("Read AppModel.home.goals.")
};

// The needs-now rows and their Kind values (NeedsNowListModel.Step, ...).
struct NeedsNowListModelForeign
{
    Q_GADGET
    QML_FOREIGN(NeedsNowListModel)
    QML_NAMED_ELEMENT(NeedsNowListModel)
    QML_UNCREATABLE("Read AppModel.home.needsNow.")
};

// The talk bar's state: AppModel.home.talk.
struct HomeTalkForeign
{
    Q_GADGET
    QML_FOREIGN(HomeTalk)
    QML_NAMED_ELEMENT(HomeTalk)
    QML_UNCREATABLE("Read AppModel.home.talk.")
};

// The assistant's card and the rows that act in place: AppModel.home.chief.
struct ChiefCardForeign
{
    Q_GADGET
    QML_FOREIGN(ChiefCard)
    QML_NAMED_ELEMENT(ChiefCardModel)
    QML_UNCREATABLE("Read AppModel.home.chief.")
};

// Today's events of "Your day": AppModel.home.dayEvents.
struct DayEventsListModelForeign
{
    Q_GADGET
    QML_FOREIGN(DayEventsListModel)
    QML_NAMED_ELEMENT(DayEventsListModel)
    QML_UNCREATABLE("Read AppModel.home.dayEvents.")
};

// What ran out while the person was away: AppModel.home.expired.
struct ExpiredListModelForeign
{
    Q_GADGET
    QML_FOREIGN(ExpiredListModel)
    QML_ANONYMOUS
};

// The Today page's due steps: AppModel.home.nextUp.
struct NextUpListModelForeign
{
    Q_GADGET
    QML_FOREIGN(NextUpListModel)
    QML_NAMED_ELEMENT(NextUpListModel)
    QML_UNCREATABLE("Read AppModel.home.nextUp.")
};

// The drafts listed under "Needs you": AppModel.home.todayDrafts and todayRows.
struct DraftIdsListModelForeign
{
    Q_GADGET
    QML_FOREIGN(DraftIdsListModel)
    QML_ANONYMOUS
};

// The face of a card's or row's item (ChiefCardData.face, ChiefRowData.face).
struct ItemFaceStateForeign
{
    Q_GADGET
    QML_FOREIGN(ItemFaceState)
    QML_NAMED_ELEMENT(ItemFaceState)
    QML_UNCREATABLE("Read a ChiefCardData's or ChiefRowData's face.")
};
