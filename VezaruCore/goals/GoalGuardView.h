#pragma once
#include "base/Lenient.h"

#include <QStringList>

// A goal's guardrails as the home payload carries them under "guard": the
// helper's weekly AI budget, hand-offs of steps to other goals, a short guard
// log and the steps ready to run or blocked. Amounts are US dollars.
struct GuardBudget
{
    VEZARU_JSON_KEYS(cap, spent, paused, resumes, owner)
    double cap = 0;
    double spent = 0;
    bool paused = false;
    QString resumes; // when the pause ends, shown as sent
    bool owner = false; // the owner set the cap; false: the default cap

    // The highest weekly budget offered: max(5, ceil(2 × cap), ceil(spent + 5)).
    qint64 maxChoice() const;

    static Decoded<GuardBudget> decode(const JSONValue &json);
    bool operator==(const GuardBudget &) const = default;
};

struct GuardHandoff
{
    VEZARU_JSON_KEYS(hid, step, title, to, toTitle, why, canApprove, blocked)
    QString hid;
    QString step;
    QString title;
    QString to;
    QString toTitle;
    QString why;
    bool canApprove = false;
    QString blocked; // "target", "step", "loop", "depth", "children" or empty

    const QString &id() const { return hid; }

    static Decoded<GuardHandoff> decode(const JSONValue &json);
    bool operator==(const GuardHandoff &) const = default;
};

struct GuardEvent
{
    VEZARU_JSON_KEYS(ts, event, text)
    QString ts;
    QString event;
    QString text;

    static Decoded<GuardEvent> decode(const JSONValue &json);
    bool operator==(const GuardEvent &) const = default;
};

struct GuardStep
{
    VEZARU_JSON_KEYS(id, title, waitsOn)
    QString id;
    QString title;
    QStringList waitsOn;

    static Decoded<GuardStep> decode(const JSONValue &json);
    bool operator==(const GuardStep &) const = default;
};

struct GoalGuardView
{
    VEZARU_JSON_KEYS(budget, handoffs, events, ready, blocked)
    GuardBudget budget;
    QList<GuardHandoff> handoffs;
    QList<GuardEvent> events; // events without text are left out
    QList<GuardStep> ready;
    QList<GuardStep> blocked;

    // Fails when "budget" is missing, null or not an object.
    static Decoded<GoalGuardView> decode(const JSONValue &json);
    bool operator==(const GoalGuardView &) const = default;
};

size_t qHash(const GuardBudget &budget, size_t seed = 0);
size_t qHash(const GuardHandoff &handoff, size_t seed = 0);
size_t qHash(const GuardEvent &event, size_t seed = 0);
size_t qHash(const GuardStep &step, size_t seed = 0);
size_t qHash(const GoalGuardView &guard, size_t seed = 0);
