/*
 * Feeds the Wins sheet from the closed goals in the home payload: refresh() sorts them into one
 * list model per year plus a paused list, and relink() ties it to the present session's home
 * store. The list models are parented to this object and updated in place, so views can hold them
 * across refreshes. New plaques are found apart from that, by findFresh(), which checks the
 * finished goals against a ledger in the area's settings.
 */
#include "app/goals/WinsSheetState.h"

#include "app/goals/GoalsArea.h"
#include "base/Spawn.h"
#include "home/WinsShelf.h"
#include "store/OnceLedger.h"

WinsSheetState::WinsSheetState(GoalsArea *goals, QObject *parent)
    : QObject(parent), m_paused(new ClosedGoalsListModel(this))
{
    attach(goals);
}

void WinsSheetState::attach(GoalsArea *goals)
{
    if (!goals || m_goals)
        return;
    m_goals = goals;
    connect(goals, &GoalsArea::sessionChanged, this, &WinsSheetState::relink);
    relink();
}

void WinsSheetState::relink()
{
    for (const auto &link : std::as_const(m_links))
        disconnect(link);
    m_links.clear();
    if (HomeStore *home = m_goals ? m_goals->home() : nullptr)
        m_links << connect(home, &ResourceStoreBase::valueChanged, this, &WinsSheetState::refresh);
    refresh();
}

void WinsSheetState::refresh()
{
    const HomeStore *home = m_goals ? m_goals->home() : nullptr;
    const HomePayload *payload = home && home->value() ? &*home->value() : nullptr;
    const QList<ClosedGoal> closed = payload ? payload->closed : QList<ClosedGoal>();
    const bool facesOn = !payload || payload->viewer.facesOn;

    QList<WinsShelfCard> shelves;
    QSet<QString> years;
    // Each list is updated before the cards are compared: a card holds only a pointer to its list,
    // so a changed plaque reaches the view through the list even when shelvesChanged() stays
    // silent.
    for (const WinsShelf::Shelf &shelf : WinsShelf::shelves(closed)) {
        ClosedGoalsListModel *list = plaques(shelf.year);
        list->show(shelf.plaques, facesOn);
        shelves.append(WinsShelfCard{shelf.year, WinsShelf::plaqueCount(shelf), list});
        years.insert(shelf.year);
    }
    // A year that lost its plaques keeps its (now empty) list for views still holding it.
    for (auto it = m_plaques.cbegin(); it != m_plaques.cend(); ++it)
        if (!years.contains(it.key()))
            it.value()->show({}, facesOn);
    m_paused->show(WinsShelf::paused(closed), facesOn);
    // An equal list is not sent again: the views would build their shelves anew.
    if (shelves == m_shelves)
        return;
    m_shelves = shelves;
    Q_EMIT shelvesChanged();
}

ClosedGoalsListModel *WinsSheetState::plaques(const QString &year)
{
    // operator[] adds a null entry for a new year, and the reference lets the new list be stored
    // straight into it.
    ClosedGoalsListModel *&list = m_plaques[year];
    if (!list)
        list = new ClosedGoalsListModel(this);
    return list;
}

QString WinsSheetState::hint() const
{
    return WinsShelf::hint;
}

QString WinsSheetState::emptyText() const
{
    return WinsShelf::emptyText;
}

QString WinsSheetState::ledgerKey() const
{
    return m_goals ? m_goals->client() : QString();
}

void WinsSheetState::findFresh()
{
    if (!m_goals)
        return;
    const HomeStore *home = m_goals->home();
    QStringList ids;
    if (home && home->value())
        for (const ClosedGoal &goal : home->value()->closed)
            if (goal.why == u"done")
                ids.append(goal.id);
    QSettings *defaults = m_goals->defaults();
    if (!defaults)
        return;
    // Scope and key must be the same for load and save, or the next visit would not find what this
    // one stored.
    OnceLedger ledger = OnceLedger::load(*defaults, ledgerScope, ledgerKey());
    const QStringList fresh = ledger.newKeys(ids);
    ledger.save(*defaults, ledgerScope, ledgerKey());
    if (fresh == m_fresh)
        return;
    m_fresh = fresh;
    Q_EMIT freshChanged();
}

void WinsSheetState::open(const QString &goalId)
{
    done();
    // Replaces the whole route, leaving only this goal's page on it.
    if (m_goals)
        m_goals->setRoute({Route::goal(goalId)});
}

void WinsSheetState::done()
{
    if (m_goals)
        m_goals->closeSheet(HomeSheet::Kind::Wins);
}

void WinsSheetState::resume(const QString &goalId)
{
    if (m_goals)
        spawn(runResume(this, goalId));
}

QCoro::Task<> WinsSheetState::runResume(QPointer<WinsSheetState> self, QString goalId)
{
    // A QCoro task runs at once up to its first suspension, so resume()'s check of m_goals still
    // holds here; self has to be tested again after the wait.
    const std::optional<QString> said = co_await self->m_goals->reopenGoal(goalId);
    if (!self)
        co_return;
    const QString note = said.value_or(QString());
    if (note == self->m_note)
        co_return;
    self->m_note = note;
    Q_EMIT self->noteChanged();
}
