/*
 * Checks how JSON from the service becomes approval payloads: which drafts survive, which fields
 * fall back to empty, and how the count of open drafts is found. One test reads a recorded reply
 * end to end, another breaks one number at a time in a whole answer, and the others work on small
 * snippets or hand-built values. The tests hold no shared state and can run in any order. A
 * payload that is not an object, or a draft without a text id, is refused; other bad values cost a
 * field or a list element.
 */
#include "PayloadFixtures.h"
#include "TestMain.h"
#include "decisions/ApprovalsPayload.h"
#include "net/APIClient.h"

#include <QTest>

// A slot whose name ends in _data is not a test itself: Qt Test calls it to fill the table for the
// slot it is named after, which then runs once per row.
class TestApprovalPayloads : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void recordedReply()
    {
        const auto payload = decodeFixture<ApprovalsPayload>(QStringLiteral("approvals.json"));
        QStringList ids;
        for (const Approval &a : payload.items)
            ids << a.id;
        // No id, a number, and a numeric id are dropped; failed drafts stay.
        QCOMPARE(ids, (QStringList{"d-7f3a9c", "d-81bb02", "d-9c0011", "d-a1b2c3"}));
        // The count is of open drafts, so it is smaller than the list: of the four kept, those at
        // index 1 and 2 are failed.
        QCOMPARE(payload.count, 2);
        QVERIFY(!payload.absent);

        const Approval &mail = payload.items.at(0);
        QCOMPARE(mail.type, QStringLiteral("gmail_send"));
        QCOMPARE(mail.kind, QStringLiteral("reply"));
        QCOMPARE(mail.from, QStringLiteral("me@example.com"));
        QCOMPARE(mail.goal, QStringLiteral("g-wedding"));
        QCOMPARE(mail.argText(QStringLiteral("subject")), QStringLiteral("Re: Venue deposit"));
        QCOMPARE(mail.argText(QStringLiteral("priority")), QStringLiteral("2"));
        QCOMPARE(mail.argText(QStringLiteral("to")), std::nullopt);
        // A null argument is present but has no text: arg returns it as a JSON null, whereas
        // argText returns nothing for it.
        QVERIFY(mail.arg(QStringLiteral("cc"))->isNull());
        QVERIFY(!mail.isFailed());

        QVERIFY(mail.display);
        const ApprovalDisplay &d = *mail.display;
        QCOMPARE(d.facts.size(), 3); // the stray text is dropped
        QCOMPARE(d.facts.at(0), (ApprovalDisplay::Fact{"To", "Dana Whitfield", false, false, "", ""}));
        QVERIFY(d.facts.at(1).when);
        QCOMPARE(d.facts.at(1).start, QStringLiteral("2025-03-06T15:00:00-08:00"));
        QVERIFY(!d.facts.at(2).time); // "true" as text is not a flag
        QCOMPARE(d.lines.at(1), (ApprovalDisplay::Line{"Catering tasting", "2.5", "40", "true"}));
        QCOMPARE(d.total, QStringLiteral("125"));
        QCOMPARE(d.changes, (QList<ApprovalDisplay::Change>{{"Out of office", "On"}}));
        QCOMPARE(d.steps, (QStringList{"Send the reply", "Archive the thread"}));
        // Qt compares a null and an empty QString as equal, so this holds whether the body is
        // missing or empty.
        QCOMPARE(d.body, QString());
        QCOMPARE(d.rollback, QStringLiteral("You can unsend for 30 seconds."));
        QCOMPARE(d.held->badge(), QStringLiteral("Held by the reviewer"));
        QCOMPARE(d.check, QStringLiteral("Checked against your calendar"));
        QCOMPARE(d.shapedBy, QStringList{"Reply to vendors within a day"});
        // The closing sentence is added by whyText, which does so for gmail_send but not for the
        // rule tool in whyText_data.
        QCOMPARE(ApprovalDisplay::whyText(d, mail.type),
                 QStringLiteral("Dana asked twice this week. Approving covers this one only."));

        const Approval &calendar = payload.items.at(1);
        QVERIFY(calendar.isFailed());
        QCOMPARE(calendar.summary, QStringLiteral("42"));
        QVERIFY(!calendar.display);

        const Approval &invoice = payload.items.at(2);
        QVERIFY(invoice.isFailed());
        QVERIFY(invoice.args.isEmpty());
        QVERIFY(invoice.display);
        QVERIFY(!invoice.display->held); // a hold with empty text is none
        QVERIFY(invoice.display->steps.isEmpty()); // one number empties the list
        QVERIFY(invoice.display->facts.isEmpty());

        const Approval &slack = payload.items.at(3);
        QVERIFY(!slack.failed); // "yes" is not a flag
        QCOMPARE(slack.created, QString());
        QCOMPARE(slack.goal, QString());
        QCOMPARE(slack.from, QStringLiteral("true"));
        QCOMPARE(slack.argText(QStringLiteral("text")), std::nullopt);
        QCOMPARE(slack.argText(QStringLiteral("channel")), QStringLiteral("#general"));
    }

    // One number beyond a double, anywhere in the answer, costs only the field
    // or record that holds it; the rest of the list is kept.
    void outOfRangeNumberLosesOnlyItsField_data()
    {
        QTest::addColumn<QByteArray>("at"); // the placeholder the number replaces
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<int>("args");
        // An empty name matches no placeholder, so all eight get their normal values. The two
        // arguments counted are subject and n of the first record.
        QTest::newRow("nothing out of range") << QByteArray() << QStringList{"d-1", "d-2"} << qint64(5) << "Dear" << 2;
        // The whole args object is lost, not just n: the readable subject goes with it, which
        // leaves 0 arguments.
        QTest::newRow("an argument") << QByteArray("ARG") << QStringList{"d-1", "d-2"} << qint64(5) << "Dear" << 0;
        // The number sits in a list inside the second record's args. Depth makes no difference:
        // that record loses all its arguments but stays listed.
        QTest::newRow("deep in an argument")
            << QByteArray("DEEP") << QStringList{"d-1", "d-2"} << qint64(5) << "second" << 0;
        QTest::newRow("the summary") << QByteArray("SUMMARY") << QStringList{"d-1", "d-2"} << qint64(5) << "" << 2;
        // Without a usable service count the payload counts its own open drafts, here d-1 and d-2,
        // giving 2 instead of 5.
        QTest::newRow("the count") << QByteArray("COUNT") << QStringList{"d-1", "d-2"} << qint64(2) << "Dear" << 2;
        // An unreadable id drops the record, so the first item is now d-2, with its own summary
        // and its two arguments subject and to.
        QTest::newRow("the id") << QByteArray("ID") << QStringList{"d-2"} << qint64(5) << "second" << 2;
        QTest::newRow("the display") << QByteArray("TOTAL") << QStringList{"d-1", "d-2"} << qint64(5) << "Dear" << 2;
        QTest::newRow("a member nobody reads")
            << QByteArray("EXTRA") << QStringList{"d-1", "d-2"} << qint64(5) << "Dear" << 2;
        // The element is not an object even in the baseline, where it is 7, so it is dropped
        // either way; the out-of-range number must not take its neighbours along.
        QTest::newRow("a list element") << QByteArray("ELEMENT") << QStringList{"d-1", "d-2"} << qint64(5) << "Dear"
                                        << 2;
    }
    void outOfRangeNumberLosesOnlyItsField()
    {
        QFETCH(QByteArray, at);
        QFETCH(QStringList, ids);
        QFETCH(qint64, count);
        QFETCH(QString, summary);
        QFETCH(int, args);
        // The upper-case words are placeholders. Replacing is case sensitive and hits each
        // occurrence, so no placeholder may be part of another one or of the fixed text.
        QByteArray answer = R"({"ok":true,"data":{"count":COUNT,"items":[)"
                            R"({"id":ID,"type":"gmail_send","summary":SUMMARY,"args":{"subject":"Hi","n":ARG},)"
                            R"("display":{"why":"asked","total":TOTAL},"extra":EXTRA},ELEMENT,)"
                            R"({"id":"d-2","summary":"second","args":{"subject":"Yo","to":["a",DEEP]}}]}})";
        const QList<std::pair<QByteArray, QByteArray>> normal{
            {"COUNT", "5"},  {"ID", "\"d-1\""}, {"SUMMARY", "\"Dear\""}, {"ARG", "3"},
            {"TOTAL", "12"}, {"EXTRA", "null"}, {"ELEMENT", "7"},        {"DEEP", "\"b\""}};
        // -1e400 is valid JSON but far beyond the largest double, which is about 1.8e308 in size.
        for (const auto &[name, value] : normal)
            answer.replace(name, name == at ? QByteArray("-1e400") : value);

        // Decoding starts from the full envelope, so the number has to get past the JSON parser
        // too: a parser that refused it would lose the whole list.
        const APIResult<ApprovalsPayload> payload = APIClient::decodeEnvelope<ApprovalsPayload>(answer);
        QVERIFY(payload);
        QStringList seen;
        for (const Approval &a : payload->items)
            seen << a.id;
        QCOMPARE(seen, ids);
        QCOMPARE(payload->count, count);
        // The summary and arguments are those of the record the number is in.
        const Approval &looked = at == "DEEP" ? payload->items.last() : payload->items.first();
        QCOMPARE(looked.summary, summary);
        QCOMPARE(looked.args.size(), args);
        // In the rows for the id and for DEEP the record looked at is d-2, which has no display to
        // check.
        if (looked.id == u"d-1") {
            QVERIFY(looked.display);
            QCOMPARE(looked.display->why, QStringLiteral("asked"));
        }
    }

    void itemsAndCount_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("items");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<bool>("absent");
        QTest::newRow("failed flag not counted")
            << QByteArray(R"({"items":[{"id":"a","failed":true},{"id":"b"}]})") << 2 << qint64(1) << false;
        // A numeric count from the service is taken even when it does not match the list: 7 for
        // two items, one of them failed.
        QTest::newRow("service count wins")
            << QByteArray(R"({"items":[{"id":"a","status":"failed"},{"id":"b"}],"count":7})") << 2 << qint64(7)
            << false;
        QTest::newRow("fractional count cut") << QByteArray(R"({"items":[],"count":3.9})") << 0 << qint64(3) << false;
        // Text is not accepted as a count even when it reads as a number, so the one open draft is
        // counted: 1, not 9.
        QTest::newRow("text count ignored")
            << QByteArray(R"({"items":[{"id":"a"}],"count":"9"})") << 1 << qint64(1) << false;
        QTest::newRow("no id dropped") << QByteArray(R"({"items":[{"status":"failed"}]})") << 0 << qint64(0) << false;
        QTest::newRow("absent") << QByteArray(R"({"absent":true})") << 0 << qint64(0) << true;
        QTest::newRow("absent as text") << QByteArray(R"({"absent":"yes"})") << 0 << qint64(0) << false;
        QTest::newRow("items not a list") << QByteArray(R"({"items":{"id":"a"}})") << 0 << qint64(0) << false;
        QTest::newRow("items null") << QByteArray(R"({"items":null})") << 0 << qint64(0) << false;
    }
    void itemsAndCount()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, items);
        QFETCH(qint64, count);
        QFETCH(bool, absent);
        const auto payload = decodeJson<ApprovalsPayload>(json);
        QVERIFY(payload);
        QCOMPARE(payload->items.size(), items);
        QCOMPARE(payload->count, count);
        QCOMPARE(payload->absent, absent);
    }

    void payloadMustBeAnObject()
    {
        QVERIFY(!decodeJson<ApprovalsPayload>("[]"));
        QVERIFY(!decodeJson<ApprovalsPayload>("\"approvals\""));
        // The refusal must also reach through the envelope: ok is true here, yet data is a list.
        QVERIFY(!Envelope<ApprovalsPayload>::fromJson(R"({"ok":true,"data":[1]})"));
    }

    void approvalFields()
    {
        // Wrong types are handled field by field: text for display gives none, a list for args
        // gives no arguments, 1 is not a flag, and the number 5 becomes the text "5".
        const auto a = decodeJson<Approval>(R"({"id":"a","display":"x","args":[1],"failed":1,"type":5})");
        QVERIFY(a);
        QVERIFY(!a->display);
        QVERIFY(a->args.isEmpty());
        QVERIFY(!a->failed);
        QCOMPARE(a->type, QStringLiteral("5"));
        QVERIFY(!decodeJson<Approval>(R"({"id":null})"));
        // Unlike type, an id is not converted from a number, so 3 is refused.
        QVERIFY(!decodeJson<Approval>(R"({"id":3})"));
        QVERIFY(decodeJson<Approval>(R"({"id":""})")); // present as a string is enough here
    }

    void argText_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QVariant>("expected");
        // The doubled backslash leaves an escape for the JSON parser to turn into a line break; a
        // raw line break inside a JSON string would not parse.
        QTest::newRow("blank with line break") << QByteArray("\"  \\n \"") << QVariant();
        QTest::newRow("empty") << QByteArray("\"\"") << QVariant();
        // Blankness is judged without the padding, but the text itself is returned untrimmed.
        QTest::newRow("padded word kept") << QByteArray("\" hi \"") << QVariant(" hi ");
        QTest::newRow("number") << QByteArray("3") << QVariant("3");
        QTest::newRow("boolean") << QByteArray("false") << QVariant("false");
        QTest::newRow("array") << QByteArray("[\"a\"]") << QVariant();
        QTest::newRow("null") << QByteArray("null") << QVariant();
    }
    void argText()
    {
        QFETCH(QByteArray, value);
        QFETCH(QVariant, expected);
        const auto a = decodeJson<Approval>(R"({"id":"a","args":{"k":)" + value + "}}");
        const auto text = a->argText(QStringLiteral("k"));
        QCOMPARE(text.has_value(), expected.isValid());
        if (text)
            QCOMPARE(*text, expected.toString());
        QCOMPARE(a->argText(QStringLiteral("missing")), std::nullopt);
    }

    void equalityIgnoresMemberOrder()
    {
        // The second draft has the same content in another order, with 1.0 for 1 and total as
        // text. Arguments compare as numbers and total is text once decoded, so neither difference
        // counts.
        const auto a = decodeJson<Approval>(R"({"id":"a","args":{"x":1,"y":[true]},"display":{"why":"w","total":1}})");
        const auto b
            = decodeJson<Approval>(R"({"display":{"total":"1","why":"w"},"args":{"y":[true],"x":1.0},"id":"a"})");
        QCOMPARE(*a, *b);
        // Equal values need equal hashes under the same seed, or lookups in a QHash or QSet would
        // miss them.
        QCOMPARE(qHash(*a, 3), qHash(*b, 3));
        const auto c = decodeJson<Approval>(R"({"id":"a","args":{"x":1,"y":[true]},"display":{"why":"w2","total":1}})");
        QVERIFY(!(*a == *c));
        const auto noDisplay = decodeJson<Approval>(R"({"id":"a","args":{"x":1,"y":[true]}})");
        QVERIFY(!(*a == *noDisplay));
    }

    void countWithoutService()
    {
        const auto items
            = decodeJson<ApprovalsPayload>(R"({"items":[{"id":"a","status":"failed"},{"id":"b"},{"id":"c"}]})")->items;
        // One of the three drafts is failed, so counting gives 2; a count that is passed in, such
        // as 9, replaces it without being matched against the list.
        QCOMPARE(ApprovalsPayload::make(false, items).count, 2);
        QCOMPARE(ApprovalsPayload::make(false, items, 9).count, 9);
    }

    void displayBlock_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("facts");
        QTest::addColumn<int>("steps");
        QTest::addColumn<bool>("held");
        QTest::addColumn<QString>("total");
        // The two lists treat a bad element differently: one number empties steps, while facts
        // drops only the 3 and keeps 1.
        QTest::newRow("steps with a number")
            << QByteArray(R"({"steps":["a",1],"facts":[{"label":"x"},3]})") << 1 << 0 << false << "";
        QTest::newRow("held without text")
            << QByteArray(R"({"held":{"by":"reviewer","text":""}})") << 0 << 0 << false << "";
        // The text is not trimmed before the test for emptiness, so two spaces are enough to keep
        // the hold.
        QTest::newRow("held of spaces stays")
            << QByteArray(R"({"held":{"by":"x","text":"  "}})") << 0 << 0 << true << "";
        QTest::newRow("held not an object") << QByteArray(R"({"held":"reviewer"})") << 0 << 0 << false << "";
        QTest::newRow("total as number") << QByteArray(R"({"total":125})") << 0 << 0 << false << "125";
        QTest::newRow("total as object") << QByteArray(R"({"total":{}})") << 0 << 0 << false << "";
        QTest::newRow("steps null") << QByteArray(R"({"steps":null,"facts":null})") << 0 << 0 << false << "";
    }
    void displayBlock()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, facts);
        QFETCH(int, steps);
        QFETCH(bool, held);
        QFETCH(QString, total);
        const auto d = decodeJson<ApprovalDisplay>(json);
        QVERIFY(d);
        QCOMPARE(d->facts.size(), facts);
        QCOMPARE(d->steps.size(), steps);
        QCOMPARE(d->held.has_value(), held);
        QCOMPARE(d->total, total);
    }

    void factFlags()
    {
        // Both flags take only a JSON true: the text "true" and the number 1 leave them false.
        // start is a text field, so the number 5 is kept as "5".
        const auto f = decodeJson<ApprovalDisplay::Fact>(R"({"label":"L","time":"true","when":1,"start":5})");
        QCOMPARE(*f, (ApprovalDisplay::Fact{"L", "", false, false, "5", ""}));
        QVERIFY(decodeJson<ApprovalDisplay::Fact>(R"({"time":true})")->time);
        QVERIFY(!decodeJson<ApprovalDisplay::Fact>("[]"));
    }

    void whyText_data()
    {
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("expected");
        // A reason that is blank once trimmed gives nothing at all, so the closing note does not
        // stand alone.
        QTest::newRow("only spaces") << " \t "
                                     << "gmail_send"
                                     << "";
        QTest::newRow("only spaces, rule") << "  "
                                           << "correction_rule_accept"
                                           << "";
        QTest::newRow("trimmed with note") << " Asked twice. "
                                           << "gmail_send"
                                           << "Asked twice. Approving covers this one only.";
        QTest::newRow("rule has no note") << "\tYou said so.\t"
                                          << "correction_rule_accept"
                                          << "You said so.";
        // Trimming takes spaces and tabs but not line breaks, so the note follows the last line
        // break after one space.
        QTest::newRow("line breaks stay") << "\nWhy\n"
                                          << "x"
                                          << "\nWhy\n Approving covers this one only.";
    }
    void whyText()
    {
        QFETCH(QString, why);
        QFETCH(QString, tool);
        QFETCH(QString, expected);
        ApprovalDisplay d;
        d.why = why;
        QCOMPARE(ApprovalDisplay::whyText(d, tool), expected);
    }

    void heldBadge()
    {
        QCOMPARE((ApprovalDisplay::Held{"reviewer", "t"}.badge()), QStringLiteral("Held by the reviewer"));
        // The match is exact and case sensitive: Reviewer with a capital gets the same general
        // text as an empty holder.
        QCOMPARE((ApprovalDisplay::Held{"Reviewer", "t"}.badge()), QStringLiteral("Held for your tap"));
        QCOMPARE((ApprovalDisplay::Held{"", "t"}.badge()), QStringLiteral("Held for your tap"));
    }
};

VEZARU_TEST_MAIN(TestApprovalPayloads)
#include "tst_approvalpayloads.moc"
