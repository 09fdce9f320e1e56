/*
 * Bridges the gap between a plan that already changed and a home payload that still follows. note
 * must see an item while the payload lists it, because the copy and its index come from there;
 * restore later reads those copies without changing them. Both do nothing while the plans are not
 * loaded.
 */
#include "home/StepsSetAside.h"

#include <algorithm>

namespace {

struct StepKey
{
    QString goalId;
    QString taskId;
    QString day;
};

// Other kinds of item give no key and so never enter m_items. The unchecked dereferences of stepOf
// on held items rely on that.
std::optional<StepKey> stepOf(const HomeItem &item)
{
    if (const auto *step = std::get_if<HomeItem::Step>(&item.value))
        return StepKey{step->goalId, step->taskId, step->day};
    if (const auto *waiting = std::get_if<HomeItem::Waiting>(&item.value))
        return StepKey{waiting->goalId, waiting->taskId, waiting->day};
    return std::nullopt;
}

// The pointer aims into `plans` and lasts only as long as that list stays unchanged.
const GoalTask *taskIn(const QList<Plan> &plans, const StepKey &key)
{
    for (const Plan &plan : plans) {
        if (plan.id != key.goalId)
            continue;
        const auto found = std::find_if(plan.tasks.cbegin(), plan.tasks.cend(),
                                        [&key](const GoalTask &task) { return task.id == key.taskId; });
        return found == plan.tasks.cend() ? nullptr : &*found;
    }
    return nullptr;
}

// The day counts too: an item shown for 2026-03-05 no longer stands once its open step is on
// 2026-03-07.
bool stands(const GoalTask &task, const StepKey &key)
{
    return task.status == u"open" && task.day == key.day;
}

} // namespace

void StepsSetAside::note(const QList<HomeItem> &items, const std::optional<QList<Plan>> &plans)
{
    if (!plans)
        return;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const std::optional<StepKey> key = stepOf(items[i]);
        if (!key)
            continue;
        const GoalTask *task = taskIn(*plans, *key);
        if (task && !stands(*task, *key))
            m_items.insert(items[i].id(), {items[i], i});
        else
            m_items.remove(items[i].id());
    }
    // A step that left the plans has nothing to come back to.
    for (auto it = m_items.begin(); it != m_items.end();) {
        if (!taskIn(*plans, *stepOf(it->item)))
            it = m_items.erase(it);
        else
            ++it;
    }
}

QList<HomeItem> StepsSetAside::restore(QList<HomeItem> items, const std::optional<QList<Plan>> &plans) const
{
    if (!plans || m_items.isEmpty())
        return items;
    QList<Held> back;
    for (const Held &held : m_items) {
        const StepKey key = *stepOf(held.item);
        const GoalTask *task = taskIn(*plans, key);
        const bool listed = std::any_of(items.cbegin(), items.cend(),
                                        [&held](const HomeItem &item) { return item.id() == held.item.id(); });
        if (task && stands(*task, key) && !listed)
            back.append(held);
    }
    // The hash has no order, so old places are put in rising order before inserting. If B and C
    // left A, B, C, D, then B goes in at 1 and C at 2, which rebuilds the list; C first would end
    // as A, B, D, C. An index past the end of a shorter list becomes an append.
    std::sort(back.begin(), back.end(), [](const Held &a, const Held &b) { return a.at < b.at; });
    for (const Held &held : std::as_const(back))
        items.insert(std::min(held.at, items.size()), held.item);
    return items;
}
