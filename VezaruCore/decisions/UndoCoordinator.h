#pragma once
#include "base/CancelToken.h"
#include "base/Clock.h"
#include "base/OneShot.h"
#include "decisions/ApprovalResolver.h"
#include "decisions/DecisionAction.h"
#include "decisions/FlushResult.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class QSettings;
struct Approval;
struct DecisionPhase;

// Holds every decision on a draft from the tap until the service's answer. A
// decision first waits out an undo window; only when the window ends untouched
// is it committed through the resolver. Records what became of each decision,
// reconciles that with each fresh approvals list, keeps drafts put off for
// later, and flushes everything held at quit or sign-out.
//
// Main thread only. Timers and deadlines run on the injected Clock.
class UndoCoordinator : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList inFlight READ inFlightForView NOTIFY inFlightChanged)
    Q_PROPERTY(QStringList reasonAsks READ reasonAsksForView NOTIFY reasonAsksChanged)
    Q_PROPERTY(bool hasPending READ hasPending NOTIFY hasPendingChanged)
    Q_PROPERTY(QString undoTitle READ undoTitleForView NOTIFY undoChanged)
    Q_PROPERTY(QString undoableId READ undoableIdForView NOTIFY undoChanged)
    Q_PROPERTY(QString latestPendingId READ latestPendingIdForView NOTIFY latestPendingIdChanged)

public:
    using Action = DecisionAction;

    // A decision inside its undo window (or on the wire).
    struct Pending
    {
        Action action = Action::Approve;
        QDateTime startedAt; // wall clock of the tap
        qint64 startedOn = 0; // monotonic ms of the tap; countdowns run from it
        // Seconds left in a window of `windowSeconds`, clamped to [0, window].
        double remaining(double windowSeconds, qint64 nowMs) const;
        bool operator==(const Pending &other) const = default;
    };

    struct Outcome
    {
        enum Kind { Sending, Done, Failed, Already };
        Kind kind = Done;
        QDateTime since; // when the service accepted it (Sending only)

        static Outcome sending(const QDateTime &since) { return {Sending, since}; }
        static Outcome done() { return {Done, {}}; }
        static Outcome failed() { return {Failed, {}}; }
        static Outcome already() { return {Already, {}}; }
        bool operator==(const Outcome &other) const
        {
            return kind == other.kind && (kind != Sending || since == other.since);
        }
    };

    // What reconciling needs of one listed draft.
    struct Listed
    {
        QString id;
        QString headline;
        bool failed = false; // marked failed by the service
    };

    struct CancelReason
    {
        QString key; // sent as the reason
        QString label; // shown on the chip
    };

    static constexpr double snoozeLength = 10800; // seconds
    static constexpr qint64 defaultCommitDeadline = 25000; // ms
    static inline const QString snoozeKey = QStringLiteral("vezaru.snooze.v1");
    static const QList<CancelReason> &cancelReasons();

    // windowMs and commitDeadlineMs are milliseconds on `clock`. `snoozeStore`
    // (not owned) may be null: snoozes then live as long as this object.
    UndoCoordinator(qint64 windowMs, qint64 commitDeadlineMs, std::shared_ptr<ApprovalResolver> resolver,
                    QSettings *snoozeStore, Clock *clock, QObject *parent = nullptr);
    ~UndoCoordinator() override;

    // Gate on starting decisions (false while the window is locked).
    void setCanAct(std::function<bool()> canAct) { m_canAct = std::move(canAct); }
    // Called after a commit the service accepted or found already handled.
    void setOnCommitted(std::function<void(const QString &)> onCommitted) { m_onCommitted = std::move(onCommitted); }

    // Begins (or re-begins with a new action) a decision. False when it did not
    // take effect: the decision is already on the wire, or acting is locked.
    bool start(const QString &id, Action action);
    // Takes back a decision inside its window. False when there was none to
    // take back, or it is already on the wire and will go through.
    bool undo(const QString &id);
    // Starts the draft's last action again (approve when there was none).
    bool retry(const QString &id);
    // The id's commit handle: the running one, a new one, or none while the id
    // is in flight without one. Used by the window timer and the flush.
    std::optional<OneShot<bool>> commitTask(const QString &id, Action action);

    // Reconciling with each fresh approvals payload's items (failed drafts included).
    void sync(const QList<Approval> &approvals);
    // The same over what reconciling needs of each listed draft.
    void reconcile(const QList<Listed> &listed);
    bool isVisible(const QString &id) const;
    bool isSnoozed(const QString &id) const;
    // Puts a draft off for three hours, taking back a decision in its window.
    void later(const QString &id);
    void saveSnoozes();

    // Closes a reason ask; a non-empty reason is sent. Never fails.
    QCoro::Task<> sendReason(QString id, QString reason);

    // Commits everything held at once and waits at most `timeoutMs` (default:
    // the commit deadline) for all commits.
    QCoro::Task<FlushResult> flush(std::optional<qint64> timeoutMs = std::nullopt);

    bool hasPending() const { return !m_pending.isEmpty(); }
    std::optional<QString> latestPendingId() const;
    std::optional<QString> undoableId() const;
    std::optional<QString> undoTitle() const;
    std::optional<QString> undoLatest();

    double windowSeconds() const { return double(m_windowMs) / 1000.0; }
    qint64 commitDeadline() const { return m_commitDeadlineMs; }
    int secondsLeft(const QString &id, const QDateTime &now) const;
    Q_INVOKABLE int secondsLeft(const QString &id) const { return secondsLeft(id, m_clock->now()); }

    // One word per known draft (see DecisionPhase.h).
    QHash<QString, DecisionPhase> phases() const;

    const QHash<QString, Pending> &pending() const { return m_pending; }
    const QSet<QString> &inFlight() const { return m_inFlight; }
    const QHash<QString, Outcome> &outcomes() const { return m_outcomes; }
    const QSet<QString> &reasonAsks() const { return m_reasonAsks; }
    const QHash<QString, QString> &reasonHeadlines() const { return m_reasonHeadlines; }
    const QHash<QString, QString> &headlines() const { return m_headlines; }
    const QHash<QString, QDateTime> &snoozed() const { return m_snoozed; }
    const QHash<QString, Action> &lastAction() const { return m_lastAction; }
    // Whether the id's last failure was a connection problem (nothing reached the service).
    bool failedUnreachable(const QString &id) const { return m_unreachable.contains(id); }

Q_SIGNALS:
    void pendingChanged();
    void inFlightChanged();
    void outcomesChanged();
    void reasonAsksChanged();
    void reasonHeadlinesChanged();
    void snoozedChanged();
    void lastActionChanged();
    void hasPendingChanged();
    void undoChanged();
    void latestPendingIdChanged();

private:
    class Changes;
    friend class Changes;

    QCoro::Task<> commit(QString id, Action action, OneShot<bool> done);
    static QCoro::Task<> runWindow(QPointer<UndoCoordinator> self, QString id, int generation, OneShot<bool> slept);
    int bumpGeneration(const QString &id);
    void setOutcome(const QString &id, const Outcome &outcome);
    void loadSnoozes();
    std::optional<QString> newestPending(bool skipInFlight) const;

    QStringList inFlightForView() const;
    QStringList reasonAsksForView() const;
    QString undoTitleForView() const { return undoTitle().value_or(QString()); }
    QString undoableIdForView() const { return undoableId().value_or(QString()); }
    QString latestPendingIdForView() const { return latestPendingId().value_or(QString()); }

    QHash<QString, Pending> m_pending;
    QSet<QString> m_inFlight;
    QHash<QString, Outcome> m_outcomes;
    QSet<QString> m_reasonAsks;
    QHash<QString, QString> m_reasonHeadlines;
    QHash<QString, QString> m_headlines;
    QHash<QString, QDateTime> m_snoozed;
    QHash<QString, Action> m_lastAction;
    QSet<QString> m_unreachable;

    const qint64 m_windowMs;
    const qint64 m_commitDeadlineMs;
    const std::shared_ptr<ApprovalResolver> m_resolver;
    QPointer<QSettings> m_snoozeStore;
    Clock *const m_clock;
    std::function<bool()> m_canAct = [] { return true; };
    std::function<void(const QString &)> m_onCommitted;

    int m_changeDepth = 0; // nested Changes: only the outermost notifies
    QHash<QString, CancelToken> m_timers;
    QHash<QString, int> m_generation;
    QHash<QString, OneShot<bool>> m_commits;
};
