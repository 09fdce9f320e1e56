/*
 * Presents the decoded memory payload to views as four flat lists, each model pairing a table of
 * role names with a switch that picks the matching field of one row. The notes model first
 * flattens groups into rows and passes them to apply; the other three use payload entries as rows
 * directly. Names and switch cases must cover the same roles, because a role without a case comes
 * back as an invalid QVariant.
 */
#include "learning/MemoryNotesListModel.h"

QHash<int, QByteArray> MemoryNotesListModel::roleNames() const
{
    return {
        {NoteIdRole, "noteId"},           {TextRole, "text"},
        {SectionRole, "section"},         {GroupKeyRole, "groupKey"},
        {GroupLabelRole, "groupLabel"},   {FromCorrectionRole, "fromCorrection"},
        {SourceLabelRole, "sourceLabel"}, {DateRole, "date"},
        {ForgetRole, "forget"},           {HiddenRole, "hidden"},
        {FirstOfGroupRole, "firstOfGroup"},
    };
}

// Walks groups and facts in payload order and copies the group's key and label into each row.
// Groups holding 2, 0 and 1 facts give three rows with firstOfGroup true, false, true; the empty
// group leaves no trace. The first fact is recognised by its address, so an equal fact further
// down is not marked, and the loop variable must stay a reference into group.facts. Without a
// payload an empty list is still applied.
void MemoryNotesListModel::update(const std::optional<MemoryFactsPayload> &payload)
{
    QList<MemoryNoteRow> rows;
    if (payload)
        for (const MemoryFactsPayload::Group &group : payload->groups)
            for (const MemoryFactsPayload::Fact &fact : group.facts)
                rows.append({fact, group.key, group.label, &fact == &group.facts.first()});
    apply(std::move(rows));
}

QVariant MemoryNotesListModel::roleData(const MemoryNoteRow &row, int role) const
{
    switch (role) {
    case NoteIdRole:
        return row.fact.id;
    case TextRole:
        return row.fact.text;
    case SectionRole:
        return row.fact.section;
    case GroupKeyRole:
        return row.groupKey;
    case GroupLabelRole:
        return row.groupLabel;
    // The match is exact and case-sensitive, so an empty source gives false.
    case FromCorrectionRole:
        // Notes the person taught by correcting the assistant are marked apart.
        return row.fact.source == u"correction";
    case SourceLabelRole:
        return row.fact.sourceLabel;
    case DateRole:
        return row.fact.date;
    case ForgetRole:
        return row.fact.forget;
    case HiddenRole:
        return row.fact.hidden;
    case FirstOfGroupRole:
        return row.firstOfGroup;
    }
    return {};
}

QHash<int, QByteArray> HeldNotesListModel::roleNames() const
{
    // The group is a single text named "group" here, while the notes model offers "groupKey" and
    // "groupLabel", so a delegate written for one does not fit the other.
    return {
        {NoteIdRole, "noteId"},           {TextRole, "text"},     {GroupRole, "group"},
        {SourceLabelRole, "sourceLabel"}, {ReasonRole, "reason"}, {DateRole, "date"},
    };
}

QVariant HeldNotesListModel::roleData(const MemoryFactsPayload::Held &held, int role) const
{
    switch (role) {
    case NoteIdRole:
        return held.id;
    case TextRole:
        return held.text;
    case GroupRole:
        return held.group;
    case SourceLabelRole:
        return held.sourceLabel;
    case ReasonRole:
        return held.reason;
    case DateRole:
        return held.date;
    }
    return {};
}

QHash<int, QByteArray> ReceiptsListModel::roleNames() const
{
    return {{ReceiptIdRole, "receiptId"}, {TextRole, "text"}, {DateRole, "date"}};
}

QVariant ReceiptsListModel::roleData(const MemoryFactsPayload::Receipt &receipt, int role) const
{
    switch (role) {
    case ReceiptIdRole:
        return receipt.id;
    case TextRole:
        return receipt.text;
    case DateRole:
        return receipt.date;
    }
    return {};
}

QHash<int, QByteArray> NoteChangesListModel::roleNames() const
{
    // No role carries the row's key: keyOf takes it from Change::id(), and views see only the two
    // texts, the group and the date.
    return {{WasRole, "was"}, {NowRole, "now"}, {GroupRole, "group"}, {DateRole, "date"}};
}

QVariant NoteChangesListModel::roleData(const MemoryFactsPayload::Change &change, int role) const
{
    switch (role) {
    case WasRole:
        return change.was;
    case NowRole:
        return change.now;
    case GroupRole:
        return change.group;
    case DateRole:
        return change.date;
    }
    return {};
}
