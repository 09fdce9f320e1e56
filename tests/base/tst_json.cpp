/*
 * Checks how JSON text becomes values and typed records, and that two routes agree.
 * JSONValue::fromJson and fromPayload build a full value, the first refusing numbers beyond a
 * double and the second marking them unreadable; JSONDocument is the fast reader, whose root is
 * empty when it refuses a text. Lenient then opens an object from either route and reads members
 * by key, falling back where a member is missing or of the wrong kind. Item and Every decode on
 * top of it, and Envelope wraps such a record, so the same expectations can be run against both
 * routes.
 */
#include "TestMain.h"
#include "base/Envelope.h"
#include "base/JSONValue.h"
#include "base/JSONView.h"
#include "base/Lenient.h"
#include "base/Lossy.h"
#include "net/FileID.h"

#include <QTest>

#include <limits>

namespace {

// Turns literal test JSON into a value or aborts the run, so callers may use the result without
// checking. The text is taken up to its first zero byte, so a row with an embedded zero would be
// cut here.
JSONValue parse(const char *json)
{
    auto value = JSONValue::fromJson(QByteArray(json));
    if (!value)
        qFatal("test JSON does not parse: %s (%s)", json, qPrintable(value.error()));
    return *value;
}

// A small record with a required id, for the list and envelope readers.
struct Item
{
    VEZARU_JSON_KEYS(id, name)
    QString id;
    QString name;

    // One body serves both sources, so the fast and the full route share the same rules. Opening
    // fails when the JSON is not an object, and that failure is passed on unchanged. An id that is
    // missing fails the whole record, while an unusable name becomes an empty string.
    template <typename J> static Decoded<Item> read(const J &json)
    {
        const auto in = Lenient<K, J>::open(json);
        if (!in)
            return in.failure();
        const auto id = in->string(K::id);
        if (!id)
            return Lenient<K>::missing(K::id);
        return Item{*id, in->lenientString(K::name)};
    }
    static Decoded<Item> decode(const JSONValue &json) { return read(json); }
    static Decoded<Item> decode(const JSONView &json) { return read(json); }
    bool operator==(const Item &) const = default;
};

// A record that reads one member by every lenient read, to compare the fast
// reader's document with the full reader's value.
struct Every
{
    VEZARU_JSON_KEYS(id, text, count, on, amount, item, items, names, free, any)
    QString id;
    QString text;
    std::optional<qint64> count;
    bool on = false;
    double amount = 0;
    std::optional<Item> item;
    QList<Item> items;
    QStringList names;
    JSONValue::Object free;
    std::optional<JSONValue> any;

    // The initializers follow the order of the fields above, since this is aggregate
    // initialization; a new field needs its read at the same position. The fallbacks "none" and -1
    // differ from the field defaults, so a result shows that a fallback was used. The word
    // template after the arrow is required because the type of in depends on J.
    template <typename J> static Decoded<Every> read(const J &json)
    {
        const auto in = Lenient<K, J>::open(json);
        if (!in)
            return in.failure();
        const auto id = in->string(K::id);
        if (!id)
            return Lenient<K>::missing(K::id);
        return Every{*id,
                     in->lenientString(K::text, QStringLiteral("none")),
                     in->lenientInt(K::count),
                     in->flag(K::on),
                     in->number(K::amount, -1),
                     in->template record<Item>(K::item),
                     in->template list<Item>(K::items),
                     in->strings(K::names),
                     in->members(K::free),
                     in->template record<JSONValue>(K::any)};
    }
    static Decoded<Every> decode(const JSONValue &json) { return read(json); }
    static Decoded<Every> decode(const JSONView &json) { return read(json); }
    // Compares every field, so a difference between the routes in a single member is enough to
    // fail the test.
    bool operator==(const Every &) const = default;
};

// One member under the key "v" of a test object, read by every lenient read.
struct Field
{
    VEZARU_JSON_KEYS(v)
};

// The members of the unreadable-number test.
struct Keys
{
    VEZARU_JSON_KEYS(v, w, list, free, names)
};

// Expects an object: the result of open is dereferenced without a check, so an array or a scalar
// here would be an error in the test itself.
Lenient<Field::K> field(const char *json)
{
    return *Lenient<Field::K>::open(parse(json));
}

// The same object read through the fast reader's document.
class ViewField
{
public:
    // Aborts on JSON that the fast reader refuses, because the root is dereferenced right after.
    // Use it with rows that reader accepts.
    explicit ViewField(const QByteArray &json) : m_document(json)
    {
        if (!m_document.root())
            qFatal("the fast reader refuses test JSON: %s", json.constData());
        m_in = *Lenient<Field::K, JSONView>::open(*m_document.root());
    }
    // Lets a test call a read straight on ViewField(json) in one expression; the temporary, and
    // with it the document, lives until that expression ends.
    const Lenient<Field::K, JSONView> *operator->() const { return &*m_in; }

private:
    // Declared before m_in, so the document is built first and destroyed last; the reader is
    // opened on its root.
    JSONDocument m_document;
    // Optional because it can be opened only in the constructor body, after the root has been
    // checked.
    std::optional<Lenient<Field::K, JSONView>> m_in;
};

} // namespace

// Makes JSONValue usable as a Qt Test column type, which readerAccepts_data needs.
Q_DECLARE_METATYPE(JSONValue)

class TestJson : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void text_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QVariant>("expected"); // invalid QVariant: no text
        QTest::newRow("whole double") << QByteArray("42.0") << QVariant("42");
        QTest::newRow("negative") << QByteArray("-7") << QVariant("-7");
        QTest::newRow("negative zero") << QByteArray("-0.0") << QVariant("0");
        QTest::newRow("fraction") << QByteArray("2.5") << QVariant("2.5");
        QTest::newRow("shortest fraction") << QByteArray("0.1") << QVariant("0.1");
        // This is 1e15 - 1, still written as plain digits; largeNumbersLeaveTheIntegerForm checks
        // that 1e15 itself is not.
        QTest::newRow("fifteen nines") << QByteArray("999999999999999") << QVariant("999999999999999");
        QTest::newRow("negative fifteen nines") << QByteArray("-999999999999999") << QVariant("-999999999999999");
        QTest::newRow("true") << QByteArray("true") << QVariant("true");
        QTest::newRow("false") << QByteArray("false") << QVariant("false");
        QTest::newRow("string kept untrimmed") << QByteArray("\" x \"") << QVariant(" x ");
        QTest::newRow("digits string") << QByteArray("\"007\"") << QVariant("007");
        QTest::newRow("null") << QByteArray("null") << QVariant();
        QTest::newRow("array") << QByteArray("[1]") << QVariant();
        QTest::newRow("object") << QByteArray("{}") << QVariant();
    }
    void text()
    {
        QFETCH(QByteArray, json);
        QFETCH(QVariant, expected);
        const auto t = parse(json.constData()).text();
        QCOMPARE(t.has_value(), expected.isValid());
        if (t)
            QCOMPARE(*t, expected.toString());
    }

    void largeNumbersLeaveTheIntegerForm()
    {
        QVERIFY(*JSONValue(1e15).text() != QStringLiteral("1000000000000000"));
        QVERIFY(*JSONValue(-1e15).text() != QStringLiteral("-1000000000000000"));
        // The values cover the switch point on both signs, a whole number that no double holds
        // exactly (123456789012345678 is stored as 123456789012345680), a sum that needs 17
        // digits, and the smallest positive double.
        for (double x : {1e15, -1e15, 1e20, 123456789012345678.0, 0.1 + 0.2, 5e-324}) {
            const QString t = *JSONValue(x).text();
            QCOMPARE(t.toDouble(), x); // the shortest text still reads back the same double
        }
        QCOMPARE(*JSONValue(0.1 + 0.2).text(), QStringLiteral("0.30000000000000004"));
    }

    void displayText_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QVariant>("expected");
        // Null and the object are skipped, and the rest are joined with a comma and a space: of
        // five elements 1, a and true remain.
        QTest::newRow("mixed array") << QByteArray(R"([1, "a", true, null, {}])") << QVariant("1, a, true");
        // An empty array has a display text, and it is empty; an object or null has none.
        // QVariant("") is valid, so the two cases stay apart.
        QTest::newRow("empty array") << QByteArray("[]") << QVariant("");
        // The inner array is a container like the object, so its 1 is not pulled up into the text.
        QTest::newRow("only containers") << QByteArray("[[1], {}]") << QVariant("");
        QTest::newRow("string") << QByteArray("\"x\"") << QVariant("x");
        QTest::newRow("object") << QByteArray("{\"a\":1}") << QVariant();
        QTest::newRow("null") << QByteArray("null") << QVariant();
    }
    void displayText()
    {
        QFETCH(QByteArray, json);
        QFETCH(QVariant, expected);
        const auto t = parse(json.constData()).displayText();
        QCOMPARE(t.has_value(), expected.isValid());
        if (t)
            QCOMPARE(*t, expected.toString());
    }

    void equalityAndHash_data()
    {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<bool>("equal");
        QTest::newRow("1 and 1.0") << QByteArray("1") << QByteArray("1.0") << true;
        // The two zeros compare equal as doubles but differ in their sign bit, so the hash must
        // not be taken from the raw bits.
        QTest::newRow("0 and -0") << QByteArray("0") << QByteArray("-0.0") << true;
        QTest::newRow("member order") << QByteArray(R"({"a":1,"b":2})") << QByteArray(R"({"b":2,"a":1})") << true;
        QTest::newRow("nested order") << QByteArray(R"([{"x":[1,{"p":null,"q":"s"}]}])")
                                      << QByteArray(R"([{"x":[1.0,{"q":"s","p":null}]}])") << true;
        QTest::newRow("array order") << QByteArray("[1,2]") << QByteArray("[2,1]") << false;
        QTest::newRow("true is not 1") << QByteArray("true") << QByteArray("1") << false;
        // No kind is converted for the comparison: the text 1 and the number 1 show the same
        // character and still differ.
        QTest::newRow("text is not number") << QByteArray("\"1\"") << QByteArray("1") << false;
        QTest::newRow("null is not empty object") << QByteArray("null") << QByteArray("{}") << false;
        QTest::newRow("extra member") << QByteArray(R"({"a":1})") << QByteArray(R"({"a":1,"b":null})") << false;
    }
    void equalityAndHash()
    {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(bool, equal);
        const JSONValue x = parse(a.constData());
        const JSONValue y = parse(b.constData());
        QCOMPARE(x == y, equal);
        // Equal values must hash alike under the same seed. Unequal values are left out, since two
        // different values may share a hash.
        if (equal) {
            QCOMPARE(qHash(x, 7), qHash(y, 7));
        }
    }

    void decodingKinds()
    {
        QCOMPARE(parse("true").kind(), JSONValue::Kind::Bool);
        QCOMPARE(parse("0").kind(), JSONValue::Kind::Number);
        QCOMPARE(parse(" \"s\" ").kind(), JSONValue::Kind::String);
        QCOMPARE(parse("null").kind(), JSONValue::Kind::Null);
        QCOMPARE(parse("[]").kind(), JSONValue::Kind::Array);
        QCOMPARE(parse("{}").kind(), JSONValue::Kind::Object);
    }

    void unreadableJsonFails_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("truncated") << QByteArray(R"({"a": [1, 2)");
        // Nothing but white space may follow the first value, so a second value or a stray bracket
        // fails the whole text.
        QTest::newRow("two values") << QByteArray("1 2");
        QTest::newRow("two arrays") << QByteArray("[1] [2]");
        QTest::newRow("scalar then bracket") << QByteArray("1],[2");
        // 1e400 is correct JSON grammar, but the largest double is about 1.8e308. fromJson refuses
        // the whole text for it, where fromPayload keeps the rest.
        QTest::newRow("beyond a double") << QByteArray("[1e400]");
        QTest::newRow("bare word") << QByteArray("nope");
        QTest::newRow("cut word") << QByteArray("[tru]");
        QTest::newRow("leading zero") << QByteArray("[01]");
        QTest::newRow("bare point") << QByteArray("[1.]");
        QTest::newRow("empty exponent") << QByteArray("[1e]");
        QTest::newRow("lone minus") << QByteArray("[-]");
        QTest::newRow("plus sign") << QByteArray("[+1]");
        QTest::newRow("trailing comma") << QByteArray("[1,]");
        QTest::newRow("member without value") << QByteArray(R"({"a"})");
        QTest::newRow("name not a string") << QByteArray("{a:1}");
        QTest::newRow("unterminated string") << QByteArray("[\"abc");
        QTest::newRow("raw line break in string") << QByteArray("[\"a\nb\"]");
        QTest::newRow("unknown escape") << QByteArray("[\"\\x\"]");
        QTest::newRow("short unicode escape") << QByteArray("[\"\\u12\"]");
        QTest::newRow("invalid UTF-8") << QByteArray("[\"\xff\"]");
        // C0 AF spells a slash in two bytes. UTF-8 demands the shortest form, so this is refused
        // although the bits would decode.
        QTest::newRow("overlong UTF-8") << QByteArray("[\"\xc0\xaf\"]");
        QTest::newRow("beyond a double in a member") << QByteArray(R"({"a":{"b":-1e400}})");
        // A hundred thousand levels must end in an error and not in a stack overflow from
        // recursion. The brackets are balanced, so depth is the one thing wrong with this text.
        QTest::newRow("deep nesting") << QByteArray(100000, '[') + QByteArray(100000, ']');
    }
    void unreadableJsonFails()
    {
        QFETCH(QByteArray, json);
        const auto value = JSONValue::fromJson(json);
        QVERIFY(!value);
        // An error text is required too, as callers such as parse print it.
        QVERIFY(!value.error().isEmpty());
        QVERIFY(!JSONDocument(json).root()); // the fast reader refuses it too
    }

    void readerAccepts_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<JSONValue>("expected");
        QTest::newRow("escapes") << QByteArray("\"q\\\"b\\\\s\\/b\\bf\\fn\\nr\\rt\\t\"")
                                 << JSONValue(QStringLiteral("q\"b\\s/b\bf\fn\nr\rt\t"));
        QTest::newRow("unicode escape") << QByteArray("\"caf\\u00e9 \\u20AC\"") << JSONValue(QStringLiteral("café €"));
        QTest::newRow("surrogate pair") << QByteArray("\"\\ud83d\\ude00\"") << JSONValue(QStringLiteral("😀"));
        // The escape takes four hex digits, d83d, and the b after it is plain text. A half pair
        // becomes U+FFFD and the text around it survives.
        QTest::newRow("lone high surrogate") << QByteArray("\"a\\ud83db\"") << JSONValue(QStringLiteral("a\ufffdb"));
        QTest::newRow("lone low surrogate") << QByteArray("\"\\ude00\"") << JSONValue(QStringLiteral("\ufffd"));
        // The high half is followed by an escape that is not a low half, so the newline must be
        // kept rather than swallowed as its partner.
        QTest::newRow("high then escape") << QByteArray("\"\\ud83d\\n\"") << JSONValue(QStringLiteral("\ufffd\n"));
        QTest::newRow("raw UTF-8") << QByteArray("\"\xc3\xa9\xf0\x9f\x98\x80\"") << JSONValue(QStringLiteral("é😀"));
        QTest::newRow("sixteen digits") << QByteArray("1234567890123456") << JSONValue(1234567890123456.0);
        QTest::newRow("thirty digits") << QByteArray("-100000000000000000000000000000") << JSONValue(-1e29);
        QTest::newRow("exponent") << QByteArray("2.5E+3") << JSONValue(2500);
        QTest::newRow("negative exponent") << QByteArray("25e-1") << JSONValue(2.5);
        // Too small is not treated like too large: 1e-400 rounds to zero and is accepted, whereas
        // 1e400 is refused.
        QTest::newRow("below the smallest double") << QByteArray("1e-400") << JSONValue(0);
        QTest::newRow("largest double") << QByteArray("1.7976931348623157e308")
                                        << JSONValue(std::numeric_limits<double>::max());
        QTest::newRow("spaces everywhere") << QByteArray(" \t\r\n{ \"a\" : [ 1 , null ] }\n")
                                           << JSONValue(JSONValue::Object{{"a", JSONValue::Array{1, nullptr}}});
        QTest::newRow("repeated name, last holds")
            << QByteArray(R"({"a":1,"b":2,"a":3})") << JSONValue(JSONValue::Object{{"a", 3}, {"b", 2}});
        QTest::newRow("escaped name") << QByteArray("{\"\\u0061\":1,\"a\\\"\":2}")
                                      << JSONValue(JSONValue::Object{{"a", 1}, {"a\"", 2}});
        QTest::newRow("names shared across records")
            << QByteArray(R"([{"id":"x","n":1},{"n":2,"id":"y"}])")
            << JSONValue(JSONValue::Array{JSONValue::Object{{"id", "x"}, {"n", 1}},
                                          JSONValue::Object{{"id", "y"}, {"n", 2}}});
    }
    void readerAccepts()
    {
        QFETCH(QByteArray, json);
        QFETCH(JSONValue, expected);
        // For text without a number beyond a double, fromJson and fromPayload must give equal
        // values.
        QCOMPARE(parse(json.constData()), expected);
        QCOMPARE(*JSONValue::fromPayload(json), expected);
        // The fast reader reads the same value, or leaves the text to the full reader.
        const JSONDocument document(json);
        // The fast reader refuses some of these rows, such as a lone surrogate, so the comparison
        // is made only when there is a root.
        if (document.root())
            QCOMPARE(document.root()->toValue(), expected);
    }

    // A number beyond a double is lost alone when a reply is read for typed
    // decoding; everything around it survives, and free-form reads refuse it.
    void unreadableNumbersLoseOnlyTheirField()
    {
        const QByteArray json = R"({"v":1e400,"w":"kept","list":[{"id":"a"},-1e999,{"id":"b","name":1e400}],)"
                                R"("free":{"x":1,"y":[1e400]},"names":["a",1e400]})";
        // The strict read refuses the text that the payload read accepts; the checks below work on
        // the payload's value.
        QVERIFY(!JSONValue::fromJson(json));
        const auto value = JSONValue::fromPayload(json);
        QVERIFY2(value, qPrintable(value.error()));
        QVERIFY(value->containsUnreadable());
        // The mark for an unreadable number also answers to isNull, so code that wants to tell it
        // from a real null has to ask isUnreadable.
        QVERIFY((*value)["v"]->isUnreadable());
        QVERIFY((*value)["v"]->isNull());
        QCOMPARE((*value)["v"]->text(), std::nullopt);
        QVERIFY(!(*value)["w"]->containsUnreadable());

        const auto in = Lenient<Keys::K>::open(*value);
        QVERIFY(in);
        // These typed reads treat the lost number like a missing member: fallback d, no integer,
        // fallback 7.
        QCOMPARE(in->lenientString(Keys::K::v, "d"), QStringLiteral("d"));
        QCOMPARE(in->lenientInt(Keys::K::v), std::nullopt);
        QCOMPARE(in->number(Keys::K::v, 7), 7.0);
        QCOMPARE(in->string(Keys::K::w), QStringLiteral("kept"));
        // The bare -1e999 is dropped from the list, while record b stays and loses just its name,
        // which falls back to an empty string.
        QCOMPARE(in->list<Item>(Keys::K::list), (QList<Item>{{"a", ""}, {"b", ""}}));
        // The bad number sits deeper, inside y, yet the whole object is refused, x included:
        // free-form data is taken complete or not at all.
        QCOMPARE(in->members(Keys::K::free), JSONValue::Object());
        QCOMPARE(in->record<JSONValue>(Keys::K::free), std::nullopt);
        // The bad number counts as an element that is not a string; listsOfStrings covers the two
        // ways of handling one.
        QCOMPARE(in->strings(Keys::K::names), QStringList());
        QCOMPARE(in->list<QString>(Keys::K::names), QStringList{"a"});
        QVERIFY(!JsonDecoder<JSONValue>::decode(*value));
        // Written out, the mark turns into plain null, so it does not survive a round trip through
        // text.
        QCOMPARE(JSONValue::unreadable().toJson(), QByteArray("null"));
    }

    void unreadableDataFailsOnlyItsEnvelope()
    {
        // Bad numbers in the record's optional name and in a member the envelope does not need
        // leave the envelope intact.
        QVERIFY(Envelope<Item>::fromJson(R"({"ok":true,"data":{"id":"x","name":1e400},"extra":-1e400})"));
        // A data member that is itself the bad number counts as absent, so the envelope decodes
        // with no data.
        const auto lost = Envelope<Item>::fromJson(R"({"ok":true,"data":1e400})");
        QVERIFY(lost);
        QVERIFY(!lost->data);
        // ok is required, so losing it fails the envelope however good the data is.
        QVERIFY(!Envelope<Item>::fromJson(R"({"ok":1e400,"data":{"id":"x"}})"));
    }

    // The reader's own depth limit bounds every recursive walk over a value.
    void deepestNestingRoundTrips()
    {
        // 1024 levels are still accepted. Encoding, comparing and hashing each walk the value down
        // to the bottom, so raising the reader's limit also raises the stack those walks need.
        const QByteArray deep = QByteArray(1024, '[') + QByteArray(1024, ']');
        const JSONValue value = parse(deep.constData());
        QCOMPARE(value.toJson(), deep);
        QCOMPARE(parse(value.toJson().constData()), value);
        QVERIFY(qHash(value) == qHash(parse(deep.constData())));
    }

    void subscript()
    {
        // A present null and a missing member are different answers: the first holds a null value,
        // the second is empty. Subscripting an array or a string also gives the empty answer
        // instead of failing.
        const auto member = parse(R"({"k": null})")["k"];
        QVERIFY(member.has_value());
        QVERIFY(member->isNull());
        QVERIFY(!parse("{}")["k"].has_value());
        QVERIFY(!parse("[1]")["k"].has_value());
        QVERIFY(!parse("\"k\"")["k"].has_value());
    }

    void literalsAndEncoding()
    {
        const JSONValue built
            = JSONValue::Object{{"pid", "d-1"}, {"n", 3},          {"f", 2.5},
                                {"ok", true},   {"none", nullptr}, {"list", JSONValue::Array{1, "a", false}}};
        QCOMPARE(built, parse(R"({"list":[1,"a",false],"none":null,"ok":true,"f":2.5,"n":3,"pid":"d-1"})"));
        // Whole numbers are written without a fraction; the encoding reads back equal.
        const QByteArray encoded = built.toJson();
        // Member order in the output is not assumed, so n may be followed by a comma or, as the
        // last member, by a brace. Either one rules out 3.0.
        QVERIFY2(encoded.contains("\"n\":3,") || encoded.contains("\"n\":3}"), encoded.constData());
        QCOMPARE(parse(encoded.constData()), built);
        QCOMPARE(JSONValue(3.0).toJson(), QByteArray("3"));
        QCOMPARE(JSONValue("a\"b").toJson(), QByteArray("\"a\\\"b\""));
        QCOMPARE(JSONValue().toJson(), QByteArray("null"));
    }

    void lossyDropsUnreadableElements()
    {
        // Of four elements two survive: 5 is not an object and the third has no id. The number 7
        // becomes text through lenientString.
        const auto items = Lossy<Item>::decode(parse(R"([{"id":"a"}, 5, {"name":"no id"}, {"id":"b","name":7}])"));
        QVERIFY(items);
        QCOMPARE(items->values, (QList<Item>{{"a", ""}, {"b", "7"}}));
        // Dropping applies to elements; a value that is not an array fails as a whole.
        QVERIFY(!Lossy<Item>::decode(parse(R"({"id":"a"})")));
        // As a list element a QString must already be text: 1 is dropped here, though
        // lenientString would turn it into text.
        QCOMPARE(Lossy<QString>::decode(parse(R"(["x", 1, "y", null])"))->values, (QList<QString>{"x", "y"}));
    }

    void envelope_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("decodes");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("dataId"); // empty: no data
        QTest::newRow("ok without data") << QByteArray(R"({"ok":true})") << true << true << QString();
        QTest::newRow("ok with null data") << QByteArray(R"({"ok":true,"data":null})") << true << true << QString();
        // ok false is a valid reply, not a decoding error: the envelope decodes and its data stays
        // readable.
        QTest::newRow("refusal keeps data") << QByteArray(R"({"ok":false,"data":{"id":"x"}})") << true << false << "x";
        QTest::newRow("no ok") << QByteArray(R"({"data":{"id":"x"}})") << false << false << QString();
        QTest::newRow("ok not boolean") << QByteArray(R"({"ok":1,"data":{"id":"x"}})") << false << false << QString();
        // An object without its id fails the whole envelope rather than leaving it without data,
        // unlike null or a number beyond a double in the same place.
        QTest::newRow("data unreadable") << QByteArray(R"({"ok":true,"data":{"name":"x"}})") << false << false
                                         << QString();
        QTest::newRow("not an object") << QByteArray("[]") << false << false << QString();
        QTest::newRow("not JSON") << QByteArray("<html>") << false << false << QString();
    }
    void envelope()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, decodes);
        QFETCH(bool, ok);
        QFETCH(QString, dataId);
        const auto envelope = Envelope<Item>::fromJson(json);
        QCOMPARE(envelope.ok(), decodes);
        // A failed result holds no envelope, so the checks below must not run; it has to carry an
        // error text instead.
        if (!decodes) {
            QVERIFY(!envelope.error().isEmpty());
            return;
        }
        QCOMPARE(envelope->ok, ok);
        QCOMPARE(envelope->data.has_value(), !dataId.isEmpty());
        if (envelope->data)
            QCOMPARE(envelope->data->id, dataId);
    }

    void fileID_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // 32 characters, the one accepted length; the rows with 31 and 33 sit on both sides of it.
        const QString good = QStringLiteral("0123456789abcdef0123456789abcdef");
        QTest::newRow("lowercase hex") << good << true;
        QTest::newRow("uppercase hex") << good.toUpper() << false;
        QTest::newRow("31 chars") << good.left(31) << false;
        QTest::newRow("33 chars") << good + u'0' << false;
        QTest::newRow("a g") << QString(good).replace(0, 1, u'g') << false;
        // One QChar replaces another, so the length is still 32 and it is the character check that
        // must refuse this row.
        QTest::newRow("multi-byte") << QString(good).replace(0, 1, QChar(0x00e9)) << false;
        // Also exactly 32 characters long, so a length check by itself would let this path
        // through.
        QTest::newRow("path") << QStringLiteral("../../../../etc/passwd/abcdef012") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void fileID()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(isFileID(text), valid);
    }

    void lenientString_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<QString>("expected");
        QTest::newRow("string") << QByteArray(R"({"v":"hi"})") << "d"
                                << "hi";
        // The fallback stands in for a missing or unusable member; an empty string is a usable
        // one.
        QTest::newRow("empty string beats default") << QByteArray(R"({"v":""})") << "d"
                                                    << "";
        QTest::newRow("spaces kept") << QByteArray(R"({"v":"  a  "})") << "d"
                                     << "  a  ";
        QTest::newRow("digits stay text") << QByteArray(R"({"v":"15"})") << "d"
                                          << "15";
        QTest::newRow("whole number") << QByteArray(R"({"v":3})") << "d"
                                      << "3";
        QTest::newRow("whole double") << QByteArray(R"({"v":3.0})") << "d"
                                      << "3";
        QTest::newRow("fraction") << QByteArray(R"({"v":3.25})") << "d"
                                  << "3.25";
        QTest::newRow("title 1.5") << QByteArray(R"({"v":1.5})") << ""
                                   << "1.5";
        QTest::newRow("negative zero") << QByteArray(R"({"v":-0.0})") << "d"
                                       << "0";
        QTest::newRow("fifteen digits") << QByteArray(R"({"v":999999999999999})") << "d"
                                        << "999999999999999";
        QTest::newRow("true") << QByteArray(R"({"v":true})") << "d"
                              << "true";
        QTest::newRow("false") << QByteArray(R"({"v":false})") << "d"
                               << "false";
        QTest::newRow("null") << QByteArray(R"({"v":null})") << "d"
                              << "d";
        QTest::newRow("missing") << QByteArray(R"({"w":"x"})") << "d"
                                 << "d";
        QTest::newRow("object") << QByteArray(R"({"v":{"a":1}})") << "d"
                                << "d";
        QTest::newRow("array") << QByteArray(R"({"v":["a"]})") << "d"
                               << "d";
        QTest::newRow("key case matters") << QByteArray(R"({"V":"x"})") << "d"
                                          << "d";
    }
    void lenientString()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, fallback);
        QFETCH(QString, expected);
        // Both routes are held to the same expected text; the lenientInt and flag tests follow the
        // same pattern.
        QCOMPARE(field(json.constData()).lenientString(Field::K::v, fallback), expected);
        QCOMPARE(ViewField(json)->lenientString(Field::K::v, fallback), expected);
    }

    void lenientInt_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QVariant>("expected"); // invalid: none
        QTest::newRow("whole") << QByteArray(R"({"v":20})") << QVariant(qint64(20));
        // The fraction is cut toward zero, not rounded or floored: 20.9 gives 20 and -2.9 gives
        // -2.
        QTest::newRow("fraction cut") << QByteArray(R"({"v":20.9})") << QVariant(qint64(20));
        QTest::newRow("estimate 2.9") << QByteArray(R"({"v":2.9})") << QVariant(qint64(2));
        QTest::newRow("negative fraction") << QByteArray(R"({"v":-2.9})") << QVariant(qint64(-2));
        QTest::newRow("negative") << QByteArray(R"({"v":-5})") << QVariant(qint64(-5));
        // Values outside qint64 are held at its ends, since converting such a double to an integer
        // directly is undefined in C++.
        QTest::newRow("huge held at max")
            << QByteArray(R"({"v":1e300})") << QVariant(std::numeric_limits<qint64>::max());
        QTest::newRow("huge negative held at min")
            << QByteArray(R"({"v":-1e300})") << QVariant(std::numeric_limits<qint64>::min());
        // 2^63 is one more than the largest qint64. That maximum itself rounds up to 2^63 when
        // converted to a double, so a range check that asks for strictly greater would miss this
        // value.
        QTest::newRow("2^63 held") << QByteArray(R"({"v":9223372036854775808})")
                                   << QVariant(std::numeric_limits<qint64>::max());
        // The conversion runs one way: lenientString turns the number 3 into text, but the text 20
        // is not turned into a number.
        QTest::newRow("text") << QByteArray(R"({"v":"20"})") << QVariant();
        QTest::newRow("bool") << QByteArray(R"({"v":true})") << QVariant();
        QTest::newRow("null") << QByteArray(R"({"v":null})") << QVariant();
        QTest::newRow("missing") << QByteArray(R"({})") << QVariant();
        QTest::newRow("array") << QByteArray(R"({"v":[1]})") << QVariant();
    }
    void lenientInt()
    {
        QFETCH(QByteArray, json);
        QFETCH(QVariant, expected);
        const auto n = field(json.constData()).lenientInt(Field::K::v);
        QCOMPARE(n.has_value(), expected.isValid());
        if (n)
            QCOMPARE(*n, expected.toLongLong());
        // The optionals are compared whole, so the routes must also agree on when there is no
        // number.
        QCOMPARE(ViewField(json)->lenientInt(Field::K::v), n);
    }

    void flag_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("expected");
        QTest::newRow("true") << QByteArray(R"({"v":true})") << true;
        QTest::newRow("false") << QByteArray(R"({"v":false})") << false;
        // Neither 1 nor the text true sets a flag; it takes the boolean itself.
        QTest::newRow("one") << QByteArray(R"({"v":1})") << false;
        QTest::newRow("text true") << QByteArray(R"({"v":"true"})") << false;
        QTest::newRow("null") << QByteArray(R"({"v":null})") << false;
        QTest::newRow("missing") << QByteArray(R"({})") << false;
    }
    void flag()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, expected);
        QCOMPARE(field(json.constData()).flag(Field::K::v), expected);
        QCOMPARE(ViewField(json)->flag(Field::K::v), expected);
    }

    void listsOfStrings()
    {
        QCOMPARE(field(R"({"v":["a","b"]})").strings(Field::K::v), (QStringList{"a", "b"}));
        // strings is all or nothing: one number among the elements empties the result. Reading a
        // list of QString from a similar array skips the 2 and keeps a and b.
        QCOMPARE(field(R"({"v":["a",2]})").strings(Field::K::v), QStringList());
        QCOMPARE(field(R"({"v":"a"})").strings(Field::K::v), QStringList());
        QCOMPARE(field(R"({"v":["a",2,"b"]})").list<QString>(Field::K::v), (QStringList{"a", "b"}));
        QCOMPARE(field(R"({"v":{"a":1}})").list<Item>(Field::K::v), QList<Item>());
    }

    void nestedRecords()
    {
        QCOMPARE(field(R"({"v":{"id":"x"}})").record<Item>(Field::K::v), std::optional<Item>(Item{"x", ""}));
        // A nested record without its id is lost alone: record gives nullopt, and the object
        // around it can still be read.
        QCOMPARE(field(R"({"v":{"name":"x"}})").record<Item>(Field::K::v), std::nullopt);
        QCOMPARE(field(R"({"v":"x"})").record<Item>(Field::K::v), std::nullopt);
        // required reports the unusable record as a failure, where record would quietly give
        // nullopt.
        QVERIFY(!field(R"({"v":null})").required<Item>(Field::K::v));
        QCOMPARE(field(R"({"v":[1]})").members(Field::K::v), JSONValue::Object());
        QCOMPARE(field(R"({"v":{"a":[1]}})").members(Field::K::v), (JSONValue::Object{{"a", JSONValue::Array{1}}}));
    }

    // A reply decodes alike through the fast reader and through the full
    // reader's value; what the fast reader refuses (a number beyond a double,
    // a lone surrogate, a byte order mark, nesting past the limit) is read by
    // the full reader with its own leniency and verdict.
    void fastReaderDecodesAsTheFullReader_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("fast"); // the fast reader takes the reply
        // Fixes the column types, so the byte strings and literals below need no wrapping. The
        // last argument says whether the fast reader is expected to take the text.
        const auto row
            = [](const char *name, const QByteArray &data, bool fast) { QTest::newRow(name) << data << fast; };
        row("all reads",
            R"({"id":"e1","text":"t","count":3.9,"on":true,"amount":2.5,"item":{"id":"i"},)"
            R"("items":[{"id":"a","name":2},5,{"name":"no id"},{"id":"b"}],"names":["x","y"],)"
            R"("free":{"b":[1,{"c":null}],"a":"s"},"any":[true,{"k":-1.5e-3}]})",
            true);
        // The record still decodes, because id is the one member it requires: text falls back to
        // none, count is empty, on is false, and items and names are empty lists.
        row("wrong kinds",
            R"({"id":"e1","text":{"a":1},"count":"3","on":1,"amount":"2","item":"x",)"
            R"("items":{"id":"a"},"names":["x",2],"free":[1],"any":null})",
            true);
        // 9223372036854775808 is past qint64 but fits 64 unsigned bits, so the fast reader takes
        // it, and lenientInt holds it at the maximum.
        row("numbers as text", R"({"id":"e1","text":-0,"count":9223372036854775808,"amount":1e300})", true);
        // 2^64 - 1 fits an unsigned and -2^63 a signed 64-bit integer. The next row goes one
        // lower, fits neither, and is left to the full reader.
        row("64-bit bounds", R"({"id":"e1","text":18446744073709551615,"count":-9223372036854775808})", true);
        row("beyond 64 bits", R"({"id":"e1","count":-9223372036854775809})", false);
        row("thirty digits", R"({"id":"e1","text":100000000000000000000000000000,"amount":1e-400})", false);
        // The last of a repeated name wins in both routes, at the top and inside free: id is e1,
        // text is last, k is 2.
        row("repeated names", R"({"id":"x","text":"first","id":"e1","text":"last","free":{"k":1,"k":2}})", true);
        row("escaped names and texts", "{\"\\u0069d\":\"e\\u00e9\\ud83d\\ude00\",\"t\\u0065xt\":\"a\\\"\\n\"}", true);
        // The fast reader takes this reply, yet the record fails for want of an id: reading the
        // text and decoding the record are separate verdicts.
        row("no id", R"({"text":"t"})", true);
        row("null record", R"({"id":"e1","item":null,"any":null})", true);
        row("not an object", R"(["id"])", true);
        row("unreadable number", R"({"id":"e1","count":1e400,"free":{"a":-1e400},"any":[1e400]})", false);
        row("lone surrogate", "{\"id\":\"e\\ud800\"}", false);
        row("byte order mark", "\xef\xbb\xbf{\"id\":\"e1\"}", false);
        row("invalid UTF-8", "{\"id\":\"\xff\"}", false);
        // The outer object is one level, so 1023 arrays inside it reach 1024; the next row's 1024
        // arrays make 1025 and are refused.
        row("deepest nesting", "{\"id\":\"e1\",\"any\":" + QByteArray(1023, '[') + QByteArray(1023, ']') + "}", true);
        row("too deep", "{\"id\":\"e1\",\"any\":" + QByteArray(1024, '[') + QByteArray(1024, ']') + "}", false);
        row("members in another order",
            R"({"any":1,"free":{"z":1,"a":2},"names":["n"],"items":[],"on":true,"count":2,"text":"t","id":"e1"})", true);
        // Short texts are shared within a reply: repeats, lengths on both sides
        // of the shared limit, and more distinct ones than the sharing holds.
        QByteArray many = R"({"id":"e1","names":[)";
        // A third of the entries repeat one word, a third are 500 different numbers, and a third
        // are runs of one letter, 1 to 20 bytes long. For i = 17 the text is the letter r 18
        // times.
        for (int i = 0; i < 1500; ++i) {
            const QByteArray text = i % 3 == 0 ? "same" : i % 3 == 1 ? QByteArray::number(i) : QByteArray(1 + i % 20, 'a' + char(i % 26));
            // The comma goes before each entry but the first, since a trailing one would make the
            // JSON unreadable.
            many += (i ? ",\"" : "\"") + text + '"';
        }
        // Names and values of 16 and 17 bytes stand side by side, and é is one character in two
        // bytes. ab and ba have the same letters and length, so sharing must tell texts apart by
        // order too.
        many += R"(],"free":{"sixteen_bytes_16":"0123456789abcdef","seventeen_bytes17":"0123456789abcdefg"},)"
                R"("items":[{"id":"é"},{"id":"é"},{"id":"ab"},{"id":"ba"}]})";
        row("many short texts", many, true);
    }
    void fastReaderDecodesAsTheFullReader()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, fast);
        const JSONDocument document(data);
        // Checked in both directions: without this, a fast reader that refused too much would go
        // unnoticed, because the comparisons below are skipped when there is no root.
        QCOMPARE(document.root().has_value(), fast);
        const auto full = JSONValue::fromPayload(data);
        if (document.root()) {
            QVERIFY(full);
            QCOMPARE(document.root()->toValue(), *full);
            const auto viaView = Every::decode(*document.root());
            const auto viaValue = Every::decode(*full);
            // The routes must fail together as well, and with the same error text.
            QCOMPARE(viaView.ok(), viaValue.ok());
            if (viaView)
                QCOMPARE(*viaView, *viaValue);
            else
                QCOMPARE(viaView.error(), viaValue.error());
        }
        // The envelope takes the fast reader when it can and falls back otherwise.
        const QByteArray reply = "{\"ok\":true,\"data\":" + data + "}";
        // A byte order mark has its meaning at the very start of a text, so that row is passed
        // unwrapped; it then has no ok member, and both sides must report the same failure. The
        // other rows become the data member of a reply.
        const auto envelope = Envelope<Every>::fromJson(data.startsWith('\xef') ? data : reply);
        const auto expected = JSONValue::fromPayload(data.startsWith('\xef') ? data : reply);
        // The parse failure is carried into the same result type, so a text that fromPayload
        // refuses can still be compared by its error.
        const auto fromValue
            = expected ? Envelope<Every>::decode(*expected) : Decoded<Envelope<Every>>(expected.failure());
        QCOMPARE(envelope.ok(), fromValue.ok());
        if (envelope)
            QCOMPARE(envelope->data, fromValue->data);
        else
            QCOMPARE(envelope.error(), fromValue.error());
    }

    // A count is what the reply holds: a repeated member name counts each time.
    void fastReaderSizes()
    {
        const JSONDocument document(R"([1,[2,3],{"a":1,"b":{"c":[1,2]},"a":3},"s",{}])");
        const JSONView root = *document.root();
        QCOMPARE(root.size(), 5);
        QList<qsizetype> sizes;
        // size counts direct children and is 0 for a number or a string. The object gives 3
        // because a appears twice, whereas its full value would keep two members; the array nested
        // in c adds nothing.
        root.forEachElement([&](const JSONView &element) { sizes.append(element.size()); });
        QCOMPARE(sizes, (QList<qsizetype>{0, 2, 3, 0, 0}));
    }

    void keyNames()
    {
        // The enumerator's name is the exact text of the JSON member, so renaming a key changes
        // which member is read.
        QCOMPARE(jsonName(Item::K::id), QStringLiteral("id"));
        QCOMPARE(jsonName(Item::K::name), QStringLiteral("name"));
        QCOMPARE(jsonName(Envelope<Item>::CodingKeys::data), QStringLiteral("data"));
    }
};

// The test class is defined in a .cpp file, so moc's output for its Q_OBJECT has to be included
// after it.
VEZARU_TEST_MAIN(TestJson)
#include "tst_json.moc"
