/*
 * Flattens the variant items of the home payload into one plain Item shape and looks up goal facts
 * by id. Both lookups scan the goals in order and stop at the first match.
 */
#include "HomeGlance.h"

#include <variant>

HomeGlance::Item HomeGlance::Item::from(const CrewItem &item)
{
    // Each overload fills Item by position, so the braces must follow the order of its fields.
    // std::visit needs an overload for every alternative, so a new kind of crew item fails to
    // compile until it is handled here.
    struct Convert {
        Item operator()(const CrewItem::Approval &a) const
        {
            return {Kind::approval, a.pid, a.goalId.value_or(QString()), {}, {}, {}, {}};
        }
        Item operator()(const CrewItem::Step &s) const
        {
            return {Kind::step, {}, s.goalId, s.taskId, s.title, s.day, {}};
        }
        Item operator()(const CrewItem::Waiting &w) const
        {
            return {Kind::waiting, {}, w.goalId, w.taskId, w.title, w.day, w.who};
        }
        Item operator()(const CrewItem::Setup &s) const { return {Kind::setup, {}, s.goalId, {}, {}, {}, {}}; }
    };
    return std::visit(Convert{}, item.value);
}

QString HomeGlance::goalTitle(const QString &goalId) const
{
    for (const Goal &goal : goals) {
        if (goal.id == goalId)
            return goal.title;
    }
    return {};
}

QString HomeGlance::helperName(const QString &goalId) const
{
    for (const Goal &goal : goals) {
        if (goal.id == goalId)
            return goal.helperName;
    }
    return {};
}
