#pragma once
#include "learning/ConnectApps.h"

#include <QLocale>
#include <QStringList>

// One app that cannot be connected yet.
struct ComingSoonApp
{
    QString id; // same space as the tiles' ids
    QString title;
    QString blurb;
    QString monogram; // one or two letters drawn in place of a logo
    bool operator==(const ComingSoonApp &other) const = default;
};

// What the connect-apps screen lists for a search: the tiles that can be
// connected now and the shelf of apps still to come. Pure functions.
namespace ConnectCatalog {

// What the screen lists for one search.
struct Page
{
    QList<ConnectTile> available; // tile order
    QList<ComingSoonApp> comingSoon; // shelf order
    bool operator==(const Page &other) const = default;
};

// The connected tiles of the short strip and how many more there are.
struct Strip
{
    QList<ConnectTile> tiles;
    int more = 0;
    bool operator==(const Strip &other) const = default;
};

// The 19 apps still to come, always in this order.
const QList<ComingSoonApp> &comingSoon();

inline const QString searchPrompt = QStringLiteral("Search apps");
inline const QString availableTitle = QStringLiteral("Available now");
inline const QString comingSoonHeader = QStringLiteral("Coming soon");
inline const QString comingSoonTitle = QStringLiteral("Coming soon");
inline const QString comingSoonNote = QStringLiteral("We add these one at a time, and only when they are ready.");
inline const QString noMatch = QStringLiteral("No app matches that. Try a shorter word.");
inline const QString connectedTitle = QStringLiteral("Connected apps");

// The provider ids the service can connect today; none when the reply does
// not say (which is not the same as an empty list).
std::optional<QStringList> connectable(const JSONValue &reply);

// The tiles and shelf apps to list for `query`.
Page page(const QString &query, const std::optional<QStringList> &connectable, const ConnectStates &states,
          const std::optional<QString> &waiting = std::nullopt, const QLocale &locale = QLocale());

// Every word of the query, folded for case and accents, occurs somewhere in
// "title blurb"; an empty query matches everything.
bool matches(const QString &query, const QString &title, const QString &blurb, const QLocale &locale = QLocale());

// Case- and accent-folded text, for matching only.
QString fold(const QString &text, const QLocale &locale = QLocale());

// The first `limit` connected tiles, in tile order, and how many were left out.
Strip connected(const ConnectStates &states, int limit);

} // namespace ConnectCatalog
