/*
 * Joins a session's approvals store to the undo coordinator and serves drafts to the cards from
 * both. A new answer from the store is synced into the coordinator and then shown by one refresh;
 * decisions go from approve, cancel or retry into the coordinator, whose change signals lead back
 * to refresh. Card rows are kept only for watched drafts. beginSession and endSession both end in
 * relink, which clears what the old session left and raises the generation that running edits are
 * checked against.
 */
#include "app/drafts/DraftsArea.h"

#include "base/Spawn.h"
#include "decisions/APIResolver.h"
#include "decisions/UndoCoordinator.h"
#include "net/APIClient.h"

#include <QScopedValueRollback>

namespace {

constexpr qint64 undoWindowMs = 6000;

} // namespace

DraftsArea::DraftsArea(LaterOrder *order, Ways ways, QObject *parent)
    : QObject(parent), m_order(order), m_ways(std::move(ways)), m_list(new DraftsListModel(this)),
      m_cards(new DraftFactsModel(this)), m_cancelReasons(new DraftRowsModel(this))
{
    QList<LabelledLine> reasons;
    for (const UndoCoordinator::CancelReason &reason : UndoCoordinator::cancelReasons())
        reasons.append({reason.label, reason.key});
    m_cancelReasons->show(std::move(reasons));
    // Connected before relink, whose undoChanged signal already has to reach the title check.
    connect(this, &DraftsArea::undoChanged, this, &DraftsArea::reviewUndoActionTitle);
    relink();
}

void DraftsArea::beginSession(SessionBundle session)
{
    dropSession();
    m_session = std::move(session);
    m_undo = new UndoCoordinator(undoWindowMs, UndoCoordinator::defaultCommitDeadline,
                                 std::make_shared<APIResolver>(m_session->api), m_session->defaults, m_session->time,
                                 this);
    // The lock question is copied into the callback, so it does not reach through m_session, which
    // dropSession resets.
    m_undo->setCanAct([locked = m_session->locked] { return !locked(); });
    QPointer<DraftsArea> self(this);
    m_undo->setOnCommitted([self](const QString &id) {
        if (self)
            Q_EMIT self->decisionCommitted(id);
    });
    relink();
}

void DraftsArea::endSession()
{
    dropSession();
    relink();
}

// Leaves the lists and cards as they were, so both callers run relink afterwards. Links are cut
// first so that deleting the coordinator cannot call back into a half-dropped area, and the
// coordinator goes before the session whose client, defaults and time it was built on.
void DraftsArea::dropSession()
{
    for (const auto &link : std::as_const(m_links))
        disconnect(link);
    m_links.clear();
    delete m_undo.data();
    m_session.reset();
}

void DraftsArea::relink()
{
    // Edits still waiting for an answer carry the older number, so they neither report into the
    // new session nor refresh it. That is also why busy is cleared here: a stale runEdit returns
    // before doing it.
    ++m_generation;
    setBusy(false);
    setProblem({});
    m_lastSeen.clear();
    m_editing.clear();
    m_handledElsewhere.clear();
    m_reasonSending.clear();
    m_reasonFailed.clear();
    if (ApprovalsStore *approvals = this->approvals()) {
        m_links << connect(approvals, &ResourceStoreBase::valueChanged, this, &DraftsArea::reconcile);
        // Only the cards are rebuilt for these; the list and the loaded flag follow valueChanged.
        for (auto changed : {&ResourceStoreBase::stateChanged, &ResourceStoreBase::confirmedChanged})
            m_links << connect(approvals, changed, this, &DraftsArea::bump);
    }
    if (HomeStore *home = m_session ? m_session->homeIfOffered() : nullptr)
        m_links << connect(home, &ResourceStoreBase::valueChanged, this, &DraftsArea::bump);
    if (m_undo) {
        for (auto changed : {&UndoCoordinator::pendingChanged, &UndoCoordinator::inFlightChanged,
                             &UndoCoordinator::outcomesChanged, &UndoCoordinator::snoozedChanged})
            m_links << connect(m_undo.data(), changed, this, &DraftsArea::decisionsMoved);
        m_links << connect(m_undo.data(), &UndoCoordinator::lastActionChanged, this, &DraftsArea::bump);
        m_links << connect(m_undo.data(), &UndoCoordinator::undoChanged, this, &DraftsArea::undoChanged);
        for (auto changed : {&UndoCoordinator::reasonAsksChanged, &UndoCoordinator::reasonHeadlinesChanged})
            m_links << connect(m_undo.data(), changed, this, &DraftsArea::reasonsChanged);
    }
    refresh();
    Q_EMIT undoChanged();
    Q_EMIT reasonsChanged();
}

void DraftsArea::reconcile()
{
    const ApprovalsStore *approvals = this->approvals();
    if (m_undo && approvals && approvals->value()) {
        // What the answer settles shows in the one build below, not in one of its own.
        const QScopedValueRollback holding(m_reconciling, true);
        // Change signals raised during sync end in decisionsMoved, which stays quiet while the
        // flag is set. The flag falls back at the end of this block, before refresh runs.
        m_undo->sync(approvals->value()->items);
    }
    refresh();
    Q_EMIT reconciled();
}

void DraftsArea::decisionsMoved()
{
    if (!m_reconciling)
        refresh();
}

void DraftsArea::refresh()
{
    ApprovalsStore *approvals = this->approvals();
    m_list->update(approvals ? approvals->value() : std::nullopt, m_undo.data());
    // Entries are added or overwritten but not taken out here, so a draft that has left the
    // store's answer keeps its last known form until relink clears the map.
    if (approvals && approvals->value())
        for (const Approval &draft : approvals->value()->items)
            m_lastSeen.insert(draft.id, draft);
    // Ids gather here too, so a draft stays marked as handled elsewhere even if the coordinator
    // later drops its outcome.
    if (m_undo)
        for (auto outcome = m_undo->outcomes().cbegin(); outcome != m_undo->outcomes().cend(); ++outcome)
            if (outcome->kind == UndoCoordinator::Outcome::Already)
                m_handledElsewhere.insert(outcome.key());
    bump();
    // Told after bump, so a listener of loadedChanged finds the cards already rebuilt.
    const bool loaded = approvals && approvals->hasValue();
    if (loaded != m_loaded) {
        m_loaded = loaded;
        Q_EMIT loadedChanged();
    }
}

// cardsChanged goes out even when no row differs, since DraftCardState uses it to read its
// countdown again.
void DraftsArea::bump()
{
    rebuildCards();
    Q_EMIT cardsChanged();
}

void DraftsArea::rebuildCards(const QString &fresh)
{
    // The facts of the drafts cards show, worked out again (or only the fresh
    // one's, when a card just came); only the rows that differ change, so a
    // view of one draft hears nothing of another's decision.
    QList<DraftFacts> cards;
    const ApprovalsStore *store = approvals();
    if (store && store->value()) {
        cards.reserve(m_watched.size());
        for (const Approval &draft : store->value()->items) {
            if (!m_watched.contains(draft.id))
                continue;
            // With A and B watched and fresh naming B, A's row is copied and B's is worked out.
            // With fresh empty, both are worked out.
            const DraftFacts *kept = fresh.isEmpty() || draft.id == fresh ? nullptr : m_cards->find(draft.id);
            cards.append(kept ? *kept : DraftCard::facts(*this, draft));
        }
    }
    // Without a store value the new list is empty, which leaves no rows.
    m_cards->apply(std::move(cards));
}

// Answers for unwatched drafts as well: those have no row, so their facts are worked out at each
// call.
std::optional<DraftFacts> DraftsArea::facts(const QString &id) const
{
    if (const DraftFacts *kept = m_cards->find(id))
        return *kept;
    const ApprovalsStore *store = approvals();
    if (!store || !store->value())
        return std::nullopt;
    for (const Approval &draft : store->value()->items)
        if (draft.id == id)
            return DraftCard::facts(*this, draft);
    return std::nullopt;
}

// Counts the cards on each draft, so every watch needs its unwatch. Two cards on one id build the
// row once and bring the count to 2; the first unwatch leaves 1 and the row stays, the second
// reaches 0 and removes it.
void DraftsArea::watch(const QString &id)
{
    if (!id.isEmpty() && m_watched[id]++ == 0)
        rebuildCards(id);
}

void DraftsArea::unwatch(const QString &id)
{
    const auto watched = m_watched.find(id);
    if (watched == m_watched.end() || --*watched > 0)
        return;
    // Erased before the row goes, so a rebuild set off by the model's signals would not bring the
    // row back.
    m_watched.erase(watched);
    if (m_cards->find(id))
        m_cards->apply([&] {
            QList<DraftFacts> rows = m_cards->rows();
            rows.removeIf([&](const DraftFacts &row) { return row.key == id; });
            return rows;
        }());
}

UndoCoordinator *DraftsArea::undo() const
{
    return m_undo.data();
}

std::optional<Approval> DraftsArea::approval(const QString &id) const
{
    const ApprovalsStore *store = approvals();
    const Approval *draft = store && store->value() ? store->value()->item(id) : nullptr;
    return draft ? std::optional<Approval>(*draft) : std::nullopt;
}

ClientClock DraftsArea::clock() const
{
    return m_session ? m_session->clock() : ClientClock();
}

std::optional<HomeGoal> DraftsArea::crewGoal(const QString &goalId) const
{
    return DashStores::goalIn(m_session ? m_session->homeIfOffered() : nullptr, goalId);
}

bool DraftsArea::facesOn() const
{
    const HomeStore *store = m_session ? m_session->homeIfOffered() : nullptr;
    // Faces count as on until a home answer says otherwise, so a missing session or store also
    // gives true.
    return !store || !store->value() || store->value()->viewer.facesOn;
}

QString DraftsArea::undoableId() const
{
    return m_undo ? m_undo->undoableId().value_or(QString()) : QString();
}

QString DraftsArea::undoTitle() const
{
    return m_undo ? m_undo->undoTitle().value_or(QString()) : QString();
}

void DraftsArea::setMenuUndoFallback(bool locked, const std::optional<QString> &toastUndoTitle)
{
    m_windowLocked = locked;
    m_toastUndoTitle = toastUndoTitle;
    reviewUndoActionTitle();
}

// A locked window offers no title at all; otherwise the coordinator's title wins over the toast's.
std::optional<QString> DraftsArea::undoActionTitle() const
{
    if (m_windowLocked)
        return std::nullopt;
    if (m_undo) {
        if (auto title = m_undo->undoTitle())
            return title;
    }
    return m_toastUndoTitle;
}

void DraftsArea::reviewUndoActionTitle()
{
    // The resulting title is compared, so a new toast title hidden behind a decision's own title
    // raises no signal.
    const std::optional<QString> title = undoActionTitle();
    if (title == m_shownUndoTitle)
        return;
    m_shownUndoTitle = title;
    Q_EMIT undoActionTitleChanged();
}

double DraftsArea::windowSeconds() const
{
    return m_undo ? m_undo->windowSeconds() : 0;
}

// Puts the lock message in the problem text as well as refusing. Having no session counts as not
// locked, which is why the callers also test m_undo.
bool DraftsArea::refuseWhileLocked()
{
    if (!m_session || !m_session->locked())
        return false;
    setProblem(SessionBundle::lockedText);
    return true;
}

bool DraftsArea::approve(const QString &id)
{
    if (refuseWhileLocked() || !m_undo)
        return false;
    return m_undo->start(id, DecisionAction::Approve);
}

bool DraftsArea::cancel(const QString &id)
{
    if (refuseWhileLocked() || !m_undo)
        return false;
    return m_undo->start(id, DecisionAction::Cancel);
}

bool DraftsArea::takeBack(const QString &id)
{
    return m_undo && m_undo->undo(id);
}

bool DraftsArea::retry(const QString &id)
{
    if (refuseWhileLocked() || !m_undo)
        return false;
    return m_undo->retry(id);
}

void DraftsArea::later(const QString &id)
{
    if (m_undo)
        m_undo->later(id);
}

void DraftsArea::giveReason(const QString &id, const QString &reason)
{
    if (m_undo)
        m_undo->sendReason(id, reason);
}

int DraftsArea::secondsLeft(const QString &id) const
{
    return m_undo ? m_undo->secondsLeft(id) : 0;
}

// Gives back the message to show, or nothing once the service took the edit. The arguments come by
// value because the coroutine can outlive the caller's own.
QCoro::Task<std::optional<QString>> DraftsArea::editDraft(QString id, QMap<QString, QString> fields)
{
    // Without a client nothing was changed, so saying nothing would read as success.
    if (!m_session)
        co_return APIError::unreachable().message();
    if (m_session->locked())
        co_return SessionBundle::lockedText;
    // An empty map goes too: saving without a change still settles on the service's side.
    JSONValue::Object changed;
    for (auto field = fields.cbegin(); field != fields.cend(); ++field)
        changed.insert(field.key(), field.value());
    // Both are taken before the wait: afterwards the area may be deleted or serving another
    // session, so it is reached only through self and only if the generation still matches.
    QPointer<DraftsArea> self(this);
    const int generation = m_generation;
    QPointer<APIClient> api(m_session->api);
    JSONValue::Object body;
    body.insert(QStringLiteral("pid"), id);
    body.insert(QStringLiteral("fields"), changed);
    const APIResult<JSONValue> sent = co_await api->postDash(QStringLiteral("draft-edit"), body);
    if (!sent)
        co_return sent.error().message();
    // The rewritten draft replaces the old one, unless the session changed meanwhile.
    if (self && self->m_generation == generation && self->approvals())
        co_await self->approvals()->refresh(true, false);
    // The edit itself went through, so the refresh above does not affect the result.
    co_return std::nullopt;
}

// A refusal by editDraft, such as for a locked session, comes back as a message through runEdit,
// so nothing is checked here.
void DraftsArea::edit(const QString &id, const QVariantMap &fields)
{
    QMap<QString, QString> texts;
    for (auto field = fields.cbegin(); field != fields.cend(); ++field)
        texts.insert(field.key(), field.value().toString());
    setProblem({});
    setBusy(true);
    spawn(runEdit(this, m_generation, id, std::move(texts)));
}

QCoro::Task<> DraftsArea::runEdit(QPointer<DraftsArea> self, int generation, QString id, QMap<QString, QString> fields)
{
    const std::optional<QString> said = co_await self->editDraft(id, std::move(fields));
    // A session that ended meanwhile took its edit with it.
    if (!self || self->m_generation != generation)
        co_return;
    // Busy and problem are settled before edited goes out, so its listeners read the outcome of
    // this edit. No message means success and is passed on as true.
    self->setBusy(false);
    self->setProblem(said.value_or(QString()));
    Q_EMIT self->edited(id, !said);
}

void DraftsArea::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void DraftsArea::setProblem(const QString &problem)
{
    if (problem == m_problem)
        return;
    m_problem = problem;
    Q_EMIT problemChanged();
}
