#include "base/JSONView.h"

#include <simdjson.h>

#include <cstring>
#include <string>

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The tape as JSONView reads it.
static_assert(simdjson::internal::JSON_VALUE_MASK == 0x00FFFFFFFFFFFFFF);
static_assert(char(simdjson::internal::tape_type::STRING) == '"' && char(simdjson::internal::tape_type::INT64) == 'l'
              && char(simdjson::internal::tape_type::UINT64) == 'u'
              && char(simdjson::internal::tape_type::DOUBLE) == 'd'
              && char(simdjson::internal::tape_type::TRUE_VALUE) == 't'
              && char(simdjson::internal::tape_type::FALSE_VALUE) == 'f'
              && char(simdjson::internal::tape_type::START_OBJECT) == '{'
              && char(simdjson::internal::tape_type::START_ARRAY) == '[');

} // namespace

// Texts made from the short strings of one document, found by their bytes.
// A reply repeats few short strings many times (kinds, states, member names,
// labels): sharing one text saves an allocation, a conversion and a free for
// every repeat. Open addressing; once half full it only answers, so a reply
// of many distinct short strings (ids) costs a lookup each and no more.
struct JSONInterns
{
    static constexpr int slotBits = 10;
    static constexpr size_t slotCount = size_t(1) << slotBits;

    struct Slot
    {
        uint32_t document = 0; // the document it was made for; 0: empty
        JSONView::ShortText key;
        QString text;
    };

    QString find(std::string_view utf8)
    {
        const auto key = JSONView::ShortText::ofDocumentText(utf8);
        if (!key)
            return fromUtf8(utf8);
        const uint64_t hash = (key->first * 0x9E3779B97F4A7C15ull) ^ (key->second * 0xC2B2AE3D27D4EB4Full)
            ^ (key->length * 0x165667B19E3779F9ull);
        for (size_t at = hash >> (64 - slotBits);; at = (at + 1) % slotCount) {
            Slot &slot = table[at];
            if (slot.document != document) {
                if (used >= slotCount / 2)
                    return fromUtf8(utf8);
                slot.document = document;
                slot.key = *key;
                slot.text = fromUtf8(utf8);
                ++used;
                return slot.text;
            }
            if (slot.key == *key)
                return slot.text;
        }
    }

    // Forgets the last document's texts (their slots are overwritten as they come).
    void start()
    {
        if (++document == 0) { // after 2^32 documents: clear for real
            for (Slot &slot : table)
                slot = {};
            document = 1;
        }
        used = 0;
    }

    Slot table[slotCount];
    uint32_t document = 0;
    size_t used = 0;
};

QString JSONView::string(std::string_view utf8) const
{
    return m_source->interns->find(utf8);
}

std::optional<QString> JSONView::scalarText() const
{
    switch (kind()) {
    case Kind::Number:
        return JSONValue::numberText(*numberValue());
    case Kind::Bool:
        return *boolValue() ? QStringLiteral("true") : QStringLiteral("false");
    case Kind::String:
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
    if (!isArray() && !isObject())
        return 0;
    // The count the tape keeps stops at its largest value: count past it.
    constexpr uint32_t held = simdjson::internal::JSON_COUNT_MASK;
    if (const uint32_t count = uint32_t(m_source->tape[m_index] >> 32) & held; count < held)
        return qsizetype(count);
    qsizetype n = 0;
    if (isArray())
        forEachElement([&](const JSONView &) { ++n; });
    else
        forEachMember([&](std::string_view, const JSONView &) { ++n; });
    return n;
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
        members.append({value.string(key), value.toValue()});
    });
    return JSONValue::Object::fromUnsorted(std::move(members)); // a repeated name: the last one holds
}

struct JSONDocument::Parser
{
    simdjson::dom::parser parser;
    std::string padded; // the text and the reader's padding after it
    JSONInterns interns;
    JSONView::Source source;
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
    if (m_parser->parser.parse(padded.data(), length, false).get(root) == simdjson::SUCCESS) {
        m_parser->interns.start();
        m_parser->source = {m_parser->parser.doc.tape.get(), m_parser->parser.doc.string_buf.get(), &m_parser->interns};
        m_root = JSONView(&m_parser->source, 1); // where the root value stands on the tape
    }
}

JSONDocument::~JSONDocument()
{
    m_parser->busy = false;
}
