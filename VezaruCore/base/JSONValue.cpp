/*
 * Turns JSON text and Qt's JSON classes into JSONValue trees and back, and hashes, prints and
 * decodes those trees. Both text entry points hand the bytes to JSONReader and differ only in how
 * they treat a number too large for a double. Writing goes the other way through toQJson(), and
 * QJsonDocument produces the bytes. Code that switches on kind() sees an unreadable number as
 * null, so a caller that must tell the two apart has to ask isUnreadable() or containsUnreadable()
 * first.
 */
#include "base/JSONValue.h"
#include "base/JSONReader.h"

#include <QHashFunctions>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>
#include <cmath>

// Copies the member that find() points to, so the result stays usable after this value is gone.
std::optional<JSONValue> JSONValue::operator[](const QString &key) const
{
    if (const JSONValue *member = find(key))
        return *member;
    return std::nullopt;
}

const JSONValue *JSONValue::find(const QString &key) const
{
    const Object *members = objectPtr();
    if (!members)
        return nullptr;
    const auto it = members->constFind(key);
    return it == members->cend() ? nullptr : &it.value();
}

// Does no conversion: a number or a boolean gives none here, while text() would turn it into a
// string.
std::optional<QString> JSONValue::stringValue() const
{
    if (const auto *s = std::get_if<QString>(&m_value))
        return *s;
    return std::nullopt;
}

// An unreadable number gives none as well, because it is stored as its own alternative and not as
// a double.
std::optional<double> JSONValue::numberValue() const
{
    if (const auto *d = std::get_if<double>(&m_value))
        return *d;
    return std::nullopt;
}

std::optional<bool> JSONValue::boolValue() const
{
    if (const auto *b = std::get_if<bool>(&m_value))
        return *b;
    return std::nullopt;
}

std::optional<JSONValue::Object> JSONValue::objectValue() const
{
    if (const Object *o = objectPtr())
        return *o;
    return std::nullopt;
}

std::optional<JSONValue::Array> JSONValue::arrayValue() const
{
    if (const Array *a = arrayPtr())
        return *a;
    return std::nullopt;
}

QString JSONValue::numberText(double number)
{
    // The range test also keeps the cast within qint64. Infinity equals its own rounding but fails
    // the range test, and NaN fails the equality, so both skip the cast. 3.0 gives "3" and 2.5
    // takes the line below.
    if (std::round(number) == number && std::fabs(number) < 1e15)
        return QString::number(static_cast<qint64>(number)); // -0.0 becomes "0"
    return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

std::optional<QString> JSONValue::text() const
{
    switch (kind()) {
    case Kind::String:
        return std::get<QString>(m_value);
    case Kind::Number:
        return numberText(std::get<double>(m_value));
    case Kind::Bool:
        return std::get<bool>(m_value) ? QStringLiteral("true") : QStringLiteral("false");
    case Kind::Object:
    case Kind::Array:
    case Kind::Null:
        break;
    }
    return std::nullopt;
}

std::optional<QString> JSONValue::displayText() const
{
    const Array *elements = arrayPtr();
    if (!elements)
        return text();
    QStringList parts;
    // Elements without a text (nulls, objects, nested arrays) are skipped and leave no gap: [1,
    // null, "a"] gives "1, a". An empty array gives an empty text, not none.
    for (const JSONValue &element : *elements) {
        if (auto t = element.text())
            parts.append(*t);
    }
    return parts.join(QStringLiteral(", "));
}

// Rebuilds the tree by recursion, one call per nested value. Undefined becomes null like JSON
// null, and the result never holds an unreadable value.
JSONValue JSONValue::fromQJson(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double:
        return value.toDouble();
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Array: {
        const QJsonArray source = value.toArray();
        Array elements;
        elements.reserve(source.size());
        for (const QJsonValue &element : source)
            elements.append(fromQJson(element));
        return elements;
    }
    case QJsonValue::Object: {
        const QJsonObject source = value.toObject();
        Object members;
        for (auto it = source.begin(); it != source.end(); ++it)
            members.insert(members.cend(), it.key(), fromQJson(it.value())); // keys arrive sorted
        return members;
    }
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return {};
}

Decoded<JSONValue> JSONValue::fromJson(const QByteArray &bytes)
{
    return JSONReader::read(bytes, JSONReader::Numbers::Strict);
}

Decoded<JSONValue> JSONValue::fromPayload(const QByteArray &bytes)
{
    return JSONReader::read(bytes, JSONReader::Numbers::KeepUnreadable);
}

JSONValue JSONValue::unreadable()
{
    JSONValue value;
    value.m_value = Unreadable{};
    return value;
}

// Searches depth first and stops at the first hit. A value with nothing unreadable is walked in
// full, so the cost grows with the size of the tree.
bool JSONValue::containsUnreadable() const
{
    if (isUnreadable())
        return true;
    if (const Object *members = objectPtr())
        return std::any_of(members->cbegin(), members->cend(),
                           [](const JSONValue &v) { return v.containsUnreadable(); });
    if (const Array *elements = arrayPtr())
        return std::any_of(elements->cbegin(), elements->cend(),
                           [](const JSONValue &v) { return v.containsUnreadable(); });
    return false;
}

QJsonValue JSONValue::toQJson() const
{
    switch (kind()) {
    case Kind::String:
        return std::get<QString>(m_value);
    case Kind::Number: {
        // The bound is 2^53. Below it a whole double converts to qint64 exactly, and infinity or a
        // larger number stays a double.
        const double d = std::get<double>(m_value);
        // Whole numbers travel as integers so they are written without ".0".
        if (std::round(d) == d && std::fabs(d) < 9007199254740992.0)
            return static_cast<qint64>(d);
        return d;
    }
    case Kind::Bool:
        return std::get<bool>(m_value);
    case Kind::Object: {
        QJsonObject out;
        const Object &members = std::get<Object>(m_value);
        for (auto it = members.cbegin(); it != members.cend(); ++it)
            out.insert(it.key(), it.value().toQJson());
        return out;
    }
    case Kind::Array: {
        QJsonArray out;
        for (const JSONValue &element : std::get<Array>(m_value))
            out.append(element.toQJson());
        return out;
    }
    case Kind::Null:
        break;
    }
    // An unreadable value also ends here and is written as plain null, so the difference is lost
    // on the way out.
    return QJsonValue::Null;
}

QByteArray JSONValue::toJson() const
{
    const QJsonValue value = toQJson();
    if (value.isObject())
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    // QJsonDocument holds only an object or an array at the top, so a scalar travels inside a
    // one-element array and the brackets are cut off again: true becomes [true], then true.
    QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

size_t qHash(const JSONValue::Object &members, size_t seed)
{
    size_t combined = 0;
    // XOR gives the same result in any order. Hashing each key together with its value keeps
    // {"a":1,"b":2} and {"a":2,"b":1} from combining the same parts.
    for (auto it = members.cbegin(); it != members.cend(); ++it)
        combined ^= qHashMulti(seed, it.key(), it.value());
    return combined;
}

// The kind goes into the hash so that values of different kinds start apart. Null and an
// unreadable value share a hash although they compare unequal, which a hash allows; the reverse,
// equal values with different hashes, would break lookups, hence the care with zero.
size_t qHash(const JSONValue &value, size_t seed)
{
    const auto kind = static_cast<size_t>(value.kind());
    switch (value.kind()) {
    case JSONValue::Kind::String:
        return qHashMulti(seed, kind, *value.stringValue());
    case JSONValue::Kind::Number: {
        const double d = *value.numberValue();
        return qHashMulti(seed, kind, d == 0 ? 0.0 : d); // -0 hashes like 0
    }
    case JSONValue::Kind::Bool:
        return qHashMulti(seed, kind, *value.boolValue());
    case JSONValue::Kind::Object:
        return qHashMulti(seed, kind, qHash(*value.objectPtr(), seed));
    case JSONValue::Kind::Array:
        return qHashMulti(seed, kind, qHashRange(value.arrayPtr()->cbegin(), value.arrayPtr()->cend(), seed));
    case JSONValue::Kind::Null:
        break;
    }
    return qHashMulti(seed, kind);
}

Decoded<JSONValue> JsonDecoder<JSONValue>::decode(const JSONValue &json)
{
    // One unreadable number at any depth refuses the whole value, since the caller would otherwise
    // read it as a genuine null.
    if (json.containsUnreadable())
        return DecodeFailure{QStringLiteral("Unsupported JSON value")};
    return json;
}

// Accepts strings only: 5 fails with "expected a string, found a number".
Decoded<QString> JsonDecoder<QString>::decode(const JSONValue &json)
{
    if (auto s = json.stringValue())
        return *s;
    return DecodeFailure{QStringLiteral("expected a string, found %1").arg(describeKind(json))};
}

QString describeKind(const JSONValue &json)
{
    return describeKind(json.kind());
}

QString describeKind(JSONValue::Kind kind)
{
    switch (kind) {
    case JSONValue::Kind::String:
        return QStringLiteral("a string");
    case JSONValue::Kind::Number:
        return QStringLiteral("a number");
    case JSONValue::Kind::Bool:
        return QStringLiteral("a boolean");
    case JSONValue::Kind::Object:
        return QStringLiteral("an object");
    case JSONValue::Kind::Array:
        return QStringLiteral("an array");
    case JSONValue::Kind::Null:
        break;
    }
    return QStringLiteral("null");
}
