/*
 * Decodes the state of the chief card from JSON. HomeChief::decode opens the object and reads
 * plain fields itself, while the items, the next step and the other nested parts are read as types
 * of their own. Each decode here returns a failure if its value can't be opened.
 */
#include "home/HomeChief.h"

namespace HomeModes {

QString rawValue(HomeMode mode)
{
    switch (mode) {
    case HomeMode::card:
        return QStringLiteral("card");
    case HomeMode::waiting:
        return QStringLiteral("waiting");
    case HomeMode::clear:
        return QStringLiteral("clear");
    }
    // Reached only by a value outside the three modes, which gives an empty string.
    return {};
}

std::optional<HomeMode> fromRaw(const QString &raw)
{
    // Searching through rawValue keeps the spellings in one place. A new mode must be added to
    // this list as well as to the switch, or it will not be recognised.
    for (HomeMode mode : {HomeMode::card, HomeMode::waiting, HomeMode::clear})
        if (rawValue(mode) == raw)
            return mode;
    return std::nullopt;
}

} // namespace HomeModes

Decoded<HomeNextUp> HomeNextUp::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    return HomeNextUp{in->lenientString(K::goalId), in->lenientString(K::taskId), in->lenientString(K::title),
                      in->lenientString(K::day)};
}

Decoded<HomeFirstLaunch> HomeFirstLaunch::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    return HomeFirstLaunch{in->lenientInt(K::count).value_or(0)};
}

Decoded<HomeExpired> HomeExpired::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    return HomeExpired{in->lenientString(K::pid), in->lenientString(K::summary)};
}

Decoded<HomeAway> HomeAway::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    return HomeAway{in->list<HomeExpired>(K::expired), in->lenientInt(K::settled).value_or(0)};
}

Decoded<HomeLastWeek> HomeLastWeek::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    return HomeLastWeek{in->lenientInt(K::steps).value_or(0), in->lenientInt(K::goals).value_or(0), in->flag(K::good),
                        in->lenientString(K::bestSince)};
}

Decoded<HomeChief> HomeChief::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    HomeChief out;
    out.count = in->lenientInt(K::count).value_or(0);
    out.approvals = in->lenientInt(K::approvals).value_or(0);
    // An unknown word such as "later" gets none from fromRaw and so ends as card, as does a
    // missing mode.
    out.mode = HomeModes::fromRaw(in->lenientString(K::mode)).value_or(HomeMode::card);
    out.items = in->list<HomeItem>(K::items);
    // These four stay optional instead of falling back to an empty record, so "not there" can be
    // told from a record full of zeros.
    out.nextUp = in->record<HomeNextUp>(K::nextUp);
    out.firstLaunch = in->record<HomeFirstLaunch>(K::firstLaunch);
    out.away = in->record<HomeAway>(K::away);
    out.lastWeek = in->record<HomeLastWeek>(K::lastWeek);
    return out;
}
