/*
 * Checks how MemoryFactsPayload reads memory JSON, builds the body for a review decision and words
 * the correction message. JSON text goes through parse and then decode, with no service or client
 * involved. Values of the wrong kind are dropped or fall back to defaults, while a top level that
 * is not an object is refused. The message tests pin down how a long fact is cut.
 */
#include "TestMain.h"
#include "learning/MemoryFactsPayload.h"

#include <QFile>
#include <QTest>

namespace {
// Bad JSON here is a mistake in the test itself, so it ends the program and is not mistaken for a
// refusal by decode.
JSONValue parse(const QByteArray &json)
{
    auto value = JSONValue::fromJson(json);
    if (!value)
        qFatal("test JSON does not parse: %s", qPrintable(value.error()));
    return *value;
}

// VEZARU_TEST_DATA must be a string literal set by the build, since it is joined to the folder
// name at compile time.
JSONValue recorded(const QString &name)
{
    QFile file(QStringLiteral(VEZARU_TEST_DATA "/memory/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing test data %s", qPrintable(name));
    return parse(file.readAll());
}
} // namespace

class TestMemoryFacts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void recordedPayload()
    {
        const auto payload = MemoryFactsPayload::decode(recorded(QStringLiteral("memory-facts.json")));
        QVERIFY(payload);
        QCOMPARE(payload->groups.size(), 1); // the text element is dropped
        const auto &facts = payload->groups[0].facts;
        QCOMPARE(facts.size(), 3); // the number element is dropped
        QCOMPARE(facts[0].sourceLabel, QStringLiteral("From an email"));
        QCOMPARE(facts[1].id, QStringLiteral("7"));
        QCOMPARE(facts[1].hidden, false); // only JSON true counts
        QCOMPARE(facts[2].text, QString());
        QCOMPARE(facts[2].date, QStringLiteral("20250301"));
        QCOMPARE(payload->receipts.size(), 1);
        QCOMPARE(payload->staged[0].reason, QStringLiteral("You mentioned it once"));
        QCOMPARE(payload->changed[0].now, QStringLiteral("Works at Globex"));
        // QCOMPARE wants the same type on both sides, hence the qint64.
        QCOMPARE(payload->total, qint64(12));
        QCOMPARE(payload->absent, false);
        QVERIFY(payload->notCovered.isEmpty()); // one number spoils the list
        QVERIFY(payload->forgetScope.startsWith(QStringLiteral("Forgetting")));
    }

    // The reads column says whether decode should succeed. In the rows where it is false the total
    // is a filler that defaults() does not look at.
    void defaults_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<qint64>("total");
        QTest::newRow("empty object") << QByteArray("{}") << true << qint64(0);
        QTest::newRow("total as text") << QByteArray(R"({"total":"15"})") << true << qint64(0);
        // The fraction is cut towards zero, so -2.9 gives -2; rounding down would give -3.
        QTest::newRow("negative fraction") << QByteArray(R"({"total":-2.9})") << true << qint64(-2);
        // An object and a text where lists belong become empty lists, and the total beside them is
        // still read as 3.
        QTest::newRow("lists of the wrong kind")
            << QByteArray(R"({"groups":{},"staged":"x","total":3})") << true << qint64(3);
        QTest::newRow("array") << QByteArray("[]") << false << qint64(0);
        QTest::newRow("null") << QByteArray("null") << false << qint64(0);
    }
    void defaults()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, reads);
        QFETCH(qint64, total);
        const auto payload = MemoryFactsPayload::decode(parse(json));
        QCOMPARE(payload.ok(), reads);
        if (payload) {
            QCOMPARE(payload->total, total);
            QVERIFY(payload->groups.isEmpty());
            QVERIFY(payload->staged.isEmpty());
        }
    }

    // Joining the first two fields without a mark between them would give "ABC" for both a and b,
    // so the id has to keep the boundary. The third field is not part of the identity: a2 differs
    // from a there and has the same id.
    void changeIdentity()
    {
        const MemoryFactsPayload::Change a{QStringLiteral("A"), QStringLiteral("BC"), {}, {}};
        const MemoryFactsPayload::Change b{QStringLiteral("AB"), QStringLiteral("C"), {}, {}};
        const MemoryFactsPayload::Change a2{QStringLiteral("A"), QStringLiteral("BC"), QStringLiteral("g"), {}};
        QVERIFY(a.id() != b.id());
        QCOMPARE(a.id(), a2.id());
    }

    void reviewBody()
    {
        const JSONValue keep(MemoryFactsPayload::reviewBody(QStringLiteral("h1"), true));
        const JSONValue reject(MemoryFactsPayload::reviewBody(QStringLiteral("h1"), false));
        QCOMPARE(keep, parse(R"({"id":"h1","decision":"keep"})"));
        QCOMPARE(reject, parse(R"({"id":"h1","decision":"reject"})"));
    }

    // The limit of 200 counts characters as a reader sees them, not QChar units.
    void correctionMessage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("quoted");
        // Three emoji of two code units each and two joiners of one make 8 units for a single
        // visible character. In the row built from it, 201 of them are cut to 200, which is still
        // 1600 units.
        const QString family = QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467"); // one character
        QTest::newRow("short") << QStringLiteral("Lives in Haifa") << QStringLiteral("Lives in Haifa");
        QTest::newRow("exactly 200") << QString(200, QLatin1Char('x')) << QString(200, QLatin1Char('x'));
        QTest::newRow("250 cut to 200") << QString(250, QLatin1Char('y')) << QString(200, QLatin1Char('y'));
        QTest::newRow("clusters count once") << family.repeated(201) << family.repeated(200);
        const QString smile = QString::fromUtf8("\U0001F600"); // two code units
        // The text is 199 letters and 2 emoji, 201 characters in all. Keeping 200 leaves one emoji
        // and 201 code units; a cut at 200 units would split its surrogate pair.
        QTest::newRow("emoji at the cut stays whole")
            << QString(199, QLatin1Char('z')) + smile.repeated(2) << QString(199, QLatin1Char('z')) + smile;
    }
    // The message stops right after "The right version is: ", leaving the corrected text to be
    // added at the end.
    void correctionMessage()
    {
        QFETCH(QString, text);
        QFETCH(QString, quoted);
        QCOMPARE(MemoryFactsPayload::correctionMessage(text, QStringLiteral("mail")),
                 QString(QStringLiteral("Please fix this in your memory and save the corrected line ending with "
                                        "\"(source: correction, mail)\". It says: \"")
                         + quoted + QStringLiteral("\". The right version is: ")));
    }
};

VEZARU_TEST_MAIN(TestMemoryFacts)
#include "tst_memoryfacts.moc"
