#pragma once
#include "goals/GoalProgress.h"
#include "goals/GoalTask.h"
#include "goals/Milestones.h"

#include <QObject>
#include <QUuid>

#include <optional>

class ClientClock;

// An occasion on a goal the goal screens play once (a glow, a celebration).
struct GoalMoment
{
    enum class Kind { halfway, weekDone, renamed };

    QUuid id; // fresh per moment, so two alike moments are distinct events
    Kind kind = Kind::halfway;
    QString goalId;

    GoalMoment() = default;
    GoalMoment(Kind kind, const QString &goalId) : id(QUuid::createUuid()), kind(kind), goalId(goalId) { }
    bool operator==(const GoalMoment &) const = default;
};

// Publishes goal moments: after a tick of a step (halfway, week done) and
// after a helper's rename. Today is read from the person's clock at the tick.
// Main thread only.
class GoalMoments : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString latestId READ latestId NOTIFY published)
public:
    using QObject::QObject;

    struct TickResult
    {
        TickMoment moment = TickMoment::plain;
        QString line; // "Done. 3 of 6." (+ " Halfway.")
    };

    // Decides the moment of one tick and publishes it; `progress` is the
    // goal's progress (an open step goal counts its answer as one more step).
    TickResult afterTick(const QString &goalId, const QList<GoalTask> &before, const QList<GoalTask> &after,
                         const GoalProgress &progress, const ClientClock &clock);
    void renamed(const QString &goalId) { publish(GoalMoment(GoalMoment::Kind::renamed, goalId)); }
    void publish(const GoalMoment &moment);

    const std::optional<GoalMoment> &latest() const { return m_latest; }
    QString latestId() const { return m_latest ? m_latest->id.toString(QUuid::WithoutBraces) : QString(); }

    // 1 for a step goal whose progress is still open, else 0.
    static qint64 extra(const GoalProgress &progress);

Q_SIGNALS:
    void published(const GoalMoment &moment);

private:
    std::optional<GoalMoment> m_latest;
};
