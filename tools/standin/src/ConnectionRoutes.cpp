// Connections, correction rules, taught skills and trust: the reads and
// writes of the connect-apps, rules, skills and trust pages.
#include "JsonRows.h"
#include "Routes.h"
#include "StandinServer.h"
#include "StandinSigner.h"

#include "base/Config.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QUrl>

#include <memory>

namespace {

using JsonRows::indexOf;

using Access = StandinServer::Access;

// A connection finishes this long after its link was handed out, as if the
// person had signed in to the other service in their browser meanwhile.
constexpr qint64 kConnectFinishSecs = 8;

// What the routes keep beyond the seeded payloads.
struct Extras
{
    // The trust page, the key download and the export all use this one signer, so the fingerprint
    // shown, the key and the signatures belong together.
    StandinSigner signer;
    // An entry lives from the link request until settleConnections turns it into a finished
    // connection; asking again for the same provider overwrites the time and restarts the wait.
    QHash<QString, QDateTime> linksIssued; // provider -> when its connect link went out
};
using ExtrasRef = std::shared_ptr<Extras>;

const QString kConnections = QStringLiteral("connections");
const QString kRules = QStringLiteral("correction-rules");
const QString kSkills = QStringLiteral("taught-skills");
const QString kTrust = QStringLiteral("trust");

StandinReply ok()
{
    return StandinReply::json({{QStringLiteral("ok"), true}});
}

StandinReply badRequest(const QString &reason, const QString &message)
{
    return StandinReply::error(400, reason, message);
}

StandinReply notFound(const QString &message)
{
    return StandinReply::error(404, QStringLiteral("not-found"), message);
}

// UTC ISO text from the state's clock, the same clock that settles connections and bounds the
// export.
QString nowText(StandinServer &server)
{
    return server.state().now().toUTC().toString(Qt::ISODate);
}

// ---- connections

void setConnection(QJsonObject &payload, const QJsonObject &item)
{
    QJsonArray items = payload.value(QLatin1String("items")).toArray();
    const qsizetype at = indexOf(items, item.value(QLatin1String("id")).toString());
    // A known id is replaced whole rather than merged, so fields of the old entry, such as "as",
    // are gone unless the new item carries them.
    if (at < 0)
        items.append(item);
    else
        items.replace(at, item);
    payload.insert(QStringLiteral("items"), items);
}

// Connections whose link went out long enough ago are finished now.
void settleConnections(StandinServer &server, Extras &extras)
{
    const QDateTime now = server.state().now();
    QJsonObject &payload = server.state().payload(kConnections);
    for (auto it = extras.linksIssued.begin(); it != extras.linksIssued.end();) {
        // A link issued at 12:00:00 is still pending for a read at 12:00:07 and finished for one
        // at 12:00:08.
        if (it.value().secsTo(now) < kConnectFinishSecs) {
            ++it;
            continue;
        }
        QJsonObject item{{QStringLiteral("id"), it.key()}, {QStringLiteral("state"), QStringLiteral("connected")}};
        // Only this provider's entry names the account it is connected as, taken from the current
        // account's email.
        if (it.key() == QLatin1String("google"))
            item.insert(QStringLiteral("as"), server.state().account().email);
        setConnection(payload, item);
        // erase() hands back the next entry, which is why the loop header does not advance the
        // iterator itself.
        it = extras.linksIssued.erase(it);
    }
}

StandinReply connections(StandinServer &server, Extras &extras, const StandinRequest &request)
{
    // No timer finishes a connection: it happens here, on a read, and has to come before the
    // payload is fetched or the reply would still say "pending".
    settleConnections(server, extras);
    return StandinReply::dash(request, server.state().servedPayload(kConnections));
}

StandinReply connectLink(StandinServer &server, Extras &extras, const StandinRequest &request)
{
    bool isObject = false;
    const QJsonObject body = request.jsonBody(&isObject);
    const QString provider = body.value(QLatin1String("provider")).toString();
    // A body that is not an object, a missing provider and one that is not a string all end in
    // this answer, because toString() gives an empty string for the last two.
    if (!isObject || provider.isEmpty())
        return badRequest(QStringLiteral("bad-provider"), QStringLiteral("Which app?"));
    QJsonObject &payload = server.state().payload(kConnections);
    // The payload's own "connectable" list decides which providers may be asked for, and nothing
    // is changed before this check has passed.
    if (!payload.value(QLatin1String("connectable")).toArray().contains(provider))
        return badRequest(QStringLiteral("bad-provider"), QStringLiteral("That app cannot be connected yet."));

    // Also resets a provider that was already connected: it goes back to "pending" until a later
    // read settles it again.
    setConnection(payload, {{QStringLiteral("id"), provider}, {QStringLiteral("state"), QStringLiteral("pending")}});
    extras.linksIssued.insert(provider, server.state().now());
    QUrl link(QString::fromLatin1(Config::webBase));
    link.setPath(QStringLiteral("/connect/") + provider);
    // The 64-bit number is written in hex and padded with zeros to 16 digits, so 255 becomes
    // 00000000000000ff and the length never varies.
    link.setQuery(QStringLiteral("state=%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0')));
    return StandinReply::json({{QStringLiteral("ok"), true}, {QStringLiteral("url"), link.toString()}});
}

// ---- correction rules

StandinReply correctionRule(StandinServer &server, const StandinRequest &request)
{
    bool isObject = false;
    const QJsonObject body = request.jsonBody(&isObject);
    const QString action = body.value(QLatin1String("action")).toString();
    const QString id = body.value(QLatin1String("id")).toString();
    if (!isObject || (action != QLatin1String("activate") && action != QLatin1String("revoke")))
        return badRequest(QStringLiteral("bad-action"), QStringLiteral("That is not something a rule can do."));

    QJsonObject &payload = server.state().payload(kRules);
    QJsonArray rules = payload.value(QLatin1String("rules")).toArray();
    // An empty id skips the search and counts as not found.
    const qsizetype at = id.isEmpty() ? -1 : indexOf(rules, id);
    if (at < 0)
        return notFound(QStringLiteral("That rule is gone."));
    QJsonObject rule = rules.at(at).toObject();
    // Read before the rule is edited, because the reason for retiring it further down depends on
    // the state it had.
    const QString state = rule.value(QLatin1String("state")).toString();
    const bool suspended = rule.value(QLatin1String("retired_reason")).toString() == QLatin1String("suspended");

    if (action == QLatin1String("activate")) {
        // A candidate can be turned on only once it is marked "ready".
        const bool offered = state == QLatin1String("candidate") && rule.value(QLatin1String("ready")).toBool();
        // Activating twice succeeds without touching the rule, so the first "activated_at" is
        // kept.
        if (state == QLatin1String("active"))
            return ok();
        // Two ways lead to active: a ready candidate, or a retired rule whose reason is
        // "suspended". One the person revoked or declined gets the 409, as does a candidate that
        // is not ready.
        if (!offered && !(state == QLatin1String("retired") && suspended))
            return StandinReply::error(409, QStringLiteral("not-ready"), QStringLiteral("That rule is not ready yet."));
        rule.insert(QStringLiteral("state"), QStringLiteral("active"));
        rule.insert(QStringLiteral("activated_at"), nowText(server));
        // Emptied rather than removed, so the fields stay present; clearing the reason also means
        // an old suspension cannot count again after a later revoke.
        rule.insert(QStringLiteral("retired_at"), QString());
        rule.insert(QStringLiteral("retired_reason"), QString());
    } else {
        // Revoking twice keeps the first time and reason.
        if (state == QLatin1String("retired"))
            return ok();
        rule.insert(QStringLiteral("state"), QStringLiteral("retired"));
        rule.insert(QStringLiteral("retired_at"), nowText(server));
        // Turning off an active rule records "revoked"; turning down one that was still a
        // candidate records "declined".
        rule.insert(QStringLiteral("retired_reason"),
                    state == QLatin1String("active") ? QStringLiteral("revoked") : QStringLiteral("declined"));
    }
    // Both the rule and the list are copies, so the change reaches the state only through this
    // replace and the insert after it.
    rules.replace(at, rule);
    payload.insert(QStringLiteral("rules"), rules);
    return ok();
}

// ---- taught skills

// Finds the skill by slug; -1 when none.
qsizetype skillIndex(const QJsonArray &skills, const QString &slug)
{
    return slug.isEmpty() ? -1 : indexOf(skills, slug, QStringLiteral("slug"));
}

// Turns on one drafted version. The refusals all come before the first edit, so the skill is
// either changed completely or left as it was; the caller stores it only when the reply is 200.
StandinReply activateSkill(QJsonObject &skill, const QJsonObject &body, qint64 gatedRuns)
{
    const QJsonValue v = body.value(QLatin1String("v"));
    if (!v.isDouble())
        return badRequest(QStringLiteral("bad-version"), QStringLiteral("Which version?"));
    QJsonArray versions = skill.value(QLatin1String("versions")).toArray();
    // The search runs to the end, so if a number appeared twice the last one would be chosen.
    qsizetype at = -1;
    for (qsizetype i = 0; i < versions.size(); ++i) {
        if (versions.at(i).toObject().value(QLatin1String("v")).toDouble() == v.toDouble())
            at = i;
    }
    if (at < 0)
        return notFound(QStringLiteral("That version is gone."));
    const QJsonObject chosen = versions.at(at).toObject();
    // Checked before the hash, so a tampered version is refused as such even when the client sends
    // the matching hash.
    if (chosen.value(QLatin1String("tampered")).toBool())
        return StandinReply::error(
            409, QStringLiteral("tampered"),
            QStringLiteral("This version changed after it was drafted, so it cannot be turned on."));
    // The client sends back the hash it was shown; a difference means the version it is turning on
    // is no longer the one it saw.
    if (chosen.value(QLatin1String("hash")).toString() != body.value(QLatin1String("hash")).toString())
        return StandinReply::error(409, QStringLiteral("stale"),
                                   QStringLiteral("This version changed. Refresh and try again."));

    // Rewrites the flag on each version, which leaves the chosen one as the only active version.
    for (qsizetype i = 0; i < versions.size(); ++i) {
        QJsonObject version = versions.at(i).toObject();
        version.insert(QStringLiteral("active"), i == at);
        versions.replace(i, version);
    }
    skill.insert(QStringLiteral("versions"), versions);
    // toggleSkill looks for this number before it lets a skill be switched on again.
    skill.insert(QStringLiteral("activeV"), v);
    skill.insert(QStringLiteral("state"), QStringLiteral("active"));
    // A newly turned-on version starts its review gate again.
    skill.insert(QStringLiteral("gatedLeft"), double(gatedRuns));
    // Only the skill's own tally restarts; the "okReviews" kept inside each version is left alone.
    skill.insert(QStringLiteral("okReviews"), 0);
    return ok();
}

// Switching off leaves "activeV" and the review counters in place, so switching on again resumes
// the same version without restarting its gate, unlike activateSkill.
StandinReply toggleSkill(QJsonObject &skill, bool on)
{
    if (!on) {
        skill.insert(QStringLiteral("state"), QStringLiteral("off"));
        return ok();
    }
    // Without a number here no version was ever chosen, and there is nothing to switch on.
    if (!skill.value(QLatin1String("activeV")).isDouble())
        return StandinReply::error(409, QStringLiteral("no-version"), QStringLiteral("Turn on a version first."));
    skill.insert(QStringLiteral("state"), QStringLiteral("active"));
    return ok();
}

// Records a verdict on a run waiting for review; false when no skill waits on it.
bool reviewRun(QJsonObject &skill, const QString &run, bool good)
{
    QJsonArray waiting = skill.value(QLatin1String("needsReview")).toArray();
    const qsizetype at = indexOf(waiting, run, QStringLiteral("run"));
    if (at < 0)
        return false;
    // Has to be read before the removal below, after which this index points at another entry or
    // past the end.
    const double version = waiting.at(at).toObject().value(QLatin1String("v")).toDouble();
    waiting.removeAt(at);
    skill.insert(QStringLiteral("needsReview"), waiting);

    QJsonArray runs = skill.value(QLatin1String("runs")).toArray();
    // The run may be missing from the history; the verdict still counts then, and only the mark on
    // the run is skipped.
    if (const qsizetype i = indexOf(runs, run, QStringLiteral("run")); i >= 0) {
        QJsonObject entry = runs.at(i).toObject();
        entry.insert(QStringLiteral("review"), good ? QStringLiteral("ok") : QStringLiteral("not"));
        runs.replace(i, entry);
        skill.insert(QStringLiteral("runs"), runs);
    }
    // A "not" verdict takes the run off the waiting list and marks it, but moves no counter: the
    // gate shrinks on good reviews alone. With 3 left, a good one leaves 2, and at 0 it stays 0.
    if (good) {
        skill.insert(QStringLiteral("okReviews"), skill.value(QLatin1String("okReviews")).toDouble() + 1);
        skill.insert(QStringLiteral("gatedLeft"),
                     std::max(0.0, skill.value(QLatin1String("gatedLeft")).toDouble() - 1));
        QJsonArray versions = skill.value(QLatin1String("versions")).toArray();
        for (qsizetype i = 0; i < versions.size(); ++i) {
            QJsonObject v = versions.at(i).toObject();
            // Credits the version that made the run, which need not be the one active now.
            if (v.value(QLatin1String("v")).toDouble() == version) {
                v.insert(QStringLiteral("okReviews"), v.value(QLatin1String("okReviews")).toDouble() + 1);
                versions.replace(i, v);
            }
        }
        skill.insert(QStringLiteral("versions"), versions);
    }
    return true;
}

// Handles two kinds of request: a review names a run and the skill is found through it, while the
// other actions name the skill by slug. Each works on a copy of the skill that is written back
// only on success.
StandinReply taughtSkill(StandinServer &server, const StandinRequest &request)
{
    bool isObject = false;
    const QJsonObject body = request.jsonBody(&isObject);
    const QString action = body.value(QLatin1String("action")).toString();
    QJsonObject &payload = server.state().payload(kSkills);
    QJsonArray skills = payload.value(QLatin1String("skills")).toArray();

    if (isObject && action == QLatin1String("review")) {
        const QString verdict = body.value(QLatin1String("verdict")).toString();
        if (verdict != QLatin1String("ok") && verdict != QLatin1String("not"))
            return badRequest(QStringLiteral("bad-verdict"), QStringLiteral("Looks right, or not?"));
        const QString run = body.value(QLatin1String("run")).toString();
        for (qsizetype i = 0; i < skills.size(); ++i) {
            QJsonObject skill = skills.at(i).toObject();
            // reviewRun leaves the skill untouched when it returns false, so the search can go on
            // to the next one; the first skill waiting on the run takes the verdict. An empty run
            // matches nothing and ends in the 404 below.
            if (!run.isEmpty() && reviewRun(skill, run, verdict == QLatin1String("ok"))) {
                skills.replace(i, skill);
                payload.insert(QStringLiteral("skills"), skills);
                return ok();
            }
        }
        return notFound(QStringLiteral("That run is not waiting for you any more."));
    }

    const bool known = action == QLatin1String("activate") || action == QLatin1String("enable")
        || action == QLatin1String("disable");
    if (!isObject || !known)
        return badRequest(QStringLiteral("bad-action"), QStringLiteral("That is not something a skill can do."));
    const qsizetype at = skillIndex(skills, body.value(QLatin1String("slug")).toString());
    if (at < 0)
        return notFound(QStringLiteral("That skill is gone."));
    QJsonObject skill = skills.at(at).toObject();
    // Falls back to 3 when the payload has no such number.
    const qint64 gatedRuns = qint64(payload.value(QLatin1String("gatedRuns")).toDouble(3));
    const StandinReply reply = action == QLatin1String("activate")
        ? activateSkill(skill, body, gatedRuns)
        : toggleSkill(skill, action == QLatin1String("enable"));
    // A refused action skips the write, so the stored skills stay as they were.
    if (reply.status == 200) {
        skills.replace(at, skill);
        payload.insert(QStringLiteral("skills"), skills);
    }
    return reply;
}

// ---- trust

StandinReply trust(StandinServer &server, const Extras &extras, const StandinRequest &request)
{
    QJsonObject data = server.state().servedPayload(kTrust);
    // Added to the local object just before sending, because these values come from the signer and
    // not from the seeded payload.
    data.insert(QStringLiteral("export"),
                QJsonObject{{QStringLiteral("signed"), extras.signer.isReal()},
                            {QStringLiteral("fingerprint"), extras.signer.fingerprint()}});
    return StandinReply::dash(request, data);
}

// Answers with the bare PEM text instead of the usual JSON wrapping, so the body can be saved as a
// key file and used to check an export.
StandinReply trustKey(const Extras &extras)
{
    StandinReply reply;
    reply.body = extras.signer.publicKeyPem();
    reply.contentType = "application/x-pem-file";
    return reply;
}

// The signed record: the record's JSON text as a string, and the signature
// over exactly those UTF-8 bytes, so it verifies without re-encoding anything.
StandinReply trustExport(StandinServer &server, const Extras &extras, const StandinRequest &request)
{
    const QString daysText = request.query.queryItemValue(QStringLiteral("days"));
    // Compared as text, so a missing value, "030" or "60" is refused and the toInt() below cannot
    // fail.
    if (daysText != QLatin1String("30") && daysText != QLatin1String("90"))
        return badRequest(QStringLiteral("bad-days"), QStringLiteral("Ask for 30 or 90 days."));
    const int days = daysText.toInt();
    const QDateTime now = server.state().now().toUTC();
    // For 30 days asked at noon on 31 March the window opens at noon on 1 March. Both ends are
    // included by the test below.
    const QDateTime from = now.addDays(-days);

    QJsonArray entries;
    const QJsonObject activity = server.state().servedPayload(QStringLiteral("activity"));
    for (const QJsonValue &entry : activity.value(QLatin1String("entries")).toArray()) {
        const QDateTime at = QDateTime::fromString(entry.toObject().value(QLatin1String("at")).toString(), Qt::ISODate);
        // An entry whose time is missing or unreadable is left out rather than failing the export.
        if (at.isValid() && at >= from && at <= now)
            entries.append(entry);
    }
    const QJsonObject record{
        {QStringLiteral("client"), server.state().account().client},
        {QStringLiteral("days"), days},
        {QStringLiteral("from"), from.toString(Qt::ISODate)},
        {QStringLiteral("to"), now.toString(Qt::ISODate)},
        {QStringLiteral("entries"), entries},
    };
    // Serialized once: these same bytes are signed and embedded as text. Serializing again for
    // either use could let the two drift apart.
    const QByteArray payload = QJsonDocument(record).toJson(QJsonDocument::Compact);
    const QJsonObject signedRecord{
        {QStringLiteral("format"), QStringLiteral("vezaru-activity-record/1")},
        {QStringLiteral("alg"), extras.signer.algorithm()},
        {QStringLiteral("keyFingerprint"), extras.signer.fingerprint()},
        {QStringLiteral("payload"), QString::fromUtf8(payload)},
        {QStringLiteral("signature"), QString::fromLatin1(extras.signer.sign(payload).toBase64())},
    };
    StandinReply reply;
    // Indenting is harmless here, since the signature covers the text inside "payload" and not
    // this outer document.
    reply.body = QJsonDocument(signedRecord).toJson(QJsonDocument::Indented);
    // Tells the browser and anything between not to keep a copy of the record.
    reply.headers.emplaceBack("Cache-Control", "no-store");
    return reply;
}

} // namespace

void registerConnectionRoutes(StandinServer &server)
{
    const QString dash = QStringLiteral("/api/dash/");
    // Held by shared pointer because the handlers outlive this function; each one that needs the
    // signer or the link times captures it and so keeps it alive.
    const ExtrasRef extras = std::make_shared<Extras>();
    // The handlers keep this bare pointer, so the server must live as long as its routes can be
    // called.
    StandinServer *s = &server;

    server.route("GET", dash + kConnections, Access::Seat,
                 [s, extras](const StandinRequest &request) { return connections(*s, *extras, request); });
    server.route("POST", dash + QLatin1String("connect-link"), Access::Seat,
                 [s, extras](const StandinRequest &request) { return connectLink(*s, *extras, request); });

    // These two reads need nothing from the extras, and the name is captured by value because the
    // loop variable is gone when a request arrives.
    for (const QString &name : {kRules, kSkills}) {
        server.route("GET", dash + name, Access::Seat, [s, name](const StandinRequest &request) {
            return StandinReply::dash(request, s->state().servedPayload(name));
        });
    }
    server.route("POST", dash + QLatin1String("correction-rule"), Access::Seat,
                 [s](const StandinRequest &request) { return correctionRule(*s, request); });
    server.route("POST", dash + QLatin1String("taught-skill"), Access::Seat,
                 [s](const StandinRequest &request) { return taughtSkill(*s, request); });

    server.route("GET", dash + kTrust, Access::Seat,
                 [s, extras](const StandinRequest &request) { return trust(*s, *extras, request); });
    server.route("GET", dash + QLatin1String("trust-key"), Access::Seat,
                 [extras](const StandinRequest &) { return trustKey(*extras); });
    server.route("GET", dash + QLatin1String("trust-export"), Access::Seat,
                 [s, extras](const StandinRequest &request) { return trustExport(*s, *extras, request); });
}
