/*
 * Recognises sign-in links and decides whether one may be redeemed at once or needs a question
 * first. open() relies on parse(), which checks scheme, host and, for https, the path before it
 * looks at the code. Nothing here contacts a server or changes a session.
 */
#include "session/SignInLink.h"
#include "base/Config.h"
#include "base/QueryItems.h"

#include <QRegularExpression>

namespace SignInLink {

const QSet<QString> &allowedHosts()
{
    // Built once, on first use. Entries are lower-cased because parse() looks up a lower-cased
    // host.
    static const QSet<QString> hosts = [] {
        QSet<QString> set;
        for (const QString &host : QString::fromLatin1(Config::signInHosts).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            set.insert(host.trimmed().toLower());
        return set;
    }();
    return hosts;
}

std::optional<QString> parse(const QUrl &url)
{
    if (!url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    const QString host = url.host().toLower();
    if (scheme == QLatin1String("vezaru")) {
        if (host != QLatin1String("signin"))
            return std::nullopt;
    } else if (scheme == QLatin1String("https")) {
        if (!allowedHosts().contains(host))
            return std::nullopt;
        // The encoded path is compared, so "/auth%2Fapp" does not pass as "/auth/app"; a trailing
        // slash is refused too.
        const QString path = url.path(QUrl::FullyEncoded);
        if (path != QLatin1String("/auth/app") && path != QLatin1String("/auth/verify"))
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    const auto items = QueryItems::of(url);
    if (!items)
        return std::nullopt;
    const auto code = QueryItems::firstValue(*items, QStringLiteral("k"));
    // The whole value must match: 63 characters, or an upper-case "A" among 64, give none.
    if (!code || !QueryItems::matchesWhole(*code, QStringLiteral("[a-f0-9]{64}")))
        return std::nullopt;
    return code;
}

std::optional<Opening> open(const QUrl &url, bool signedIn)
{
    const auto code = parse(url);
    if (!code)
        return std::nullopt;
    return Opening{signedIn ? Opening::Action::AskFirst : Opening::Action::Redeem, *code};
}

QString switchAccountQuestion()
{
    return QStringLiteral("This sign-in link signs this device out of the account it uses now and into "
                          "the account the link was sent to. Use it?");
}

bool isValidEmail(const QString &text)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[^\\s@]+@[^\\s@]+\\.[^\\s@]+")),
        QRegularExpression::UseUnicodePropertiesOption);
    return pattern.match(text.trimmed()).hasMatch();
}

} // namespace SignInLink
