#pragma once
#include "base/JSONValue.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

// A read-only view of one value in a parsed document (JSONDocument): typed
// decoders read a reply through it without first building a JSONValue tree,
// so a reply costs only the strings and lists its typed value keeps. It
// answers like JSONValue (kind, stringValue, text, ...); toValue() builds the
// JSONValue for what stays free-form. Valid while its document lives.
class JSONView
{
public:
    using Kind = JSONValue::Kind;

    Kind kind() const;
    bool isNull() const { return kind() == Kind::Null; }
    bool isObject() const { return kind() == Kind::Object; }
    bool isArray() const { return kind() == Kind::Array; }
    // Never: a document holds no number beyond the range of a double.
    bool containsUnreadable() const { return false; }

    std::optional<QString> stringValue() const;
    std::optional<double> numberValue() const;
    std::optional<bool> boolValue() const;
    // As JSONValue::text(): strings unchanged, "true"/"false", numbers in their shortest form.
    std::optional<QString> text() const;

    // The member named `name` (UTF-8); a repeated name gives its last value.
    // None when missing or when this is not an object.
    std::optional<JSONView> member(std::string_view name) const;

    // Elements of an array, members of an object (0 for other kinds).
    qsizetype size() const;
    template <typename F> void forEachElement(F &&visit) const
    {
        if (!isArray())
            return;
        for (size_t at = m_index + 1, end = endIndex(); at != end; at = nextIndex(at))
            visit(JSONView(m_doc, at));
    }
    template <typename F> void forEachMember(F &&visit) const
    {
        if (!isObject())
            return;
        for (size_t at = m_index + 1, end = endIndex(); at != end; at = nextIndex(at + 1))
            visit(keyAt(at), JSONView(m_doc, at + 1));
    }

    JSONValue toValue() const;
    // The members as a JSONValue object; empty when this is not an object.
    JSONValue::Object toObject() const;

private:
    friend class JSONDocument;
    JSONView(const void *doc, size_t index) : m_doc(doc), m_index(index) { }
    size_t endIndex() const;
    size_t nextIndex(size_t at) const;
    std::string_view keyAt(size_t at) const;

    const void *m_doc; // the parser's document; the index is a place on its tape
    size_t m_index;
};

// One parse of a reply with the fast reader. It fails on what that reader
// does not take (any invalid text, but also a number beyond the range of a
// double or an escaped lone surrogate), so a caller falls back to
// JSONValue::fromPayload() for the verdict and the leniency of the full reader.
// Each thread reuses one parser and its buffers; a document made while
// another lives on the same thread gets its own.
class JSONDocument
{
public:
    explicit JSONDocument(const QByteArray &bytes);
    ~JSONDocument();
    JSONDocument(const JSONDocument &) = delete;
    JSONDocument &operator=(const JSONDocument &) = delete;

    const std::optional<JSONView> &root() const { return m_root; }

    struct Parser;

private:
    Parser *m_parser = nullptr;
    std::unique_ptr<Parser> m_own;
    std::optional<JSONView> m_root;
};

// Decodes T from a view: through T's own view decoder where it has one,
// otherwise through the JSONValue the view builds.
template <typename T> Decoded<T> decodeAs(const JSONView &json)
{
    if constexpr (requires { T::decode(json); })
        return T::decode(json);
    else
        return JsonDecoder<T>::decode(json.toValue());
}
template <typename T> Decoded<T> decodeAs(const JSONValue &json)
{
    return JsonDecoder<T>::decode(json);
}
