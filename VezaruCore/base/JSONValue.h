#pragma once
#include "base/Decoded.h"
#include "base/JSONObject.h"

#include <QByteArray>
#include <QHashFunctions>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <concepts>
#include <cstddef>
#include <optional>
#include <variant>

// Any JSON value. Numbers are always doubles (1 and 1.0 are the same value);
// objects compare and hash without regard to member order. Nested values are
// implicitly shared, so copies are cheap and never alias mutable state.
class JSONValue
{
public:
    // Case positions; hashing starts from them.
    enum class Kind { String, Number, Bool, Object, Array, Null };
    using Object = JSONMembers<JSONValue>;
    using Array = QList<JSONValue>;

    JSONValue() : m_value(std::monostate{}) { }
    JSONValue(std::nullptr_t) : JSONValue() { }
    JSONValue(const QString &text) : m_value(text) { }
    JSONValue(QLatin1StringView text) : m_value(QString(text)) { }
    JSONValue(const char *utf8) : m_value(QString::fromUtf8(utf8)) { }
    JSONValue(bool flag) : m_value(flag) { }
    template <typename N>
    requires(std::is_arithmetic_v<N> && !std::same_as<N, bool>) JSONValue(N number)
        : m_value(static_cast<double>(number))
    { }
    JSONValue(Object members) : m_value(std::move(members)) { }
    JSONValue(Array elements) : m_value(std::move(elements)) { }

    // An unreadable value reads as null.
    Kind kind() const { return isUnreadable() ? Kind::Null : static_cast<Kind>(m_value.index()); }
    bool isNull() const { return kind() == Kind::Null; }

    // A number beyond the range of a double, kept by fromPayload() in place of
    // the value so that only what holds it is lost. It reads as null, and
    // every free-form read (JsonDecoder<JSONValue>, Lenient::members) refuses
    // a value that holds one anywhere.
    static JSONValue unreadable();
    bool isUnreadable() const { return std::holds_alternative<Unreadable>(m_value); }
    bool containsUnreadable() const;

    // The member under `key`: none when missing or when this is not an object;
    // a member that is JSON null gives a null value.
    std::optional<JSONValue> operator[](const QString &key) const;
    // Pointer form of operator[] without a copy; valid while this value lives.
    const JSONValue *find(const QString &key) const;

    std::optional<QString> stringValue() const;
    std::optional<double> numberValue() const;
    std::optional<bool> boolValue() const;
    std::optional<Object> objectValue() const;
    std::optional<Array> arrayValue() const;
    // Borrowed views of the containers; nullptr for other kinds.
    const Object *objectPtr() const { return std::get_if<Object>(&m_value); }
    const Array *arrayPtr() const { return std::get_if<Array>(&m_value); }

    // One line of text for a scalar: strings unchanged, "true"/"false", whole
    // numbers below 1e15 as integers, other numbers in their shortest form.
    std::optional<QString> text() const;
    // Like text(), but an array gives its scalar elements' texts joined by ", ".
    std::optional<QString> displayText() const;

    // The shortest decimal text of a number, integer form when whole and < 1e15.
    static QString numberText(double number);

    // Reads one JSON value (an object, an array or a bare scalar); a number
    // beyond the range of a double fails the whole text.
    static Decoded<JSONValue> fromJson(const QByteArray &bytes);
    // Reads a reply for typed decoding: as fromJson(), except that a number
    // beyond the range of a double becomes an unreadable value.
    static Decoded<JSONValue> fromPayload(const QByteArray &bytes);
    static JSONValue fromQJson(const QJsonValue &value);
    QJsonValue toQJson() const;
    // Compact encoding; whole numbers are written without a fraction.
    QByteArray toJson() const;

    bool operator==(const JSONValue &other) const = default;

private:
    struct Unreadable
    {
        bool operator==(const Unreadable &) const = default;
    };
    std::variant<QString, double, bool, Object, Array, std::monostate, Unreadable> m_value;
};

size_t qHash(const JSONValue &value, size_t seed = 0);
// Order-free hash of an object's members, equal for equal maps.
size_t qHash(const JSONValue::Object &members, size_t seed);

// Hashes an optional as a presence flag followed by its value.
template <typename T> size_t qHashOptional(const std::optional<T> &value, size_t seed)
{
    return value ? qHashMulti(seed, true, *value) : qHashMulti(seed, false);
}

// Reads JSON values of a given type; T's own decoder unless specialised.
template <typename T> struct JsonDecoder
{
    static Decoded<T> decode(const JSONValue &json) { return T::decode(json); }
};

// Any value that holds nothing unreadable.
template <> struct JsonDecoder<JSONValue>
{
    static Decoded<JSONValue> decode(const JSONValue &json);
};

template <> struct JsonDecoder<QString>
{
    static Decoded<QString> decode(const JSONValue &json);
};

// A short description of what a value is, for decode failures.
QString describeKind(const JSONValue &json);
QString describeKind(JSONValue::Kind kind);
