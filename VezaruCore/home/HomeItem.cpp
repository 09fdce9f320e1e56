/*
 * Reads one chief item from JSON into a variant and offers operations that work on whichever
 * alternative it holds. decode opens the object, reads the ids shared by several kinds, then lets
 * the kind text choose the alternative and its required ids. goalId and qHash later visit that
 * variant, so a new alternative needs an overload in both visitors before the code compiles.
 */
#include "home/HomeItem.h"

std::optional<QString> HomeItem::goalId() const
{
    struct Goal
    {
        std::optional<QString> operator()(const Approval &a) const { return a.goalId; }
        std::optional<QString> operator()(const Step &s) const { return s.goalId; }
        std::optional<QString> operator()(const Waiting &w) const { return w.goalId; }
        std::optional<QString> operator()(const Setup &s) const { return s.goalId; }
    };
    return std::visit(Goal{}, value);
}

Decoded<HomeItem> HomeItem::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    // One failure serves an unknown kind and an empty required id; a value that can't be opened
    // has already returned the reader's own failure above.
    const DecodeFailure unreadable{Unreadable::message()};
    const QString goal = in->lenientString(K::goalId);
    const QString task = in->lenientString(K::taskId);
    const QString kind = in->lenientString(K::kind);

    if (kind == u"approval") {
        Approval a;
        a.pid = in->lenientString(K::pid);
        if (a.pid.isEmpty())
            return unreadable;
        // A draft may serve no goal. Leaving the optional unset keeps an empty id from passing as
        // a real goal when goalId is asked.
        if (!goal.isEmpty())
            a.goalId = goal;
        a.created = in->lenientString(K::created);
        return HomeItem{a};
    }
    if (kind == u"step") {
        if (goal.isEmpty() || task.isEmpty())
            return unreadable;
        // The values are matched to the fields of Step by position, so this list must follow their
        // declared order. Title and day are both strings, and swapping them would still compile.
        Step s{goal,
               task,
               in->lenientString(K::title),
               in->lenientString(K::day),
               in->flag(K::late),
               in->lenientInt(K::estimate)};
        return HomeItem{s};
    }
    if (kind == u"waiting") {
        if (goal.isEmpty() || task.isEmpty())
            return unreadable;
        Waiting w{goal,
                  task,
                  in->lenientString(K::title),
                  in->lenientString(K::day),
                  in->lenientString(K::who),
                  in->lenientString(K::waitingSince)};
        return HomeItem{w};
    }
    if (kind == u"setup") {
        if (goal.isEmpty())
            return unreadable;
        return HomeItem{Setup{goal}};
    }
    return unreadable;
}

size_t qHash(const HomeItem &item, size_t seed)
{
    // The kind goes into the seed first, so a step and a waiting item with the same ids, title and
    // day start from different seeds.
    seed = qHashMulti(seed, int(item.kind()));
    struct Fields
    {
        size_t seed;
        size_t operator()(const HomeItem::Approval &a) const
        {
            return qHashMulti(qHashOptional(a.goalId, qHashMulti(seed, a.pid)), a.created);
        }
        size_t operator()(const HomeItem::Step &s) const
        {
            // The hash draws on fields that equality also compares, which keeps equal items on
            // equal hashes. A field left out of operator== must stay out of here as well.
            return qHashOptional(s.estimate, qHashMulti(seed, s.goalId, s.taskId, s.title, s.day, s.late));
        }
        size_t operator()(const HomeItem::Waiting &w) const
        {
            return qHashMulti(seed, w.goalId, w.taskId, w.title, w.day, w.who, w.waitingSince);
        }
        size_t operator()(const HomeItem::Setup &s) const { return qHashMulti(seed, s.goalId); }
    };
    return std::visit(Fields{seed}, item.value);
}
