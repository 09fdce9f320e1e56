/*
 * Checks the URLs at both ends of Google sign-in and words its failures. isStartPage compares a
 * page with the service's base address, Callback::parse reduces the returning URL to a code or a
 * code word, and message turns such a word into a sentence. None of them keeps state between
 * calls.
 */
#include "session/GoogleSignIn.h"
#include "base/QueryItems.h"

namespace GoogleSignIn {

bool isStartPage(const QUrl &candidate, const QUrl &base)
{
    if (!candidate.isValid() || !base.isValid())
        return false;
    if (candidate.scheme().toLower() != base.scheme().toLower() || candidate.host().toLower() != base.host().toLower()
        || candidate.port() != base.port())
        return false;
    // A base path of "/app" or "/app/" leads to the same "/app/auth/google/start". Unlike scheme
    // and host, the path is compared with its case.
    QString expectedPath = base.path(QUrl::FullyEncoded);
    if (!expectedPath.endsWith(QLatin1Char('/')))
        expectedPath += QLatin1Char('/');
    expectedPath += QStringLiteral("auth/google/start");
    if (candidate.path(QUrl::FullyEncoded) != expectedPath)
        return false;

    const auto items = QueryItems::of(candidate);
    // The count and the two flags work together: order is free, but "mode=app&mode=app" passes the
    // count and still fails, since ticket stays false.
    if (!items || items->size() != 2)
        return false;
    bool mode = false;
    bool ticket = false;
    for (const QueryItem &item : *items) {
        if (item.name == QLatin1String("mode") && item.value == QStringLiteral("app"))
            mode = true;
        else if (item.name == QLatin1String("t") && item.value
                 && QueryItems::matchesWhole(*item.value, QStringLiteral("[a-f0-9]{64}")))
            ticket = true;
    }
    return mode && ticket;
}

std::optional<Callback> Callback::parse(const QUrl &url)
{
    if (!url.isValid() || url.scheme().toLower() != callbackScheme || url.host().toLower() != QLatin1String("signin"))
        return std::nullopt;
    const auto items = QueryItems::of(url);
    if (!items || items->isEmpty())
        return std::nullopt;
    // A well-formed code wins over an error in the same URL; a malformed code is passed over and
    // the error is tried next.
    const auto code = QueryItems::firstValue(*items, QStringLiteral("code"));
    if (code && QueryItems::matchesWhole(*code, QStringLiteral("[a-f0-9]{64}")))
        return Callback{Kind::Code, *code};
    const auto error = QueryItems::firstValue(*items, QStringLiteral("error"));
    // Only the form of the word is checked here, so words unknown to message also get through.
    if (error && QueryItems::matchesWhole(*error, QStringLiteral("[a-z-]{1,40}")))
        return Callback{Kind::Failed, *error};
    return std::nullopt;
}

QString message(const QString &word)
{
    if (word == QLatin1String("cancelled"))
        return QStringLiteral("Google sign-in was cancelled.");
    if (word == QLatin1String("no-email"))
        return QStringLiteral("Google did not share a verified email address. Sign in with your email instead.");
    if (word == QLatin1String("disposable"))
        return QStringLiteral("Please use a permanent email address.");
    if (word == QLatin1String("exists-unverifiable"))
        return QStringLiteral("This email already has a Vezaru account. Sign in with your email and password. "
                              "No password yet? Sign up with this email and we will email you a link to set one.");
    if (word == QLatin1String("linked-other"))
        return QStringLiteral("This email is linked to a different Google account. Use that one, or your email "
                              "and password.");
    // Catches every word not listed above, including new ones that parse accepts by their form.
    return QStringLiteral("Google sign-in did not work. Try again.");
}

} // namespace GoogleSignIn
