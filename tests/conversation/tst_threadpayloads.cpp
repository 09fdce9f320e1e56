/*
 * Checks how JSON replies become ThreadPayload, ThreadRow, ThreadAttachment and ThreadTurn values,
 * and how a goal id becomes a request path and a cache key. Qt Test runs a slot ending in _data
 * first, then calls the slot it is named after once per row; that slot fetches the columns,
 * decodes the JSON and compares. The behaviour pinned down is lenient: a field of the wrong type
 * is converted, falls back to a default or stays unset, while a top-level value that is no object
 * gives no result. The slots build their own values and share no state, so their order does not
 * matter.
 */
#include "PayloadFixtures.h"
#include "TestMain.h"
#include "conversation/ThreadPayload.h"
#include "goals/GoalThreadResource.h"

#include <QTest>
#include <QUrl>
#include <QUrlQuery>

// Qt Test finds the tests as private slots through the meta-object. Q_OBJECT stands in a source
// file here, so the .moc include at the end is needed to supply that code.
class TestThreadPayloads : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Decodes a whole stored reply, so the fields are checked side by side; the tables below take
    // the edge cases one at a time.
    void recordedReply()
    {
        const auto thread = decodeFixture<ThreadPayload>(QStringLiteral("thread.json"));
        QCOMPARE(thread.items.size(), 4);
        QVERIFY(thread.truncated);
        QVERIFY(thread.attach);
        // The total is read from the reply and is not a count of the rows: 7 here, against 4
        // items.
        QCOMPARE(thread.total, 7);
        QCOMPARE(thread.partial->text, QStringLiteral("I'm drafting the reply ")); // kept untrimmed
        QVERIFY(thread.partial->tool);
        QCOMPARE(thread.turn->queued, 2);
        QCOMPARE(thread.turn->queuedNote(), QStringLiteral("2 messages waiting until this one is done"));

        const ThreadRow &sent = thread.items.at(0);
        QCOMPARE(sent.attachments.size(), 3);
        QCOMPARE(sent.attachments.at(0),
                 ThreadAttachment::make("report.pdf", "pdf", "0123456789abcdef0123456789abcdef", 48213));
        QCOMPARE(sent.attachments.at(1).id, QString()); // upper case is no file id
        QCOMPARE(sent.attachments.at(1).size, 0);
        QCOMPARE(sent.attachments.at(2).id, QString());
        QCOMPARE(sent.attachments.at(2).size, 12);
        QCOMPARE(sent.attachments.at(2).kind, QStringLiteral("file"));
        // The text and the file line are joined by a newline. All three names are listed,
        // including the two files whose ids are empty.
        QCOMPARE(sent.displayText(), QStringLiteral("Can you look at these?\nSent: report.pdf, photo.jpg, notes.txt"));
        QCOMPARE(sent.cid, QStringLiteral("c-01"));

        // The extra parentheses are needed because the preprocessor would split the macro's
        // arguments at the comma inside the braces.
        QCOMPARE(thread.items.at(1).choices, (QStringList{"Yes", "No"}));
        QCOMPARE(thread.items.at(1).pid, QStringLiteral("d-7f3a9c"));
        const ThreadRow &odd = thread.items.at(2);
        QCOMPARE(odd.text, QStringLiteral("5"));
        QVERIFY(odd.choices.isEmpty());
        QVERIFY(odd.attachments.isEmpty());
        // A row with empty text still takes its place in the list and keeps its rid.
        QCOMPARE(thread.items.at(3).text, QString());
        QCOMPARE(thread.items.at(3).rid, QStringLiteral("99"));
    }

    void attachment_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("id");
        QTest::addColumn<qint64>("size");
        // Accepted as a file id: 32 lower-case hex characters. The rows below change one property
        // of it at a time.
        const QByteArray hex = "0123456789abcdef0123456789abcdef";
        QTest::newRow("defaults") << QByteArray(R"({"name":"a"})") << "a"
                                  << "file"
                                  << "" << qint64(0);
        QTest::newRow("empty object") << QByteArray("{}") << "a file"
                                      << "file"
                                      << "" << qint64(0);
        QTest::newRow("file id kept") << QByteArray("{\"id\":\"" + hex + "\"}") << "a file"
                                      << "file" << QString::fromLatin1(hex) << qint64(0);
        // Same length and digits, with a to f in upper case. The id is dropped, not lowered, and
        // the rest of the attachment is still read.
        QTest::newRow("upper case id") << QByteArray("{\"id\":\"" + hex.toUpper() + "\"}") << "a file"
                                       << "file"
                                       << "" << qint64(0);
        QTest::newRow("31 chars") << QByteArray("{\"id\":\"" + hex.left(31) + "\"}") << "a file"
                                  << "file"
                                  << "" << qint64(0);
        // Name and kind take a number or a boolean as its text: 12 becomes "12" and true becomes
        // "true".
        QTest::newRow("numeric name") << QByteArray(R"({"name":12,"kind":true})") << "12"
                                      << "true"
                                      << "" << qint64(0);
        QTest::newRow("negative size") << QByteArray(R"({"size":-5})") << "a file"
                                       << "file"
                                       << "" << qint64(0);
        // The fraction is cut off, not rounded: 12.9 gives 12, not 13.
        QTest::newRow("fractional size") << QByteArray(R"({"size":12.9})") << "a file"
                                         << "file"
                                         << "" << qint64(12);
        // The conversion does not run the other way: a number can become a name, but the text "12"
        // is not parsed as a size and gives 0.
        QTest::newRow("size as text") << QByteArray(R"({"size":"12"})") << "a file"
                                      << "file"
                                      << "" << qint64(0);
    }
    void attachment()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QString, id);
        QFETCH(qint64, size);
        const auto a = decodeJson<ThreadAttachment>(json);
        // Must come before the dereferences below; QVERIFY leaves the slot when there is no
        // result.
        QVERIFY(a);
        QCOMPARE(a->name, name);
        QCOMPARE(a->kind, kind);
        QCOMPARE(a->id, id);
        // A refused id is stored as an empty string, so an empty id and "no file id" are the same
        // state.
        QCOMPARE(a->hasFileID(), !id.isEmpty());
        QCOMPARE(a->size, size);
    }

    void attachmentsOfARow()
    {
        // The 7 is skipped and the attachment beside it survives, so one bad entry does not cost
        // the row its other files.
        const auto row = decodeJson<ThreadRow>(R"({"att":[{"name":"a"},7]})");
        QCOMPARE(row->attachments, (QList<ThreadAttachment>{ThreadAttachment::make("a", "file", "", 0)}));
        // An "att" that is not a list counts as no attachments, and the row's other fields are
        // still read.
        QVERIFY(decodeJson<ThreadRow>(R"({"att":5,"text":"still read"})")->attachments.isEmpty());
        QCOMPARE(decodeJson<ThreadRow>(R"({"att":5,"text":"still read"})")->text, QStringLiteral("still read"));
        // The factory applies the same rules as decoding: "not an id" becomes an empty id and -3
        // becomes 0, so the two values compare equal.
        QCOMPARE(ThreadAttachment::make("n", "k", "not an id", -3), ThreadAttachment::make("n", "k", "", 0));
    }

    void rowText_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("choices");
        QTest::newRow("number") << QByteArray(R"({"text":5})") << "5" << 0;
        QTest::newRow("boolean") << QByteArray(R"({"text":true})") << "true" << 0;
        // Numbers and booleans turn into text, but an object has no text form here and leaves the
        // string empty.
        QTest::newRow("object") << QByteArray(R"({"text":{}})") << "" << 0;
        QTest::newRow("two choices") << QByteArray(R"({"choices":["Yes","No"]})") << "" << 2;
        // Choices are all or nothing: the 2 empties the whole list, so "Yes" is lost as well.
        // Attachments differ, as there only the bad entry is skipped.
        QTest::newRow("mixed choices") << QByteArray(R"({"choices":["Yes",2]})") << "" << 0;
        QTest::newRow("choices not a list") << QByteArray(R"({"choices":"Yes"})") << "" << 0;
    }
    void rowText()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, text);
        QFETCH(int, choices);
        const auto row = decodeJson<ThreadRow>(json);
        QCOMPARE(row->text, text);
        QCOMPARE(row->choices.size(), choices);
    }

    void displayText_data()
    {
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text only") << "in"
                                   << "hello" << QStringList() << "hello";
        // With no text the file line stands alone, without a leading newline.
        QTest::newRow("file only") << "in"
                                   << "" << QStringList{"a.pdf"} << "Sent: a.pdf";
        QTest::newRow("both") << "in"
                              << "see" << QStringList{"report.pdf", "photo.jpg"} << "see\nSent: report.pdf, photo.jpg";
        QTest::newRow("from the assistant") << "out"
                                            << "" << QStringList{"a.pdf"} << "Attached: a.pdf";
        // The exact word "in" gives "Sent"; the other values tried, "IN", "out" and an empty
        // string, give "Attached".
        QTest::newRow("dir compared exactly") << "IN"
                                              << "" << QStringList{"a.pdf"} << "Attached: a.pdf";
        QTest::newRow("no dir") << ""
                                << "" << QStringList{"a.pdf"} << "Attached: a.pdf";
    }
    void displayText()
    {
        QFETCH(QString, dir);
        QFETCH(QString, text);
        QFETCH(QStringList, files);
        QFETCH(QString, expected);
        // Built by hand instead of decoded, so the wording is tested apart from the JSON rules.
        ThreadRow row;
        row.dir = dir;
        row.text = text;
        for (const QString &f : files)
            row.attachments.append(ThreadAttachment::make(f, "file", "", 1));
        QCOMPARE(row.displayText(), expected);
        // With no files the line is absent, not an empty string, which is why "hello" comes back
        // without a trailing newline.
        QCOMPARE(row.attachmentLine().has_value(), !files.isEmpty());
    }

    void listID()
    {
        // Without a file id the list id is made from the position and the name: position 2 and
        // "notes.txt" give "n2|notes.txt". With a file id, as in the second case, the id is
        // returned as it is and the position 5 plays no part.
        QCOMPARE(ThreadAttachment::make("notes.txt", "file", "", 0).listID(2), QStringLiteral("n2|notes.txt"));
        const QString hex = QStringLiteral("0123456789abcdef0123456789abcdef");
        QCOMPARE(ThreadAttachment::make("x", "file", hex, 0).listID(5), hex);
    }

    // A partial exists when its text is a string with something besides white space, and a turn
    // when "running" is the JSON value true. Anything else leaves the optional empty.
    void partialAndTurn_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("partial");
        QTest::addColumn<bool>("turn");
        QTest::addColumn<qint64>("queued");
        QTest::newRow("blank partial") << QByteArray(R"({"partial":{"text":" \n\t "}})") << false << false << qint64(0);
        QTest::newRow("partial without text")
            << QByteArray(R"({"partial":{"started":"x"}})") << false << false << qint64(0);
        // Unlike a row's text, a number is not converted here, so there is no partial at all.
        QTest::newRow("partial numeric text") << QByteArray(R"({"partial":{"text":5}})") << false << false << qint64(0);
        // Blankness decides whether the partial is kept, but the text itself is not what gets
        // trimmed; the recorded reply above shows its trailing space surviving.
        QTest::newRow("partial kept") << QByteArray(R"({"partial":{"text":"a "}})") << true << false << qint64(0);
        // The queue length 2 is lost along with the turn, because a turn that is not running is
        // not kept.
        QTest::newRow("turn not running")
            << QByteArray(R"({"turn":{"running":false,"queued":2}})") << false << false << qint64(0);
        QTest::newRow("turn without running") << QByteArray(R"({"turn":{"queued":2}})") << false << false << qint64(0);
        QTest::newRow("running as text") << QByteArray(R"({"turn":{"running":"true"}})") << false << false << qint64(0);
        QTest::newRow("running") << QByteArray(R"({"turn":{"running":true}})") << false << true << qint64(0);
        QTest::newRow("negative queue") << QByteArray(R"({"turn":{"running":true,"queued":-1}})") << false << true
                                        << qint64(0);
        // Cut off like a file size: 3.5 gives 3.
        QTest::newRow("queue") << QByteArray(R"({"turn":{"running":true,"queued":3.5}})") << false << true << qint64(3);
    }
    void partialAndTurn()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, partial);
        QFETCH(bool, turn);
        QFETCH(qint64, queued);
        const auto thread = decodeJson<ThreadPayload>(json);
        QVERIFY(thread);
        QCOMPARE(thread->partial.has_value(), partial);
        QCOMPARE(thread->turn.has_value(), turn);
        // The queue belongs to the turn, so the zeros in rows without a turn are fillers that are
        // not compared.
        if (thread->turn)
            QCOMPARE(thread->turn->queued, queued);
    }

    void total_data()
    {
        QTest::addColumn<QByteArray>("json");
        // An invalid QVariant stands for "no total", which a plain number column could not tell
        // apart from 0.
        QTest::addColumn<QVariant>("total");
        // JSON has one number type, so 7.0 counts as the whole number 7.
        QTest::newRow("whole double") << QByteArray(R"({"total":7.0})") << QVariant(qint64(7));
        QTest::newRow("text") << QByteArray(R"({"total":"7"})") << QVariant();
        QTest::newRow("missing") << QByteArray(R"({})") << QVariant();
    }
    void total()
    {
        QFETCH(QByteArray, json);
        QFETCH(QVariant, total);
        const auto thread = decodeJson<ThreadPayload>(json);
        QCOMPARE(thread->total.has_value(), total.isValid());
        if (thread->total)
            QCOMPARE(*thread->total, total.toLongLong());
    }

    void queuedNote()
    {
        QCOMPARE((ThreadTurn{"", 0}.queuedNote()), std::nullopt);
        // Decoding turns a negative queue into 0, but a turn built directly can still hold -1, so
        // the note has its own check for it.
        QCOMPARE((ThreadTurn{"", -1}.queuedNote()), std::nullopt);
        // One message takes the singular, two take the plural; zero or less gives no note.
        QCOMPARE((ThreadTurn{"", 1}.queuedNote()), QStringLiteral("1 message waiting until this one is done"));
        QCOMPARE((ThreadTurn{"", 2}.queuedNote()), QStringLiteral("2 messages waiting until this one is done"));
        QCOMPARE(ThreadTurn::stopWord, QStringLiteral("stop"));
    }

    void pollDelay()
    {
        // One flag, whichever it is, is enough to shorten the delay from 3.0 to 1.2.
        QCOMPARE(ThreadPayload::pollDelay(false, false, false), 3.0);
        QCOMPARE(ThreadPayload::pollDelay(true, false, false), 1.2);
        QCOMPARE(ThreadPayload::pollDelay(false, true, false), 1.2);
        QCOMPARE(ThreadPayload::pollDelay(false, false, true), 1.2);
    }

    void notAnObject()
    {
        // An array or a string at the top level gives no result, whereas a wrong type inside the
        // object, such as "items" holding an object, just leaves that list empty.
        QVERIFY(!decodeJson<ThreadPayload>("[]"));
        QVERIFY(!decodeJson<ThreadRow>("\"row\""));
        QCOMPARE(decodeJson<ThreadPayload>(R"({"items":{"a":1}})")->items.size(), 0);
    }

    // The goal id cannot add query items or path pieces to the request.
    void goalThreadPath_data()
    {
        QTest::addColumn<QString>("goalId");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("cacheKey");
        QTest::newRow("plain") << "g-wedding_2"
                               << "goal-thread?goal=g-wedding_2"
                               << "goal-thread.g-wedding_2";
        // Unencoded, the & would end the goal value and start a second query item, open=1. As %26
        // and %3D both characters stay part of the id.
        QTest::newRow("query injection") << "g1&open=1"
                                         << "goal-thread?goal=g1%26open%3D1"
                                         << "goal-thread.g1%26open%3D1";
        // Slashes become %2F while dots stay as they are. The key shows three dots in a row: one
        // from the "goal-thread." prefix and two from the id.
        QTest::newRow("path pieces") << "../../resolve"
                                     << "goal-thread?goal=..%2F..%2Fresolve"
                                     << "goal-thread...%2F..%2Fresolve";
        // A bare # would start the URL's fragment and cut the id short after "a b".
        QTest::newRow("fragment and space") << "a b#c"
                                            << "goal-thread?goal=a%20b%23c"
                                            << "goal-thread.a%20b%23c";
        // Non-ASCII letters are encoded byte by byte from UTF-8, so this one letter gives %C3%A9.
        QTest::newRow("non-ASCII") << QStringLiteral("g-\u00e9") << "goal-thread?goal=g-%C3%A9"
                                   << "goal-thread.g-%C3%A9";
    }
    void goalThreadPath()
    {
        QFETCH(QString, goalId);
        QFETCH(QString, path);
        QFETCH(QString, cacheKey);
        QCOMPARE(GoalThreadResource::path(goalId), path);
        QCOMPARE(GoalThreadResource::cacheKey(goalId), cacheKey);
        QVERIFY(!GoalThreadResource::cacheKey(goalId).contains(u'/'));
        // Read back as a URL, the query holds exactly the one goal item.
        const QUrl url(QStringLiteral("https://h/api/dash/") + path);
        // Splitting the query with Qt's own parser checks the meaning of the path, not just its
        // spelling: the id has to come back unchanged, and the "../" pieces must not have altered
        // the URL's path.
        const QUrlQuery query(url);
        QCOMPARE(query.queryItems(QUrl::FullyDecoded).size(), 1);
        QCOMPARE(query.queryItemValue(QStringLiteral("goal"), QUrl::FullyDecoded), goalId);
        QCOMPARE(url.path(), QStringLiteral("/api/dash/goal-thread"));
    }
};

VEZARU_TEST_MAIN(TestThreadPayloads)
#include "tst_threadpayloads.moc"
