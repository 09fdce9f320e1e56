/*
 * Builds the trust payload from JSON, from the top object down to its nested records. Every decode
 * follows the same steps: open the value through Lenient, return its failure if that does not
 * work, then read the members one by one into a record that already holds its defaults. The
 * top-level decode reaches the nested types through the record and list calls, and it handles two
 * wrapper objects itself, spreading their members over fields of the payload.
 */
#include "learning/TrustPayload.h"

Decoded<TrustPayload::Pin> TrustPayload::Pin::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    Pin pin;
    pin.file = in->lenientString(K::file);
    pin.test = in->lenientString(K::test);
    // Passes the member's own default as the fallback, so "not-run" is written once, in the
    // struct.
    pin.status = in->lenientString(K::status, pin.status);
    return pin;
}

Decoded<TrustPayload::Container> TrustPayload::Container::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    Container container;
    // These stay optional so that "did not arrive" remains distinct from false;
    // Trust::containerLine and the claims model both depend on the difference.
    container.running = in->boolean(K::running);
    container.ownFolderOnly = in->boolean(K::ownFolderOnly);
    container.writable = in->lenientInt(K::writable);
    container.problems = in->list<QString>(K::problems);
    return container;
}

Decoded<TrustPayload::Claim> TrustPayload::Claim::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    // The optional is made in place, not assigned: GCC 12 takes an assigned empty one for read.
    Claim claim{.live = in->record<Container>(K::live)};
    claim.id = in->lenientString(K::id);
    claim.title = in->lenientString(K::title);
    claim.means = in->lenientString(K::means);
    claim.limit = in->lenientString(K::limit);
    // A claim without a status keeps "unknown", which Trust::claimWord shows as "Not checked
    // recently".
    claim.status = in->lenientString(K::status, claim.status);
    claim.pins = in->list<Pin>(K::pins);
    // Looks at the key itself, apart from the record read above, so a live check that came without
    // usable content can be told from a claim that has none.
    claim.hasLive = in->member(K::live) != nullptr;
    return claim;
}

Decoded<TrustPayload::Sentry> TrustPayload::Sentry::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    Sentry sentry;
    // Left empty when missing: Trust::watchdogLine has a separate sentence for a fingerprint
    // comparison that did not arrive.
    sentry.installed = in->boolean(K::installed);
    sentry.standingAlert = in->boolean(K::standingAlert);
    sentry.matchesBaseline = in->boolean(K::matchesBaseline);
    return sentry;
}

Decoded<TrustPayload::Parity> TrustPayload::Parity::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    Parity parity;
    parity.clean = in->boolean(K::clean);
    return parity;
}

Decoded<TrustPayload::Bench::Failing> TrustPayload::Bench::Failing::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    Failing failing;
    failing.title = in->lenientString(K::title);
    failing.why = in->lenientString(K::why);
    return failing;
}

Decoded<TrustPayload::Bench> TrustPayload::Bench::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    Bench bench;
    bench.absent = in->flag(K::absent);
    // A missing total becomes 0, which Trust::benchLine words as a pack that has not run yet.
    bench.total = in->lenientInt(K::total).value_or(0);
    bench.passed = in->lenientInt(K::passed).value_or(0);
    bench.lastRunAt = in->lenientString(K::lastRunAt);
    bench.failing = in->list<Failing>(K::failing);
    return bench;
}

Decoded<TrustPayload::Outcome> TrustPayload::Outcome::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    return Outcome{in->lenientString(K::line)};
}

Decoded<TrustPayload> TrustPayload::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    TrustPayload payload;
    payload.armed = in->flag(K::armed);
    // An empty text is stored as no value, which keeps the field's promise of never being empty.
    // Trust::checkedLine tests just the optional; with an empty string inside and stale false, it
    // would say the tests ran "just now".
    const QString checkedAt = in->lenientString(K::checkedAt);
    if (!checkedAt.isEmpty())
        payload.checkedAt = checkedAt;
    // Without the key the results count as stale, so a reply that does not vouch for their
    // freshness gets the cautious sentence.
    payload.stale = in->flag(K::stale, true);
    payload.passed = in->lenientInt(K::passed).value_or(0);
    payload.total = in->lenientInt(K::total).value_or(0);
    payload.claims = in->list<Claim>(K::claims);
    // The three watchers sit in an object of their own with its own key list. If it is missing or
    // does not open, all three stay empty and the rest of the payload still decodes; each
    // watcher's sentence then says there is no record or run yet.
    if (const JSONValue *watchers = in->present(K::watchers)) {
        if (const auto w = Lenient<W>::open(*watchers)) {
            payload.sentry = w->record<Sentry>(W::sentry);
            payload.parity = w->record<Parity>(W::parity);
            payload.bench = w->record<Bench>(W::bench);
        }
    }
    // The outcome is a plain member, not an optional, so a missing record turns into one with an
    // empty line.
    payload.outcome = in->record<Outcome>(K::outcome).value_or(Outcome{});
    payload.notYet = in->list<QString>(K::notYet);
    // The same pattern as for the watchers: without a usable "export" object, exportSigned stays
    // false and the fingerprint empty.
    if (const JSONValue *exported = in->present(K::export_)) {
        if (const auto e = Lenient<E>::open(*exported)) {
            payload.exportSigned = e->flag(E::signed_);
            payload.fingerprint = e->lenientString(E::fingerprint);
        }
    }
    return payload;
}
