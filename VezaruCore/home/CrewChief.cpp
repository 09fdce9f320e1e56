/*
 * Decodes the crew's summary for the home page. CrewChief::decode opens the outer object and reads
 * its counts, mode and items, then the optional nested records, whose types have their own
 * decoders here. Each decoder fails when its JSON cannot be opened, and otherwise fills in
 * defaults for missing numbers.
 */
#include "home/CrewChief.h"

namespace CrewModes {

QString rawValue(CrewMode mode)
{
    switch (mode) {
    case CrewMode::card:
        return QStringLiteral("card");
    case CrewMode::waiting:
        return QStringLiteral("waiting");
    case CrewMode::clear:
        return QStringLiteral("clear");
    }
    // Reached only by a value outside the enum.
    return {};
}

std::optional<CrewMode> fromRaw(const QString &raw)
{
    // Searching through rawValue keeps the spellings in one place. A new mode must be added to
    // this list too, or its text will not be recognised. The comparison is exact, so "Card" does
    // not match.
    for (CrewMode mode : {CrewMode::card, CrewMode::waiting, CrewMode::clear})
        if (rawValue(mode) == raw)
            return mode;
    return std::nullopt;
}

} // namespace CrewModes

Decoded<CrewNextUp> CrewNextUp::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    // The values are matched to the fields by position, so reordering the struct's fields means
    // reordering these.
    return CrewNextUp{in->lenientString(K::goalId), in->lenientString(K::taskId), in->lenientString(K::title),
                      in->lenientString(K::day)};
}

Decoded<CrewFirstLaunch> CrewFirstLaunch::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    return CrewFirstLaunch{in->lenientInt(K::count).value_or(0)};
}

Decoded<CrewExpired> CrewExpired::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    return CrewExpired{in->lenientString(K::pid), in->lenientString(K::summary)};
}

Decoded<CrewAway> CrewAway::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    return CrewAway{in->list<CrewExpired>(K::expired), in->lenientInt(K::settled).value_or(0)};
}

Decoded<CrewLastWeek> CrewLastWeek::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    // Steps and goals are both numbers, so swapping them here would compile and go unnoticed.
    return CrewLastWeek{in->lenientInt(K::steps).value_or(0), in->lenientInt(K::goals).value_or(0), in->flag(K::good),
                        in->lenientString(K::bestSince)};
}

Decoded<CrewChief> CrewChief::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    CrewChief out;
    // Taken from the reply as sent, not worked out from the length of items, so the two can
    // differ.
    out.count = in->lenientInt(K::count).value_or(0);
    out.approvals = in->lenientInt(K::approvals).value_or(0);
    // A missing or unfamiliar mode is shown as card.
    out.mode = CrewModes::fromRaw(in->lenientString(K::mode)).value_or(CrewMode::card);
    out.items = in->list<CrewItem>(K::items);
    out.nextUp = in->record<CrewNextUp>(K::nextUp);
    out.firstLaunch = in->record<CrewFirstLaunch>(K::firstLaunch);
    out.away = in->record<CrewAway>(K::away);
    out.lastWeek = in->record<CrewLastWeek>(K::lastWeek);
    return out;
}
