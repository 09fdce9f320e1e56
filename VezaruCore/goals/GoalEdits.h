#pragma once
#include "base/OneShot.h"
#include "goals/StepChange.h"
#include "net/OrderedWrites.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Makes the person's changes to goal steps show at once and stay honest: a
// change is applied on screen, saved in order (one write chain per step),
// taken back when the service did not take it, reported in one short notice,
// reconciled with the service afterwards, and can be undone once.
//
// It holds no payload and talks to no service itself; four functions given at
// construction do that. Main thread only.
class GoalEdits : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool idle READ isIdle NOTIFY idleChanged)
    Q_PROPERTY(bool settled READ isSettled NOTIFY settledChanged)
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY pendingChanged)
public:
    // Shows a change in the local goals payload before returning.
    using Apply = std::function<void(const StepChange &)>;
    // Sends one change; answers Saved only when the service took it.
    using Save = std::function<QCoro::Task<SaveResult>(StepChange)>;
    // Fetches the goals again; `full` skips the entity tag.
    using Reconcile = std::function<QCoro::Task<void>(bool full)>;
    using Tell = std::function<void(const StepNotice &)>;
    using CanAct = std::function<bool()>;

    // One submitted change. Shared: the screen's toast keeps it for Undo.
    class Edit : public std::enable_shared_from_this<Edit>
    {
    public:
        const StepChange &change() const { return m_change; }
        // The result of this edit's own save once it landed and was handled.
        QCoro::Task<SaveResult> result();
        // Takes the edit back, at most once, and only while the person may act
        // and its own save did not fail. Returns once the undo's save is handled.
        QCoro::Task<void> undo();
        std::optional<SaveResult> finalResult() const { return m_final; }
        bool isUndoing() const { return m_undoing; }

    private:
        friend class GoalEdits;
        Edit(StepChange change, GoalEdits *owner) : m_change(std::move(change)), m_owner(owner) { }

        StepChange m_change;
        QPointer<GoalEdits> m_owner;
        std::optional<OneShot<SaveResult>> m_outcome;
        std::optional<SaveResult> m_final;
        bool m_undoing = false;
    };
    using EditRef = std::shared_ptr<Edit>;

    GoalEdits(Apply apply, Save save, Reconcile reconcile, Tell tell, QObject *parent = nullptr);
    ~GoalEdits() override;

    // Asked once by each undo; answers true until replaced.
    void setCanAct(CanAct canAct)
    {
        m_canAct = canAct ? std::move(canAct) : [] { return true; };
    }

    // Shows the change, starts its save and returns at once. No check of its own.
    EditRef submit(const StepChange &change);

    // Per slot, its newest change whose save has not landed: a goals refresh
    // re-applies these so it does not show the old values again.
    QList<StepChange> pendingChanges() const;
    int pendingCount() const { return int(pendingChanges().size()); }
    bool isIdle() const { return m_writes.isIdle(); }
    // No save waiting to be handled and no reconcile queued or running.
    bool isSettled() const { return m_handling < 1 && !m_reconciling; }
    // Returns once every save started has landed and been handled and no
    // reconcile is queued or running.
    QCoro::Task<void> settled();

Q_SIGNALS:
    void idleChanged();
    void settledChanged();
    void pendingChanged();

private:
    struct Slot
    {
        std::optional<StepChange::Value> known; // what the service is taken to hold; none when unknown
        qint64 newest = 0;
        std::optional<StepChange> pending;
        int open = 0;
    };
    using Writes = OrderedWrites<SaveResult>;

    OneShot<SaveResult> start(const StepChange &change, bool undoing, std::optional<StepChange::Value> known,
                              EditRef edit);
    void land(const StepChange &change, qint64 serial, SaveResult result, bool undoing, qint64 landing);
    void scheduleReconcile(qint64 landing);
    void wakeSettledWhenDue();
    void noteState();

    static QCoro::Task<void> follow(QPointer<GoalEdits> self, StepChange change, qint64 serial, bool undoing,
                                    Writes::Write write, EditRef edit, OneShot<SaveResult> out);
    static QCoro::Task<void> runReconcile(QPointer<GoalEdits> self, qint64 generation,
                                          std::optional<OneShot<bool>> prev, OneShot<bool> done);

    Writes m_writes;
    QHash<QString, Slot> m_slots;
    qint64 m_serial = 0;
    Apply m_apply;
    Save m_save;
    Reconcile m_reconcile;
    Tell m_tell;
    CanAct m_canAct;
    bool m_needsFull = false;
    bool m_reconcileWaiting = false;
    std::optional<OneShot<bool>> m_reconciling; // set when the last scheduled reconcile ends
    qint64 m_reconcileGeneration = 0;
    qint64 m_covered = 0;
    int m_handling = 0;
    std::vector<OneShot<bool>> m_settledWaiters;

    // Last values announced, so signals fire only on real change.
    bool m_shownIdle = true;
    bool m_shownSettled = true;
    int m_shownPending = 0;
};
