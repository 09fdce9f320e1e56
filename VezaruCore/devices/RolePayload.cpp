/*
 * Decodes the assistant's role from JSON and words two lines from it: a summary of the morning
 * message and the start of a request to change the job.
 */
#include "devices/RolePayload.h"

QString RolePayload::briefLine() const
{
    // The match is exact, case included; any other value gives an empty line.
    if (brief == u"focus")
        return QStringLiteral("Morning message: goals and dates only.");
    if (brief == u"full")
        return QStringLiteral("Morning message: the full brief.");
    return {};
}

QString RolePayload::oneJobRequest() const
{
    if (!isSet())
        return QStringLiteral("I want to give you one job to focus on: ");
    return QStringLiteral("I want to change your one job. Right now it is \"") + label
        + QStringLiteral("\". I would like you to focus on: ");
}

Decoded<RolePayload> RolePayload::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    // The values are positional and must follow the order of the fields. Several are strings, so
    // swapping two would still compile.
    return RolePayload{in->flag(K::absent),
                       in->lenientString(K::id),
                       in->lenientString(K::label),
                       in->lenientString(K::job),
                       in->list<QString>(K::mustNot),
                       in->lenientString(K::brief),
                       in->lenientString(K::proactivity)};
}
