/*
 * Decodes the correction-rules reply and sorts its rules into groups. Decoding fills one list, and
 * the four accessors build filtered copies of it on each call, keeping its order. They match the
 * state word exactly, so a rule with another word stays in the full list but appears in none of
 * the groups.
 */
#include "learning/CorrectionRulesPayload.h"

namespace {

QList<CorrectionRulesPayload::Rule> filtered(const QList<CorrectionRulesPayload::Rule> &rules, const QString &state,
                                             std::optional<bool> ready = std::nullopt)
{
    // Without a ready argument the flag is ignored; with one it splits the candidates into two
    // lists that do not overlap.
    QList<CorrectionRulesPayload::Rule> out;
    for (const auto &rule : rules) {
        if (rule.state == state && (!ready || rule.ready == *ready))
            out.append(rule);
    }
    return out;
}

} // namespace

bool CorrectionRulesPayload::Rule::isSuspended() const
{
    // Both words are needed, so a suspended rule is also among those retired() returns.
    return state == QLatin1String("retired") && retiredReason == QLatin1String("suspended");
}

Decoded<CorrectionRulesPayload::Rule> CorrectionRulesPayload::Rule::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    Rule rule;
    rule.id = in->lenientString(K::id);
    rule.state = in->lenientString(K::state);
    rule.statement = in->lenientString(K::statement);
    rule.why = in->lenientString(K::why);
    // Signal::decode accepts any value, so the count does not depend on what a signal contains.
    rule.signalCount = in->list<Signal>(K::signals_).size();
    rule.activatedAt = in->lenientString(K::activated_at);
    rule.retiredAt = in->lenientString(K::retired_at);
    rule.retiredReason = in->lenientString(K::retired_reason);
    rule.ready = in->flag(K::ready);
    return rule;
}

QList<CorrectionRulesPayload::Rule> CorrectionRulesPayload::active() const
{
    return filtered(rules, QStringLiteral("active"));
}

QList<CorrectionRulesPayload::Rule> CorrectionRulesPayload::candidates() const
{
    return filtered(rules, QStringLiteral("candidate"), true);
}

QList<CorrectionRulesPayload::Rule> CorrectionRulesPayload::learning() const
{
    return filtered(rules, QStringLiteral("candidate"), false);
}

QList<CorrectionRulesPayload::Rule> CorrectionRulesPayload::retired() const
{
    return filtered(rules, QStringLiteral("retired"));
}

JSONValue::Object CorrectionRulesPayload::actionBody(const QString &id, bool activate)
{
    return {
        {QStringLiteral("action"), activate ? QStringLiteral("activate") : QStringLiteral("revoke")},
        {QStringLiteral("id"), id},
    };
}

Decoded<CorrectionRulesPayload> CorrectionRulesPayload::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    CorrectionRulesPayload payload;
    payload.on = in->flag(K::on);
    // A reply that gives no usable number gets 3; a given 0 is kept.
    payload.offerAt = in->lenientInt(K::offerAt).value_or(defaultOfferAt);
    payload.rules = in->list<Rule>(K::rules);
    return payload;
}
