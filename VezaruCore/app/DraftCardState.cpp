/*
 * Turns one draft id into the values the approval screens bind to. The card and eyebrow are built
 * on first read from the drafts area and cached until cardsMoved() drops both. The undo, sending
 * and editor values are snapshots instead, replaced only by their refresh calls or by a new draft
 * id, while the reason texts are asked of the area on each read. Getters fall back to empty or
 * default values when there is no area or no such draft, so views can bind before either exists.
 */
#include "app/DraftCardState.h"

#include "app/DraftCard.h"
#include "app/DraftRowsModel.h"
#include "app/DraftsArea.h"
#include "home/HomeCopy.h"

// Both line models are made before the null check and owned by this object, so rows() and
// changes() return a usable model even without an area.
DraftCardState::DraftCardState(DraftsArea *drafts, QObject *parent)
    : QObject(parent), m_drafts(drafts), m_rows(new DraftRowsModel(this)), m_changes(new DraftRowsModel(this))
{
    if (!drafts)
        return;
    connect(drafts, &DraftsArea::cardsChanged, this, &DraftCardState::cardsMoved);
    // Signal to signal: the reason getters keep no copy, so telling the views to read again is
    // enough.
    connect(drafts, &DraftsArea::reasonsChanged, this, &DraftCardState::reasonChanged);
}

// Defined here because the header only forward-declares the structs held by unique_ptr, and
// deleting them needs their full types.
DraftCardState::~DraftCardState() = default;

// Moves the whole object to another draft. The editor and sending snapshots belong to the old id
// and are cleared here, since cardsMoved() does not touch them; it does rebuild the card and the
// undo countdown.
void DraftCardState::setDraftId(const QString &id)
{
    // Setting the same id again must stay silent, or it would throw away an open editor's setup.
    if (id == m_draftId)
        return;
    m_draftId = id;
    Q_EMIT draftIdChanged();
    m_editor.reset();
    m_sending.reset();
    Q_EMIT editorChanged();
    Q_EMIT sendingChanged();
    cardsMoved();
}

// Drops the cached card and eyebrow and tells the views to read again. The caches must go before
// the signals, because a binding reads its getter as soon as it is notified.
void DraftCardState::cardsMoved()
{
    m_facts.reset();
    m_eyebrow.reset();
    // Shown lines change here rather than in the middle of a view's binding.
    if (m_linesShown)
        facts();
    Q_EMIT changed();
    // The reason texts depend on the draft id as well as on the area, so a new id has to announce
    // them too.
    Q_EMIT reasonChanged();
    refreshUndo();
}

// Builds the card once per change and hands out the cached copy afterwards. The reference is good
// only until the next cardsMoved(), which is why the public getters return copies.
const DraftCard::Facts &DraftCardState::facts() const
{
    if (!m_facts) {
        const std::optional<Approval> draft = m_drafts ? m_drafts->approval(m_draftId) : std::nullopt;
        // Without a draft the defaults stand: listed is false, and the decision is NoDecision, so
        // no controls are offered. The cache is filled before the models are touched, so a view
        // that reads a getter while rows change finds it and does not start a second build.
        m_facts = std::make_unique<DraftCard::Facts>(draft ? DraftCard::make(*m_drafts, *draft) : DraftCard::Facts());
        // The lines follow the card; their rows change in place.
        m_rows->show(m_facts->rows);
        m_changes->show(m_facts->changes);
    }
    return *m_facts;
}

// Cached like facts(), but with no models to fill, so it can wait for the first read even while a
// view is showing.
const DraftCard::Eyebrow &DraftCardState::eyebrow() const
{
    if (!m_eyebrow) {
        const std::optional<Approval> draft = m_drafts ? m_drafts->approval(m_draftId) : std::nullopt;
        // Stored even when there is no draft, so the empty answer is cached too. Its defaults are
        // not all blank: facesOn is true and shape is "pebble".
        m_eyebrow = std::make_unique<DraftCard::Eyebrow>();
        if (draft) {
            *m_eyebrow = DraftCard::eyebrow(*m_drafts, *draft);
            const QString line = DraftCard::waitingLine(*m_drafts, *draft);
            // The waiting line comes from its own function and is written over whatever the
            // eyebrow carried. The spoken form is derived from the same string, so the two cannot
            // disagree.
            m_eyebrow->waiting = line;
            m_eyebrow->waitingSpoken = HomeCopy::spoken(line);
        }
    }
    return *m_eyebrow;
}

// Replaces the countdown snapshot as a whole, so the fraction, seconds and texts read between two
// calls belong to the same instant. The signal goes out on each call, changed or not.
void DraftCardState::refreshUndo()
{
    const std::optional<DraftCard::UndoTick> tick = m_drafts ? m_drafts->undoTick(m_draftId) : std::nullopt;
    // A null pointer is what undoPending() reports as nothing pending.
    m_undo = tick ? std::make_unique<DraftCard::UndoTick>(*tick) : nullptr;
    Q_EMIT undoTickChanged();
}

// Works like refreshUndo(), but cardsMoved() does not call it: the texts keep their last reading
// until the next call or a new draft id.
void DraftCardState::refreshSending()
{
    const std::optional<DraftCard::SendingTick> tick = m_drafts ? m_drafts->sendingTick(m_draftId) : std::nullopt;
    m_sending = tick ? std::make_unique<DraftCard::SendingTick>(*tick) : nullptr;
    Q_EMIT sendingChanged();
}

// Freezes the draft for the editor. Later card changes leave this snapshot alone, so the fields do
// not shift under someone typing; calling it again takes a new one.
void DraftCardState::takeForEditing()
{
    const std::optional<DraftCard::EditorSetup> setup = m_drafts ? m_drafts->editorSetup(m_draftId) : std::nullopt;
    m_editor = setup ? std::make_unique<DraftCard::EditorSetup>(*setup) : nullptr;
    Q_EMIT editorChanged();
}

bool DraftCardState::listed() const { return facts().listed; }

// ---- the card
QString DraftCardState::kindLabel() const { return facts().kindLabel; }
QString DraftCardState::drafted() const { return facts().drafted; }
QString DraftCardState::title() const { return facts().title; }
bool DraftCardState::titleRtl() const { return facts().titleRtl; }
QString DraftCardState::cardLabel() const { return facts().cardLabel; }
QString DraftCardState::explanation() const { return facts().explanation; }
QString DraftCardState::effect() const { return facts().effect; }
bool DraftCardState::held() const { return facts().held; }
bool DraftCardState::heldByReviewer() const { return facts().heldByReviewer; }
QString DraftCardState::heldPhrase() const { return facts().heldPhrase; }
QString DraftCardState::heldText() const { return facts().heldText; }
// The first call marks the lines as shown, and the mark is never cleared. From then on
// cardsMoved() refills the models eagerly; until then they are filled only when some card value is
// read. The returned pointer stays the same for this object's life, and only its contents change.
DraftRowsModel *DraftCardState::rows() const
{
    m_linesShown = true;
    // Called for its side effect: building the card fills the model about to be returned.
    facts();
    return m_rows;
}
DraftRowsModel *DraftCardState::changes() const
{
    m_linesShown = true;
    facts();
    return m_changes;
}
QString DraftCardState::changesSpoken() const { return facts().changesSpoken; }
QStringList DraftCardState::lineCells() const { return facts().lineCells; }
QString DraftCardState::total() const { return facts().total; }
QString DraftCardState::invoiceLabel() const { return facts().invoiceLabel; }
QStringList DraftCardState::steps() const { return facts().steps; }
QString DraftCardState::body() const { return facts().body; }
bool DraftCardState::bodyLong() const { return facts().bodyLong; }
bool DraftCardState::bodyRtl() const { return facts().bodyRtl; }
QString DraftCardState::moreLabel() const { return facts().moreLabel; }
QString DraftCardState::check() const { return facts().check; }
QString DraftCardState::rollback() const { return facts().rollback; }
QString DraftCardState::why() const { return facts().why; }
QStringList DraftCardState::shapedBy() const { return facts().shapedBy; }
DraftCardState::Failure DraftCardState::failure() const { return facts().failure; }
QString DraftCardState::failureLine() const { return facts().failureLine; }
DraftCardState::Face DraftCardState::face() const { return facts().face; }
QString DraftCardState::alreadyText() const { return DraftCard::alreadyText; }
DraftCardState::Decision DraftCardState::decision() const { return facts().decision; }
DraftCardState::Note DraftCardState::statusNote() const { return facts().statusNote; }
QString DraftCardState::statusText() const { return facts().statusText; }
QString DraftCardState::approveLabel() const { return facts().approveLabel; }
QString DraftCardState::staleWarning() const { return facts().staleWarning; }
QString DraftCardState::wireLine() const { return facts().wireLine; }
bool DraftCardState::hairline() const { return facts().hairline; }

// ---- the sheets
QString DraftCardState::eyebrowLine() const { return eyebrow().line; }
QString DraftCardState::eyebrowSpoken() const { return eyebrow().spoken; }
bool DraftCardState::hasGoal() const { return eyebrow().hasGoal; }
bool DraftCardState::facesOn() const { return eyebrow().facesOn; }
QString DraftCardState::helperShape() const { return eyebrow().shape; }
QString DraftCardState::helperColour() const { return eyebrow().colour; }
QString DraftCardState::helperInitial() const { return eyebrow().initial; }
QString DraftCardState::helperName() const { return eyebrow().name; }
QString DraftCardState::goalTitle() const { return eyebrow().goalTitle; }
double DraftCardState::goalProgress() const { return eyebrow().progress; }
bool DraftCardState::goalNeedsYou() const { return eyebrow().needsYou; }
bool DraftCardState::goalPaused() const { return eyebrow().paused; }
bool DraftCardState::goalDone() const { return eyebrow().done; }
bool DraftCardState::goalMuted() const { return eyebrow().muted; }
QString DraftCardState::waitingLine() const { return eyebrow().waiting; }
QString DraftCardState::waitingSpoken() const { return eyebrow().waitingSpoken; }

// ---- the reason ask
QString DraftCardState::reasonHeadline() const { return m_drafts ? m_drafts->reasonHeadline(m_draftId) : QString(); }
// Read straight from the area, with no snapshot, so it is current whenever a view asks.
bool DraftCardState::reasonSending() const { return m_drafts && m_drafts->reasonSending(m_draftId); }
QString DraftCardState::reasonNote() const { return m_drafts ? m_drafts->reasonNote(m_draftId) : QString(); }

// ---- the countdowns
bool DraftCardState::undoPending() const { return m_undo != nullptr; }
// Zero here can mean a countdown that has run out or none at all; undoPending() tells the two
// apart.
double DraftCardState::undoFraction() const { return m_undo ? m_undo->fraction : 0; }
int DraftCardState::undoSecondsLeft() const { return m_undo ? m_undo->secondsLeft : 0; }
bool DraftCardState::undoShowNumber() const { return m_undo && m_undo->showNumber; }
QString DraftCardState::undoTitle() const { return m_undo ? m_undo->title : QString(); }
QString DraftCardState::undoSpoken() const { return m_undo ? m_undo->spoken : QString(); }
QString DraftCardState::undoLabel() const { return m_undo ? m_undo->undoLabel : QString(); }
bool DraftCardState::undoArmed() const { return m_undo && m_undo->armed; }
bool DraftCardState::undoInFlight() const { return m_undo && m_undo->inFlight; }
QString DraftCardState::hairlineLine() const { return m_undo ? m_undo->hairlineLine : QString(); }
QString DraftCardState::hairlineCount() const { return m_undo ? m_undo->hairlineCount : QString(); }
QString DraftCardState::hairlineSpoken() const { return m_undo ? m_undo->hairlineSpoken : QString(); }
// Empty until the first refreshSending() after a new draft id, as setDraftId() clears the
// snapshot.
QString DraftCardState::sendingStatus() const { return m_sending ? m_sending->status : QString(); }
bool DraftCardState::sendingStillGoing() const { return m_sending && m_sending->stillGoing; }
QString DraftCardState::sendingNothingLost() const { return m_sending ? m_sending->nothingLost : QString(); }

// ---- the editor
QString DraftCardState::editorBodyKey() const { return m_editor ? m_editor->bodyKey : QString(); }
bool DraftCardState::editorHasSubject() const { return m_editor && m_editor->hasSubject; }
QString DraftCardState::editorSubject() const { return m_editor ? m_editor->subject : QString(); }
QString DraftCardState::editorText() const { return m_editor ? m_editor->text : QString(); }
QString DraftCardState::editorToLine() const { return m_editor ? m_editor->toLine : QString(); }
QString DraftCardState::editorKindLabel() const { return m_editor ? m_editor->kindLabel : QString(); }
QString DraftCardState::editorApproveLabel() const { return m_editor ? m_editor->approveLabel : QString(); }
QString DraftCardState::editorExplainLabel() const { return m_editor ? m_editor->explainLabel : QString(); }
