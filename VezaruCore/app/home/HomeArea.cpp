/*
 * Holds the home page's state for the current session and feeds its list models. Starting or
 * ending a session goes through relink(), which reconnects the stores and calls refresh(); later
 * store changes call refresh() again, and it refills the lists, settles the held goal order and
 * then emits changed(). Without a session, or before the home payload arrives, the accessors
 * return empty or default values. The goals are shown in a held order that arrive(), hide(),
 * newVisit() and settle() keep up to date, so a new payload does not by itself dictate the order
 * on screen.
 */
#include "app/home/HomeArea.h"

#include "app/drafts/DraftsArea.h"
#include "app/common/LaterOrder.h"
#include "base/Clock.h"
#include "base/Spawn.h"
#include "decisions/UndoCoordinator.h"
#include "home/HomeCopy.h"

HomeArea::HomeArea(DraftsArea *drafts, GoalsArea *goals, ConversationArea *conversation, LaterOrder *order,
                   SpeechEngine *speech, Clock *time, Ways ways, QObject *parent)
    : QObject(parent), m_drafts(drafts), m_goalsArea(goals), m_conversation(conversation), m_order(order),
      m_time(time), m_ways(std::move(ways)), m_goals(new HomeGoalsListModel(this)),
      m_needsNow(new NeedsNowListModel(this)), m_more(new NeedsNowListModel(this)), m_tray(new NeedsNowListModel(this)),
      m_heldGoals(new HomeGoalsListModel(this)), m_dayEvents(new DayEventsListModel(this)),
      m_expired(new ExpiredListModel(this)),
      m_talk(new HomeTalk(this, speech)), m_nextUp(new NextUpListModel(this)),
      m_todayDrafts(new DraftIdsListModel(this)), m_reasonStrips(new DraftIdsListModel(this)),
      m_todayRows(new DraftIdsListModel(this))
{
    m_chief = new ChiefCard(this, drafts);
    // Connected first, so the list is new before any view hears of the change.
    connect(this, &HomeArea::changed, this, &HomeArea::applyExpired);
    // Runs last because it ends in refresh(), which fills the models made above. There is no
    // session yet, so no store is connected.
    relink();
}

void HomeArea::beginSession(SessionBundle session)
{
    // The old stores are disconnected before the session that refers to them is replaced. The talk
    // hears of the move last, when the lists already show the new session.
    dropSession();
    m_session = std::move(session);
    relink();
    m_talk->sessionMoved();
}

void HomeArea::endSession()
{
    dropSession();
    relink();
    m_talk->sessionMoved();
}

// Leaves the lists as they were; both callers follow with relink(), which refreshes them.
void HomeArea::dropSession()
{
    for (const auto &link : std::as_const(m_links))
        disconnect(link);
    m_links.clear();
    m_session.reset();
}

void HomeArea::relink()
{
    for (const auto &link : std::as_const(m_links))
        disconnect(link);
    m_links.clear();
    // A reload still running carries the old number and will no longer clear the busy flag, so the
    // flag is cleared here.
    ++m_generation;
    setBusy(false);
    if (m_session) {
        // The lists read the drafts, plans and events as well as the home payload.
        for (ResourceStoreBase *store :
             {static_cast<ResourceStoreBase *>(m_session->homeIfOffered()), static_cast<ResourceStoreBase *>(m_session->approvals),
              static_cast<ResourceStoreBase *>(m_session->goals),
              static_cast<ResourceStoreBase *>(m_session->events)}) {
            // The home store is null when the session does not offer it.
            if (!store)
                continue;
            // A new value rebuilds the lists. A change of state alone, such as a failed load, only
            // tells the views to read again.
            m_links << connect(store, &ResourceStoreBase::valueChanged, this, &HomeArea::refresh);
            m_links << connect(store, &ResourceStoreBase::stateChanged, this, &HomeArea::changed);
        }
    }
    if (UndoCoordinator *undo = m_session ? m_drafts->undo() : nullptr) {
        m_links << connect(undo, &UndoCoordinator::snoozedChanged, this, &HomeArea::refresh);
        // Outcomes touch only the draft lists, so these are reapplied before changed() without a
        // full refresh.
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
    const HomeStore *crew = m_session ? m_session->homeIfOffered() : nullptr;
    const bool has = crew && crew->value();
    m_goals->apply(has ? crew->value()->goals : QList<HomeGoal>());
    // Done before laterItems() reads the same order object, and only with a payload.
    if (has)
        m_order->noteSetAside();
    const QList<HomeItem> all = laterItems();
    m_needsNow->apply(all);

    // The list under the card: everything after it, or the non-drafts while the card counts drafts.
    QList<HomeItem> more, tray;
    const bool waiting = mode() == Mode::Waiting;
    // Take draft A, step B, draft C. Normally the list under the card is B and C, since A is on
    // the card; in waiting mode it is B alone. The tray holds all three, or B alone when the
    // drafts are gone through together.
    for (int i = 0; i < all.size(); ++i) {
        if (waiting ? !all[i].isApproval() : i > 0)
            more << all[i];
        if (!trayGoThrough() || !all[i].isApproval())
            tray << all[i];
    }
    m_more->apply(more);
    m_tray->apply(tray);

    const EventsStore *events = m_session ? m_session->events : nullptr;
    // Events marked absent are treated like events not loaded: the day list is emptied.
    const bool hasEvents = events && events->value() && !events->value()->absent;
    m_dayEvents->apply(hasEvents ? DayEventsListModel::rowsFor(events->value()->events, clock())
                                 : QList<DayEventRow>());

    applyNextUp();
    applyDrafts();

    const QStringList order = homeOrder();
    // The hold is told only of a real change of order. applyHeld() below runs regardless, because
    // a goal's contents may change while the order stays the same.
    if (order != m_lastOrder) {
        m_lastOrder = order;
        settle(order);
    }
    applyHeld();
    Q_EMIT changed();
}

// ---- what the lists read of the session

ClientClock HomeArea::clock() const
{
    return m_session ? m_session->clock() : ClientClock(m_time);
}

std::optional<Approval> HomeArea::approval(const QString &pid) const
{
    // Returns a copy, so the caller keeps no pointer into the store's value, which a later load
    // may replace.
    const ApprovalsStore *store = m_session ? m_session->approvals : nullptr;
    const Approval *draft = store && store->value() ? store->value()->item(pid) : nullptr;
    return draft ? std::optional<Approval>(*draft) : std::nullopt;
}

std::optional<HomeGoal> HomeArea::crewGoal(const QString &goalId) const
{
    return DashStores::goalIn(m_session ? m_session->homeIfOffered() : nullptr, goalId);
}

std::optional<Plan> HomeArea::goalPlan(const QString &goalId) const
{
    return DashStores::planIn(m_session ? m_session->goals : nullptr, goalId);
}

// ---- what needs the person now, the put-off items last

QList<HomeItem> HomeArea::laterItems() const
{
    return m_session ? m_order->items() : QList<HomeItem>();
}

void HomeArea::putOff(const HomeItem &item)
{
    if (!m_session)
        return;
    // The order changes first, because refresh() reads it back through laterItems() to rebuild the
    // lists.
    m_order->putLast(item.id());
    refresh();
    m_session->toast(QStringLiteral("At the end of today's list."));
}

// ---- the goals' held order

QStringList HomeArea::homeOrder() const
{
    const HomeStore *crew = m_session ? m_session->homeIfOffered() : nullptr;
    if (!crew || !crew->value())
        return {};
    QStringList ids;
    for (const HomeGoal &goal : HomeCopy::homeOrder(crew->value()->goals, laterItems()))
        ids << goal.id;
    return ids;
}

bool HomeArea::isFront() const
{
    // Without a session, being on screen is enough; with one, home must also be in front.
    return m_onScreen && (!m_session || m_ways.homeInFront());
}

std::optional<QString> HomeArea::justKept() const
{
    return m_session ? m_ways.justKept() : std::nullopt;
}

void HomeArea::placedJustKept()
{
    if (m_session)
        m_ways.placedJustKept();
}

void HomeArea::applyHeld()
{
    const HomeStore *crew = m_session ? m_session->homeIfOffered() : nullptr;
    const QList<HomeGoal> goals = crew && crew->value() ? crew->value()->goals : QList<HomeGoal>();
    QList<HomeGoal> shown;
    // With b, a, x held and a, b, c in the payload, b and a are shown: x has no goal and c is not
    // held. If nothing matches, the payload's own order is used.
    for (const QString &id : std::as_const(m_hold.order)) {
        for (const HomeGoal &goal : goals)
            if (goal.id == id)
                shown << goal;
    }
    m_heldGoals->apply(shown.isEmpty() ? goals : shown);
}

void HomeArea::arrive()
{
    m_onScreen = true;
    const QStringList order = homeOrder();
    const std::optional<QString> kept = justKept();
    const bool place = kept && order.contains(*kept);
    // The goal just kept is taken out before the hold is updated, then placed by its position in
    // the full order. If the order lacks it, it is not reported as placed and can still be placed
    // later.
    QStringList fresh = order;
    if (kept)
        fresh.removeAll(*kept);
    m_hold.update(fresh, m_visit, m_time->now());
    if (place) {
        m_hold.place(*kept, order);
        placedJustKept();
    }
    applyHeld();
}

void HomeArea::hide()
{
    m_onScreen = false;
    m_hold.hide(m_time->now());
}

void HomeArea::settle(const QStringList &order)
{
    const std::optional<QString> kept = justKept();
    // sync() stands first so that it runs whether or not a goal was just kept. The goal is
    // reported as placed only when sync() returns true.
    if (m_hold.sync(order, kept, isFront()) && kept)
        placedJustKept();
}

void HomeArea::newVisit()
{
    ++m_visit;
    m_hold.update(homeOrder(), m_visit, m_time->now());
    applyHeld();
}

// ---- the payload's plain facts

bool HomeArea::loaded() const
{
    // The other accessors test this before they follow the session, store and value pointers; any
    // of the three may be missing.
    return m_session && m_session->homeIfOffered() && m_session->homeIfOffered()->value();
}

QString HomeArea::ownerName() const
{
    return loaded() ? m_session->homeIfOffered()->value()->owner.first : QString();
}

QString HomeArea::assistantName() const
{
    return loaded() ? m_session->homeIfOffered()->value()->owner.cos : QString();
}

QString HomeArea::today() const
{
    return loaded() ? m_session->homeIfOffered()->value()->today : QString();
}

int HomeArea::draftsWaiting() const
{
    return loaded() ? int(m_session->homeIfOffered()->value()->chief.approvals) : 0;
}

bool HomeArea::facesOn() const
{
    // Faces count as on until the payload says otherwise.
    return loaded() ? m_session->homeIfOffered()->value()->viewer.facesOn : true;
}

bool HomeArea::atMax() const
{
    // Five active goals of five is at the limit, and so is a count above it.
    return loaded() && m_session->homeIfOffered()->value()->counts.active >= m_session->homeIfOffered()->value()->counts.max;
}

bool HomeArea::allClear() const
{
    // An empty list is not enough: something must also have been done during this visit.
    return loaded() && m_session->homeIfOffered()->value()->chief.count == 0 && m_ways.doneThisVisit() > 0;
}

bool HomeArea::otherLineShowing() const
{
    return loaded() && (m_session->homeIfOffered()->value()->chief.firstLaunch || m_session->homeIfOffered()->value()->chief.away);
}

HomeArea::Phase HomeArea::phase() const
{
    // A loaded value wins over the store's state, so a later failure keeps the content on screen.
    // Failed appears only when there is nothing to show.
    if (loaded())
        return Phase::Content;
    const HomeStore *crew = m_session ? m_session->homeIfOffered() : nullptr;
    if (crew && crew->stateKind() == DataState::Kind::Failed)
        return Phase::Failed;
    return Phase::Loading;
}

QString HomeArea::failedText() const
{
    const HomeStore *crew = m_session ? m_session->homeIfOffered() : nullptr;
    return crew ? QStringLiteral("Could not load your goals just now. ") + crew->stateMessage() : QString();
}

bool HomeArea::stale() const
{
    return loaded() && m_session->homeIfOffered()->stateKind() == DataState::Kind::Stale;
}

QDateTime HomeArea::staleAsOf() const
{
    // An invalid QDateTime means the payload is not stale.
    return stale() ? m_session->homeIfOffered()->staleAsOf() : QDateTime();
}

// ---- actions

void HomeArea::openGoal(const QString &goalId)
{
    if (m_session)
        m_ways.openGoal(goalId);
}

void HomeArea::putOff(const QString &itemId)
{
    for (const HomeItem &item : m_needsNow->rows()) {
        // The search stops at the match, because putOff() refreshes the very model whose rows are
        // being walked.
        if (item.id() == itemId) {
            putOff(item);
            return;
        }
    }
}

void HomeArea::reload()
{
    if (!m_session)
        return;
    setBusy(true);
    // The generation is captured now, so the coroutine can tell later whether the session has
    // moved on.
    spawn(runReload(this, m_generation, m_ways.refreshHome()));
}

QCoro::Task<> HomeArea::runReload(QPointer<HomeArea> self, int generation, QCoro::Task<> read)
{
    co_await std::move(read);
    // The area may be gone after the wait, hence the QPointer. A reload started at generation 4
    // that returns at 5 belongs to an earlier session and must leave the busy flag alone.
    if (self && self->m_generation == generation)
        self->setBusy(false);
}

void HomeArea::refreshAll()
{
    if (m_session)
        spawn(m_ways.refreshAll());
}

void HomeArea::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}
