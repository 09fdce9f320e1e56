// The browser sign-in page on the web base, its code exchange, and the
// provisioning of a person's seat.
#include "SeatRoutes.h"
#include "Routes.h"
#include "StandinServer.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrlQuery>

namespace {

using Access = StandinServer::Access;

// An age of exactly 300 seconds still passes in exchange(); 301 does not.
constexpr int kCodeMinutes = 5;

// The seat moves from None to Queued in start(), then through Provisioning to Ready in status().
// setSeatless() puts it back to None from whichever state it is in.
enum class Seat { Ready, None, Queued, Provisioning };

// What the seat routes remember between requests; lives as a child of the server.
class SeatDesk : public QObject
{
public:
    using QObject::QObject;
    // The challenge is held here until exchange() compares it with the hash of the verifier; the
    // issue time comes from the state's clock, and exchange() measures the age on that same clock.
    struct Grant {
        QString challenge;
        QDateTime issued;
    };
    QHash<QString, Grant> codes;
    Seat seat = Seat::Ready;
    // Status reads still to be answered with "provisioning". start() loads it from
    // provisioningPolls, so a count left from an earlier run does not carry over.
    int pollsLeft = 0;
    int provisioningPolls = 3;
};

// Finds the desk by the object name set in registerSeatRoutes(), so both strings must stay the
// same. The result is null until those routes are registered, and callers have to check for it.
SeatDesk *deskOf(const StandinServer &server)
{
    return server.findChild<SeatDesk *>(QStringLiteral("seatDesk"), Qt::FindDirectChildrenOnly);
}

bool wholeMatch(const char *pattern, const QString &text)
{
    // Anchored at both ends, so a valid stretch inside a longer text does not match.
    const QRegularExpression re(QRegularExpression::anchoredPattern(QLatin1String(pattern)));
    return re.match(text).hasMatch();
}

QString base64url(const QByteArray &bytes)
{
    // A SHA-256 hash of 32 bytes comes out as 43 characters without padding, the length page()
    // demands of a challenge. Keeping the padding would make the comparison in exchange() fail.
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QJsonObject person(const StandinState &state, bool withSeat)
{
    const StandinAccount &account = state.account();
    QJsonObject out{{QStringLiteral("id"), account.personId},
                    {QStringLiteral("name"), account.name},
                    {QStringLiteral("email"), account.email}};
    // The "seat" key is left out, not sent empty, when the person has no seat.
    if (withSeat)
        out.insert(QStringLiteral("seat"), account.client);
    return out;
}

// A new device on the seat and its session, as sign-in replies carry it.
QJsonObject seatSession(StandinState &state, const QString &deviceName, const QString &platform)
{
    const StandinAccount &account = state.account();
    // Each call adds a device to the state, so call this only when a reply really hands out a
    // session. Empty names fall back to "Device" and "other".
    const StandinState::IssuedSeat issued = state.addDevice(deviceName.isEmpty() ? QStringLiteral("Device") : deviceName,
                                                            platform.isEmpty() ? QStringLiteral("other") : platform);
    return {{QStringLiteral("token"), issued.token},
            {QStringLiteral("device"), state.deviceJson(issued.device, issued.device.id)},
            {QStringLiteral("client"), account.client},
            {QStringLiteral("cosName"), account.cosName},
            {QStringLiteral("name"), account.name},
            {QStringLiteral("tz"), QString::fromUtf8(account.zone.id())}};
}

// The web page: signs the seeded person in and sends the browser back to the app.
StandinReply page(StandinServer &server, SeatDesk &desk, const StandinRequest &request)
{
    const QString challenge = request.query.queryItemValue(QStringLiteral("challenge"));
    const QString state = request.query.queryItemValue(QStringLiteral("state"));
    QUrl back(QStringLiteral("vezaru://signin"));
    QUrlQuery query;
    // The challenge must have the shape of an unpadded base64url SHA-256 hash. If either value is
    // malformed, no code is stored and the app gets "error=failed" through the same redirect.
    if (!wholeMatch("[A-Za-z0-9_-]{43}", challenge) || !wholeMatch("[A-Za-z0-9_-]{16,128}", state)) {
        query.addQueryItem(QStringLiteral("error"), QStringLiteral("failed"));
    } else {
        const QString code = base64url(QCryptographicHash::hash(
            QByteArray::number(QRandomGenerator::system()->generate64()), QCryptographicHash::Sha256));
        desk.codes.insert(code, {challenge, server.state().now()});
        query.addQueryItem(QStringLiteral("code"), code);
    }
    // Sent back on success and failure alike, so that the app can match the answer to the sign-in
    // it began.
    query.addQueryItem(QStringLiteral("state"), state);
    back.setQuery(query);
    StandinReply reply;
    reply.status = 302;
    reply.contentType.clear();
    reply.headers.emplaceBack("Location", back.toString(QUrl::FullyEncoded).toUtf8());
    return reply;
}

StandinReply exchange(StandinServer &server, SeatDesk &desk, const StandinRequest &request)
{
    bool ok = false;
    const QJsonObject body = request.jsonBody(&ok);
    const QString code = body.value(QLatin1String("code")).toString();
    const QString verifier = body.value(QLatin1String("verifier")).toString();
    const auto grant = desk.codes.constFind(code);
    // An unreadable body, an unknown code and an old one all get the same "expired" answer. The
    // end check must stay ahead of the age check, which dereferences the iterator.
    if (!ok || grant == desk.codes.constEnd()
        || grant->issued.secsTo(server.state().now()) > kCodeMinutes * 60)
        return StandinReply::error(400, QStringLiteral("expired"), QString());
    // Copied out first, because removing the entry invalidates the iterator.
    const QString challenge = grant->challenge;
    // Removal comes before the verifier check, so a wrong verifier also uses up the code and the
    // sign-in has to begin again.
    desk.codes.remove(code); // one exchange per code
    // The proof key: the app sent only the hash at the start and now shows the text behind it.
    // Hash and encoding must match how the challenge was made, here SHA-256 in unpadded base64url.
    if (base64url(QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256)) != challenge)
        return StandinReply::error(400, QStringLiteral("verifier"), QString());
    StandinState &state = server.state();
    const bool ready = desk.seat == Seat::Ready;
    QJsonObject reply{{QStringLiteral("ok"), true},
                      {QStringLiteral("token"), state.issuePersonToken()},
                      {QStringLiteral("person"), person(state, ready)}};
    if (ready) {
        const QJsonObject device = body.value(QLatin1String("device")).toObject();
        reply.insert(QStringLiteral("seat"), seatSession(state, device.value(QLatin1String("name")).toString(),
                                                         device.value(QLatin1String("platform")).toString()));
        reply.insert(QStringLiteral("seatStatus"), QStringLiteral("ready"));
    } else {
        // A queued seat is reported as "provisioning" here; only a seat that was never started
        // reads "none".
        reply.insert(QStringLiteral("seatStatus"),
                     desk.seat == Seat::None ? QStringLiteral("none") : QStringLiteral("provisioning"));
    }
    return StandinReply::json(reply);
}

QJsonObject statusBody(const QString &status, const QString &stage)
{
    return {{QStringLiteral("ok"), true}, {QStringLiteral("status"), status}, {QStringLiteral("stage"), stage}};
}

StandinReply start(SeatDesk &desk)
{
    // Only the first start sets the countdown. Repeating it while the seat is queued or
    // provisioning gives the same answer without resetting the polls.
    if (desk.seat == Seat::None) {
        desk.seat = Seat::Queued;
        desk.pollsLeft = desk.provisioningPolls;
    }
    return StandinReply::json(statusBody(QStringLiteral("queued"), QStringLiteral("Waiting for a free spot")));
}

StandinReply status(StandinServer &server, SeatDesk &desk)
{
    switch (desk.seat) {
    case Seat::None:
        return StandinReply::json(statusBody(QStringLiteral("none"), QString()));
    case Seat::Queued:
    case Seat::Provisioning:
        // Progress is counted in status reads, not in time. With 3 polls, the first three reads
        // answer "provisioning" with etaSeconds 4, 2 and 0, and the fourth answers "ready". With 0
        // polls the first read after start() is already "ready".
        if (desk.pollsLeft > 0) {
            --desk.pollsLeft;
            desk.seat = Seat::Provisioning;
            QJsonObject body = statusBody(QStringLiteral("provisioning"), QStringLiteral("Setting up your assistant"));
            body.insert(QStringLiteral("etaSeconds"), desk.pollsLeft * 2);
            return StandinReply::json(body);
        }
        // This also turns the seatless condition in registerSeatRoutes() false, so later requests
        // to these paths are no longer answered here.
        desk.seat = Seat::Ready;
        break;
    case Seat::Ready:
        break;
    }
    QJsonObject body = statusBody(QStringLiteral("ready"), QStringLiteral("Ready"));
    // The ready answer carries a full session, so the waiting app can enter the seat without a
    // second exchange.
    body.insert(QStringLiteral("seat"), seatSession(server.state(), QStringLiteral("Device"), QStringLiteral("other")));
    body.insert(QStringLiteral("client"), server.state().account().client);
    return StandinReply::json(body);
}

} // namespace

namespace SeatRoutes {

void setSeatless(StandinServer &server, int provisioningPolls)
{
    // Does nothing when the seat routes are not registered. The poll count takes effect at the
    // next start(), not at once.
    if (SeatDesk *desk = deskOf(server)) {
        desk->seat = Seat::None;
        desk->provisioningPolls = provisioningPolls;
    }
}

QByteArray personOnlyReply(const StandinServer &server)
{
    StandinServer &self = const_cast<StandinServer &>(server);
    // Leaves out the seat whatever the desk says, and takes the seeded token where exchange()
    // issues a new one.
    const QJsonObject reply{{QStringLiteral("ok"), true},
                            {QStringLiteral("token"), self.state().seededPersonToken()},
                            {QStringLiteral("person"), person(self.state(), false)}};
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

} // namespace SeatRoutes

void registerSeatRoutes(StandinServer &server)
{
    // The server owns the desk as its parent, so the raw pointer held by the route handlers needs
    // no delete of its own.
    auto *desk = new SeatDesk(&server);
    desk->setObjectName(QStringLiteral("seatDesk"));
    // These answer for a seat the tests made seatless; otherwise the person
    // routes, with their seeded people, answer the same paths.
    const auto seatless = [desk] { return desk->seat != Seat::Ready; };
    server.routeWhen("GET", QStringLiteral("/auth/native"), Access::Open, seatless,
                 [&server, desk](const StandinRequest &request) { return page(server, *desk, request); });
    server.routeWhen("POST", QStringLiteral("/auth/native/exchange"), Access::Open, seatless,
                 [&server, desk](const StandinRequest &request) { return exchange(server, *desk, request); });
    server.routeWhen("POST", QStringLiteral("/api/team/seat/start"), Access::Person, seatless,
                 [desk](const StandinRequest &) { return start(*desk); });
    server.routeWhen("GET", QStringLiteral("/api/team/seat/status"), Access::Person, seatless,
                 [&server, desk](const StandinRequest &) { return status(server, *desk); });
}
