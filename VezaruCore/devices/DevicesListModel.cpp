#include "devices/DevicesListModel.h"

QHash<int, QByteArray> DevicesListModel::roleNames() const
{
    return {
        {DeviceIdRole, "deviceId"}, {NameRole, "name"},         {PlatformRole, "platform"}, {CurrentRole, "current"},
        {PushRole, "push"},         {LastSeenRole, "lastSeen"}, {DetailRole, "detail"},
    };
}

QString DevicesListModel::lastUsed(const QDateTime &when, const QDateTime &now)
{
    const qint64 seconds = std::max<qint64>(0, when.secsTo(now));
    struct Unit
    {
        qint64 seconds;
        const char *one;
        const char *many;
    };
    static const Unit units[] = {{31536000, "year", "years"}, {2592000, "month", "months"}, {604800, "week", "weeks"},
                                 {86400, "day", "days"},      {3600, "hour", "hours"},      {60, "minute", "minutes"}};
    for (const Unit &unit : units) {
        const qint64 count = seconds / unit.seconds;
        if (count >= 1)
            return QStringLiteral("Last used %1 %2 ago")
                .arg(count)
                .arg(QLatin1String(count == 1 ? unit.one : unit.many));
    }
    return QStringLiteral("Last used just now");
}

void DevicesListModel::update(const std::optional<DevicesPayload> &payload, const QDateTime &now)
{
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
    }
    return {};
}
