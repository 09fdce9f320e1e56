#pragma once
#include "base/KeyedList.h"
#include "devices/DevicesPayload.h"

#include <QDateTime>

// One signed-in device with its detail line, made when the list was updated.
struct DeviceRow
{
    DeviceInfo device;
    QString detail; // "This device" or "Last used 3 days ago"
    bool operator==(const DeviceRow &) const = default;
};

// The devices signed in to the person's account, in the service's order (see KeyedList).
class DevicesListModel : public KeyedList<DeviceRow>
{
    Q_OBJECT

public:
    enum Role {
        DeviceIdRole = Qt::UserRole + 1,
        NameRole,
        PlatformRole,
        CurrentRole,
        PushRole,
        LastSeenRole,
        DetailRole,
        SymbolRole, // the icon of the device's kind
    };

    using KeyedList::KeyedList;
    QHash<int, QByteArray> roleNames() const override;
    void update(const std::optional<DevicesPayload> &payload, const QDateTime &now);
    // "Last used " and how long before `now` the instant was, in its largest whole unit,
    // with named words where English has them ("yesterday", "last week").
    static QString lastUsed(const QDateTime &when, const QDateTime &now);
    // The icon of a platform as the service names it; a computer when unknown.
    static QString symbolOf(const QString &platform);

protected:
    QString keyOf(const DeviceRow &row) const override { return row.device.id; }
    QVariant roleData(const DeviceRow &row, int role) const override;
};
