/*
 * Turns a link into a navigation target and picks the service's base URL. fromUrl checks the
 * scheme, lets the host choose the case, takes an id from the path or query where the case has
 * one, and returns a route only if that id matches its format. The DebugServer half is separate:
 * serviceBaseURL asks baseURL for a launch argument, which isLocalServer and hasUserPart must both
 * let through, and otherwise returns the configured address. Neither half keeps state beyond the
 * compiled patterns.
 */
#include "goals/GoalRoute.h"

#include "base/Config.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QUrlQuery>

namespace {

// The first path segment, decoded, or empty.
QString firstSegment(const QUrl &url)
{
    const QString path = url.path(QUrl::FullyEncoded);
    if (!path.startsWith(u'/'))
        return {};
    // Empty parts are skipped and later segments ignored: "//abc/x" gives "abc".
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {};
    // Decoding comes after the split, so an encoded slash stays inside its segment: "/a%2Fb" gives
    // "a/b", which no id format matches, instead of "a".
    return QUrl::fromPercentEncoding(parts.first().toUtf8());
}

// The value of the first query item named exactly "g", or empty.
QString joinGroup(const QUrl &url)
{
    if (!url.hasQuery())
        return {};
    const QStringList items = url.query(QUrl::FullyEncoded).split(u'&');
    for (const QString &item : items) {
        const qsizetype eq = item.indexOf(u'=');
        const QString name = QUrl::fromPercentEncoding((eq < 0 ? item : item.left(eq)).toUtf8());
        if (name != u"g")
            continue;
        // A bare "g" ends the search with no id, even if a "g=..." item follows it.
        if (eq < 0)
            return {};
        QByteArray value = item.mid(eq + 1).toUtf8();
        return QUrl::fromPercentEncoding(value);
    }
    return {};
}

} // namespace

bool GoalRoute::isGoalId(const QString &id)
{
    // Two to 32 characters. The anchored pattern must match the whole text, so "a" and "Run" both
    // fail.
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral("[a-z][a-z0-9-]{1,31}")));
    return re.match(id).hasMatch();
}

bool GoalRoute::isDraftId(const QString &id)
{
    static const QRegularExpression re(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9][A-Za-z0-9._-]{0,63}")));
    return re.match(id).hasMatch();
}

bool GoalRoute::isGroupId(const QString &id)
{
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral("g-[a-z0-9]{12}")));
    return re.match(id).hasMatch();
}

std::optional<GoalRoute> GoalRoute::fromUrl(const QUrl &url)
{
    if (url.scheme().toLower() != u"vezaru")
        return std::nullopt;
    const QString host = url.host(QUrl::FullyEncoded).toLower();
    if (host.isEmpty())
        return std::nullopt;

    if (host == u"today" || host == u"goals")
        return home();
    if (host == u"talk" || host == u"chief")
        return chief();
    if (host == u"new")
        return newGoal();
    if (host == u"wins")
        return wins();
    if (host == u"learned")
        return learned();
    if (host == u"goal") {
        const QString id = firstSegment(url);
        return isGoalId(id) ? std::optional(goal(id)) : std::nullopt;
    }
    if (host == u"approve") {
        const QString id = firstSegment(url);
        return isDraftId(id) ? std::optional(approve(id)) : std::nullopt;
    }
    // The group id sits in the query here and in the path for "group"; both forms give the same
    // route.
    if (host == u"join") {
        const QString id = joinGroup(url);
        return isGroupId(id) ? std::optional(group(id)) : std::nullopt;
    }
    if (host == u"group") {
        const QString id = firstSegment(url);
        return isGroupId(id) ? std::optional(group(id)) : std::nullopt;
    }
    return std::nullopt;
}

size_t qHash(const GoalRoute &route, size_t seed)
{
    // Hashes the two fields that operator== compares, so equal routes get equal hashes.
    return qHashMulti(seed, int(route.kind()), route.id());
}

namespace DebugServer {

namespace {
bool isLocalHost(const QString &host)
{
    if (host == u"localhost")
        return true;
    QHostAddress address;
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
    // A fragment is refused too, and a bare "?" or "#" already counts as a query or fragment.
    return !url.hasQuery() && url.userInfo().isEmpty() && !url.hasFragment();
}

QUrl serviceBaseURL(const QStringList &arguments)
{
    // A refused override is dropped silently and the configured address is used.
    if (auto local = baseURL(arguments))
        return *local;
    return QUrl(QString::fromUtf8(Config::baseURL));
}

} // namespace DebugServer
