#pragma once
#include "base/Way.h"
#include "goals/GoalMoment.h"

#include <QObject>

#include <optional>

// The goal moment the window is showing (a goal halfway, a week done), for
// the controls that mark it. The root keeps the moment and tells each change.
class GoalMomentFeed : public QObject
{
    Q_OBJECT

public:
    using Moment = Way<std::optional<GoalMoment>()>;
    explicit GoalMomentFeed(Moment moment, QObject *parent = nullptr) : QObject(parent), m_moment(std::move(moment)) { }

    std::optional<GoalMoment> moment() const { return m_moment(); }

Q_SIGNALS:
    void momentChanged();

private:
    const Moment m_moment;
};
