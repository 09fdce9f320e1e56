/*
 * Answers a QML write with the word already stored.
 */
#include "Controls/WordTable.h"

QVariant WordTable::updateValue(const QString &key, const QVariant &input)
{
    Q_UNUSED(input)
    return value(key);
}
