/*
 * Keeps one draft's card in step with the drafts area. Setting an id or attaching an area makes
 * this object watch the draft, which gives a listed draft its row in the area's cards; signals
 * from that model and from the area then decide which of the card's own signals go out. Countdown,
 * sending and reason values are compared with the last ones held, so an unchanged reading raises
 * nothing.
 */
#include "app/drafts/DraftCardState.h"

#include "app/drafts/DraftFacts.h"
#include "app/drafts/DraftFactsModel.h"
#include "app/drafts/DraftsArea.h"

DraftCardState::DraftCardState(DraftsArea *drafts, QObject *parent) : QObject(parent)
{
    attach(drafts);
}

void DraftCardState::attach(DraftsArea *drafts)
{
    if (!drafts || m_drafts)
        return;
    m_drafts = drafts;
    DraftFactsModel *cards = drafts->cards();
    connect(cards, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &to) { rowsChanged(from.row(), to.row()); });
    for (auto moved : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(cards, moved, this, &DraftCardState::presenceMayHaveChanged);
    connect(cards, &QAbstractItemModel::modelReset, this, &DraftCardState::presenceMayHaveChanged);
    // A decision starting or ending shows in the countdown at once, not at the next tick.
    connect(drafts, &DraftsArea::cardsChanged, this, &DraftCardState::refreshUndo);
    connect(drafts, &DraftsArea::reasonsChanged, this, &DraftCardState::rereadReason);
    if (m_draftId.isEmpty())
        return;
    // An id set before the drafts came: read it now.
    drafts->watch(m_draftId);
    m_listed = cards->find(m_draftId);
    Q_EMIT factsChanged();
    rereadReason();
    refreshUndo();
}

DraftCardState::~DraftCardState()
{
    // Pairs with the watch made in attach or setDraftId, so the area can drop the row once no
    // other card shows this draft.
    if (m_drafts)
        m_drafts->unwatch(m_draftId);
}

void DraftCardState::setDraftId(const QString &id)
{
    if (id == m_draftId)
        return;
    // The new draft is watched before it is looked up below, because the area's cards hold rows
    // for watched drafts only. m_draftId still names the old draft here, so model signals raised
    // by these calls are judged against the old id.
    if (m_drafts) {
        m_drafts->watch(id);
        m_drafts->unwatch(m_draftId);
    }
    m_draftId = id;
    Q_EMIT draftIdChanged();
    // These belonged to the previous draft and stay empty until takeForEditing and refreshSending
    // are called for the new one.
    m_editor = {};
    m_sending = {};
    m_listed = m_drafts && m_drafts->cards()->find(m_draftId);
    Q_EMIT editorChanged();
    Q_EMIT sendingChanged();
    Q_EMIT factsChanged();
    rereadReason();
    refreshUndo();
}

DraftFacts DraftCardState::facts() const
{
    const DraftFacts *facts = m_drafts ? m_drafts->cards()->find(m_draftId) : nullptr;
    return facts ? *facts : DraftFacts();
}

void DraftCardState::rowsChanged(int first, int last)
{
    // An unlisted draft gives -1, which is below any first row, so a change to rows 0 to 2 passes
    // it by.
    const int row = m_drafts ? m_drafts->cards()->indexOf(m_draftId) : -1;
    if (row >= first && row <= last)
        Q_EMIT factsChanged();
}

void DraftCardState::presenceMayHaveChanged()
{
    // Other drafts' rows come and go through the same signals, so only a flip of this draft's own
    // presence counts.
    const bool listed = m_drafts && m_drafts->cards()->find(m_draftId);
    if (listed == m_listed)
        return;
    m_listed = listed;
    Q_EMIT factsChanged();
}

void DraftCardState::rereadReason()
{
    DraftReasonAsk reason;
    if (m_drafts) {
        reason.headline = m_drafts->reasonHeadline(m_draftId);
        reason.sending = m_drafts->reasonSending(m_draftId);
        reason.note = m_drafts->reasonNote(m_draftId);
    }
    if (reason == m_reason)
        return;
    m_reason = reason;
    Q_EMIT reasonChanged();
}

void DraftCardState::refreshUndo()
{
    const DraftUndoTick tick = m_drafts ? m_drafts->undoTick(m_draftId).value_or(DraftUndoTick()) : DraftUndoTick();
    if (tick == m_undo)
        return;
    m_undo = tick;
    Q_EMIT undoTickChanged();
}

void DraftCardState::refreshSending()
{
    const DraftSendingTick tick
        = m_drafts ? m_drafts->sendingTick(m_draftId).value_or(DraftSendingTick()) : DraftSendingTick();
    if (tick == m_sending)
        return;
    m_sending = tick;
    Q_EMIT sendingChanged();
}

void DraftCardState::takeForEditing()
{
    m_editor = m_drafts ? m_drafts->editorSetup(m_draftId).value_or(DraftEditorSetup()) : DraftEditorSetup();
    Q_EMIT editorChanged();
}
