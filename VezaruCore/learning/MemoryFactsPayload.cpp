/*
 * Decodes the memory reply from the top down: the payload's decode opens the object and reads its
 * lists, naming for each list the nested type of its elements. Each decode has the same shape,
 * handing back the reader's failure when the JSON cannot be opened and otherwise filling its
 * fields through the lenient reader. Two helpers serve the opposite direction, producing the body
 * of a keep-or-reject decision and the text that asks for a correction.
 */
#include "learning/MemoryFactsPayload.h"

#include "base/Graphemes.h"

Decoded<MemoryFactsPayload::Fact> MemoryFactsPayload::Fact::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    Fact out;
    out.id = in->lenientString(K::id);
    out.text = in->lenientString(K::text);
    out.section = in->lenientString(K::section);
    out.source = in->lenientString(K::source);
    out.date = in->lenientString(K::date);
    out.sourceLabel = in->lenientString(K::sourceLabel);
    out.forget = in->lenientString(K::forget);
    out.hidden = in->flag(K::hidden);
    return out;
}

Decoded<MemoryFactsPayload::Group> MemoryFactsPayload::Group::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    Group out;
    out.key = in->lenientString(K::key);
    out.label = in->lenientString(K::label);
    out.updated = in->lenientString(K::updated);
    out.facts = in->list<Fact>(K::facts);
    return out;
}

Decoded<MemoryFactsPayload::Receipt> MemoryFactsPayload::Receipt::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    // The values are matched to members by position, so their order must follow the declaration
    // id, text, date. All three are strings, so a swap would still compile.
    return Receipt{in->lenientString(K::id), in->lenientString(K::text), in->lenientString(K::date)};
}

Decoded<MemoryFactsPayload::Held> MemoryFactsPayload::Held::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    return Held{in->lenientString(K::id),          in->lenientString(K::text),   in->lenientString(K::group),
                in->lenientString(K::sourceLabel), in->lenientString(K::reason), in->lenientString(K::date)};
}

Decoded<MemoryFactsPayload::Change> MemoryFactsPayload::Change::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    // Also positional: the old text comes first. Swapping the first two would show the change
    // backwards and alter what id() returns.
    return Change{in->lenientString(K::was), in->lenientString(K::now), in->lenientString(K::group),
                  in->lenientString(K::date)};
}

Decoded<MemoryFactsPayload> MemoryFactsPayload::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    MemoryFactsPayload out;
    out.groups = in->list<Group>(K::groups);
    out.receipts = in->list<Receipt>(K::receipts);
    out.staged = in->list<Held>(K::staged);
    out.changed = in->list<Change>(K::changed);
    // When the reader yields no integer the total becomes 0, so callers cannot tell that case from
    // a real zero.
    out.total = in->lenientInt(K::total).value_or(0);
    out.off = in->flag(K::off);
    out.absent = in->flag(K::absent);
    out.notCovered = in->strings(K::notCovered);
    out.forgetScope = in->lenientString(K::forgetScope);
    return out;
}

JSONValue::Object MemoryFactsPayload::reviewBody(const QString &id, bool keep)
{
    return {{QStringLiteral("id"), JSONValue(id)},
            {QStringLiteral("decision"), JSONValue(keep ? QStringLiteral("keep") : QStringLiteral("reject"))}};
}

QString MemoryFactsPayload::correctionMessage(const QString &text, const QString &source)
{
    // The text stops right after "The right version is: " so that the person's own words can
    // follow directly. Only the quoted note is shortened, with a limit of 200; the source goes in
    // whole.
    return QStringLiteral(
               "Please fix this in your memory and save the corrected line ending with \"(source: correction, ")
        + source + QStringLiteral(")\". It says: \"") + Graphemes::left(text, 200)
        + QStringLiteral("\". The right version is: ");
}
