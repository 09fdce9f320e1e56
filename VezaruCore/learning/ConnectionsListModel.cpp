/*
 * Supplies three list models with their role names and per-role values. For connections, update
 * pairs each tile with the state ConnectApps::state derives for it and passes the complete row
 * list to apply; roleData later reads single fields back out of a row. A role added to a model
 * needs an entry in both its name table and its switch.
 */
#include "learning/ConnectionsListModel.h"

QHash<int, QByteArray> ConnectionsListModel::roleNames() const
{
    return {
        {ProviderRole, "provider"},   {TitleRole, "title"},        {BlurbRole, "blurb"},     {SymbolRole, "symbol"},
        {SetupNoteRole, "setupNote"}, {StateRole, "connectState"}, {AccountRole, "account"}, {SentenceRole, "sentence"},
    };
}

void ConnectionsListModel::update(const ConnectStates &states, const std::optional<QString> &waiting)
{
    update(ConnectApps::tiles(), states, waiting);
}

void ConnectionsListModel::update(const QList<ConnectTile> &tiles, const ConnectStates &states,
                                  const std::optional<QString> &waiting)
{
    QList<ConnectionRow> rows;
    for (const ConnectTile &tile : tiles)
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
        // A missing note and an empty one look the same to the view; so do a missing and an empty
        // account name below.
        return row.tile.setupNote.value_or(QString());
    // Connected is 0 and Pending is 4 in both enums; reordering one alone would make a failed row
    // read as another state.
    case StateRole:
        return int(row.state.kind()); // the same order as ConnectState::Kind
    case AccountRole:
        return row.state.account().value_or(QString());
    case SentenceRole:
        return row.state.sentence();
    }
    return {};
}

QHash<int, QByteArray> ComingSoonListModel::roleNames() const
{
    return {{AppIdRole, "appId"},
            {TitleRole, "title"},
            {BlurbRole, "blurb"},
            {MonogramRole, "monogram"},
            {SpokenRole, "spoken"}};
}

QVariant ComingSoonListModel::roleData(const ComingSoonApp &app, int role) const
{
    switch (role) {
    case AppIdRole:
        return app.id;
    case TitleRole:
        return app.title;
    case BlurbRole:
        return app.blurb;
    case MonogramRole:
        return app.monogram;
    // The blurbs end with their own full stop, so only a space follows: Zoom reads as "Zoom.
    // Schedules your calls and remembers what was said. Coming soon."
    case SpokenRole:
        // Title, blurb and badge heard as three sentences.
        return QString(app.title + QStringLiteral(". ") + app.blurb + QStringLiteral(" ")
                       + ConnectCatalog::comingSoonTitle + QStringLiteral("."));
    }
    return {};
}

QHash<int, QByteArray> StripAppsListModel::roleNames() const
{
    return {{AppIdRole, "appId"}, {SymbolRole, "symbol"}};
}

QVariant StripAppsListModel::roleData(const ConnectTile &tile, int role) const
{
    switch (role) {
    case AppIdRole:
        return tile.id;
    case SymbolRole:
        return tile.symbol;
    }
    return {};
}
