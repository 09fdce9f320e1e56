#pragma once
#include "app/DraftRowsModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class DraftsArea;
namespace DraftCard {
struct Facts;
struct Eyebrow;
struct UndoTick;
struct SendingTick;
struct EditorSetup;
} // namespace DraftCard

// One draft as the approval screens show it, over the drafts area: the card
// in words (see DraftCard.h), the eyebrow and waiting line of the sheets, the
// cancel reason ask, the editor's setup, and the two countdowns. The card
// follows every change the area reports; the countdowns are read again when
// the view's timer asks (refreshUndo, refreshSending) and on those changes.
// Empty values while the draft is not listed.
class DraftCardState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString draftId READ draftId WRITE setDraftId NOTIFY draftIdChanged)
    Q_PROPERTY(bool listed READ listed NOTIFY changed)
    // ---- the card
    Q_PROPERTY(QString kindLabel READ kindLabel NOTIFY changed)
    Q_PROPERTY(QString drafted READ drafted NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool titleRtl READ titleRtl NOTIFY changed)
    Q_PROPERTY(QString cardLabel READ cardLabel NOTIFY changed)
    Q_PROPERTY(QString explanation READ explanation NOTIFY changed)
    Q_PROPERTY(QString effect READ effect NOTIFY changed)
    Q_PROPERTY(bool held READ held NOTIFY changed)
    Q_PROPERTY(bool heldByReviewer READ heldByReviewer NOTIFY changed)
    Q_PROPERTY(QString heldPhrase READ heldPhrase NOTIFY changed)
    Q_PROPERTY(QString heldText READ heldText NOTIFY changed)
    Q_PROPERTY(DraftRowsModel *rows READ rows NOTIFY changed)
    Q_PROPERTY(DraftRowsModel *changes READ changes NOTIFY changed)
    Q_PROPERTY(QString changesSpoken READ changesSpoken NOTIFY changed)
    // The invoice lines' cells, four to a line: item, quantity, price, amount.
    Q_PROPERTY(QStringList lineCells READ lineCells NOTIFY changed)
    Q_PROPERTY(QString total READ total NOTIFY changed)
    Q_PROPERTY(QString invoiceLabel READ invoiceLabel NOTIFY changed)
    Q_PROPERTY(QStringList steps READ steps NOTIFY changed)
    Q_PROPERTY(QString body READ body NOTIFY changed)
    Q_PROPERTY(bool bodyLong READ bodyLong NOTIFY changed)
    Q_PROPERTY(bool bodyRtl READ bodyRtl NOTIFY changed)
    Q_PROPERTY(QString moreLabel READ moreLabel NOTIFY changed)
    Q_PROPERTY(QString check READ check NOTIFY changed)
    Q_PROPERTY(QString rollback READ rollback NOTIFY changed)
    Q_PROPERTY(QString why READ why NOTIFY changed)
    Q_PROPERTY(QStringList shapedBy READ shapedBy NOTIFY changed)
    Q_PROPERTY(Failure failure READ failure NOTIFY changed)
    Q_PROPERTY(QString failureLine READ failureLine NOTIFY changed)
    Q_PROPERTY(Face face READ face NOTIFY changed)
    Q_PROPERTY(QString alreadyText READ alreadyText CONSTANT)
    Q_PROPERTY(Decision decision READ decision NOTIFY changed)
    Q_PROPERTY(Note statusNote READ statusNote NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(QString approveLabel READ approveLabel NOTIFY changed)
    Q_PROPERTY(QString staleWarning READ staleWarning NOTIFY changed)
    Q_PROPERTY(QString wireLine READ wireLine NOTIFY changed)
    // The home layout shows the send hairline in place of the undo bar.
    Q_PROPERTY(bool hairline READ hairline NOTIFY changed)
    // ---- the sheets
    Q_PROPERTY(QString eyebrowLine READ eyebrowLine NOTIFY changed)
    Q_PROPERTY(QString eyebrowSpoken READ eyebrowSpoken NOTIFY changed)
    Q_PROPERTY(bool hasGoal READ hasGoal NOTIFY changed)
    Q_PROPERTY(bool facesOn READ facesOn NOTIFY changed)
    Q_PROPERTY(QString helperShape READ helperShape NOTIFY changed)
    Q_PROPERTY(QString helperColour READ helperColour NOTIFY changed)
    Q_PROPERTY(QString helperInitial READ helperInitial NOTIFY changed)
    Q_PROPERTY(QString helperName READ helperName NOTIFY changed)
    Q_PROPERTY(QString goalTitle READ goalTitle NOTIFY changed)
    Q_PROPERTY(double goalProgress READ goalProgress NOTIFY changed)
    Q_PROPERTY(bool goalNeedsYou READ goalNeedsYou NOTIFY changed)
    Q_PROPERTY(bool goalPaused READ goalPaused NOTIFY changed)
    Q_PROPERTY(bool goalDone READ goalDone NOTIFY changed)
    Q_PROPERTY(bool goalMuted READ goalMuted NOTIFY changed)
    Q_PROPERTY(QString waitingLine READ waitingLine NOTIFY changed)
    Q_PROPERTY(QString waitingSpoken READ waitingSpoken NOTIFY changed)
    // ---- the reason asked after a cancel
    Q_PROPERTY(QString reasonHeadline READ reasonHeadline NOTIFY reasonChanged)
    Q_PROPERTY(bool reasonSending READ reasonSending NOTIFY reasonChanged)
    Q_PROPERTY(QString reasonNote READ reasonNote NOTIFY reasonChanged)
    // ---- the undo countdown of a pending decision (empty when none is pending)
    Q_PROPERTY(bool undoPending READ undoPending NOTIFY undoTickChanged)
    Q_PROPERTY(double undoFraction READ undoFraction NOTIFY undoTickChanged)
    Q_PROPERTY(int undoSecondsLeft READ undoSecondsLeft NOTIFY undoTickChanged)
    Q_PROPERTY(bool undoShowNumber READ undoShowNumber NOTIFY undoTickChanged)
    Q_PROPERTY(QString undoTitle READ undoTitle NOTIFY undoTickChanged)
    Q_PROPERTY(QString undoSpoken READ undoSpoken NOTIFY undoTickChanged)
    Q_PROPERTY(QString undoLabel READ undoLabel NOTIFY undoTickChanged)
    Q_PROPERTY(bool undoArmed READ undoArmed NOTIFY undoTickChanged)
    Q_PROPERTY(bool undoInFlight READ undoInFlight NOTIFY undoTickChanged)
    Q_PROPERTY(QString hairlineLine READ hairlineLine NOTIFY undoTickChanged)
    Q_PROPERTY(QString hairlineCount READ hairlineCount NOTIFY undoTickChanged)
    Q_PROPERTY(QString hairlineSpoken READ hairlineSpoken NOTIFY undoTickChanged)
    // ---- the sending card's texts
    Q_PROPERTY(QString sendingStatus READ sendingStatus NOTIFY sendingChanged)
    Q_PROPERTY(bool sendingStillGoing READ sendingStillGoing NOTIFY sendingChanged)
    Q_PROPERTY(QString sendingNothingLost READ sendingNothingLost NOTIFY sendingChanged)
    // ---- the draft editor, as takeForEditing found the draft
    Q_PROPERTY(QString editorBodyKey READ editorBodyKey NOTIFY editorChanged)
    Q_PROPERTY(bool editorHasSubject READ editorHasSubject NOTIFY editorChanged)
    Q_PROPERTY(QString editorSubject READ editorSubject NOTIFY editorChanged)
    Q_PROPERTY(QString editorText READ editorText NOTIFY editorChanged)
    Q_PROPERTY(QString editorToLine READ editorToLine NOTIFY editorChanged)
    Q_PROPERTY(QString editorKindLabel READ editorKindLabel NOTIFY editorChanged)
    Q_PROPERTY(QString editorApproveLabel READ editorApproveLabel NOTIFY editorChanged)
    Q_PROPERTY(QString editorExplainLabel READ editorExplainLabel NOTIFY editorChanged)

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
    ~DraftCardState() override;

    const QString &draftId() const { return m_draftId; }
    void setDraftId(const QString &id);
    bool listed() const;

    QString kindLabel() const;
    QString drafted() const;
    QString title() const;
    bool titleRtl() const;
    QString cardLabel() const;
    QString explanation() const;
    QString effect() const;
    bool held() const;
    bool heldByReviewer() const;
    QString heldPhrase() const;
    QString heldText() const;
    DraftRowsModel *rows() const;
    DraftRowsModel *changes() const;
    QString changesSpoken() const;
    QStringList lineCells() const;
    QString total() const;
    QString invoiceLabel() const;
    QStringList steps() const;
    QString body() const;
    bool bodyLong() const;
    bool bodyRtl() const;
    QString moreLabel() const;
    QString check() const;
    QString rollback() const;
    QString why() const;
    QStringList shapedBy() const;
    Failure failure() const;
    QString failureLine() const;
    Face face() const;
    QString alreadyText() const;
    Decision decision() const;
    Note statusNote() const;
    QString statusText() const;
    QString approveLabel() const;
    QString staleWarning() const;
    QString wireLine() const;
    bool hairline() const;

    QString eyebrowLine() const;
    QString eyebrowSpoken() const;
    bool hasGoal() const;
    bool facesOn() const;
    QString helperShape() const;
    QString helperColour() const;
    QString helperInitial() const;
    QString helperName() const;
    QString goalTitle() const;
    double goalProgress() const;
    bool goalNeedsYou() const;
    bool goalPaused() const;
    bool goalDone() const;
    bool goalMuted() const;
    QString waitingLine() const;
    QString waitingSpoken() const;

    QString reasonHeadline() const;
    bool reasonSending() const;
    QString reasonNote() const;

    bool undoPending() const;
    double undoFraction() const;
    int undoSecondsLeft() const;
    bool undoShowNumber() const;
    QString undoTitle() const;
    QString undoSpoken() const;
    QString undoLabel() const;
    bool undoArmed() const;
    bool undoInFlight() const;
    QString hairlineLine() const;
    QString hairlineCount() const;
    QString hairlineSpoken() const;

    QString sendingStatus() const;
    bool sendingStillGoing() const;
    QString sendingNothingLost() const;

    QString editorBodyKey() const;
    bool editorHasSubject() const;
    QString editorSubject() const;
    QString editorText() const;
    QString editorToLine() const;
    QString editorKindLabel() const;
    QString editorApproveLabel() const;
    QString editorExplainLabel() const;

    // The undo countdown at this instant (the views' 0.1 s timer).
    Q_INVOKABLE void refreshUndo();
    // The sending card's texts at this instant (the sending card's 1 s timer).
    Q_INVOKABLE void refreshSending();
    // The editor opens: the draft as it is now is what a save compares against.
    Q_INVOKABLE void takeForEditing();

Q_SIGNALS:
    void draftIdChanged();
    void changed();
    void reasonChanged();
    void undoTickChanged();
    void sendingChanged();
    void editorChanged();

private:
    void cardsMoved();
    const DraftCard::Facts &facts() const;
    const DraftCard::Eyebrow &eyebrow() const;

    QPointer<DraftsArea> m_drafts;
    QString m_draftId;
    // Worked out on the first read after a change.
    mutable std::unique_ptr<DraftCard::Facts> m_facts;
    mutable std::unique_ptr<DraftCard::Eyebrow> m_eyebrow;
    std::unique_ptr<DraftCard::UndoTick> m_undo;
    std::unique_ptr<DraftCard::SendingTick> m_sending;
    std::unique_ptr<DraftCard::EditorSetup> m_editor;
    mutable bool m_linesShown = false;
    DraftRowsModel *const m_rows;
    DraftRowsModel *const m_changes;
};
