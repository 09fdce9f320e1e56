#pragma once
#include "goals/HomeGoalParts.h"
#include "goals/GoalGuardView.h"
#include "goals/GoalProgress.h"
#include "goals/GoalStatus.h"
#include "goals/HelperIdentity.h"

#include <QStringList>

// One open goal of the home payload.
struct HomeGoal
{
    VEZARU_JSON_KEYS_AS(K, id, rev, title, dueDate, created, kind, helper, status, progress, weeks, milestone, top,
                        coming, lastMoved, outcome, guard)
    QString id;
    qint64 rev = 0;
    QString title; // the id when the payload's title is empty
    QString dueDate; // "yyyy-MM-dd" when set
    QString created;
    QString kind = QStringLiteral("general");
    HelperIdentity helper = HelperIdentity::fallback();
    GoalStatus status;
    GoalProgress progress;
    GoalWeeks weeks;
    GoalMilestone milestone;
    GoalTop top;
    QStringList coming; // read whole: one element that is not a string empties it
    QString lastMoved;
    std::optional<GoalOutcomeView> outcome;
    std::optional<GoalGuardView> guardInfo; // travels as "guard"

    // Fails ("goal without an id") when the id is missing, null or empty.
    static Decoded<HomeGoal> decode(const JSONValue &json);
    bool operator==(const HomeGoal &) const = default;
};

size_t qHash(const HomeGoal &goal, size_t seed = 0);

// A finished goal, shown as a plaque on the Wins shelf.
struct ClosedGoal
{
    VEZARU_JSON_KEYS(id, title, why, at, engraving, steps, days, helper)
    QString id;
    QString title;
    QString why;
    QString at;
    QString engraving;
    qint64 steps = 0;
    qint64 days = 0;
    HelperIdentity helper = HelperIdentity::fallback();

    // Fails ("closed goal without an id") without an id.
    static Decoded<ClosedGoal> decode(const JSONValue &json);
    bool operator==(const ClosedGoal &) const = default;
};

size_t qHash(const ClosedGoal &goal, size_t seed = 0);
