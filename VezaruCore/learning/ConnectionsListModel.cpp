#include "learning/ConnectionsListModel.h"

QHash<int, QByteArray> ConnectionsListModel::roleNames() const
{
    return {
        {ProviderRole, "provider"},   {TitleRole, "title"}, {BlurbRole, "blurb"},     {SymbolRole, "symbol"},
        {SetupNoteRole, "setupNote"}, {StateRole, "connectState"}, {AccountRole, "account"}, {SentenceRole, "sentence"},
    };
}

void ConnectionsListModel::update(const ConnectStates &states, const std::optional<QString> &waiting)
{
    QList<ConnectionRow> rows;
    for (const ConnectTile &tile : ConnectApps::tiles())
        rows.append({tile, ConnectApps::state(tile, states, waiting)});
    apply(std::move(rows));
}

QVariant ConnectionsListModel::roleData(const ConnectionRow &row, int role) const
{
    switch (role) {
    case ProviderRole:
        return row.tile.id;
    case TitleRole:
        return row.tile.title;
    case BlurbRole:
        return row.tile.blurb;
    case SymbolRole:
        return row.tile.symbol;
    case SetupNoteRole:
        return row.tile.setupNote.value_or(QString());
    case StateRole:
        return int(row.state.kind()); // the same order as ConnectState::Kind
    case AccountRole:
        return row.state.account().value_or(QString());
    case SentenceRole:
        return row.state.sentence();
    }
    return {};
}
