// Sign-in endpoints under "/auth/".
#include "Routes.h"
#include "StandinServer.h"

#include <QRegularExpression>

namespace {

using Access = StandinServer::Access;

// Counted in UTF-16 units, after runs of whitespace have been folded.
constexpr int kDeviceNameMax = 60;

QString deviceName(const QJsonObject &device)
{
    // Folding whitespace before the cut keeps leading blanks from using up the limit. A missing
    // name, one that is not a string and one of blanks only all end up empty and become "Device".
    const QString name = device.value(QLatin1String("name")).toString().simplified().left(kDeviceNameMax);
    return name.isEmpty() ? QStringLiteral("Device") : name;
}

QString platformWord(const QJsonObject &device)
{
    // The pattern is anchored, so the whole word has to fit: "ios" passes, while "macOS" with its
    // capitals and an empty string become "other". Being static, it is compiled once.
    static const QRegularExpression word(QRegularExpression::anchoredPattern(QStringLiteral("[a-z]{1,16}")));
    const QString platform = device.value(QLatin1String("platform")).toString();
    return word.match(platform).hasMatch() ? platform : QStringLiteral("other");
}

// The sign-in reply: the person token, the person, and the new seat session.
QJsonObject signInReply(StandinServer &server, const QJsonObject &device)
{
    StandinState &state = server.state();
    const StandinAccount &account = state.account();
    // This adds a device to the state, and a person token is issued below, so call this function
    // once for each accepted sign-in and only after the password check.
    const StandinState::IssuedSeat seat = state.addDevice(deviceName(device), platformWord(device));
    const QString tz = QString::fromUtf8(account.zone.id());
    return {
        {QStringLiteral("ok"), true},
        {QStringLiteral("token"), state.issuePersonToken()},
        {QStringLiteral("person"),
         QJsonObject{
             {QStringLiteral("id"), account.personId},
             {QStringLiteral("name"), account.name},
             {QStringLiteral("seat"), account.client},
             {QStringLiteral("email"), account.email},
         }},
        {QStringLiteral("seat"),
         QJsonObject{
             {QStringLiteral("token"), seat.token},
             {QStringLiteral("device"), state.deviceJson(seat.device, seat.device.id)},
             {QStringLiteral("client"), account.client},
             {QStringLiteral("cosName"), account.assistantName},
             {QStringLiteral("name"), account.name},
             {QStringLiteral("tz"), tz},
         }},
    };
}

StandinReply login(StandinServer &server, const StandinRequest &request)
{
    bool ok = false;
    const QJsonObject body = request.jsonBody(&ok);
    const QJsonValue email = body.value(QLatin1String("email"));
    const QJsonValue password = body.value(QLatin1String("password"));
    // The address is trimmed just for this test and goes to checkPassword() as it was sent. The
    // password is not trimmed, so one made of spaces counts as given.
    if (!ok || !email.isString() || !password.isString() || email.toString().trimmed().isEmpty()
        || password.toString().isEmpty())
        return StandinReply::error(400, QStringLiteral("bad-request"),
                                   QStringLiteral("Enter your email and password."));

    StandinState &state = server.state();
    // Asked before the password is looked at, so while the throttle holds even the right password
    // gets 429 and no further failure is noted.
    if (state.signInThrottled())
        return StandinReply::error(429, QStringLiteral("rate"),
                                   QStringLiteral("Too many tries. Wait a minute, then try again."));
    // One answer for an unknown address and a wrong password.
    if (!state.checkPassword(email.toString(), password.toString())) {
        state.noteSignInFailure();
        return StandinReply::error(401, QStringLiteral("bad-credentials"),
                                   QStringLiteral("That email and password do not match."));
    }
    // A success wipes the earlier failures, so they do not count towards a later throttle.
    state.clearSignInFailures();
    // A body without a device object still signs in: the empty object yields the name "Device" and
    // the platform "other".
    return StandinReply::json(signInReply(server, body.value(QLatin1String("device")).toObject()));
}

} // namespace

void registerAuthRoutes(StandinServer &server)
{
    // Open access, since a caller has no token before this call hands one out.
    server.route("POST", QStringLiteral("/auth/login"), Access::Open,
                 [&server](const StandinRequest &request) { return login(server, request); });
}
