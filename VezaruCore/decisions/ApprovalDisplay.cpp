/*
 * Decodes the block that tells an approval card what to show, and words two of its texts: the
 * badge of a hold and the "Why" line. ApprovalDisplay::read works from the outside in, handing
 * facts, lines, changes and the hold to the nested types, each with its own read(). The hash
 * functions at the end follow the same nesting, so the block can be hashed as part of an Approval.
 */
#include "decisions/ApprovalDisplay.h"
#include "decisions/ApprovalArgs.h"

using ApprovalArgs::trimBlanks;

// The template body lives in this file, and the two decode() overloads below use it for both JSON
// forms. Other files go through decode(). The nested types that follow repeat the pattern.
template <typename J> Decoded<ApprovalDisplay::Fact> ApprovalDisplay::Fact::read(const J &json)
{
    const auto in = Lenient<K, J>::open(json);
    if (!in)
        return in.failure();
    // The values fill Fact by position and must keep the order of its members. Four of them are
    // strings, so swapping two would still compile and show the wrong text.
    return Fact{in->lenientString(K::label), in->lenientString(K::value), in->flag(K::time),
                in->flag(K::when),           in->lenientString(K::start), in->lenientString(K::end)};
}

Decoded<ApprovalDisplay::Fact> ApprovalDisplay::Fact::decode(const JSONValue &json)
{
    return read(json);
}

Decoded<ApprovalDisplay::Fact> ApprovalDisplay::Fact::decode(const JSONView &json)
{
    return read(json);
}

template <typename J> Decoded<ApprovalDisplay::Line> ApprovalDisplay::Line::read(const J &json)
{
    const auto in = Lenient<K, J>::open(json);
    if (!in)
        return in.failure();
    // Quantity, unit and amount stay strings as the service worded them, and nothing is calculated
    // from them here.
    return Line{in->lenientString(K::text), in->lenientString(K::qty), in->lenientString(K::unit),
                in->lenientString(K::amount)};
}

Decoded<ApprovalDisplay::Line> ApprovalDisplay::Line::decode(const JSONValue &json)
{
    return read(json);
}

Decoded<ApprovalDisplay::Line> ApprovalDisplay::Line::decode(const JSONView &json)
{
    return read(json);
}

template <typename J> Decoded<ApprovalDisplay::Change> ApprovalDisplay::Change::read(const J &json)
{
    const auto in = Lenient<K, J>::open(json);
    if (!in)
        return in.failure();
    return Change{in->lenientString(K::label), in->lenientString(K::to)};
}

Decoded<ApprovalDisplay::Change> ApprovalDisplay::Change::decode(const JSONValue &json)
{
    return read(json);
}

Decoded<ApprovalDisplay::Change> ApprovalDisplay::Change::decode(const JSONView &json)
{
    return read(json);
}

template <typename J> Decoded<ApprovalDisplay::Held> ApprovalDisplay::Held::read(const J &json)
{
    const auto in = Lenient<K, J>::open(json);
    if (!in)
        return in.failure();
    // A hold with an empty text still decodes here. It is ApprovalDisplay::read that drops it.
    return Held{in->lenientString(K::by), in->lenientString(K::text)};
}

Decoded<ApprovalDisplay::Held> ApprovalDisplay::Held::decode(const JSONValue &json)
{
    return read(json);
}

Decoded<ApprovalDisplay::Held> ApprovalDisplay::Held::decode(const JSONView &json)
{
    return read(json);
}

QString ApprovalDisplay::Held::badge() const
{
    // Only the exact word "reviewer" gets its own badge. Any other value, an empty one included,
    // falls back to the person's tap.
    return by == u"reviewer" ? QStringLiteral("Held by the reviewer") : QStringLiteral("Held for your tap");
}

template <typename J> Decoded<ApprovalDisplay> ApprovalDisplay::read(const J &json)
{
    const auto in = Lenient<K, J>::open(json);
    if (!in)
        return in.failure();
    // Starts from an empty block and fills it field by field. Once the object is open, nothing
    // below returns a failure.
    ApprovalDisplay out;
    out.facts = in->template list<Fact>(K::facts);
    out.lines = in->template list<Line>(K::lines);
    out.total = in->lenientString(K::total);
    out.changes = in->template list<Change>(K::changes);
    out.steps = in->strings(K::steps);
    out.body = in->lenientString(K::body);
    out.rollback = in->lenientString(K::rollback);
    // Both a missing hold and one dropped by the next check end as none, so a hold that is present
    // has a text.
    out.held = in->template record<Held>(K::held);
    if (out.held && out.held->text.isEmpty())
        out.held.reset(); // a hold that says nothing is no hold
    out.check = in->lenientString(K::check);
    out.why = in->lenientString(K::why);
    out.shapedBy = in->strings(K::shapedBy);
    return out;
}

Decoded<ApprovalDisplay> ApprovalDisplay::decode(const JSONValue &json)
{
    return read(json);
}

Decoded<ApprovalDisplay> ApprovalDisplay::decode(const JSONView &json)
{
    return read(json);
}

QString ApprovalDisplay::whyText(const ApprovalDisplay &display, const QString &tool)
{
    // Trimmed first, so that a reason of spaces and tabs counts as none and the added sentence
    // follows after exactly one space.
    const QString why = trimBlanks(display.why);
    if (why.isEmpty())
        return {};
    // This tool gets its reason alone, without the sentence that limits the approval to one draft.
    if (tool == u"correction_rule_accept")
        return why;
    // "Matches the quote. " with its trailing space becomes "Matches the quote. Approving covers
    // this one only."
    return why + QStringLiteral(" Approving covers this one only.");
}

size_t qHash(const ApprovalDisplay::Fact &fact, size_t seed)
{
    // Like the three hashes after it, this takes in each field that the type's defaulted ==
    // compares, so equal values hash alike.
    return qHashMulti(seed, fact.label, fact.value, fact.time, fact.when, fact.start, fact.end);
}

size_t qHash(const ApprovalDisplay::Line &line, size_t seed)
{
    return qHashMulti(seed, line.text, line.qty, line.unit, line.amount);
}

size_t qHash(const ApprovalDisplay::Change &change, size_t seed)
{
    return qHashMulti(seed, change.label, change.to);
}

size_t qHash(const ApprovalDisplay::Held &held, size_t seed)
{
    return qHashMulti(seed, held.by, held.text);
}

size_t qHash(const ApprovalDisplay &d, size_t seed)
{
    // Lists are hashed in order, as == compares them: the same two lines swapped make a different
    // block. A new member must be added here by hand.
    return qHashMulti(seed, qHashRange(d.facts.cbegin(), d.facts.cend(), seed),
                      qHashRange(d.lines.cbegin(), d.lines.cend(), seed), d.total,
                      qHashRange(d.changes.cbegin(), d.changes.cend(), seed), d.steps, d.body, d.rollback,
                      qHashOptional(d.held, seed), d.check, d.why, d.shapedBy);
}
