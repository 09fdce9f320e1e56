#pragma once
#include "base/KeyedList.h"
#include "conversation/ThreadRow.h"

#include <optional>

// One conversation row with the name it is kept under in the list.
struct KeyedThreadRow
{
    QString key;
    ThreadRow row;
    bool operator==(const KeyedThreadRow &) const = default;
};

// The rows of a conversation, oldest first, for the chat view. Rows carry no
// id of their own, so each is named by its reply id, else its client id, else
// its instant and direction (counted among equals); a row whose text grows
// while the assistant writes changes in place. Rows this client tagged as its
// own echo are left out.
class ThreadListModel : public KeyedList<KeyedThreadRow>
{
    Q_OBJECT

public:
    enum Role {
        RowKeyRole = Qt::UserRole + 1,
        FromPersonRole,
        FromHelperRole,
        TextRole,
        WhoRole,
        KindRole,
        DraftIdRole,
        ChoicesRole,
        TimeRole,
        RawTextRole,
        FilesRole, // the row's files, a list of ThreadFile
        CidRole,
    };

    using KeyedList::KeyedList;
    QHash<int, QByteArray> roleNames() const override;

    // The list for these rows of the conversation of `client`; with `keepLast`
    // above 0 only that many of the newest rows are kept (after the echoes left out).
    void update(const QList<ThreadRow> &rows, const QString &client, qsizetype keepLast = 0);
    // The file a kept reply (a row not from the person) lists under `fileKey`,
    // a ThreadFile's key; none for any row or file this list does not show.
    std::optional<ThreadAttachment> replyFile(const QString &rowKey, const QString &fileKey) const;

protected:
    QString keyOf(const KeyedThreadRow &row) const override { return row.key; }
    QVariant roleData(const KeyedThreadRow &row, int role) const override;
};
