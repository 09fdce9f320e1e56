/*
 * Parses JSON text into a JSONValue by recursive descent. run() checks the encoding and then calls
 * readValue(), which picks a reader by the first byte; objects and arrays call readValue() again
 * for their contents. All of them share the cursor m_at, and a value that was read leaves it just
 * past its last byte. An error is noted in m_failure and travels up as false, which ends the whole
 * read.
 */
#include "base/JSONReader.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Each nested container uses more of the call stack, so depth is capped. The outermost container
// has depth 1: 1024 levels are read and the 1025th fails.
constexpr int maxDepth = 1024;

// Keeps only the pointer to its message, so `what` must be a string literal or live as long. The
// offset counts bytes, not characters.
struct Failure
{
    const char *what;
    qsizetype at;
};

// Serves a single read: the cursor and stacks are not reset for another. It points into the
// caller's bytes, which must outlive it unchanged.
class Reader
{
public:
    Reader(const QByteArray &bytes, JSONReader::Numbers numbers)
        : m_begin(bytes.constData()), m_at(m_begin), m_end(m_begin + bytes.size()), m_numbers(numbers)
    { }

    Decoded<JSONValue> run()
    {
        // One pass over the whole text checks its encoding, so the string
        // reads below only convert.
        if (!QByteArrayView(m_begin, m_end - m_begin).isValidUtf8())
            return failure({"invalid UTF-8", 0});
        JSONValue value;
        skipSpace();
        if (!readValue(value, 0))
            return failure(m_failure);
        skipSpace();
        // One value must fill the text, so "1 2" fails at offset 2.
        if (m_at != m_end)
            return failure({"content after the value", m_at - m_begin});
        return value;
    }

private:
    static DecodeFailure failure(const Failure &f)
    {
        return DecodeFailure{QStringLiteral("not valid JSON: %1 at offset %2").arg(QLatin1String(f.what)).arg(f.at)};
    }

    bool fail(const char *what)
    {
        // The offset is wherever the cursor stands, so a reader that has moved ahead must step
        // back first if the error belongs to an earlier byte.
        m_failure = {what, m_at - m_begin};
        return false;
    }

    void skipSpace()
    {
        while (m_at != m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t'))
            ++m_at;
    }

    bool literal(std::string_view word)
    {
        // The length is compared first so that the view never reaches past the end of the input.
        if (size_t(m_end - m_at) < word.size() || std::string_view(m_at, word.size()) != word)
            return fail("unknown word");
        m_at += word.size();
        return true;
    }

    bool readValue(JSONValue &out, int depth)
    {
        if (m_at == m_end)
            return fail("unexpected end");
        switch (*m_at) {
        case '{':
            return readObject(out, depth + 1);
        case '[':
            return readArray(out, depth + 1);
        case '"': {
            QString text;
            if (!readString(text))
                return false;
            out = JSONValue(std::move(text));
            return true;
        }
        case 't':
            // The value is set before the word is checked; on a mismatch the false result makes
            // the callers drop it.
            out = JSONValue(true);
            return literal("true");
        case 'f':
            out = JSONValue(false);
            return literal("false");
        case 'n':
            out = JSONValue();
            return literal("null");
        default:
            // Every other byte lands here, and readNumber() reports those that cannot start a
            // number.
            return readNumber(out);
        }
    }

    // Members and elements gather on stacks shared by the whole read, so each
    // object or array is allocated once at its final size: growing many small
    // lists left the allocator a heap of odd-sized holes to search.
    bool readObject(JSONValue &out, int depth)
    {
        if (depth > maxDepth)
            return fail("too deeply nested");
        ++m_at; // '{'
        skipSpace();
        if (m_at != m_end && *m_at == '}') {
            ++m_at;
            out = JSONValue(JSONValue::Object());
            return true;
        }
        // Marks where this object's members begin, since unfinished outer objects keep theirs
        // below. In {"a":1,"b":{"c":2}} the inner object starts with base 1, as only "a" is
        // stored; it takes "c", cuts the stack back to 1, and then "b" is pushed for the outer
        // object.
        const size_t base = m_members.size();
        for (;;) {
            skipSpace();
            // This also runs after a comma, so a trailing comma as in {"a":1,} is an error.
            if (m_at == m_end || *m_at != '"')
                return fail("expected a member name");
            QString key;
            if (!readKey(key))
                return false;
            skipSpace();
            if (m_at == m_end || *m_at != ':')
                return fail("expected ':'");
            ++m_at;
            skipSpace();
            JSONValue value;
            // A failure here leaves entries on the stack, which does no harm because the whole
            // read ends with it.
            if (!readValue(value, depth))
                return false;
            m_members.push_back({std::move(key), std::move(value)});
            skipSpace();
            if (m_at == m_end)
                return fail("unexpected end");
            if (*m_at == ',') {
                ++m_at;
                continue;
            }
            if (*m_at != '}')
                return fail("expected ',' or '}'");
            ++m_at;
            QList<JSONValue::Object::Member> members;
            members.reserve(qsizetype(m_members.size() - base));
            for (size_t i = base; i < m_members.size(); ++i)
                members.append(std::move(m_members[i]));
            // Drops the moved-from entries and keeps those of the enclosing objects. It must
            // happen before returning, or the outer object would take them as its own.
            m_members.resize(base);
            out = JSONValue(JSONValue::Object::fromUnsorted(std::move(members))); // a repeated name: the last one holds
            return true;
        }
    }

    bool readArray(JSONValue &out, int depth)
    {
        if (depth > maxDepth)
            return fail("too deeply nested");
        ++m_at; // '['
        skipSpace();
        if (m_at != m_end && *m_at == ']') {
            ++m_at;
            out = JSONValue(JSONValue::Array());
            return true;
        }
        // The same scheme as in readObject(), on the stack for elements.
        const size_t base = m_elements.size();
        for (;;) {
            skipSpace();
            JSONValue value;
            // After a trailing comma, as in [1,], this meets the ']' and fails with "unexpected
            // character".
            if (!readValue(value, depth))
                return false;
            m_elements.push_back(std::move(value));
            skipSpace();
            if (m_at == m_end)
                return fail("unexpected end");
            if (*m_at == ',') {
                ++m_at;
                continue;
            }
            if (*m_at != ']')
                return fail("expected ',' or ']'");
            ++m_at;
            JSONValue::Array elements;
            elements.reserve(qsizetype(m_elements.size() - base));
            for (size_t i = base; i < m_elements.size(); ++i)
                elements.append(std::move(m_elements[i]));
            m_elements.resize(base);
            out = JSONValue(std::move(elements));
            return true;
        }
    }

    // Member names repeat from record to record: a name without escapes is
    // made once per read and shared after that.
    bool readKey(QString &out)
    {
        // Scans with its own pointer and leaves m_at on the opening quote, so readString() can
        // start over when the name holds an escape or is malformed.
        const char *start = m_at + 1;
        const char *p = start;
        while (p != m_end && *p != '"' && *p != '\\' && static_cast<unsigned char>(*p) >= 0x20)
            ++p;
        if (p == m_end || *p != '"')
            return readString(out);
        const std::string_view name(start, p - start);
        // The map's keys are views into the input, so a lookup copies no text.
        auto it = m_names.find(name);
        if (it == m_names.end())
            it = m_names.emplace(name, QString::fromUtf8(start, p - start)).first;
        // QString is implicitly shared, so this copy adds a reference rather than new characters.
        out = it->second;
        m_at = p + 1;
        return true;
    }

    bool readString(QString &out)
    {
        ++m_at; // '"'
        const char *start = m_at;
        // Most of the work for a string without escapes is this scan; it stops at the closing
        // quote, a backslash, a control character or the end.
        while (m_at != m_end && *m_at != '"' && *m_at != '\\' && static_cast<unsigned char>(*m_at) >= 0x20)
            ++m_at;
        if (m_at == m_end)
            return fail("unterminated string");
        if (*m_at == '"') {
            out = QString::fromUtf8(start, m_at - start);
            ++m_at;
            return true;
        }
        if (*m_at != '\\')
            return fail("control character in string");
        // Escapes: gather the UTF-8 bytes, then convert once.
        std::string &bytes = m_escaped;
        // Starts the buffer with the plain bytes already passed; the cursor stays on the first
        // backslash. The buffer is a member so that its capacity serves later strings.
        bytes.assign(start, m_at - start);
        while (m_at != m_end) {
            const char c = *m_at;
            if (c == '"') {
                ++m_at;
                out = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
                return true;
            }
            if (static_cast<unsigned char>(c) < 0x20)
                return fail("control character in string");
            // Bytes of multi-byte characters are copied as they are, since run() has already
            // checked the encoding.
            if (c != '\\') {
                bytes += c;
                ++m_at;
                continue;
            }
            // A backslash as the very last byte leaves the loop and is reported as an unterminated
            // string.
            if (++m_at == m_end)
                break;
            switch (*m_at++) {
            case '"':
                bytes += '"';
                break;
            case '\\':
                bytes += '\\';
                break;
            case '/':
                bytes += '/';
                break;
            case 'b':
                bytes += '\b';
                break;
            case 'f':
                bytes += '\f';
                break;
            case 'n':
                bytes += '\n';
                break;
            case 'r':
                bytes += '\r';
                break;
            case 't':
                bytes += '\t';
                break;
            case 'u':
                if (!readEscapedCodePoint(bytes))
                    return false;
                break;
            default:
                return fail("unknown escape");
            }
        }
        return fail("unterminated string");
    }

    bool hex4(char32_t &unit)
    {
        if (m_end - m_at < 4)
            return fail("short \\u escape");
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *m_at++;
            // Each digit shifts the earlier ones up by four bits: "00e9" gives 0, 0, 0xe and then
            // 0xe9.
            unit <<= 4;
            if (c >= '0' && c <= '9')
                unit |= char32_t(c - '0');
            else if (c >= 'a' && c <= 'f')
                unit |= char32_t(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                unit |= char32_t(c - 'A' + 10);
            else
                return fail("bad \\u escape");
        }
        return true;
    }

    // A lone surrogate cannot be written back as UTF-8; it becomes U+FFFD.
    bool readEscapedCodePoint(std::string &bytes)
    {
        char32_t unit = 0;
        if (!hex4(unit))
            return false;
        char32_t code = unit;
        if (unit >= 0xd800 && unit <= 0xdbff) {
            // Holds unless a matching low half follows directly.
            code = 0xfffd;
            // A second escape takes six bytes, the backslash, the 'u' and four digits. If those
            // digits are bad, the whole read fails.
            if (m_end - m_at >= 6 && m_at[0] == '\\' && m_at[1] == 'u') {
                const char *back = m_at;
                m_at += 2;
                char32_t low = 0;
                if (!hex4(low))
                    return false;
                // Each half carries ten bits: for d83d and de00 the sum is 0x10000 + 0xf400 +
                // 0x200, which is U+1F600.
                if (low >= 0xdc00 && low <= 0xdfff)
                    code = 0x10000 + ((unit - 0xd800) << 10) + (low - 0xdc00);
                else
                    m_at = back; // the next escape stands on its own
            }
        } else if (unit >= 0xdc00 && unit <= 0xdfff) {
            code = 0xfffd;
        }
        appendUtf8(bytes, code);
        return true;
    }

    static void appendUtf8(std::string &bytes, char32_t code)
    {
        // The leading byte tells the length and each further byte carries six bits, so U+00E9
        // becomes 0xc3 0xa9.
        if (code < 0x80) {
            bytes += char(code);
        } else if (code < 0x800) {
            bytes += char(0xc0 | (code >> 6));
            bytes += char(0x80 | (code & 0x3f));
        } else if (code < 0x10000) {
            bytes += char(0xe0 | (code >> 12));
            bytes += char(0x80 | ((code >> 6) & 0x3f));
            bytes += char(0x80 | (code & 0x3f));
        } else {
            bytes += char(0xf0 | (code >> 18));
            bytes += char(0x80 | ((code >> 12) & 0x3f));
            bytes += char(0x80 | ((code >> 6) & 0x3f));
            bytes += char(0x80 | (code & 0x3f));
        }
    }

    static bool digit(char c) { return c >= '0' && c <= '9'; }

    // Walks the JSON number grammar first and converts afterwards, because from_chars alone would
    // take forms JSON forbids, such as "1." or "inf".
    bool readNumber(JSONValue &out)
    {
        const char *start = m_at;
        const char *p = m_at;
        const bool negative = p != m_end && *p == '-';
        if (negative)
            ++p;
        if (p == m_end || !digit(*p))
            return fail(negative ? "bad number" : "unexpected character");
        // Whole numbers of up to 15 digits are exact in a double: no parse needed.
        std::uint64_t whole = 0;
        const char *digits = p;
        // A leading zero ends the whole part. "012" therefore reads as 0, and the caller trips
        // over the "12" that is left.
        if (*p == '0') {
            ++p;
        } else {
            while (p != m_end && digit(*p))
                whole = whole * 10 + std::uint64_t(*p++ - '0');
        }
        // With more digits `whole` may have wrapped around, but then it is not used.
        bool simple = p - digits <= 15;
        if (p != m_end && *p == '.') {
            simple = false;
            ++p;
            if (p == m_end || !digit(*p))
                return fail("bad number");
            while (p != m_end && digit(*p))
                ++p;
        }
        if (p != m_end && (*p == 'e' || *p == 'E')) {
            simple = false;
            ++p;
            if (p != m_end && (*p == '+' || *p == '-'))
                ++p;
            if (p == m_end || !digit(*p))
                return fail("bad number");
            while (p != m_end && digit(*p))
                ++p;
        }
        // The cursor moves on before the conversion, so the failures below set it back to make the
        // offset name the number's first byte.
        m_at = p;
        if (simple) {
            const double magnitude = double(whole);
            // The sign is applied to the double, which keeps "-0" a negative zero.
            out = JSONValue(negative ? -magnitude : magnitude);
            return true;
        }
        double value = 0;
        const auto [end, error] = std::from_chars(start, p, value);
        if (error == std::errc::result_out_of_range) {
            // Out of range either way; only an overflow is unreadable, an
            // underflow reads as the nearest double (zero or subnormal).
            const std::string text(start, p);
            // from_chars leaves `value` untouched when out of range, while strtod tells the two
            // cases apart: "1e400" gives infinity and "1e-400" gives zero.
            value = std::strtod(text.c_str(), nullptr);
        } else if (error != std::errc() || end != p) {
            m_at = start;
            return fail("bad number");
        }
        if (std::isinf(value)) {
            // Strict rejects the whole text for one such number; otherwise only this value is
            // marked unreadable and the read goes on.
            if (m_numbers == JSONReader::Numbers::Strict) {
                m_at = start;
                return fail("number out of range");
            }
            out = JSONValue::unreadable();
            return true;
        }
        out = JSONValue(value);
        return true;
    }

    // The constructor sets m_at and m_end from m_begin, and members are initialised in the order
    // declared here, so m_begin must stay first.
    const char *const m_begin;
    const char *m_at;
    const char *const m_end;
    const JSONReader::Numbers m_numbers;
    Failure m_failure{"", 0};
    // Keyed by views into the input bytes, so it must not outlive them.
    std::unordered_map<std::string_view, QString> m_names;
    std::vector<JSONValue::Object::Member> m_members;
    std::vector<JSONValue> m_elements;
    std::string m_escaped;
};

} // namespace

namespace JSONReader {

Decoded<JSONValue> read(const QByteArray &bytes, Numbers numbers)
{
    // A new Reader per call keeps names and buffers from being carried over between reads.
    return Reader(bytes, numbers).run();
}

} // namespace JSONReader
