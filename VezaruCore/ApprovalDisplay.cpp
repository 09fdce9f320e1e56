/*
 * Turns the JSON display part of an approval into typed values, and those into the text a person
 * reads. The decode functions pass on a failure from opening the object, then read the fields
 * without a failure path of their own; ApprovalDisplay nests the smaller types as lists and one
 * optional hold. From the decoded value, fields builds labelled rows and a body, and whyText
 * builds the sentence that gives the reason. The qHash overloads nest the same way, so the hash of
 * a whole display covers its parts.
 */
#include "ApprovalDisplay.h"
#include "Approval.h"
#include "ApprovalArgs.h"
#include "ApprovalRules.h"

#include <QTimeZone>

using ApprovalArgs::trimBlanks;

namespace {

bool isMailTool(const QString &tool)
{
    return tool == u"gmail_send" || tool == u"outlook_mail_send";
}

// A time fact shows its value as a range with no end; a when fact its start-end.
QString factText(const ApprovalDisplay::Fact &fact, const QTimeZone &zone)
{
    // The when flag is tested first, so a fact carrying both flags shows its start and end, and
    // its value is ignored.
    if (fact.when)
        return ApprovalRules::timeRange(fact.start, fact.end, zone);
    if (fact.time)
        return ApprovalRules::timeRange(fact.value, QString(), zone);
    return fact.value;
}

} // namespace

Decoded<ApprovalDisplay::Fact> ApprovalDisplay::Fact::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    return Fact{in->lenientString(K::label), in->lenientString(K::value), in->flag(K::time),
                in->flag(K::when),           in->lenientString(K::start), in->lenientString(K::end)};
}

Decoded<ApprovalDisplay::Line> ApprovalDisplay::Line::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    return Line{in->lenientString(K::text), in->lenientString(K::qty), in->lenientString(K::unit),
                in->lenientString(K::amount)};
}

Decoded<ApprovalDisplay::Change> ApprovalDisplay::Change::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    return Change{in->lenientString(K::label), in->lenientString(K::to)};
}

Decoded<ApprovalDisplay::Held> ApprovalDisplay::Held::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    return Held{in->lenientString(K::by), in->lenientString(K::text)};
}

QString ApprovalDisplay::Held::badge() const
{
    // Whatever is not exactly "reviewer", an empty string included, reads as held for the person.
    return by == u"reviewer" ? QStringLiteral("Held by the reviewer") : QStringLiteral("Held for your tap");
}

Decoded<ApprovalDisplay> ApprovalDisplay::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    ApprovalDisplay out;
    out.facts = in->list<Fact>(K::facts);
    out.lines = in->list<Line>(K::lines);
    out.total = in->lenientString(K::total);
    out.changes = in->list<Change>(K::changes);
    out.steps = in->strings(K::steps);
    out.body = in->lenientString(K::body);
    out.rollback = in->lenientString(K::rollback);
    out.held = in->record<Held>(K::held);
    if (out.held && out.held->text.isEmpty())
        out.held.reset(); // a hold that says nothing is no hold
    out.check = in->lenientString(K::check);
    out.why = in->lenientString(K::why);
    out.shapedBy = in->strings(K::shapedBy);
    return out;
}

// No value means the approval has no display at all. A display with nothing to show still gives a
// DraftFields, perhaps with no rows, so callers must tell the two apart.
std::optional<DraftFields> ApprovalDisplay::fields(const Approval &approval, const QTimeZone &zone)
{
    if (!approval.display)
        return std::nullopt;
    const ApprovalDisplay &display = *approval.display;
    const bool mail = isMailTool(approval.type);

    DraftFields out;
    // The sender comes from the approval, not from the display facts, and goes in before the loop
    // so that it is the top row of a mail.
    if (mail && !approval.from.isEmpty())
        out.rows.append({QStringLiteral("From"), approval.from});
    for (const Fact &fact : display.facts) {
        QString text = factText(fact, zone);
        // The test runs on the formatted text, so a fact that comes out blank loses its row, label
        // and all. Blanks are stripped for the test only; the row keeps the text as it was.
        if (!trimBlanks(text).isEmpty())
            out.rows.append({fact.label, std::move(text)});
    }
    // The display's own body wins. Without one, mails and social posts fall back to the body that
    // ApprovalRules::draftFields gives, and for other tools the body stays at its default.
    if (!display.body.isEmpty())
        out.body = display.body;
    else if (mail || approval.type == u"social_post")
        out.body = ApprovalRules::draftFields(approval, zone).body;
    return out;
}

// A reason made of blanks gives an empty string, so the closing sentence is never shown alone.
// "Rent is due." becomes "Rent is due. Approving covers this one only.", while
// correction_rule_accept gets the bare reason.
QString ApprovalDisplay::whyText(const ApprovalDisplay &display, const QString &tool)
{
    const QString why = trimBlanks(display.why);
    if (why.isEmpty())
        return {};
    if (tool == u"correction_rule_accept")
        return why;
    return why + QStringLiteral(" Approving covers this one only.");
}

size_t qHash(const ApprovalDisplay::Fact &fact, size_t seed)
{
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
    // Values that compare equal must hash equal, so keep these fields in step with the type's
    // equality when one is added. qHashRange depends on order: the same facts in another order
    // count as different content. qHashOptional marks an absent hold apart from a present one.
    return qHashMulti(seed, qHashRange(d.facts.cbegin(), d.facts.cend(), seed),
                      qHashRange(d.lines.cbegin(), d.lines.cend(), seed), d.total,
                      qHashRange(d.changes.cbegin(), d.changes.cend(), seed), d.steps, d.body, d.rollback,
                      qHashOptional(d.held, seed), d.check, d.why, d.shapedBy);
}
