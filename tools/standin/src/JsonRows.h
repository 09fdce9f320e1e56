#pragma once
#include <QJsonArray>
#include <QString>

// Rows of the seeded payloads: lists of objects named by a key.
namespace JsonRows {

// The index of the first object in `rows` whose `key` is `id`, or -1.
qsizetype indexOf(const QJsonArray &rows, const QString &id, const QString &key = QStringLiteral("id"));

} // namespace JsonRows
