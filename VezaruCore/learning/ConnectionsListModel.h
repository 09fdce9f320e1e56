#pragma once
#include "base/KeyedList.h"
#include "learning/ConnectApps.h"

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

protected:
    QString keyOf(const ConnectionRow &row) const override { return row.tile.id; }
    QVariant roleData(const ConnectionRow &row, int role) const override;
};
