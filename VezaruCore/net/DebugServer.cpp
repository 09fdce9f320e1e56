/*
 * Chooses the base URL of the service: a server on this machine named by a launch argument, or
 * else the built-in one. serviceBaseURL() asks baseURL(), which checks both the parsed URL and the
 * raw argument text. An argument that fails a check is dropped without an error, and the built-in
 * URL is used.
 */
#include "net/DebugServer.h"

#include "base/Config.h"

#include <QHostAddress>

namespace DebugServer {

namespace {
bool isLocalHost(const QString &host)
{
    if (host == u"localhost")
        return true;
    QHostAddress address;
    // Parses address literals only and looks nothing up, so every name but "localhost" fails here.
    if (!address.setAddress(host))
        return false;
    if (address.protocol() == QAbstractSocket::IPv4Protocol)
        return (address.toIPv4Address() >> 24) == 127;
    return address == QHostAddress(QHostAddress::LocalHostIPv6);
}

// An "@" in the authority, even with nothing before it.
bool hasUserPart(const QString &text)
{
    const qsizetype start = text.indexOf(QStringLiteral("://"));
    if (start < 0)
        return false;
    QStringView authority = QStringView(text).mid(start + 3);
    for (qsizetype i = 0; i < authority.size(); ++i) {
        const QChar c = authority.at(i);
        // The authority ends here; an "@" further on belongs to the path, query or fragment.
        if (c == u'/' || c == u'?' || c == u'#')
            break;
        if (c == u'@')
            return true;
    }
    return false;
}
} // namespace

std::optional<QUrl> baseURL(const QStringList &arguments)
{
    const qsizetype flag = arguments.indexOf(QStringLiteral("-VezaruBaseURL"));
    if (flag < 0 || flag + 1 >= arguments.size())
        return std::nullopt;
    const QUrl url(arguments.at(flag + 1), QUrl::StrictMode);
    if (!isLocalServer(url) || hasUserPart(arguments.at(flag + 1)))
        return std::nullopt;
    return url;
}

bool isLocalServer(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme != u"http" && scheme != u"https")
        return false;
    const QString host = url.host(QUrl::FullyEncoded).toLower();
    if (host.isEmpty() || !isLocalHost(host))
        return false;
    const QString path = url.path(QUrl::FullyEncoded);
    if (!path.isEmpty() && path != u"/")
        return false;
    return !url.hasQuery() && url.userInfo().isEmpty() && !url.hasFragment();
}

QUrl serviceBaseURL(const QStringList &arguments)
{
    if (auto local = baseURL(arguments))
        return *local;
    return QUrl(QString::fromUtf8(Config::baseURL));
}

} // namespace DebugServer
