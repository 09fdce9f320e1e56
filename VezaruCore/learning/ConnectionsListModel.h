#pragma once
#include "base/KeyedList.h"
#include "learning/ConnectApps.h"
#include "learning/ConnectCatalog.h"

// One app tile with where its connection stands.
struct ConnectionRow
{
    ConnectTile tile;
    ConnectState state;
    bool operator==(const ConnectionRow &) const = default;
};

// The apps the person can connect, in the panel's order (see KeyedList).
class ConnectionsListModel : public KeyedList<ConnectionRow>
{
    Q_OBJECT

public:
    enum class State { Connected, Failed, Reconnect, Available, Pending };
    Q_ENUM(State)
    enum Role {
        ProviderRole = Qt::UserRole + 1,
        TitleRole,
        BlurbRole,
        SymbolRole,
        SetupNoteRole,
        StateRole,
        AccountRole,
        SentenceRole,
    };

    using KeyedList::KeyedList;
    QHash<int, QByteArray> roleNames() const override;
    void update(const ConnectStates &states, const std::optional<QString> &waiting);
    // Only `tiles` (a search's pick), in their order.
    void update(const QList<ConnectTile> &tiles, const ConnectStates &states, const std::optional<QString> &waiting);

protected:
    QString keyOf(const ConnectionRow &row) const override { return row.tile.id; }
    QVariant roleData(const ConnectionRow &row, int role) const override;
};

// The apps still to come that a search keeps, in shelf order.
class ComingSoonListModel : public KeyedList<ComingSoonApp>
{
    Q_OBJECT

public:
    enum Role {
        AppIdRole = Qt::UserRole + 1,
        TitleRole,
        BlurbRole,
        MonogramRole,
        SpokenRole,
    };

    using KeyedList::KeyedList;
    QHash<int, QByteArray> roleNames() const override;
    void update(const QList<ComingSoonApp> &apps) { apply(apps); }

protected:
    QString keyOf(const ComingSoonApp &app) const override { return app.id; }
    QVariant roleData(const ComingSoonApp &app, int role) const override;
};

// The connected apps' strip: up to five tiles (see KeyedList).
class StripAppsListModel : public KeyedList<ConnectTile>
{
    Q_OBJECT

public:
    enum Role { AppIdRole = Qt::UserRole + 1, SymbolRole };

    using KeyedList::KeyedList;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QString keyOf(const ConnectTile &tile) const override { return tile.id; }
    QVariant roleData(const ConnectTile &tile, int role) const override;
};
