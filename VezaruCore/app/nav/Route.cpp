/*
 * Turns a link of the app's scheme into a Route, or into none when the host is unknown or the id
 * is malformed. The host picks the case; goal, draft and group ids come from the first path
 * segment, a join link's from its query. Ids are decoded first and checked afterwards, so the
 * format check sees the text that the route will carry.
 */
#include "app/nav/Route.h"

#include "goals/GoalId.h"
#include "groups/TeamIds.h"

#include <QRegularExpression>

namespace {

// The first path segment, decoded, or empty.
QString firstSegment(const QUrl &url)
{
    // Split while still encoded, so that an escaped slash stays inside its segment: "/a%2Fb/c"
    // gives "a/b", not "a".
    const QString path = url.path(QUrl::FullyEncoded);
    if (!path.startsWith(u'/'))
        return {};
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {};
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
        // The first "g" decides, even without a value: "?g&g=x" gives an empty id.
        if (eq < 0)
            return {};
        QByteArray value = item.mid(eq + 1).toUtf8();
        return QUrl::fromPercentEncoding(value);
    }
    return {};
}

// A draft's id: a letter or digit, then up to 63 of letters, digits, ".", "_" and "-".
bool isDraftId(const QString &id)
{
    static const QRegularExpression re(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9][A-Za-z0-9._-]{0,63}")));
    // The pattern is anchored at both ends, so the whole id must fit: "d.1" passes, "-d1" and an
    // id of 65 characters do not.
    return re.match(id).hasMatch();
}

} // namespace

std::optional<Route> Route::fromUrl(const QUrl &url)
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
        return GoalId::isWellFormed(id) ? std::optional(goal(id)) : std::nullopt;
    }
    if (host == u"approve") {
        const QString id = firstSegment(url);
        return isDraftId(id) ? std::optional(approve(id)) : std::nullopt;
    }
    if (host == u"join") {
        const QString id = joinGroup(url);
        return TeamIds::isGroupId(id) ? std::optional(group(id)) : std::nullopt;
    }
    if (host == u"group") {
        const QString id = firstSegment(url);
        return TeamIds::isGroupId(id) ? std::optional(group(id)) : std::nullopt;
    }
    return std::nullopt;
}

size_t qHash(const Route &route, size_t seed)
{
    // Covers the same two fields as the defaulted equality, so equal routes hash alike.
    return qHashMulti(seed, int(route.kind()), route.id());
}
