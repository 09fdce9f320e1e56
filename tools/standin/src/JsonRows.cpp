/*
 * Walks a JSON array from the front, comparing one string field, so the first duplicate wins.
 */
#include "JsonRows.h"

#include <QJsonObject>

namespace JsonRows {

qsizetype indexOf(const QJsonArray &rows, const QString &id, const QString &key)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i).toObject().value(key).toString() == id)
            return i;
    }
    return -1;
}

} // namespace JsonRows
