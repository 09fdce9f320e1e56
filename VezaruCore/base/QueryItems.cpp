/*
 * Splits a URL's query into ordered items and looks them up by name, and matches texts against
 * whole patterns. Duplicates are kept, so the lookups settle on the first one.
 */
#include "base/QueryItems.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>

namespace QueryItems {

std::optional<QList<QueryItem>> of(const QUrl &url)
{
    if (!url.hasQuery())
        return std::nullopt;
    QList<QueryItem> items;
    // Decoding waits until after the split, so an escaped separator stays in its item: "a=1%262"
    // gives one item with the value "1&2".
    const QString query = url.query(QUrl::FullyEncoded);
    if (query.isEmpty())
        return items;
    for (const QString &part : query.split(QLatin1Char('&'))) {
        // Only the first "=" divides: "a=b=c" has the value "b=c", while "a=" has an empty value
        // rather than none.
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        QueryItem item;
        if (eq < 0) {
            item.name = QUrl::fromPercentEncoding(part.toUtf8());
        } else {
            item.name = QUrl::fromPercentEncoding(part.left(eq).toUtf8());
            item.value = QUrl::fromPercentEncoding(part.mid(eq + 1).toUtf8());
        }
        items.append(item);
    }
    return items;
}

std::optional<QueryItem> first(const QList<QueryItem> &items, const QString &name)
{
    for (const QueryItem &item : items) {
        if (item.name == name)
            return item;
    }
    return std::nullopt;
}

std::optional<QString> firstValue(const QList<QueryItem> &items, const QString &name)
{
    const auto item = first(items, name);
    if (!item)
        return std::nullopt;
    // A valueless first item hides later ones: "a&a=1" gives none.
    return item->value;
}

bool matchesWhole(const QString &text, const QString &pattern)
{
    // Patterns are a handful of constants; compile each once.
    static QMutex mutex;
    static QHash<QString, QRegularExpression> cache;
    QRegularExpression re;
    {
        QMutexLocker lock(&mutex);
        auto it = cache.find(pattern);
        if (it == cache.end())
            it = cache.insert(pattern, QRegularExpression(QRegularExpression::anchoredPattern(pattern)));
        // Copied under the lock, so the matching itself can run outside it.
        re = *it;
    }
    return re.match(text).hasMatch();
}

} // namespace QueryItems
