#pragma once
#include "base/Lenient.h"

// Where a goal stands, from the service's status word.
struct GoalStatus
{
    VEZARU_JSON_KEYS(word, who, since)
    enum class Case { needs, waiting, quiet, onTrack, paused, done, missed };

    Case kind = Case::onTrack;
    QString who; // waiting
    QString since; // needs, waiting, missed

    static GoalStatus needs(const QString &since) { return {Case::needs, {}, since}; }
    static GoalStatus waiting(const QString &who, const QString &since) { return {Case::waiting, who, since}; }
    static GoalStatus quiet() { return {Case::quiet, {}, {}}; }
    static GoalStatus onTrack() { return {Case::onTrack, {}, {}}; }
    static GoalStatus paused() { return {Case::paused, {}, {}}; }
    static GoalStatus done() { return {Case::done, {}, {}}; }
    static GoalStatus missed(const QString &since) { return {Case::missed, {}, since}; }

    // "Needs you", "Waiting on Ann", "Quiet lately", "On track", ...
    QString word() const;
    // The case as the views name it ("needs", "onTrack", ...).
    static QString caseName(Case kind);
    // The symbol drawn before the word; none for `needs`, drawn as a dot.
    static QString symbol(Case kind);

    // An unknown, empty or missing word reads as on track.
    static Decoded<GoalStatus> decode(const JSONValue &json);
    bool operator==(const GoalStatus &) const = default;
};

size_t qHash(const GoalStatus &status, size_t seed = 0);

// What the top line of a goal's card is about.
struct GoalTop
{
    VEZARU_JSON_KEYS(kind, pid, taskId, state, why, reached)
    enum class Case { approval, late, waiting, planning, next, none, outcome, missed };

    Case kind = Case::none;
    QString pid; // approval
    QString taskId; // late, waiting, next
    QString state; // outcome: "met" or "missed"
    QString why; // outcome
    bool reached = false; // outcome

    static GoalTop approval(const QString &pid) { return {Case::approval, pid, {}, {}, {}, false}; }
    static GoalTop late(const QString &task) { return {Case::late, {}, task, {}, {}, false}; }
    static GoalTop waiting(const QString &task) { return {Case::waiting, {}, task, {}, {}, false}; }
    static GoalTop planning() { return {Case::planning, {}, {}, {}, {}, false}; }
    static GoalTop next(const QString &task) { return {Case::next, {}, task, {}, {}, false}; }
    static GoalTop none() { return {}; }
    static GoalTop outcome(const QString &state, const QString &why, bool reached)
    {
        return {Case::outcome, {}, {}, state, why, reached};
    }
    static GoalTop missed() { return {Case::missed, {}, {}, {}, {}, false}; }

    // The step of late, waiting and next.
    std::optional<QString> stepId() const;

    static Decoded<GoalTop> decode(const JSONValue &json);
    bool operator==(const GoalTop &) const = default;
};

size_t qHash(const GoalTop &top, size_t seed = 0);
