#pragma once
#include "base/Lenient.h"

// One file attached to a thread row. The id is kept only when it is a file
// id, since it later becomes part of a download path.
struct ThreadAttachment
{
    VEZARU_JSON_KEYS(name, kind, id, size)
    QString name = QStringLiteral("a file");
    QString kind = QStringLiteral("file");
    QString id;
    qint64 size = 0; // bytes, never negative

    // Builds an attachment under the same rules as decoding: a non-file id
    // becomes empty, a negative size 0.
    static ThreadAttachment make(const QString &name, const QString &kind, const QString &id, qint64 size);

    bool hasFileID() const { return !id.isEmpty(); }
    // Identity within the row's list: the id, else "n" + position + "|" + name.
    QString listID(qsizetype position) const;

    static Decoded<ThreadAttachment> decode(const JSONValue &json);
    static Decoded<ThreadAttachment> decode(const JSONView &json);
    template <typename J> static Decoded<ThreadAttachment> read(const J &json);
    bool operator==(const ThreadAttachment &) const = default;
};

size_t qHash(const ThreadAttachment &attachment, size_t seed = 0);
