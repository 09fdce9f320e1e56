#pragma once
#include "base/JSONValue.h"
#include "base/JSONView.h"
#include "base/Lossy.h"

#include <QStringList>
#include <QVarLengthArray>

#include <cstring>
#include <optional>

namespace JsonKeys {
// Splits a stringised key list ("id, type, status") into its names.
QStringList split(const char *list);
// The same names in UTF-8, as a parsed document holds them.
QList<QByteArray> splitUtf8(const char *list);
// A double cut toward zero to a 64-bit integer, held at the type's bounds.
qint64 truncate(double number);
} // namespace JsonKeys

// Declares a payload's key enumeration `Name` whose cases are the JSON member
// names exactly as they travel, and jsonName(Name) giving each case's text.
#define VEZARU_JSON_KEYS_AS(Name, ...)                                                                                 \
    enum class Name { __VA_ARGS__ };                                                                                   \
    friend const QString &jsonName(Name key)                                                                           \
    {                                                                                                                  \
        static const QStringList names = JsonKeys::split(#__VA_ARGS__);                                                \
        return names.at(static_cast<qsizetype>(key));                                                                  \
    }                                                                                                                  \
    friend const QList<QByteArray> &jsonNamesUtf8(Name)                                                                \
    {                                                                                                                  \
        static const QList<QByteArray> names = JsonKeys::splitUtf8(#__VA_ARGS__);                                      \
        return names;                                                                                                  \
    }
#define VEZARU_JSON_KEYS(...) VEZARU_JSON_KEYS_AS(K, __VA_ARGS__)

// How each reader finds the members of one object (below: a JSONValue, or a
// JSONView of a parsed document); Lenient then reads them, once for both.
template <typename K, typename J> class LenientObject;

template <typename K> class LenientObject<K, JSONValue>
{
public:
    // The member, or nullptr when missing; a JSON null is returned as a null value.
    const JSONValue *member(K key) const
    {
        const auto it = m_members.constFind(jsonName(key));
        return it == m_members.cend() ? nullptr : &it.value();
    }

    // A list of strings read in one piece: any element that is not a string
    // empties the whole list.
    QStringList strings(K key) const
    {
        const JSONValue *value = member(key);
        const JSONValue::Array *elements = value ? value->arrayPtr() : nullptr;
        if (!elements)
            return {};
        QStringList out;
        out.reserve(elements->size());
        for (const JSONValue &element : *elements) {
            auto text = element.stringValue();
            if (!text)
                return {};
            out.append(*text);
        }
        return out;
    }

    // An object of free-form values; empty when not an object or when any
    // value in it is unreadable.
    JSONValue::Object members(K key) const
    {
        const JSONValue *value = member(key);
        const JSONValue::Object *object = value ? value->objectPtr() : nullptr;
        return object && !value->containsUnreadable() ? *object : JSONValue::Object{};
    }

protected:
    static std::optional<LenientObject> of(const JSONValue &json)
    {
        if (const JSONValue::Object *members = json.objectPtr())
            return LenientObject(*members);
        return std::nullopt;
    }
    static QString kindOf(const JSONValue &json) { return describeKind(json); }

private:
    explicit LenientObject(JSONValue::Object members) : m_members(std::move(members)) { }
    JSONValue::Object m_members;
};

// Over a parsed document, without a JSONValue tree: the members are found by
// one walk over the object when it is opened (a repeated name: the last one
// holds), and each read follows the JSONValue form above exactly.
template <typename K> class LenientObject<K, JSONView>
{
public:
    std::optional<JSONView> member(K key) const { return m_members[qsizetype(key)]; }

    QStringList strings(K key) const
    {
        const auto value = member(key);
        if (!value || !value->isArray())
            return {};
        QStringList out;
        out.reserve(value->size());
        bool all = true;
        value->forEachElement([&](const JSONView &element) {
            if (!all)
                return;
            auto text = element.stringValue();
            if (text)
                out.append(std::move(*text));
            else
                all = false;
        });
        return all ? out : QStringList{};
    }

    JSONValue::Object members(K key) const
    {
        const auto value = member(key);
        return value ? value->toObject() : JSONValue::Object{};
    }

protected:
    static std::optional<LenientObject> of(const JSONView &json)
    {
        if (json.isObject())
            return LenientObject(json);
        return std::nullopt;
    }
    static QString kindOf(const JSONView &json) { return describeKind(json.kind()); }

private:
    explicit LenientObject(const JSONView &object)
    {
        const QList<QByteArray> &names = jsonNamesUtf8(K{});
        static const QList<std::optional<JSONView::ShortText>> shortNames = [&] {
            QList<std::optional<JSONView::ShortText>> out;
            for (const QByteArray &name : names)
                out.append(JSONView::ShortText::of(std::string_view(name.constData(), size_t(name.size()))));
            return out;
        }();
        const qsizetype count = names.size();
        m_members.resize(count);
        // Members mostly come in the order the keys are declared: try the name
        // after the last one found before looking through them all.
        qsizetype guess = 0;
        object.forEachMember([&](std::string_view key, const JSONView &value) {
            const auto shortKey = JSONView::ShortText::ofDocumentText(key);
            const auto is = [&](qsizetype i) {
                if (shortKey)
                    return shortNames.at(i) == shortKey;
                const QByteArray &name = names.at(i);
                return size_t(name.size()) == key.size() && std::memcmp(name.constData(), key.data(), key.size()) == 0;
            };
            qsizetype found = guess < count && is(guess) ? guess : -1;
            for (qsizetype i = 0; found < 0 && i < count; ++i) {
                if (is(i))
                    found = i;
            }
            if (found >= 0) {
                m_members[found] = value;
                guess = found + 1;
            }
        });
    }
    QVarLengthArray<std::optional<JSONView>, 16> m_members; // by key case
};

// Reads the members of one JSON object by the cases of a key enumeration,
// following the lenient conventions of the dash payloads: every read but
// string() and record<T>() falls back to a default instead of failing, and
// nothing is reported for a field that falls back. `J` is what is read: a
// JSONValue, or a JSONView of a parsed document (the same rules).
template <typename K, typename J = JSONValue> class Lenient : public LenientObject<K, J>
{
    using Object = LenientObject<K, J>;

public:
    // Fails when the value is not an object (the one failure every record has).
    static Decoded<Lenient> open(const J &json)
    {
        if (auto object = Object::of(json))
            return Lenient(std::move(*object));
        return DecodeFailure{QStringLiteral("expected an object, found %1").arg(Object::kindOf(json))};
    }

    using Object::member;
    // The member when present and not null.
    auto present(K key) const
    {
        auto value = member(key);
        return value && !value->isNull() ? value : decltype(value){};
    }

    // A JSON string, strictly (identifiers and other required texts).
    std::optional<QString> string(K key) const
    {
        const auto value = member(key);
        return value ? value->stringValue() : std::nullopt;
    }

    // A string unchanged; a number or boolean as its text; otherwise `fallback`.
    QString lenientString(K key, const QString &fallback = {}) const
    {
        const auto value = member(key);
        if (!value)
            return fallback;
        return value->text().value_or(fallback);
    }

    // A whole number; a fraction cut toward zero; none for text, booleans and
    // anything else. Magnitudes beyond 64 bits are held at the bounds.
    std::optional<qint64> lenientInt(K key) const
    {
        const auto value = member(key);
        if (!value)
            return std::nullopt;
        if (const auto number = value->numberValue())
            return JsonKeys::truncate(*number);
        return std::nullopt;
    }

    // JSON true; false for anything else, "true" and 1 included.
    bool flag(K key, bool fallback = false) const { return boolean(key).value_or(fallback); }
    std::optional<bool> boolean(K key) const
    {
        const auto value = member(key);
        return value ? value->boolValue() : std::nullopt;
    }

    // A JSON number as a double; `fallback` for anything else.
    double number(K key, double fallback = 0) const
    {
        const auto value = member(key);
        return value ? value->numberValue().value_or(fallback) : fallback;
    }

    // A nested record: none when missing, null or unreadable.
    template <typename T> std::optional<T> record(K key) const
    {
        const auto value = present(key);
        if (!value)
            return std::nullopt;
        return decodeAs<T>(*value).toOptional();
    }
    // A nested record the caller cannot do without: the failure is kept.
    template <typename T> Decoded<T> required(K key) const
    {
        const auto value = present(key);
        if (!value)
            return DecodeFailure{QStringLiteral("no value for \"%1\"").arg(jsonName(key))};
        return decodeAs<T>(*value);
    }

    // A list read through Lossy: unreadable elements dropped, empty when not a list.
    template <typename T> QList<T> list(K key) const
    {
        const auto value = member(key);
        if (!value)
            return {};
        auto lossy = Lossy<T>::decode(*value);
        return lossy ? std::move(lossy->values) : QList<T>{};
    }

    // A missing-field failure naming the key, for required fields.
    static DecodeFailure missing(K key) { return {QStringLiteral("no usable value for \"%1\"").arg(jsonName(key))}; }

private:
    explicit Lenient(Object object) : Object(std::move(object)) { }
};
