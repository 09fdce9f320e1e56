/*
 * Reads a goal's status and its card's top line from JSON, and gives the status its wording, case
 * name and symbol. Both decoders fail only when the JSON cannot be opened as a record; odd content
 * falls back to a default case instead. The two types are tagged values: kind says which of the
 * other fields carry meaning, and the factories leave the rest empty. The hashes follow the same
 * split.
 */
#include "goals/GoalStatus.h"

QString GoalStatus::word() const
{
    switch (kind) {
    case Case::needs:
        return QStringLiteral("Needs you");
    case Case::waiting:
        // Without a name the phrase is cut to "Waiting", so no dangling "on" is shown.
        return who.isEmpty() ? QStringLiteral("Waiting") : QStringLiteral("Waiting on ") + who;
    case Case::missed:
        return QStringLiteral("No, for now");
    case Case::quiet:
        return QStringLiteral("Quiet lately");
    case Case::onTrack:
        return QStringLiteral("On track");
    case Case::paused:
        return QStringLiteral("Paused");
    case Case::done:
        return QStringLiteral("Done");
    }
    return {};
}

Decoded<GoalStatus> GoalStatus::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    // Read up front for the three cases that keep it; for the others it is dropped, so two quiet
    // statuses with different dates compare equal.
    const QString since = in->lenientString(K::since);
    const QString word = in->lenientString(K::word);
    if (word == u"needs")
        return needs(since);
    if (word == u"waiting")
        return waiting(in->lenientString(K::who), since);
    if (word == u"quiet")
        return quiet();
    if (word == u"paused")
        return paused();
    if (word == u"done")
        return done();
    if (word == u"missed")
        return missed(since);
    return onTrack();
}

size_t qHash(const GoalStatus &s, size_t seed)
{
    // The kind goes in first, then only the fields that case uses. Equal values still hash equal,
    // since operator== compares every field.
    seed = qHashMulti(seed, int(s.kind));
    switch (s.kind) {
    case GoalStatus::Case::needs:
    case GoalStatus::Case::missed:
        return qHashMulti(seed, s.since);
    case GoalStatus::Case::waiting:
        return qHashMulti(seed, s.who, s.since);
    default:
        return seed;
    }
}

std::optional<QString> GoalTop::stepId() const
{
    // The kind is tested rather than taskId, so other cases give no value instead of an empty
    // string.
    if (kind == Case::late || kind == Case::waiting || kind == Case::next)
        return taskId;
    return std::nullopt;
}

Decoded<GoalTop> GoalTop::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    const QString pid = in->lenientString(K::pid);
    const QString task = in->lenientString(K::taskId);
    const QString kind = in->lenientString(K::kind);
    // A kind that needs an id but comes without one becomes none, so a decoded approval, late,
    // waiting or next has a non-empty id.
    if (kind == u"approval")
        return pid.isEmpty() ? none() : approval(pid);
    if (kind == u"late")
        return task.isEmpty() ? none() : late(task);
    if (kind == u"waiting")
        return task.isEmpty() ? none() : waiting(task);
    if (kind == u"planning")
        return planning();
    if (kind == u"next")
        return task.isEmpty() ? none() : next(task);
    if (kind == u"outcome") {
        // Only "missed" is kept as sent; any other text, or an empty one, is stored as "met".
        const QString state
            = in->lenientString(K::state) == u"missed" ? QStringLiteral("missed") : QStringLiteral("met");
        return outcome(state, in->lenientString(K::why), in->flag(K::reached));
    }
    if (kind == u"missed")
        return missed();
    return none();
}

size_t qHash(const GoalTop &t, size_t seed)
{
    seed = qHashMulti(seed, int(t.kind));
    switch (t.kind) {
    case GoalTop::Case::approval:
        return qHashMulti(seed, t.pid);
    case GoalTop::Case::late:
    case GoalTop::Case::waiting:
    case GoalTop::Case::next:
        return qHashMulti(seed, t.taskId);
    case GoalTop::Case::outcome:
        // These three fields make up an outcome, so all of them go into the hash.
        return qHashMulti(seed, t.state, t.why, t.reached);
    default:
        return seed;
    }
}

QString GoalStatus::caseName(Case kind)
{
    switch (kind) {
    case Case::needs:
        return QStringLiteral("needs");
    case Case::waiting:
        return QStringLiteral("waiting");
    case Case::missed:
        return QStringLiteral("missed");
    case Case::quiet:
        return QStringLiteral("quiet");
    case Case::onTrack:
        return QStringLiteral("onTrack");
    case Case::paused:
        return QStringLiteral("paused");
    case Case::done:
        return QStringLiteral("done");
    }
    // Reached only for a value outside the enum; it gives the same case that decode falls back to.
    return QStringLiteral("onTrack");
}

QString GoalStatus::symbol(Case kind)
{
    switch (kind) {
    case Case::needs:
        return {}; // drawn as a dot
    case Case::waiting:
        return QStringLiteral("hourglass");
    case Case::missed:
        return QStringLiteral("circle.dashed");
    case Case::quiet:
        return QStringLiteral("clock");
    case Case::onTrack:
        return QStringLiteral("checkmark");
    case Case::paused:
        return QStringLiteral("pause");
    case Case::done:
        return QStringLiteral("checkmark.seal");
    }
    return {};
}
