#pragma once
#include "app/goals/GoalClosedMessagesModel.h"
#include "app/goals/GoalSheetCards.h"

#include <QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

class GoalsArea;
class ResourceStoreBase;
struct ClosedGoal;

// What stands for one goal id that may not name an open goal: the open page
// (Open, also before the home payload came), the closed goal's read-only
// page (Closed) with its plan and messages and, for a paused goal,
// "Resume", or the missing-goal note (Missing).
class GoalDestinationState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString goalId READ goalId WRITE setGoalId NOTIFY goalIdChanged)
    Q_PROPERTY(bool onScreen READ onScreen WRITE setOnScreen NOTIFY onScreenChanged)
    Q_PROPERTY(Kind kind READ kind NOTIFY changed)
    Q_PROPERTY(GoalClosedPage closed READ closed NOTIFY changed)
    Q_PROPERTY(GoalClosedMessagesModel *messages READ messages CONSTANT)
    Q_PROPERTY(QString note READ note NOTIFY resumeChanged)
    Q_PROPERTY(bool resuming READ resuming NOTIFY resumeChanged)

public:
    // Read in QML as `GoalDestinationData.Kind.Closed`.
    enum class Kind { Open, Closed, Missing };
    Q_ENUM(Kind)

    explicit GoalDestinationState(GoalsArea *goals, QObject *parent = nullptr);
    // The goals area handed after construction, as QML hands it; the first one counts.
    void attach(GoalsArea *goals);
    ~GoalDestinationState() override;

    QString goalId() const { return m_goalId; }
    void setGoalId(const QString &goalId);
    bool onScreen() const { return m_onScreen; }
    // The closed page's thread is polled while it shows.
    void setOnScreen(bool on);
    Kind kind() const { return m_kind; }
    GoalClosedPage closed() const { return m_closed; }
    GoalClosedMessagesModel *messages() const { return m_messages; }
    QString note() const { return m_note; }
    bool resuming() const { return m_resuming; }

    // Reopens a paused goal; the button waits while the write runs.
    Q_INVOKABLE void resume();
    Q_INVOKABLE void backToHome();

Q_SIGNALS:
    void goalIdChanged();
    void onScreenChanged();
    void changed();
    void resumeChanged();
    void resumeEnded();

private:
    void relink();
    void rebuild();
    void rebuildMessages();
    void follow();
    void buildClosed(const ClosedGoal &goal, bool facesOn, const QString &first);
    static QCoro::Task<> runResume(QPointer<GoalDestinationState> self, QString goalId);

    QPointer<GoalsArea> m_goals;
    GoalClosedMessagesModel *const m_messages;
    QList<QMetaObject::Connection> m_links;
    QMetaObject::Connection m_threadLink;
    QString m_goalId;
    bool m_onScreen = false;
    QString m_polled; // the goal whose thread this page polls
    Kind m_kind = Kind::Open;
    GoalClosedPage m_closed;
    QString m_note;
    bool m_resuming = false;
};
