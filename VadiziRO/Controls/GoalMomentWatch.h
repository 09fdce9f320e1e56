#pragma once
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class GoalMomentFeed;

// Counts the goal moments worth a glow for one goal: each new halfway or
// week-done moment of `goalId` adds one to `glow`. A rename, a moment of
// another goal, the end of a moment, and a moment already set when the watch
// was made do nothing. The watch never clears the window's moment.
class GoalMomentWatch : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString goalId READ goalId WRITE setGoalId NOTIFY goalIdChanged)
    Q_PROPERTY(int glow READ glow NOTIFY glowChanged)

public:
    explicit GoalMomentWatch(QObject *parent = nullptr);

    QString goalId() const { return m_goalId; }
    void setGoalId(const QString &id);
    int glow() const { return m_glow; }

Q_SIGNALS:
    void goalIdChanged();
    void glowChanged();

private:
    void momentChanged();

    QPointer<GoalMomentFeed> m_feed;
    QString m_goalId;
    int m_glow = 0;
};
