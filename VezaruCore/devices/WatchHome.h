#pragma once
#include "base/ClientClock.h"
#include "decisions/Approval.h"
#include "goals/Plan.h"
#include "home/HomePayload.h"

#include <QString>
#include <QStringList>

#include <optional>

// The first thing the watch's home shows.
struct WatchFirst
{
    enum class Kind { step, setup, shortApproval, longApproval, nothing };

    // The most words of a draft body that are read on the wrist.
    static constexpr int shortWords = 40;
    static constexpr char readOnPhone[] = "Read it on your iPhone";

    Kind kind = Kind::nothing;
    QString goalId; // step, setup
    QString taskId; // step
    QString title; // step
    QString goal; // step: the goal's title, empty when not listed
    QString verb; // step: "Done", or "It came in" for a step waiting on someone
    QString line; // setup
    QString pid; // shortApproval, longApproval
    QString to; // shortApproval
    QString body; // shortApproval
    QString firstLine; // longApproval

    static WatchFirst step(QString goalId, QString taskId, QString title, QString goal, QString verb)
    {
        WatchFirst f;
        f.kind = Kind::step;
        f.goalId = std::move(goalId);
        f.taskId = std::move(taskId);
        f.title = std::move(title);
        f.goal = std::move(goal);
        f.verb = std::move(verb);
        return f;
    }
    static WatchFirst setup(QString goalId, QString line)
    {
        WatchFirst f;
        f.kind = Kind::setup;
        f.goalId = std::move(goalId);
        f.line = std::move(line);
        return f;
    }
    static WatchFirst shortApproval(QString pid, QString to, QString body)
    {
        WatchFirst f;
        f.kind = Kind::shortApproval;
        f.pid = std::move(pid);
        f.to = std::move(to);
        f.body = std::move(body);
        return f;
    }
    static WatchFirst longApproval(QString pid, QString firstLine)
    {
        WatchFirst f;
        f.kind = Kind::longApproval;
        f.pid = std::move(pid);
        f.firstLine = std::move(firstLine);
        return f;
    }
    static WatchFirst nothing() { return {}; }

    bool operator==(const WatchFirst &) const = default;
};

// The watch's home glance: its title, progress lines and the words said
// when a step is ticked on the wrist.
namespace WatchHome {
QString title(int count);
// Pieces between runs of white space.
int wordCount(const QString &text);
QString progressLine(int done, int total, const QString &due, const QString &today);
// Whole days from one "yyyy-MM-dd" day to another; none when either does not read.
std::optional<int> days(const QString &from, const QString &to);
// The Monday of the day's week.
std::optional<QString> weekStart(const QString &day);

struct Counts
{
    int done = 0;
    int total = 0; // open and done steps
    bool operator==(const Counts &) const = default;
};
Counts counts(const Plan &plan);
// The first chief item that can be shown: a draft that is listed (short
// enough to read here, or its first line), a step, or a goal to set up.
WatchFirst first(const HomePayload &crew, const QList<Approval> &approvals, const ClientClock &clock);
// The step a goal card points at: its top line's step (late, waiting or
// next), else the first coming step.
std::optional<QString> focusStep(const HomeGoal &goal);
// Whether ticking this open step leaves no open step in today's week.
bool finishesWeek(const Plan &plan, const QString &taskId, const QString &today);
// "Done. 3 of 6." and, at the halfway mark, " Halfway.".
QString tickLine(const Plan &plan, const QString &taskId, const QString &note);
} // namespace WatchHome
