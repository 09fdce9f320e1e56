#pragma once
#include "app/drafts/DraftTicks.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class DraftsArea;
struct DraftFacts;

// One draft's card over the drafts area. What the card shows of the draft is
// the draft's row of the area's `cards` (`facts`, a DraftFacts), handed on
// only when that row changes. What this object keeps of its own is what moves
// by the instant: the undo countdown (read again when the view's timer asks,
// refreshUndo, and when a decision moves), the sending card's texts
// (refreshSending), the editor's setup (takeForEditing) and the reason asked
// after a cancel. Empty values while the draft is not listed.
class DraftCardState : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("app/drafts/DraftFacts.h")
    Q_PROPERTY(QString draftId READ draftId WRITE setDraftId NOTIFY draftIdChanged)
    Q_PROPERTY(DraftFacts facts READ facts NOTIFY factsChanged)
    Q_PROPERTY(DraftReasonAsk reason READ reason NOTIFY reasonChanged)
    Q_PROPERTY(DraftUndoTick undo READ undo NOTIFY undoTickChanged)
    Q_PROPERTY(DraftSendingTick sending READ sending NOTIFY sendingChanged)
    Q_PROPERTY(DraftEditorSetup editor READ editor NOTIFY editorChanged)

public:
    // Which card stands: the draft, "Sending...", or "Already handled elsewhere.".
    enum class Face { DraftFace, SendingFace, AlreadyFace };
    Q_ENUM(Face)
    // What stands at the card's bottom: the decision row, the stale-today row,
    // the undo bar (or hairline), the "Sending..." line, or nothing.
    enum class Decision { DecisionRow, StaleRow, PendingUndo, OnTheWire, NoDecision };
    Q_ENUM(Decision)
    enum class Failure { NoFailure, ServerFailure, LocalFailure };
    Q_ENUM(Failure)
    // The connection note over the decision row.
    enum class Note { NoNote, Checking, Offline };
    Q_ENUM(Note)

    explicit DraftCardState(DraftsArea *drafts, QObject *parent = nullptr);
    // The drafts handed after construction, as QML hands them; the first ones count.
    void attach(DraftsArea *drafts);
    ~DraftCardState() override;

    const QString &draftId() const { return m_draftId; }
    void setDraftId(const QString &id);
    // The draft's row of the area's cards; empty (not listed) when it has none.
    DraftFacts facts() const;
    const DraftReasonAsk &reason() const { return m_reason; }
    const DraftUndoTick &undo() const { return m_undo; }
    const DraftSendingTick &sending() const { return m_sending; }
    const DraftEditorSetup &editor() const { return m_editor; }

    // The undo countdown at this instant (the views' 0.1 s timer).
    Q_INVOKABLE void refreshUndo();
    // The sending card's texts at this instant (the sending card's 1 s timer).
    Q_INVOKABLE void refreshSending();
    // The editor opens: the draft as it is now is what a save compares against.
    Q_INVOKABLE void takeForEditing();

Q_SIGNALS:
    void draftIdChanged();
    // Only when this draft's row changed, came or went.
    void factsChanged();
    void reasonChanged();
    void undoTickChanged();
    void sendingChanged();
    void editorChanged();

private:
    void rowsChanged(int first, int last);
    void presenceMayHaveChanged();
    void rereadReason();

    QPointer<DraftsArea> m_drafts;
    QString m_draftId;
    bool m_listed = false;
    DraftReasonAsk m_reason;
    DraftUndoTick m_undo;
    DraftSendingTick m_sending;
    DraftEditorSetup m_editor;
};
