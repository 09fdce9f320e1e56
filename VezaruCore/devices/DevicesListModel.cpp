/*
 * Turns the devices payload into rows for a view. update() pairs each device with a finished
 * detail line and hands the rows to apply(); roleData() then answers from a row, working out only
 * the icon and the date on request. The detail text is fixed at update time, so it grows old until
 * update() is called with a newer time.
 */
#include "devices/DevicesListModel.h"

#include "base/WirePlatform.h"

#include <unicode/locid.h>
#include <unicode/reldatefmt.h>
#include <unicode/ureldatefmt.h>

QHash<int, QByteArray> DevicesListModel::roleNames() const
{
    return {
        {DeviceIdRole, "deviceId"}, {NameRole, "name"},         {PlatformRole, "platform"}, {CurrentRole, "current"},
        {PushRole, "push"},         {LastSeenRole, "lastSeen"}, {DetailRole, "detail"}, {SymbolRole, "symbol"},
    };
}

QString DevicesListModel::symbolOf(const QString &platform)
{
    if (platform == WirePlatform::phone)
        return QStringLiteral("iphone");
    if (platform == WirePlatform::desktop)
        return QStringLiteral("laptopcomputer");
    if (platform == WirePlatform::watch)
        return QStringLiteral("applewatch");
    return QStringLiteral("desktopcomputer");
}

// An instant later than `now`, as when two clocks disagree, counts as zero seconds ago and never
// as the future.
QString DevicesListModel::lastUsed(const QDateTime &when, const QDateTime &now)
{
    // The largest whole unit back from now, said the way ICU says it with named
    // words where a language has them ("yesterday", "last week", "3 hours ago").
    const qint64 seconds = std::max<qint64>(0, when.secsTo(now));
    struct Unit
    {
        qint64 seconds;
        URelativeDateTimeUnit unit;
    };
    // Must stay largest first, since the loop stops at the first unit that fits. A year is 365
    // days and a month 30, so 360 days reads as 12 months.
    static const Unit units[] = {{31536000, UDAT_REL_UNIT_YEAR}, {2592000, UDAT_REL_UNIT_MONTH},
                                 {604800, UDAT_REL_UNIT_WEEK},   {86400, UDAT_REL_UNIT_DAY},
                                 {3600, UDAT_REL_UNIT_HOUR},     {60, UDAT_REL_UNIT_MINUTE},
                                 {1, UDAT_REL_UNIT_SECOND}};
    qint64 count = 0;
    URelativeDateTimeUnit unit = UDAT_REL_UNIT_SECOND;
    // For 11400 seconds the day gives 0 and the hour gives 3, so the loop stops at 3 hours. At
    // zero seconds no unit fits and it ends with a count of 0 in seconds.
    for (const Unit &candidate : units) {
        count = seconds / candidate.seconds;
        unit = candidate.unit;
        if (count >= 1)
            break;
    }
    UErrorCode status = U_ZERO_ERROR;
    // The locale is fixed to English to match the "Last used" written around the phrase.
    icu::RelativeDateTimeFormatter formatter(icu::Locale("en_US"), nullptr, UDAT_STYLE_LONG,
                                             UDISPCTX_CAPITALIZATION_NONE, status);
    icu::UnicodeString phrase;
    // ICU takes a negative offset as the past: -1 day gives "yesterday".
    if (U_SUCCESS(status))
        formatter.format(-double(count), unit, phrase, status);
    if (U_FAILURE(status))
        return QStringLiteral("Last used");
    // Both sides are UTF-16. The length is passed because ICU does not promise a terminated
    // buffer.
    return QStringLiteral("Last used ")
        + QString(reinterpret_cast<const QChar *>(phrase.getBuffer()), phrase.length());
}

void DevicesListModel::update(const std::optional<DevicesPayload> &payload, const QDateTime &now)
{
    // Without a payload the rows stay empty, and that empty list is still applied.
    QList<DeviceRow> rows;
    if (payload)
        for (const DeviceInfo &device : payload->devices)
            rows.append({device,
                         device.current
                             ? QStringLiteral("This device")
                             : lastUsed(QDateTime::fromMSecsSinceEpoch(qint64(device.lastSeen), Qt::UTC), now)});
    apply(std::move(rows));
}

QVariant DevicesListModel::roleData(const DeviceRow &row, int role) const
{
    switch (role) {
    case DeviceIdRole:
        return row.device.id;
    case NameRole:
        return row.device.name;
    case PlatformRole:
        return row.device.platform;
    case CurrentRole:
        return row.device.current;
    case PushRole:
        return row.device.push;
    case LastSeenRole:
        return QDateTime::fromMSecsSinceEpoch(qint64(row.device.lastSeen), Qt::UTC);
    case DetailRole:
        return row.detail;
    case SymbolRole:
        return symbolOf(row.device.platform);
    }
    return {};
}
