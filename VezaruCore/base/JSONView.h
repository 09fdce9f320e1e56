#pragma once
#include "base/JSONValue.h"

#include <QByteArray>
#include <QString>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

struct JSONInterns;

// A read-only view of one value in a parsed document (JSONDocument): typed
// decoders read a reply through it without first building a JSONValue tree,
// so a reply costs only the strings and lists its typed value keeps. It
// answers like JSONValue (kind, stringValue, text, ...); toValue() builds the
// JSONValue for what stays free-form. Valid while its document lives.
//
// It walks the fast reader's tape directly, inline: one 64-bit word per value
// (the kind in the top byte), an extra word for a number, and for an array or
// object the index just past its end (low 32 bits) and its element count
// (the next 24 bits, held at their maximum); a string's word points into the
// string buffer at a 32-bit length followed by the UTF-8 bytes.
class JSONView
{
public:
    using Kind = JSONValue::Kind;

    Kind kind() const
    {
        switch (type(m_index)) {
        case '"':
            return Kind::String;
        case 'l':
        case 'u':
        case 'd':
            return Kind::Number;
        case 't':
        case 'f':
            return Kind::Bool;
        case '{':
            return Kind::Object;
        case '[':
            return Kind::Array;
        default:
            return Kind::Null;
        }
    }
    bool isNull() const { return kind() == Kind::Null; }
    bool isObject() const { return type(m_index) == '{'; }
    bool isArray() const { return type(m_index) == '['; }
    // Never: a document holds no number beyond the range of a double.
    bool containsUnreadable() const { return false; }

    std::optional<QString> stringValue() const
    {
        if (type(m_index) != '"')
            return std::nullopt;
        return string(stringAt(m_index));
    }
    std::optional<double> numberValue() const
    {
        switch (type(m_index)) {
        case 'l':
            return double(std::bit_cast<int64_t>(m_source->tape[m_index + 1]));
        case 'u':
            return double(m_source->tape[m_index + 1]);
        case 'd':
            return std::bit_cast<double>(m_source->tape[m_index + 1]);
        default:
            return std::nullopt;
        }
    }
    std::optional<bool> boolValue() const
    {
        switch (type(m_index)) {
        case 't':
            return true;
        case 'f':
            return false;
        default:
            return std::nullopt;
        }
    }
    // As JSONValue::text(): strings unchanged, "true"/"false", numbers in their shortest form.
    std::optional<QString> text() const
    {
        if (type(m_index) == '"')
            return string(stringAt(m_index));
        return scalarText();
    }

    // A text of at most 16 bytes as two words, zero past its end: two word
    // compares instead of a byte compare.
    struct ShortText
    {
        uint64_t first = 0;
        uint64_t second = 0;
        size_t length = 0;
        bool operator==(const ShortText &) const = default;

        static constexpr size_t longest = 16;
        // Copied byte by byte; none when longer than 16 bytes.
        static std::optional<ShortText> of(std::string_view text)
        {
            if (text.size() > longest)
                return std::nullopt;
            ShortText out;
            uint64_t words[2] = {0, 0};
            std::memcpy(words, text.data(), text.size());
            out.first = words[0];
            out.second = words[1];
            out.length = text.size();
            return out;
        }
        // A member name or string of a document (forEachMember's keys): read
        // as two whole words, which the document's padded string buffer allows.
        static std::optional<ShortText> ofDocumentText(std::string_view text)
        {
            if (text.size() > longest)
                return std::nullopt;
            ShortText out;
            std::memcpy(&out.first, text.data(), 8);
            std::memcpy(&out.second, text.data() + 8, 8);
            const size_t bits = text.size() * 8;
            out.first &= bits >= 64 ? ~uint64_t(0) : (uint64_t(1) << bits) - 1;
            out.second &= bits >= 128 ? ~uint64_t(0) : bits <= 64 ? 0 : (uint64_t(1) << (bits - 64)) - 1;
            out.length = text.size();
            return out;
        }
    };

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
            visit(JSONView(m_source, at));
    }
    template <typename F> void forEachMember(F &&visit) const
    {
        if (!isObject())
            return;
        for (size_t at = m_index + 1, end = endIndex(); at != end; at = nextIndex(at + 1))
            visit(stringAt(at), JSONView(m_source, at + 1));
    }

    JSONValue toValue() const;
    // The members as a JSONValue object; empty when this is not an object.
    JSONValue::Object toObject() const;

    // Where a view reads: the tape, the string buffer, and the texts already
    // made from short strings of this document (see string()).
    struct Source
    {
        const uint64_t *tape = nullptr;
        const uint8_t *strings = nullptr;
        JSONInterns *interns = nullptr;
    };

private:
    friend class JSONDocument;
    JSONView(const Source *source, size_t index) : m_source(source), m_index(index) { }
    char type(size_t at) const { return char(m_source->tape[at] >> 56); }
    uint64_t payload(size_t at) const { return m_source->tape[at] & 0x00FFFFFFFFFFFFFF; }
    // The closing word of this array or object.
    size_t endIndex() const { return size_t(uint32_t(m_source->tape[m_index])) - 1; }
    // The index of the value after the one at `at`.
    size_t nextIndex(size_t at) const
    {
        switch (type(at)) {
        case '[':
        case '{':
            return size_t(uint32_t(m_source->tape[at]));
        case 'l':
        case 'u':
        case 'd':
            return at + 2;
        default:
            return at + 1;
        }
    }
    std::string_view stringAt(size_t at) const
    {
        const uint8_t *place = m_source->strings + payload(at);
        uint32_t length;
        std::memcpy(&length, place, sizeof length);
        return {reinterpret_cast<const char *>(place + sizeof length), length};
    }
    // The text of a string of this document. A short one that came before
    // (a kind, a status, a member name, a label) is shared, not made again.
    QString string(std::string_view utf8) const;
    std::optional<QString> scalarText() const;

    const Source *m_source;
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
