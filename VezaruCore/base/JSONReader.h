#pragma once
#include "base/JSONValue.h"

#include <QByteArray>

// Reads JSON text into a JSONValue in one pass, without an intermediate
// document. Rejects what a conforming reader rejects (invalid UTF-8, control
// characters in strings, trailing content, nesting deeper than 1024).
//
// A number beyond the range of a double is the one thing JSON allows and a
// double cannot hold. `Strict` fails the whole text on it; `KeepUnreadable`
// keeps it as an unreadable value (JSONValue::isUnreadable) so that a typed
// decoder loses only the field or record that holds it.
namespace JSONReader {
enum class Numbers { Strict, KeepUnreadable };
Decoded<JSONValue> read(const QByteArray &bytes, Numbers numbers);
} // namespace JSONReader
