/*
 * Feeds the home page from the session's stores: a refresh rebuilds the goal, needs-now, tray,
 * event and draft lists, then emits `changed` for the plain getters. Model signals and value
 * changes of the wired stores lead into refresh, while retarget swaps the links when the stores
 * change. Needs-now must be filled before the lists split from it, since mode() and draftCount()
 * read its rows. The goals also have a held order: arrive and visitChanged update m_hold, settle
 * offers it a new order, hide tells it the page has left, and applyHeld turns its ids back into
 * goals.
 */
#include "app/HomeArea.h"

#include "app/AppModel.h"
#include "base/Spawn.h"
#include "decisions/UndoCoordinator.h"
#include "home/CrewCopy.h"

HomeArea::HomeArea(AppModel *model)
    : QObject(model), m_model(model), m_goals(new HomeGoalsListModel(this)), m_needsNow(new NeedsNowListModel(this)),
      m_more(new NeedsNowListModel(this)), m_tray(new NeedsNowListModel(this)),
      m_heldGoals(new HomeGoalsListModel(this)), m_dayEvents(new DayEventsListModel(this)),
      m_talk(new HomeTalk(model, this)), m_nextUp(new NextUpListModel(this)),
      m_todayDrafts(new DraftIdsListModel(this)), m_reasonStrips(new DraftIdsListModel(this)),
      m_todayRows(new DraftIdsListModel(this))
{
    connect(model, &AppModel::storesChanged, this, &HomeArea::retarget);
    for (auto signal : {&AppModel::laterChanged, &AppModel::homeAvailableChanged, &AppModel::sessionChanged,
                        &AppModel::minuteChanged, &AppModel::doneThisVisitChanged, &AppModel::cancelledThisVisitChanged,
                        &AppModel::visitAwayChanged, &AppModel::firstOpenTodayChanged})
        connect(model, signal, this, &HomeArea::refresh);
    connect(model, &AppModel::visitChanged, this, &HomeArea::visitChanged);
    m_chief = new ChiefCard(model, this);
    retarget();
}

void HomeArea::retarget()
{
    for (const auto &link : std::as_const(m_links))
        disconnect(link);
    m_links.clear();
    // A reload still running for the previous session finds its number outdated and leaves busy
    // alone, so busy is cleared here.
    ++m_generation;
    setBusy(false);
    // The lists read the drafts, plans and events as well as the home payload.
    for (ResourceStoreBase *store :
         {static_cast<ResourceStoreBase *>(m_model->crew()), static_cast<ResourceStoreBase *>(m_model->approvals()),
          static_cast<ResourceStoreBase *>(m_model->goals()), static_cast<ResourceStoreBase *>(m_model->events())}) {
        if (!store)
            continue;
        m_links << connect(store, &ResourceStoreBase::valueChanged, this, &HomeArea::refresh);
        // phase() and stale() read the store's state, not its value, so a state change needs
        // `changed` but no rebuild of the lists.
        m_links << connect(store, &ResourceStoreBase::stateChanged, this, &HomeArea::changed);
    }
    if (UndoCoordinator *undo = m_model->undo()) {
        m_links << connect(undo, &UndoCoordinator::snoozedChanged, this, &HomeArea::refresh);
        m_links << connect(undo, &UndoCoordinator::outcomesChanged, this, [this] {
            applyDrafts();
            Q_EMIT changed();
        });
        m_links << connect(undo, &UndoCoordinator::reasonAsksChanged, this, &HomeArea::applyDrafts);
    }
    refresh();
}

void HomeArea::refresh()
{
    const CrewStore *crew = m_model->crew();
    const bool has = crew && crew->value();
    m_goals->apply(has ? crew->value()->goals : QList<CrewGoal>());
    const QList<CrewItem> all = m_model->laterItems();
    m_needsNow->apply(all);

    // The list under the card: everything after it, or the non-drafts while the card counts drafts.
    QList<CrewItem> more, tray;
    const bool waiting = mode() == QLatin1String("waiting");
    for (int i = 0; i < all.size(); ++i) {
        // With 4 drafts and 2 steps mode() is "waiting" and `more` holds the 2 steps; with 3
        // drafts and 2 steps it is "card" and `more` holds the 4 items after the first.
        if (waiting ? !all[i].isApproval() : i > 0)
            more << all[i];
        if (!trayGoThrough() || !all[i].isApproval())
            tray << all[i];
    }
    m_more->apply(more);
    m_tray->apply(tray);

    const EventsStore *events = m_model->events();
    const bool hasEvents = events && events->value() && !events->value()->absent;
    m_dayEvents->apply(hasEvents ? DayEventsListModel::rowsFor(events->value()->events, m_model->clock())
                                 : QList<DayEventRow>());

    applyNextUp();
    applyDrafts();

    const QStringList order = homeOrder();
    // The hold hears of an order from here only when it differs from the last one, so refreshes
    // that change other data do not disturb it.
    if (order != m_lastOrder) {
        m_lastOrder = order;
        settle(order);
    }
    applyHeld();
    Q_EMIT changed();
}

// ---- the goals' held order

QStringList HomeArea::homeOrder() const
{
    const CrewStore *crew = m_model->crew();
    if (!crew || !crew->value())
        return {};
    QStringList ids;
    for (const CrewGoal &goal : CrewCopy::homeOrder(crew->value()->goals, m_model->laterItems()))
        ids << goal.id;
    return ids;
}

bool HomeArea::isFront() const
{
    return m_onScreen && !m_model->sheet() && m_model->route().isEmpty();
}

// Walks the held ids and picks the matching goals, so ids that have left the payload drop out. If
// nothing matches, for instance when the held order is empty, the payload's own order is used.
void HomeArea::applyHeld()
{
    const CrewStore *crew = m_model->crew();
    const QList<CrewGoal> goals = crew && crew->value() ? crew->value()->goals : QList<CrewGoal>();
    QList<CrewGoal> shown;
    for (const QString &id : std::as_const(m_hold.order)) {
        for (const CrewGoal &goal : goals)
            if (goal.id == id)
                shown << goal;
    }
    m_heldGoals->apply(shown.isEmpty() ? goals : shown);
}

// A goal just kept is left out of the order given to update and then put in by place. For [A, B,
// K] with K just kept, update gets [A, B], then place gets K together with [A, B, K]. If K is not
// in the order yet, justKept stays set for a later try.
void HomeArea::arrive()
{
    m_onScreen = true;
    const QStringList order = homeOrder();
    const std::optional<QString> kept = m_model->justKept();
    const bool place = kept && order.contains(*kept);
    QStringList fresh = order;
    if (kept)
        fresh.removeAll(*kept);
    m_hold.update(fresh, m_model->visit(), m_model->timeSource()->now());
    if (place) {
        m_hold.place(*kept, order);
        m_model->setJustKept(std::nullopt);
    }
    applyHeld();
}

void HomeArea::hide()
{
    m_onScreen = false;
    m_hold.hide(m_model->timeSource()->now());
}

// justKept is cleared only when sync returns true; until then the goal stays marked for a later
// sync or arrive.
void HomeArea::settle(const QStringList &order)
{
    const std::optional<QString> kept = m_model->justKept();
    if (m_hold.sync(order, kept, isFront()) && kept)
        m_model->setJustKept(std::nullopt);
}

void HomeArea::visitChanged()
{
    m_hold.update(homeOrder(), m_model->visit(), m_model->timeSource()->now());
    applyHeld();
}

// ---- the payload's plain facts

bool HomeArea::loaded() const
{
    const CrewStore *crew = m_model->crew();
    return crew && crew->value();
}

QString HomeArea::ownerName() const
{
    return loaded() ? m_model->crew()->value()->owner.first : QString();
}

QString HomeArea::assistantName() const
{
    return loaded() ? m_model->crew()->value()->owner.cos : QString();
}

QString HomeArea::today() const
{
    return loaded() ? m_model->crew()->value()->today : QString();
}

// The count carried by the payload, which can differ from draftCount(), a count of the rows now in
// needs-now.
int HomeArea::draftsWaiting() const
{
    return loaded() ? int(m_model->crew()->value()->chief.approvals) : 0;
}

bool HomeArea::facesOn() const
{
    return m_model->facesOn();
}

// Active goals above the cap still count as at the cap, so 13 of 12 is true.
bool HomeArea::atMax() const
{
    return loaded() && m_model->crew()->value()->counts.active >= m_model->crew()->value()->counts.max;
}

// Needs something done in this visit as well; an empty list alone is not all clear.
bool HomeArea::allClear() const
{
    return loaded() && m_model->crew()->value()->chief.count == 0 && m_model->doneThisVisit() > 0;
}

bool HomeArea::otherLineShowing() const
{
    return loaded() && (m_model->crew()->value()->chief.firstLaunch || m_model->crew()->value()->chief.away);
}

// A held payload wins over the store's state: if a reread fails while a value is still held, the
// content stays, and "failed" shows only when there is no value.
QString HomeArea::phase() const
{
    if (loaded())
        return QStringLiteral("content");
    const CrewStore *crew = m_model->crew();
    if (crew && crew->stateKind() == DataState::Kind::Failed)
        return QStringLiteral("failed");
    return QStringLiteral("loading");
}

QString HomeArea::failedText() const
{
    const CrewStore *crew = m_model->crew();
    return crew ? QStringLiteral("Could not load your goals just now. ") + crew->stateMessage() : QString();
}

bool HomeArea::stale() const
{
    const CrewStore *crew = m_model->crew();
    return loaded() && crew->stateKind() == DataState::Kind::Stale;
}

QDateTime HomeArea::staleAsOf() const
{
    return stale() ? m_model->crew()->staleAsOf() : QDateTime();
}

// ---- actions

void HomeArea::openGoal(const QString &goalId)
{
    m_model->openGoal(goalId, false);
}

void HomeArea::putOff(const QString &itemId)
{
    for (const CrewItem &item : m_needsNow->rows()) {
        if (item.id() == itemId) {
            m_model->putOff(item);
            return;
        }
    }
}

void HomeArea::reload()
{
    setBusy(true);
    spawn(runReload(this, m_generation));
}

QCoro::Task<> HomeArea::runReload(QPointer<HomeArea> self, int generation)
{
    co_await self->m_model->refreshHome();
    // The object may be gone after the wait, so self is checked first; if the session changed,
    // retarget has already reset busy.
    if (self && self->m_generation == generation)
        self->setBusy(false);
}

void HomeArea::refreshAll()
{
    runRefreshAll(m_model);
}

QCoro::Task<> HomeArea::runRefreshAll(QPointer<AppModel> model)
{
    if (model)
        co_await model->refresh();
}

void HomeArea::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}
