// Sign-in and sign-out endpoints: e-mailed links, device pairing, Google (with
// its start page standing in for Google itself), Apple, logout and device revocation.
#include "SignInRoutes.h"

#include "PersonRoutes.h"
#include "Routes.h"
#include "StandinServer.h"

#include "base/QueryItems.h"
#include "session/SignInCrypto.h"

#include <algorithm>

#include <QCryptographicHash>
#include <QDateTime>
#include <QHash>
#include <QJsonDocument>
#include <QRandomGenerator>

namespace {

using Access = StandinServer::Access;

// Lifetimes checked by take: at 15 * 60 = 900 whole seconds a link still works, at 901 it does
// not. The Google value applies to the ticket and then afresh to the code.
constexpr int kLinkMinutes = 15;
constexpr int kGoogleMinutes = 10;
// One limit for the whole server, whatever the addresses asked for.
constexpr int kLinkRequestsPerMinute = 5;

// A one-time permission kept in a map under its secret code; take spends it and checks its age
// against `issued`.
struct Grant
{
    QString subject; // the person a link signs in, or the proof-key challenge
    QDateTime issued;
};

// What the sign-in routes remember between requests; lives as a child of the server.
class SignInDesk : public QObject
{
public:
    using QObject::QObject;
    QHash<QString, Grant> links; // e-mailed link code -> person
    QHash<QString, Grant> googleTickets; // start page ticket -> challenge
    QHash<QString, Grant> googleCodes; // callback code -> challenge
    // Times of the requests counted against the limit, oldest first; requestLink drops those that
    // have left the window.
    QList<QDateTime> linkRequests;
    std::optional<QString> lastLink;
    QHash<QString, QString> mailbox; // address, lower-cased -> the last link "mailed" to it
    // Emptied again by an accepted Apple sign-in that sends no name.
    std::optional<QString> lastAppleName;
};

// A fresh 64-digit lower-case hex code from the system's random source, the form redeemLink
// insists on.
QString hex64()
{
    QByteArray bytes(32, Qt::Uninitialized);
    // Fills the buffer as 32 / 4 = 8 words, so no uninitialized byte is left to reach the code.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    return QString::fromLatin1(bytes.toHex());
}

bool matchesWhole(const QString &text, const char *pattern)
{
    return QueryItems::matchesWhole(text, QLatin1String(pattern));
}

// Takes a grant once; none when unknown, used or older than `minutes`.
std::optional<Grant> take(QHash<QString, Grant> &grants, const QString &key, const QDateTime &now, int minutes)
{
    const auto it = grants.constFind(key);
    if (it == grants.cend())
        return std::nullopt;
    // Copied before the erase, which ends the iterator's life.
    const Grant grant = *it;
    // Removed before the age check, so a grant that is too old is cleared away as well.
    grants.erase(it);
    if (grant.issued.secsTo(now) > minutes * 60)
        return std::nullopt;
    return grant;
}

// Collapses white space and cuts to 60 characters. A name that is missing, blank or not a string
// becomes "Device", so a device is never left nameless.
QString deviceName(const QJsonValue &name)
{
    const QString text = name.toString().simplified().left(60);
    return text.isEmpty() ? QStringLiteral("Device") : text;
}

// Anything but 1 to 16 lower-case letters becomes "other": "ios" stays, "iOS" does not.
QString platformWord(const QJsonValue &platform)
{
    const QString word = platform.toString();
    return matchesWhole(word, "[a-z]{1,16}") ? word : QStringLiteral("other");
}

// The seat session granted to a new device of the account.
QJsonObject seatSession(StandinState &state, const QJsonValue &name, const QJsonValue &platform)
{
    // Works on the account the state is acting for, so the right Acting must be in place before
    // the call: redeemLink sets its own, pairDevice relies on the one from dispatch.
    const StandinAccount &account = state.account();
    const StandinState::IssuedSeat seat = state.addDevice(deviceName(name), platformWord(platform));
    return {
        {QStringLiteral("token"), seat.token},
        {QStringLiteral("device"), state.deviceJson(seat.device, seat.device.id)},
        {QStringLiteral("client"), account.client},
        {QStringLiteral("cosName"), account.assistantName},
        {QStringLiteral("name"), account.name},
        {QStringLiteral("tz"), QString::fromUtf8(account.zone.id())},
    };
}

// The reply of the sign-in endpoints: person token, person, and the seat session.
QJsonObject signInReply(StandinState &state, const QJsonObject &device)
{
    // Adds a device on each call, so callers finish all their checks first. The person and the
    // seat parts come from the same account.
    const StandinAccount &account = state.account();
    return {
        {QStringLiteral("ok"), true},
        {QStringLiteral("token"), state.issuePersonToken()},
        {QStringLiteral("person"),
         QJsonObject{{QStringLiteral("id"), account.personId},
                     {QStringLiteral("name"), account.name},
                     {QStringLiteral("seat"), account.client},
                     {QStringLiteral("email"), account.email}}},
        {QStringLiteral("seat"),
         seatSession(state, device.value(QLatin1String("name")), device.value(QLatin1String("platform")))},
    };
}

StandinReply badRequest(const QString &message = QStringLiteral("That request is not complete."))
{
    return StandinReply::error(400, QStringLiteral("bad-request"), message);
}

// One answer for an unknown, a used and an overdue code, since take does not tell them apart
// either.
StandinReply expired()
{
    return StandinReply::error(400, QStringLiteral("expired"),
                               QStringLiteral("That sign-in link has expired or was already used."));
}

// Checks run from the address's form to its domain to the rate limit, and only then is the person
// looked up. An address refused by the first two does not use up a try.
StandinReply requestLink(StandinServer &server, SignInDesk &desk, const StandinRequest &request)
{
    bool ok = false;
    const QJsonObject body = request.jsonBody(&ok);
    const QString email = body.value(QLatin1String("email")).toString();
    if (!ok || !matchesWhole(email, "[^\\s@]+@[^\\s@]+\\.[^\\s@]+"))
        return StandinReply::error(400, QStringLiteral("bad-email"),
                                   QStringLiteral("That does not look like an email address."));
    if (email.section(QLatin1Char('@'), 1).toLower() == QLatin1String("mailinator.com"))
        return StandinReply::error(400, QStringLiteral("disposable"),
                                   QStringLiteral("Please use a permanent email address."));
    const QDateTime now = server.state().now();
    // A sliding window: an entry exactly 60 seconds old is dropped. With five younger ones left
    // the sixth request gets 429, and as it is not recorded it does not lengthen the wait.
    desk.linkRequests.removeIf([&](const QDateTime &at) { return at.secsTo(now) >= 60; });
    if (desk.linkRequests.size() >= kLinkRequestsPerMinute)
        return StandinReply::error(429, QStringLiteral("rate"), QStringLiteral("Too many tries."));
    // Counted before the lookup, so addresses with and without a seat use up the limit alike.
    desk.linkRequests.append(now);
    // Only a seeded person with a ready seat gets a link (a link signs a
    // device in to a seat); every address gets the same answer.
    if (const std::optional<QString> person = PersonRoutes::readySeatFor(server, email)) {
        const QString code = hex64();
        // Earlier links to the same address stay valid until used or too old; only the mailbox
        // entry below is replaced.
        desk.links.insert(code, {*person, now});
        desk.lastLink = QStringLiteral("vezaru://signin?k=") + code;
        desk.mailbox.insert(email.toLower(), *desk.lastLink);
        // Emitted once the grant is stored, so a directly connected slot can already redeem the
        // link.
        Q_EMIT server.linkMailed(email, *desk.lastLink);
    }
    return StandinReply::json({{QStringLiteral("ok"), true}});
}

// The host a request named is this machine's own: a page that shows a sign-in
// link answers no other name, such as one a web page rebound to this address.
bool askedForThisMachine(const StandinRequest &request)
{
    // Both tests must hold: the connection comes from this machine and the Host header names it. A
    // browser here could be led to this address under another name, which the peer alone would not
    // show.
    if (!request.peer.isLoopback())
        return false;
    QString host = QString::fromLatin1(request.header("host"));
    if (host.startsWith(u'['))
        host = host.mid(1, host.indexOf(u']') - 1);
    else
        host = host.section(u':', 0, 0);
    // A missing Host header gives an empty name, which matches none of these.
    return host == u"127.0.0.1" || host == u"localhost" || host == u"::1";
}

// Puts title and body into the page as HTML, without escaping: callers must escape text that came
// from a request.
StandinReply htmlPage(int status, const QString &title, const QString &body)
{
    StandinReply reply;
    reply.status = status;
    reply.contentType = "text/html; charset=utf-8";
    // The page may show a sign-in link or a deletion code, so caches must not keep a copy.
    reply.headers.emplaceBack("Cache-Control", "no-store");
    // Both values go in with one arg call, which does not look for markers in text it has just
    // inserted. Chained calls would replace a "%2" that came in with the title.
    reply.body = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                                "<body>\n<h1>%1</h1>\n%2</body></html>\n")
                     .arg(title, body)
                     .toUtf8();
    return reply;
}

// GET /dev/mail?to=ADDRESS: what the stand-in "mailed" to the address (the last
// sign-in link, and a deletion code while it is good), for a person who runs
// the stand-in by hand and has no mailbox it could reach.
StandinReply mailPage(const StandinServer &server, SignInDesk &desk, const StandinRequest &request)
{
    // Comes before the address is read, so a refused caller learns nothing about what was mailed.
    if (!askedForThisMachine(request))
        return htmlPage(403, QStringLiteral("Not here"), QStringLiteral("<p>Open this page on this computer.</p>\n"));
    const QString to = request.query.queryItemValue(QStringLiteral("to"), QUrl::FullyDecoded).trimmed();
    if (to.isEmpty())
        return htmlPage(400, QStringLiteral("Mail"),
                        QStringLiteral("<p>Add the address to the page's address: /dev/mail?to=ADDRESS</p>\n"));
    // The address comes from the query and is shown in the page, so it is escaped once here; the
    // lookups use the raw `to`.
    const QString shownTo = to.toHtmlEscaped();
    QString body;
    if (const std::optional<PersonRoutes::MailedCode> code = PersonRoutes::mailedDeletionCode(server, to))
        body += QStringLiteral("<h2>Your account deletion code</h2>\n"
                               "<p>The code to delete the account of %1: <code>%2</code></p>\n"
                               "<p>It works once, for %3 minutes.</p>\n")
                    .arg(shownTo, code->code.toHtmlEscaped(), QString::number(code->minutes));
    // Lower-cased as requestLink stores it. Reading does not spend the link, and the entry stays
    // after the link is redeemed or has run out, until a newer one replaces it.
    const auto link = desk.mailbox.constFind(to.toLower());
    if (link != desk.mailbox.cend()) {
        const QString shownLink = link->toHtmlEscaped();
        body += QStringLiteral("<h2>Your sign-in link</h2>\n"
                               "<p>The last sign-in link mailed to %1. It works once, for %2 minutes.</p>\n"
                               "<p><a href=\"%3\">Open in Vezaru</a></p>\n"
                               "<p>Or copy it, then choose \"Paste a sign-in link\" in Vezaru:</p>\n"
                               "<pre>%3</pre>\n")
                    .arg(shownTo, QString::number(kLinkMinutes), shownLink);
    }
    if (body.isEmpty())
        body = QStringLiteral("<p>Nothing was mailed to %1.</p>\n").arg(shownTo);
    return htmlPage(200, QStringLiteral("Mail"), body);
}

// Trades a mailed code for a seat session. The reply has the session's fields at the top level and
// no person token, unlike signInReply, which nests the session under "seat".
StandinReply redeemLink(StandinServer &server, SignInDesk &desk, const StandinRequest &request)
{
    bool ok = false;
    const QJsonObject body = request.jsonBody(&ok);
    const QString code = body.value(QLatin1String("k")).toString();
    if (!ok || !matchesWhole(code, "[a-f0-9]{64}"))
        return badRequest();
    // Spends the code even when the account turns out to be gone in the next check.
    const std::optional<Grant> grant = take(desk.links, code, server.state().now(), kLinkMinutes);
    if (!grant || !server.state().accountOf(grant->subject))
        return expired();
    // Signed in as the person the link was mailed to, on their own seat.
    const StandinState::Acting acting(server.state(), grant->subject);
    // Name and platform sit directly in the body here; the Google and Apple routes read them from
    // a "device" object.
    QJsonObject reply
        = seatSession(server.state(), body.value(QLatin1String("name")), body.value(QLatin1String("platform")));
    reply.insert(QStringLiteral("ok"), true);
    return StandinReply::json(reply);
}

// Adds a further device to the account of the signed-in caller. The body must be a JSON object,
// but may be empty: name and platform then fall back to "Device" and "other".
StandinReply pairDevice(StandinServer &server, const StandinRequest &request)
{
    bool ok = false;
    const QJsonObject body = request.jsonBody(&ok);
    if (!ok)
        return badRequest();
    QJsonObject reply
        = seatSession(server.state(), body.value(QLatin1String("name")), body.value(QLatin1String("platform")));
    reply.insert(QStringLiteral("ok"), true);
    return StandinReply::json(reply);
}

// First step of the Google flow: stores the app's challenge under a new ticket and returns the
// page address for the browser. googlePage trades the ticket for a code, and googleExchange trades
// the code and the verifier for a session.
StandinReply googleStart(StandinServer &server, SignInDesk &desk, const StandinRequest &request)
{
    bool ok = false;
    const QString challenge = request.jsonBody(&ok).value(QLatin1String("challenge")).toString();
    // 43 characters is the length of 32 bytes in base64url without padding: 256 bits / 6 is 42.7,
    // rounded up.
    if (!ok || !matchesWhole(challenge, "[A-Za-z0-9_-]{43}"))
        return StandinReply::error(400, QStringLiteral("challenge"), QString());
    const QString ticket = hex64();
    desk.googleTickets.insert(ticket, {challenge, server.state().now()});
    QUrl page = server.baseUrl();
    page.setPath(QStringLiteral("/auth/google/start"));
    page.setQuery(QStringLiteral("mode=app&t=") + ticket);
    return StandinReply::json({{QStringLiteral("ok"), true}, {QStringLiteral("url"), page.toString()}});
}

// Google's part, stood in for: the page sends the browser straight back to the app.
StandinReply googlePage(StandinServer &server, SignInDesk &desk, const StandinRequest &request)
{
    // Stays in place unless both the ticket and the mode are good, so a failed visit still leads
    // back to the app.
    QString back = QStringLiteral("vezaru://signin?error=expired");
    // The ticket is spent before the mode is looked at, so a visit with another mode uses it up
    // too.
    const auto grant = take(desk.googleTickets, request.query.queryItemValue(QStringLiteral("t")), server.state().now(),
                            kGoogleMinutes);
    if (request.query.queryItemValue(QStringLiteral("mode")) == QLatin1String("app") && grant) {
        const QString code = hex64();
        // Carries the challenge over to the code with a new issue time, which gives the app a full
        // ten minutes from this redirect.
        desk.googleCodes.insert(code, {grant->subject, server.state().now()});
        back = QStringLiteral("vezaru://signin?code=") + code;
    }
    StandinReply reply;
    reply.status = 302;
    // An empty content type makes StandinHttp send the status and headers with no body.
    reply.contentType.clear();
    reply.headers.emplaceBack("Location", back.toUtf8());
    return reply;
}

StandinReply googleExchange(StandinServer &server, SignInDesk &desk, const StandinRequest &request)
{
    bool ok = false;
    const QJsonObject body = request.jsonBody(&ok);
    const QString code = body.value(QLatin1String("code")).toString();
    const QString verifier = body.value(QLatin1String("verifier")).toString();
    if (!ok || code.isEmpty() || verifier.isEmpty())
        return badRequest();
    // Spent before the verifier is checked: a wrong verifier costs the code, and the app must
    // start again.
    const auto grant = take(desk.googleCodes, code, server.state().now(), kGoogleMinutes);
    if (!grant)
        return expired();
    // Ties the exchange to the app that began the flow. The code travels through the browser, the
    // verifier does not, so the code alone gets no session.
    if (SignInCrypto::challenge(verifier) != grant->subject)
        return StandinReply::error(400, QStringLiteral("verifier"), QString());
    return StandinReply::json(signInReply(server.state(), body.value(QLatin1String("device")).toObject()));
}

// The pretend Apple's identity token: "standin-apple." + base64url of {"sub", "nonce"}.
std::optional<QJsonObject> appleClaims(const QString &token)
{
    const QString prefix = QStringLiteral("standin-apple.");
    if (!token.startsWith(prefix))
        return std::nullopt;
    // Without the abort flag, characters outside the alphabet would be skipped and a damaged token
    // could still decode.
    const auto decoded = QByteArray::fromBase64Encoding(
        token.mid(prefix.size()).toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    // Text that is not JSON gives a null document, which the object test turns away as well.
    const QJsonDocument document = QJsonDocument::fromJson(*decoded);
    if (!document.isObject())
        return std::nullopt;
    return document.object();
}

// Accepts a token whose "nonce" claim is the hash of the raw nonce in the body. A bad body, token,
// nonce or subject gets the same 401.
StandinReply apple(StandinServer &server, SignInDesk &desk, const StandinRequest &request)
{
    bool ok = false;
    const QJsonObject body = request.jsonBody(&ok);
    const QString nonce = body.value(QLatin1String("nonce")).toString();
    const auto claims = appleClaims(body.value(QLatin1String("identityToken")).toString());
    if (!ok || !claims || nonce.isEmpty())
        return StandinReply::error(401, QStringLiteral("bad-token"), QString());
    // toHex writes lower-case digits and the comparison is exact, so the claim must be in lower
    // case too.
    const QString hashed
        = QString::fromLatin1(QCryptographicHash::hash(nonce.toUtf8(), QCryptographicHash::Sha256).toHex());
    if (claims->value(QLatin1String("nonce")).toString() != hashed
        || claims->value(QLatin1String("sub")).toString().isEmpty())
        return StandinReply::error(401, QStringLiteral("bad-token"), QString());
    const QJsonValue name = body.value(QLatin1String("name"));
    // Set after the checks, so a refused attempt leaves the earlier name in place.
    desk.lastAppleName = name.isString() ? std::optional<QString>(name.toString()) : std::nullopt;
    return StandinReply::json(signInReply(server.state(), body.value(QLatin1String("device")).toObject()));
}

StandinReply logout(StandinServer &server, const StandinRequest &request)
{
    // authorize has set deviceId, as the route asks for Access::Seat. The result is not looked at:
    // the reply is ok either way.
    server.state().removeDevice(request.deviceId);
    return StandinReply::json({{QStringLiteral("ok"), true}});
}

// {"all": true} signs out every device of the seat, this one included; {"id"} one device.
StandinReply revoke(StandinServer &server, const StandinRequest &request)
{
    bool ok = false;
    const QJsonObject body = request.jsonBody(&ok);
    StandinState &state = server.state();
    // A list of its own, taken before the loop below, so removing devices does not disturb the
    // walk.
    const QList<StandinDevice> own = state.devicesOf(request.personId);
    // Must be the JSON value true; 1 or "true" falls through to the "id" case.
    if (ok && body.value(QLatin1String("all")) == QJsonValue(true)) {
        for (const StandinDevice &device : own)
            state.removeDevice(device.id);
        return StandinReply::json({{QStringLiteral("ok"), true}});
    }
    const QJsonValue id = body.value(QLatin1String("id"));
    if (!ok || !id.isString())
        return badRequest();
    // Only a device of this person's own seat; anyone else's is not theirs to see.
    const bool theirs = std::any_of(own.cbegin(), own.cend(),
                                    [&](const StandinDevice &device) { return device.id == id.toString(); });
    // An unknown id and one of another person's devices get the same 404.
    if (!theirs || !state.removeDevice(id.toString()))
        return StandinReply::error(404, QStringLiteral("not-found"), QStringLiteral("That device is not signed in."));
    return StandinReply::json({{QStringLiteral("ok"), true}});
}

// Finds the desk by the object name that registerSignInRoutes gives it, so the two strings must
// stay equal. Null when those routes are not registered.
SignInDesk *deskOf(const StandinServer &server)
{
    return server.findChild<SignInDesk *>(QStringLiteral("signInDesk"), Qt::FindDirectChildrenOnly);
}

} // namespace

void registerSignInRoutes(StandinServer &server)
{
    // Owned by the server as its child, so the plain pointer in the handlers below holds as long
    // as the server does.
    auto *desk = new SignInDesk(&server);
    desk->setObjectName(QStringLiteral("signInDesk"));
    // Wraps a function that takes server, desk and request into the one-argument handler route()
    // stores. The seat routes further down do not use the desk and have lambdas of their own.
    auto open = [&server, desk](auto handler) {
        return [&server, desk, handler](const StandinRequest &request) { return handler(server, *desk, request); };
    };
    server.route("POST", QStringLiteral("/auth/request"), Access::Open, open(requestLink));
    server.route("POST", QStringLiteral("/auth/device"), Access::Open, open(redeemLink));
    server.route("GET", QStringLiteral("/dev/mail"), Access::Open,
                 [&server, desk](const StandinRequest &request) { return mailPage(server, *desk, request); });
    server.route("POST", QStringLiteral("/auth/google/app-start"), Access::Open, open(googleStart));
    server.route("GET", QStringLiteral("/auth/google/start"), Access::Open, open(googlePage));
    server.route("POST", QStringLiteral("/auth/google/exchange"), Access::Open, open(googleExchange));
    server.route("POST", QStringLiteral("/auth/apple"), Access::Open, open(apple));
    // These three need Access::Seat: their handlers count on the device or person that authorize
    // fills in.
    server.route("POST", QStringLiteral("/auth/logout"), Access::Seat,
                 [&server](const StandinRequest &request) { return logout(server, request); });
    server.route("POST", QStringLiteral("/api/dash/device-pair"), Access::Seat,
                 [&server](const StandinRequest &request) { return pairDevice(server, request); });
    server.route("POST", QStringLiteral("/api/dash/device-revoke"), Access::Seat,
                 [&server](const StandinRequest &request) { return revoke(server, request); });
}

namespace SignInRoutes {

std::optional<QString> lastMailedLink(const StandinServer &server)
{
    const SignInDesk *desk = deskOf(server);
    return desk ? desk->lastLink : std::nullopt;
}

// Builds what appleClaims takes apart: the prefix, then base64url of compact JSON. `hashedNonce`
// must be lower-case hex to pass the comparison in apple.
QString appleIdentityToken(const QString &user, const QString &hashedNonce)
{
    const QJsonObject claims{{QStringLiteral("sub"), user}, {QStringLiteral("nonce"), hashedNonce}};
    return QStringLiteral("standin-apple.")
        + SignInCrypto::base64url(QJsonDocument(claims).toJson(QJsonDocument::Compact));
}

std::optional<QString> lastAppleName(const StandinServer &server)
{
    const SignInDesk *desk = deskOf(server);
    return desk ? desk->lastAppleName : std::nullopt;
}

} // namespace SignInRoutes
