#pragma once
#include "devices/WidgetSnapshot.h"

#include <QLocale>
#include <QStringList>
#include <QTimeZone>

// Short texts of the lock-screen and watch-face families, and the count
// phrase the sidebar shows, all from a widget snapshot and the time.
namespace LockScreenWords {

enum class Family { rectangular, circular, inlineLine, watchRectangular, watchCircular, watchCorner, watchInline };

struct Lines
{
    qint64 count = 0; // needsCount, never below 0
    QStringList lines; // top to bottom, empty ones dropped
    QString spoken;
    bool operator==(const Lines &) const = default;
};

Lines lines(const WidgetSnapshot &snapshot, Family family, const QDateTime &now, const QTimeZone &zone,
            const QLocale &locale);
QString count(qint64 n);
QString shortCount(qint64 n);
QString caption(qint64 n);
QString inlineText(qint64 n);
} // namespace LockScreenWords
