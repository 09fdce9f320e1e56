// The order of the home page's goals and the chief items still current.
#include "home/HomeCopy.h"

#include "goals/Plan.h"

#include <algorithm>

namespace HomeCopy {

namespace {
// The key is compared as text, which puts "yyyy-MM-dd" dates in calendar order. A goal with no due
// date gets a key above any ordinary date, so "2031-05-02" still sorts before an undated goal.
QString dueKey(const HomeGoal &goal)
{
    return goal.dueDate.isEmpty() ? QStringLiteral("9999-99-99") : goal.dueDate;
}
} // namespace

// Orders by due date, then creation, then id. The id settles goals that tie on both dates, so the
// result doesn't depend on the order in which they arrived.
bool goalPrecedes(const HomeGoal &a, const HomeGoal &b)
{
    const QString dueA = dueKey(a);
    const QString dueB = dueKey(b);
    if (dueA != dueB)
        return dueA < dueB;
    if (a.created != b.created)
        return a.created < b.created;
    return a.id < b.id;
}

QList<HomeGoal> homeOrder(const QList<HomeGoal> &goals, const QList<HomeItem> &items)
{
    // Maps each goal to the index of the first item that names it. Items for goals B, A, B give B
    // 0 and A 1; the later B is ignored, and items without a goal still use up an index.
    QHash<QString, qsizetype> position;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const auto goal = items[i].goalId();
        if (goal && !position.contains(*goal))
            position.insert(*goal, i);
    }
    QList<HomeGoal> needs;
    QList<HomeGoal> rest;
    for (const HomeGoal &goal : goals)
        (goal.status.kind == GoalStatus::Case::needs ? needs : rest).append(goal);

    // Among goals that need the person, those named by an item come first, in item order. Goals no
    // item names, and ties, fall back to goalPrecedes.
    std::stable_sort(needs.begin(), needs.end(), [&position](const HomeGoal &a, const HomeGoal &b) {
        const auto pa = position.constFind(a.id);
        const auto pb = position.constFind(b.id);
        const bool hasA = pa != position.cend();
        const bool hasB = pb != position.cend();
        if (hasA != hasB)
            return hasA;
        if (hasA && *pa != *pb)
            return *pa < *pb;
        return goalPrecedes(a, b);
    });
    std::stable_sort(rest.begin(), rest.end(), goalPrecedes);
    return needs + rest;
}

QList<HomeItem> liveItems(const QList<HomeItem> &items, const std::optional<QList<Plan>> &plans,
                          const std::function<bool(const QString &)> &isLive)
{
    // Is the step still open on the day the item shows?
    const auto stepStands = [&plans](const QString &goalId, const QString &taskId, const QString &day) {
        // With no plans to check against, nothing shows that the step has closed or moved, so the
        // item is kept.
        if (!plans)
            return true;
        for (const Plan &plan : *plans) {
            if (plan.id != goalId)
                continue;
            for (const GoalTask &task : plan.tasks)
                if (task.id == taskId)
                    return task.status == u"open" && task.day == day;
            // The first plan with the goal's id decides. A step absent from it counts as gone,
            // just as when no plan matches.
            return false;
        }
        return false;
    };

    QList<HomeItem> out;
    for (const HomeItem &item : items) {
        bool keep = true;
        // An empty isLive drops the draft, and testing it first also avoids calling an empty
        // std::function, which would throw. Setup items match none of these branches and stay.
        if (const auto *draft = std::get_if<HomeItem::Approval>(&item.value))
            keep = isLive && isLive(draft->pid);
        else if (const auto *step = std::get_if<HomeItem::Step>(&item.value))
            keep = stepStands(step->goalId, step->taskId, step->day);
        else if (const auto *waiting = std::get_if<HomeItem::Waiting>(&item.value))
            keep = stepStands(waiting->goalId, waiting->taskId, waiting->day);
        if (keep)
            out.append(item);
    }
    return out;
}

} // namespace HomeCopy
