#pragma once
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

// The query of a URL as an ordered list of items, read the way links are read
// here: names and values percent-decoded ("+" stays a plus), an item written
// without "=" has no value, and nothing is merged or reordered.
struct QueryItem
{
    QString name;
    std::optional<QString> value;
};

namespace QueryItems {
// None when the URL has no query at all; an empty list for a bare "?".
std::optional<QList<QueryItem>> of(const QUrl &url);
// The first item with exactly this name, or none.
std::optional<QueryItem> first(const QList<QueryItem> &items, const QString &name);
// The value of the first item with this name; none when missing or valueless.
std::optional<QString> firstValue(const QList<QueryItem> &items, const QString &name);
// True when the whole text matches the pattern (no trailing newline slips through).
bool matchesWhole(const QString &text, const QString &pattern);
} // namespace QueryItems
