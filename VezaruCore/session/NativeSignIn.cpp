/*
 * Holds the steps of a browser sign-in, without any network or storage of its own. Pending::make
 * draws the secrets, and startURL puts the state and the verifier's challenge into the page
 * address. When the browser comes back, Callback::parse checks the form of the URL and verdict()
 * compares it with the pending record. Only an accepted code is given the verifier to exchange it
 * with. The record can be encoded and decoded in between, so the sign-in can span a restart.
 */
#include "session/NativeSignIn.h"
#include "base/Config.h"
#include "base/Graphemes.h"
#include "base/QueryItems.h"
#include "session/SignInCrypto.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <cmath>

namespace NativeSignIn {

namespace {
// Seconds between 1970-01-01 and 2001-01-01 (UTC), the epoch of the stored date.
constexpr qint64 referenceEpochOffset = 978307200;

// Escapes all but letters, digits and "-._~", so "A&B+C" becomes "A%26B%2BC". The result is plain
// ASCII, which makes the Latin-1 conversion lossless.
QString encodeQueryValue(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}
} // namespace

QUrl webBase()
{
    static const QUrl base(QString::fromLatin1(Config::webBase));
    return base;
}

QUrl webBaseFor(const QUrl &apiBase)
{
    return apiBase == QUrl(QString::fromLatin1(Config::baseURL)) ? webBase() : apiBase;
}

Pending Pending::make(const QDateTime &now)
{
    return {SignInCrypto::randomString(32), SignInCrypto::randomString(24), now};
}

QString Pending::challenge() const
{
    return SignInCrypto::challenge(verifier);
}

QByteArray Pending::encoded() const
{
    // Milliseconds survive as a fraction: 978307201500 ms since 1970 is stored as 1.5.
    const double seconds = double(createdAt.toMSecsSinceEpoch()) / 1000.0 - double(referenceEpochOffset);
    const QJsonObject object{{QStringLiteral("verifier"), verifier},
                             {QStringLiteral("state"), state},
                             {QStringLiteral("createdAt"), seconds}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<Pending> Pending::decoded(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue verifier = object.value(QStringLiteral("verifier"));
    const QJsonValue state = object.value(QStringLiteral("state"));
    const QJsonValue createdAt = object.value(QStringLiteral("createdAt"));
    // A missing key gives an undefined value, which fails these type tests as a wrong type does.
    if (!verifier.isString() || !state.isString() || !createdAt.isDouble())
        return std::nullopt;
    // Rounding comes before the integer cast, which would cut 1499.9999 down to 1499 and bring
    // back a different time than was saved.
    const double msecs = std::round((createdAt.toDouble() + double(referenceEpochOffset)) * 1000.0);
    // Casting a non-finite or too large double to qint64 is undefined, so the range is checked
    // first. The limit is 100 million days either side of 1970.
    if (!std::isfinite(msecs) || std::abs(msecs) > 8.64e15)
        return std::nullopt;
    return Pending{verifier.toString(), state.toString(),
                   QDateTime::fromMSecsSinceEpoch(qint64(msecs), QTimeZone::utc())};
}

std::optional<QUrl> startURL(const QUrl &webBase, const Pending &pending, const QString &deviceName)
{
    if (!webBase.isValid())
        return std::nullopt;
    // The path is read fully encoded and set back in strict mode, so escapes already in the base
    // are not escaped twice. A base path of "/app" gives "/app/auth/native", and an empty one
    // gives "/auth/native".
    QUrl url = webBase;
    QString path = url.path(QUrl::FullyEncoded);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    url.setPath(path + QStringLiteral("auth/native"), QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;

    // Trimming comes first, so leading spaces do not use up the 60 places and a name of spaces
    // alone gets the fallback.
    QString device = Graphemes::left(deviceName.trimmed(), 60);
    if (device.isEmpty())
        device = QStringLiteral("Computer");
    // Encoded by hand so "+", "&" and "=" in a device name reach the page as themselves.
    url.setQuery(QStringLiteral("challenge=") + encodeQueryValue(pending.challenge()) + QStringLiteral("&state=")
                     + encodeQueryValue(pending.state) + QStringLiteral("&device=") + encodeQueryValue(device),
                 QUrl::StrictMode);
    // Strict mode makes the URL invalid on a malformed query instead of repairing it, hence the
    // second check.
    if (!url.isValid())
        return std::nullopt;
    return url;
}

std::optional<Callback> Callback::parse(const QUrl &url)
{
    if (!url.isValid() || url.scheme().toLower() != QLatin1String("vezaru")
        || url.host().toLower() != QLatin1String("signin"))
        return std::nullopt;
    const auto items = QueryItems::of(url);
    if (!items)
        return std::nullopt;
    const auto state = QueryItems::firstValue(*items, QStringLiteral("state"));
    // The state is required for a code and for an error alike. One from Pending::make has 32
    // characters (24 bytes in base64url), well inside the range.
    if (!state || !QueryItems::matchesWhole(*state, QStringLiteral("[A-Za-z0-9_-]{16,128}")))
        return std::nullopt;
    // A code takes precedence over an error. A malformed code rejects the whole callback; it does
    // not fall back to "error".
    if (const auto code = QueryItems::firstValue(*items, QStringLiteral("code"))) {
        if (!QueryItems::matchesWhole(*code, QStringLiteral("[A-Za-z0-9_-]{16,256}")))
            return std::nullopt;
        return Callback{Kind::Code, *code, *state};
    }
    const auto error = QueryItems::firstValue(*items, QStringLiteral("error"));
    if (!error)
        return std::nullopt;
    // A malformed word still reports a failure, but under the fixed word "failed", so arbitrary
    // text from the URL goes no further.
    const bool wellFormed = QueryItems::matchesWhole(*error, QStringLiteral("[a-z-]{1,40}"));
    return Callback{Kind::Failed, wellFormed ? *error : QStringLiteral("failed"), *state};
}

Verdict verdict(const Callback &callback, const std::optional<Pending> &pending, const QDateTime &now)
{
    // The state is checked before anything else, so a callback from another sign-in can neither
    // fail nor cancel this one.
    if (!pending || !SignInCrypto::constantTimeEqual(callback.state, pending->state))
        return Verdict::of(Verdict::Kind::StateMismatch);
    if (callback.kind == Callback::Kind::Code) {
        // The limit is inclusive: 1,800,000 ms after the start still passes, 1,800,001 ms is
        // expired. Only codes have an age limit; errors are reported however late they come.
        if (pending->createdAt.msecsTo(now) <= qint64(maxAge) * 1000)
            return Verdict::exchange(callback.value, pending->verifier);
        return Verdict::of(Verdict::Kind::Expired);
    }
    if (callback.value == QLatin1String("cancelled"))
        return Verdict::of(Verdict::Kind::Cancelled);
    return Verdict::failed(callback.value);
}

// Takes the words that code() gives as well as those of a callback. Any word not listed, "failed"
// included, gets the last sentence.
QString message(const QString &word)
{
    if (word == QLatin1String("cancelled"))
        return QStringLiteral("No problem, sign-in was cancelled. Start again whenever you are ready.");
    if (word == QLatin1String("expired"))
        return QStringLiteral("That sign-in took a little too long. Let's try again.");
    if (word == QLatin1String("state"))
        return QStringLiteral(
            "That sign-in was started somewhere else, so we did not use it. Please start again here.");
    if (word == QLatin1String("disposable"))
        return QStringLiteral("Please use a permanent email address.");
    if (word == QLatin1String("no-email"))
        return QStringLiteral("We need an email address to set you up. Try another way to sign in.");
    if (word == QLatin1String("rate"))
        return QStringLiteral("Too many tries in a row. Give it a minute, then try again.");
    if (word == QLatin1String("offline"))
        return QStringLiteral("We could not reach Vezaru. Check your connection and try again.");
    return QStringLiteral("Sign-in did not finish this time. Please try again.");
}

} // namespace NativeSignIn
