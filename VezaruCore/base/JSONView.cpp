#include "base/JSONView.h"

#include <simdjson.h>

#include <cstring>
#include <string>

using simdjson::internal::tape_ref;
using simdjson::internal::tape_type;

namespace {

const simdjson::dom::document *document(const void *doc)
{
    return static_cast<const simdjson::dom::document *>(doc);
}

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

JSONView::Kind JSONView::kind() const
{
    switch (tape_ref(document(m_doc), m_index).tape_ref_type()) {
    case tape_type::STRING:
        return Kind::String;
    case tape_type::INT64:
    case tape_type::UINT64:
    case tape_type::DOUBLE:
        return Kind::Number;
    case tape_type::TRUE_VALUE:
    case tape_type::FALSE_VALUE:
        return Kind::Bool;
    case tape_type::START_OBJECT:
        return Kind::Object;
    case tape_type::START_ARRAY:
        return Kind::Array;
    default:
        return Kind::Null;
    }
}

std::optional<QString> JSONView::stringValue() const
{
    const tape_ref tape(document(m_doc), m_index);
    if (tape.tape_ref_type() != tape_type::STRING)
        return std::nullopt;
    return fromUtf8(tape.get_string_view());
}

std::optional<double> JSONView::numberValue() const
{
    const tape_ref tape(document(m_doc), m_index);
    switch (tape.tape_ref_type()) {
    case tape_type::INT64:
        return double(tape.next_tape_value<int64_t>());
    case tape_type::UINT64:
        return double(tape.next_tape_value<uint64_t>());
    case tape_type::DOUBLE:
        return tape.next_tape_value<double>();
    default:
        return std::nullopt;
    }
}

std::optional<bool> JSONView::boolValue() const
{
    switch (tape_ref(document(m_doc), m_index).tape_ref_type()) {
    case tape_type::TRUE_VALUE:
        return true;
    case tape_type::FALSE_VALUE:
        return false;
    default:
        return std::nullopt;
    }
}

std::optional<QString> JSONView::text() const
{
    switch (kind()) {
    case Kind::String:
        return stringValue();
    case Kind::Number:
        return JSONValue::numberText(*numberValue());
    case Kind::Bool:
        return *boolValue() ? QStringLiteral("true") : QStringLiteral("false");
    case Kind::Object:
    case Kind::Array:
    case Kind::Null:
        break;
    }
    return std::nullopt;
}

std::optional<JSONView> JSONView::member(std::string_view name) const
{
    std::optional<JSONView> found;
    forEachMember([&](std::string_view key, const JSONView &value) {
        if (key == name)
            found = value;
    });
    return found;
}

qsizetype JSONView::size() const
{
    qsizetype n = 0;
    if (isArray())
        forEachElement([&](const JSONView &) { ++n; });
    else if (isObject())
        forEachMember([&](std::string_view, const JSONView &) { ++n; });
    return n;
}

size_t JSONView::endIndex() const
{
    return tape_ref(document(m_doc), m_index).after_element() - 1;
}

size_t JSONView::nextIndex(size_t at) const
{
    return tape_ref(document(m_doc), at).after_element();
}

std::string_view JSONView::keyAt(size_t at) const
{
    return tape_ref(document(m_doc), at).get_string_view();
}

JSONValue JSONView::toValue() const
{
    switch (kind()) {
    case Kind::String:
        return *stringValue();
    case Kind::Number:
        return *numberValue();
    case Kind::Bool:
        return *boolValue();
    case Kind::Object:
        return toObject();
    case Kind::Array: {
        JSONValue::Array elements;
        elements.reserve(size());
        forEachElement([&](const JSONView &element) { elements.append(element.toValue()); });
        return elements;
    }
    case Kind::Null:
        break;
    }
    return {};
}

JSONValue::Object JSONView::toObject() const
{
    QList<JSONValue::Object::Member> members;
    members.reserve(size());
    forEachMember([&](std::string_view key, const JSONView &value) {
        members.append({fromUtf8(key), value.toValue()});
    });
    return JSONValue::Object::fromUnsorted(std::move(members)); // a repeated name: the last one holds
}

struct JSONDocument::Parser
{
    simdjson::dom::parser parser;
    std::string padded; // the text and the reader's padding after it
    bool busy = false;
};

JSONDocument::JSONDocument(const QByteArray &bytes)
{
    thread_local Parser shared;
    if (shared.busy) {
        m_own = std::make_unique<Parser>();
        m_parser = m_own.get();
    } else {
        m_parser = &shared;
    }
    m_parser->busy = true;
    // The reader looks a little past the end of the text: parse a padded copy.
    const size_t length = size_t(bytes.size());
    std::string &padded = m_parser->padded;
    if (padded.size() < length + simdjson::SIMDJSON_PADDING)
        padded.resize(length + simdjson::SIMDJSON_PADDING);
    std::memcpy(padded.data(), bytes.constData(), length);
    std::memset(padded.data() + length, 0, simdjson::SIMDJSON_PADDING);
    simdjson::dom::element root;
    if (m_parser->parser.parse(padded.data(), length, false).get(root) == simdjson::SUCCESS)
        m_root = JSONView(&m_parser->parser.doc, 1); // where the root value stands on the tape
}

JSONDocument::~JSONDocument()
{
    m_parser->busy = false;
}
