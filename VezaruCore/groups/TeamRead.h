#pragma once
#include "base/JSONValue.h"

#include <QDateTime>
#include <QString>

#include <optional>

// Small lenient reads shared by the team service's records. A value of the
// wrong JSON kind counts as missing; none of these fail.
namespace TeamRead {

// A JSON string (an empty one counts), else none.
std::optional<QString> string(const JSONValue *value);
// A JSON number with any fraction dropped toward zero, else none.
std::optional<qint64> count(const JSONValue *value);
// JSON true or false, else none.
std::optional<bool> flag(const JSONValue *value);
// An identifier or cursor as text: a string as it is, a whole number below
// 10^15 as its digits, other numbers in decimal, a flag as "true"/"false".
std::optional<QString> idText(const JSONValue *value);

// An instant: a number is seconds since 1970 (above 10^11 it is milliseconds);
// a string is an internet date-time with a zone, with or without fractional
// seconds. Anything else gives none.
std::optional<QDateTime> instant(const JSONValue *value);
std::optional<QDateTime> internetDateTime(const QString &text);

// The member of an object, or nullptr (also when `value` is null or not an object).
inline const JSONValue *member(const JSONValue *value, const QString &key)
{
    return value ? value->find(key) : nullptr;
}

} // namespace TeamRead
