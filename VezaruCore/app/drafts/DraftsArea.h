#pragma once
#include "app/drafts/DraftCard.h"
#include "app/drafts/DraftFactsModel.h"
#include "app/common/SessionBundle.h"
#include "base/Way.h"
#include "decisions/DraftsListModel.h"

#include <QCoroTask>
#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVariantMap>

#include <optional>

class LaterOrder;
class UndoCoordinator;

// What the approval screens see of the drafts: the list joined with the
// person's decisions, and the decisions themselves (approve, cancel, take back
// inside the window, retry, put off, edit). Lives as long as the model; each
// session hands it its bundle, from which it makes the session's undo
// coordinator, and takes it back at sign-out, when the list empties. Each
// fresh approvals list is reconciled with the decisions before the list is
// built from it, once. Operations return at once; edits report through
// `busy`, `problem` and `edited`.
class DraftsArea : public QObject
{
    Q_OBJECT
    Q_PROPERTY(DraftsListModel *list READ list CONSTANT)
    // The cards in words of the listed drafts some card shows, under the role
    // `facts`, changed row by row.
    Q_PROPERTY(DraftFactsModel *cards READ cards CONSTANT)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString problem READ problem NOTIFY problemChanged)
    Q_PROPERTY(QString undoableId READ undoableId NOTIFY undoChanged)
    Q_PROPERTY(QString undoTitle READ undoTitle NOTIFY undoChanged)
    Q_PROPERTY(double windowSeconds READ windowSeconds NOTIFY loadedChanged)
    // Drafts whose cancel waits for a reason, in the order of their ids.
    Q_PROPERTY(QStringList reasonAsks READ reasonAsks NOTIFY reasonsChanged)
    Q_PROPERTY(QString emptyText READ emptyText CONSTANT)
    // The reasons offered after a cancel: label, and the code sent as value.
    Q_PROPERTY(DraftRowsModel *cancelReasons READ cancelReasons CONSTANT)
    // The menu's Undo item: the latest decision still in its window, else the toast's undo.
    Q_PROPERTY(QString undoActionTitle READ undoActionTitleForView NOTIFY undoActionTitleChanged)
    Q_PROPERTY(bool hasUndoAction READ hasUndoAction NOTIFY undoActionTitleChanged)

public:
    // What the area asks of the root, all of it given at construction and
    // asked only while a session is wired.
    struct Ways
    {
        // The assistant's name as the window shows it.
        Way<QString()> assistantName;
        // The layout in use: a draft of a goal opens its goal's page on the home.
        Way<bool()> homeLayout;
        // The conversation with a prefilled line, and a goal's page.
        Way<void(const QString &prefill)> talk;
        Way<void(const QString &goalId)> openGoal;
        // The tap guard's hold on every tap while the list settles, and the
        // visible hold-back of one control.
        Way<void(double seconds)> holdTaps;
        Way<void(const QString &key)> holdBack;
        // The draft a watch handed over for editing: true once, when its editor should open.
        Way<bool(const QString &draftId)> takeEditRequest;
    };

    // `order` is today's items in the order the person arranged them, shared
    // with the home area: the waiting drafts are gone through in it.
    DraftsArea(LaterOrder *order, Ways ways, QObject *parent = nullptr);

    // A session starts: its decisions are held from now on.
    void beginSession(SessionBundle session);
    // The session ends: its decisions and the list go.
    void endSession();
    // The coordinator of this session's decisions; none while signed out.
    UndoCoordinator *undo() const;
    ApprovalsStore *approvals() const { return m_session ? m_session->approvals : nullptr; }
    // The listed draft with this id (put-off drafts included).
    std::optional<Approval> approval(const QString &id) const;
    // What the cards read of the session.
    ClientClock clock() const;
    bool homeLayout() const { return m_session && m_ways.homeLayout(); }
    std::optional<HomeGoal> crewGoal(const QString &goalId) const;
    bool facesOn() const;
    // Nothing when done, else the sentence to show. An empty map is sent too.
    QCoro::Task<std::optional<QString>> editDraft(QString id, QMap<QString, QString> fields);

    DraftsListModel *list() const { return m_list; }
    DraftFactsModel *cards() const { return m_cards; }
    bool loaded() const { return m_loaded; }
    bool busy() const { return m_busy; }
    QString problem() const { return m_problem; }
    QString undoableId() const;
    QString undoTitle() const;
    double windowSeconds() const;

    // Start a decision; false (with `problem` set when it is the lock) when it did not start.
    Q_INVOKABLE bool approve(const QString &id);
    Q_INVOKABLE bool cancel(const QString &id);
    // Takes back a decision still inside its window.
    Q_INVOKABLE bool takeBack(const QString &id);
    Q_INVOKABLE bool retry(const QString &id);
    // Puts the draft off for three hours.
    Q_INVOKABLE void later(const QString &id);
    // Closes the reason ask after a cancel; an empty reason sends nothing.
    Q_INVOKABLE void giveReason(const QString &id, const QString &reason);
    // Rewrites fields of the draft (name -> text); `edited` tells how it went.
    void edit(const QString &id, const QVariantMap &fields);
    Q_INVOKABLE int secondsLeft(const QString &id) const;
    Q_INVOKABLE void clearProblem() { setProblem({}); }
    // Something every card shows moved (the minute, the layout, the lock).
    void refreshCards() { bump(); }

    // ---- the menu's Undo item
    // What the root tells of the window: the lock, and the toast's undo title
    // when its undo may be chosen from the menu.
    void setMenuUndoFallback(bool locked, const std::optional<QString> &toastUndoTitle);
    // None while locked or when there is nothing to undo.
    std::optional<QString> undoActionTitle() const;
    bool hasUndoAction() const { return undoActionTitle().has_value(); }
    // The root runs it: the toast's undo is the root's.
    Q_INVOKABLE void chooseUndo() { Q_EMIT undoChosen(); }

    // ---- the approval card (views read it through DraftCardState); none of these block
    bool isListed(const QString &id) const;
    // The draft's facts as its cards show them; none when it is not listed.
    std::optional<DraftFacts> facts(const QString &id) const;
    // A card shows the draft, or no longer does: only drafts some card shows
    // keep a row of facts, so a long list costs nothing until it is on screen.
    void watch(const QString &id);
    void unwatch(const QString &id);
    // The countdown of a pending decision at this instant; none when nothing is pending.
    std::optional<DraftUndoTick> undoTick(const QString &id) const;
    // The sending card's texts at this instant; none unless the draft is sending.
    std::optional<DraftSendingTick> sendingTick(const QString &id) const;
    // Card actions. The guarded ones hold the tap back ("One moment") while
    // the screen settles and then do nothing.
    Q_INVOKABLE void tapApprove(const QString &id);
    // True when the view should open the draft editor.
    Q_INVOKABLE bool tapEdit(const QString &id);
    Q_INVOKABLE bool startEdit(const QString &id);
    // Later; `quietly` leaves out the toast (the stale-today row).
    Q_INVOKABLE void tapLater(const QString &id, bool quietly);
    // True when the view should ask first ("Cancel this draft? ...").
    Q_INVOKABLE bool tapCancel(const QString &id, bool confirms);
    Q_INVOKABLE void confirmCancel(const QString &id);
    Q_INVOKABLE void tapRetry(const QString &id);
    Q_INVOKABLE void askAboutFailure(const QString &id);
    // The hairline's undo: the toast says what did not happen, only when the undo took effect.
    Q_INVOKABLE void undoWithToast(const QString &id);
    // A settled card is about to shrink: hold taps on the moving list.
    Q_INVOKABLE void settleAfterDecision(bool reduceMotion);
    // Holds a tap back visibly ("One moment" over the control named by `key`).
    Q_INVOKABLE void holdBack(const QString &key);
    // A watch handed this draft over for editing: true when the editor should open.
    Q_INVOKABLE bool takeEditRequest(const QString &id);

    // ---- the sheets
    // The waiting sheet's walk: the draft ids of the home's items, the first
    // still waiting, "2 of 5", and the newest pending decision's listed id.
    Q_INVOKABLE QStringList waitingQueue() const;
    Q_INVOKABLE QString waitingCurrent(const QStringList &queue) const;
    Q_INVOKABLE QString waitingCounter(const QStringList &queue, const QString &current) const;
    Q_INVOKABLE QString newestPendingListed() const;
    // The read-and-approve sheet's result once the draft left the list, from
    // the decision's own outcome; empty when no decision of ours explains it.
    Q_INVOKABLE QString resultLine(const QString &id) const;

    // ---- the draft editor
    // What the editor starts from; the draft as it is now is what a save compares against.
    std::optional<DraftEditorSetup> editorSetup(const QString &id);
    // The stale-today test of the draft with these texts in place.
    Q_INVOKABLE bool editorStale(const QString &id, const QString &subject, const QString &text) const;
    Q_INVOKABLE bool isRightToLeft(const QString &text) const;
    // Saves what changed since editorSetup; `saveEnded` tells how it went.
    Q_INVOKABLE void saveDraft(const QString &id, const QString &subject, const QString &text, bool approving);
    Q_INVOKABLE void explainInstead(const QString &id);

    // ---- cancel reasons
    QStringList reasonAsks() const;
    QString reasonHeadline(const QString &id) const;
    // Sends a reason (empty: skip). The ask closes once the service took it;
    // a failed send leaves it open with reasonNote(id) set.
    Q_INVOKABLE void sendReason(const QString &id, const QString &code);
    bool reasonSending(const QString &id) const { return m_reasonSending.contains(id); }
    QString reasonNote(const QString &id) const
    {
        return m_reasonFailed.contains(id) ? reasonFailedText : QString();
    }
    DraftRowsModel *cancelReasons() const { return m_cancelReasons; }

    QString emptyText() const { return QStringLiteral("Nothing is waiting for you."); }
    static inline const QString laterToast = QStringLiteral("Back in about three hours.");
    static inline const QString savedNotApproved = QStringLiteral("Saved. Not approved yet.");
    static inline const QString reasonFailedText = QStringLiteral("That did not reach Vezaru. Try again.");

Q_SIGNALS:
    void loadedChanged();
    void busyChanged();
    void problemChanged();
    void undoChanged();
    // An edit ended; `ok` false leaves its sentence in `problem`.
    void edited(const QString &id, bool ok);
    // Something a card may show moved (drafts, decisions, the minute, the
    // layout, the connection); `cards` has already changed the rows it moved.
    void cardsChanged();
    void reasonsChanged();
    // A save from the editor ended: `close` when the sheet should close, else `note` says why not.
    void saveEnded(const QString &id, bool close, const QString &note);
    // A fresh approvals list was reconciled with the decisions and the list
    // built from it: what counts the waiting drafts reads again.
    void reconciled();
    // The service took a decision, or found it handled already.
    void decisionCommitted(const QString &id);
    // Only when the title really changed.
    void undoActionTitleChanged();
    void undoChosen();

private:
    void dropSession();
    void relink();
    void reconcile();
    void decisionsMoved();
    void refresh();
    bool refuseWhileLocked();
    void setBusy(bool busy);
    void setProblem(const QString &problem);
    void bump();
    void rebuildCards(const QString &fresh = {});
    bool guarded(const QString &verb, const QString &id);
    void reviewUndoActionTitle();
    QString undoActionTitleForView() const { return undoActionTitle().value_or(QString()); }
    static QCoro::Task<> runSave(QPointer<DraftsArea> self, int generation, QString id, QMap<QString, QString> fields,
                                 bool approving);
    static QCoro::Task<> runReason(QPointer<DraftsArea> self, int generation, QString id, QString code);
    static QCoro::Task<> runEdit(QPointer<DraftsArea> self, int generation, QString id, QMap<QString, QString> fields);

    LaterOrder *const m_order;
    const Ways m_ways;
    DraftsListModel *const m_list;
    DraftFactsModel *const m_cards;
    QHash<QString, int> m_watched; // draft id -> the cards showing it
    std::optional<SessionBundle> m_session;
    QPointer<UndoCoordinator> m_undo; // made for each session, owned here
    QList<QMetaObject::Connection> m_links;
    bool m_reconciling = false; // the coordinator's changes wait for the one build after it
    bool m_loaded = false;
    bool m_busy = false;
    QString m_problem;
    QHash<QString, Approval> m_lastSeen; // the latest version of each draft listed this session
    QHash<QString, Approval> m_editing; // the draft as each open editor took it
    QSet<QString> m_handledElsewhere; // the service said so; outlives the coordinator's "done"
    QSet<QString> m_reasonSending;
    QSet<QString> m_reasonFailed;
    DraftRowsModel *const m_cancelReasons;
    int m_generation = 0; // moves with every session, so late answers are dropped
    bool m_windowLocked = false;
    std::optional<QString> m_toastUndoTitle;
    std::optional<QString> m_shownUndoTitle;
};
