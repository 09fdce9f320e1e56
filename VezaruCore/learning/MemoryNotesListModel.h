#pragma once
#include "base/KeyedList.h"
#include "learning/MemoryFactsPayload.h"

// One note the assistant keeps, with the group it is filed under.
struct MemoryNoteRow
{
    MemoryFactsPayload::Fact fact;
    QString groupKey;
    QString groupLabel;
    bool firstOfGroup = false; // its group's header stands above it
    bool operator==(const MemoryNoteRow &) const = default;
};

// The notes the assistant keeps, group after group in the payload's order
// (see KeyedList); views section them by `groupKey`.
class MemoryNotesListModel : public KeyedList<MemoryNoteRow>
{
    Q_OBJECT

public:
    enum Role {
        NoteIdRole = Qt::UserRole + 1,
        TextRole,
        SectionRole,
        GroupKeyRole,
        GroupLabelRole,
        FromCorrectionRole,
        SourceLabelRole,
        DateRole,
        ForgetRole,
        HiddenRole,
        FirstOfGroupRole,
    };

    using KeyedList::KeyedList;
    QHash<int, QByteArray> roleNames() const override;
    void update(const std::optional<MemoryFactsPayload> &payload);

protected:
    QString keyOf(const MemoryNoteRow &row) const override { return row.fact.id; }
    QVariant roleData(const MemoryNoteRow &row, int role) const override;
};

// The notes waiting for the person to keep or reject them (see KeyedList).
class HeldNotesListModel : public KeyedList<MemoryFactsPayload::Held>
{
    Q_OBJECT

public:
    enum Role { NoteIdRole = Qt::UserRole + 1, TextRole, GroupRole, SourceLabelRole, ReasonRole, DateRole };

    using KeyedList::KeyedList;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QString keyOf(const MemoryFactsPayload::Held &held) const override { return held.id; }
    QVariant roleData(const MemoryFactsPayload::Held &held, int role) const override;
};

// The lines learned from the person's corrections (see KeyedList).
class ReceiptsListModel : public KeyedList<MemoryFactsPayload::Receipt>
{
    Q_OBJECT

public:
    enum Role { ReceiptIdRole = Qt::UserRole + 1, TextRole, DateRole };

    using KeyedList::KeyedList;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QString keyOf(const MemoryFactsPayload::Receipt &receipt) const override { return receipt.id; }
    QVariant roleData(const MemoryFactsPayload::Receipt &receipt, int role) const override;
};

// The notes whose text changed lately, old and new (see KeyedList).
class NoteChangesListModel : public KeyedList<MemoryFactsPayload::Change>
{
    Q_OBJECT

public:
    enum Role { WasRole = Qt::UserRole + 1, NowRole, GroupRole, DateRole };

    using KeyedList::KeyedList;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QString keyOf(const MemoryFactsPayload::Change &change) const override { return change.id(); }
    QVariant roleData(const MemoryFactsPayload::Change &change, int role) const override;
};
