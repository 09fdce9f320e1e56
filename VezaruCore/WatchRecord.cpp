/*
 * Builds the key a watch session is stored under and derives its suffix from a URL. An absent
 * suffix and an empty one both lead to the legacy key.
 */
#include "WatchRecord.h"

#include <QDir>

namespace WatchRecords {

QString key(const std::optional<QString> &suffix)
{
    if (!suffix || suffix->isEmpty())
        return QString::fromLatin1(legacyKey);
    return QStringLiteral("watch-session.v2.") + *suffix;
}

std::optional<QString> suffix(const std::optional<QUrl> &url)
{
    if (!url)
        return std::nullopt;
    const QString path = url->isLocalFile() ? url->toLocalFile() : url->path();
    // Drops a trailing slash, which would otherwise leave the last component empty: "/a/Box_1/"
    // gives "Box_1", and the filter below keeps "Box1".
    const QString cleaned = QDir::cleanPath(path);
    const QString last = cleaned.section(u'/', -1);
    QString kept;
    for (QChar c : last) {
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-')
            kept += c;
        if (kept.size() == 64)
            break;
    }
    if (kept.isEmpty())
        return std::nullopt;
    return kept;
}

} // namespace WatchRecords
