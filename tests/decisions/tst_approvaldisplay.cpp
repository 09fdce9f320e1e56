/*
 * Checks how ApprovalDisplay::fields turns a draft into the labelled rows and body text of its
 * display. The data rows pair a draft, recorded or written inline as JSON, with the expected
 * result, and the fields slot compares the two with times shown for New York. A separate slot goes
 * through another recorded list, whose drafts must give no fields.
 */
#include "PayloadFixtures.h"
#include "TestMain.h"
#include "decisions/Approval.h"
#include "decisions/ApprovalsPayload.h"

#include <QTimeZone>

namespace {
// A fixed zone keeps the expected texts the same on every machine. The early March times below
// fall before daylight saving starts, so New York is five hours behind UTC.
const QTimeZone newYork("America/New_York");

// Joins label and value without trimming, so stray or kept spaces show up in the comparison, as in
// "Amount= 12 ".
QStringList rowTexts(const QList<DraftFields::Row> &rows)
{
    QStringList out;
    for (const auto &row : rows)
        out.append(row.label + QLatin1Char('=') + row.value);
    return out;
}

// The recorded dash reply's drafts, by id.
Approval recordedDraft(const QString &id)
{
    // Decoded on the first call only; later calls search the same payload and return a copy of the
    // draft.
    static const auto payload = decodeFixture<ApprovalsPayload>(QStringLiteral("approvals.json"));
    for (const Approval &approval : payload.items)
        if (approval.id == id)
            return approval;
    // Ends the whole run, so a mistyped id cannot pass as an empty draft that happens to have no
    // fields.
    qFatal("no recorded approval %s", qPrintable(id));
    return {};
}

Approval inlineDraft(const QByteArray &json)
{
    auto approval = decodeJson<Approval>(json);
    // Stops the run on bad JSON, because the data rows need a real draft and have no way to expect
    // a decoding error.
    if (!approval)
        qFatal("test approval does not decode: %s", qPrintable(approval.error()));
    return *approval;
}
} // namespace

class TestApprovalDisplay : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Drafts whose display block is absent, and the shapes the block's rows and body take.
    void fields_data()
    {
        // When hasFields is false the rows and body columns are not compared; they are only filled
        // in to complete the row.
        QTest::addColumn<Approval>("approval");
        QTest::addColumn<bool>("hasFields");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("body");

        QTest::newRow("recorded reply: From, facts, the mail's own body")
            << recordedDraft("d-7f3a9c") << true
            << QStringList{"From=me@example.com", "To=Dana Whitfield", "When=Thu, Mar 6, 6:00 PM to 7:00 PM",
                           "Sent=2025-03-04T09:12:44Z"}
            << "Hi Dana,\n\nThe deposit went out this morning.\n\nBest";
        QTest::newRow("recorded block that is not an object")
            << recordedDraft("d-81bb02") << false << QStringList{} << "";
        QTest::newRow("recorded draft without a block") << recordedDraft("d-a1b2c3") << false << QStringList{} << "";
        // An empty block still counts as a block: the result has a value, with no rows and an
        // empty body. In the two rows before this one there is no value at all.
        QTest::newRow("recorded empty block of an unknown tool")
            << recordedDraft("d-9c0011") << true << QStringList{} << "";

        // The From row comes from the draft's own sender, not from the block's facts.
        QTest::newRow("block body wins over the mail's")
            << inlineDraft(R"({"id":"a","type":"outlook_mail_send","from":"me@x.com",
                               "args":{"body":"own"},"display":{"body":"Shown"}})")
            << true << QStringList{"From=me@x.com"} << "Shown";
        QTest::newRow("mail without a sender has no From row")
            << inlineDraft(R"({"id":"a","type":"outlook_mail_send","args":{"body":"own"},"display":{}})") << true
            << QStringList{} << "own";
        // The tool type decides whether the sender and the mail's own body are used. With an empty
        // type both are ignored, though the draft has them.
        QTest::newRow("untyped mail is not a mail tool")
            << inlineDraft(R"({"id":"a","type":"","from":"me@x.com","args":{"body":"own"},"display":{}})") << true
            << QStringList{} << "";
        QTest::newRow("chat message keeps no body of its own")
            << inlineDraft(R"({"id":"a","type":"slack_send_message","from":"me@x.com",
                               "args":{"text":"Shipped"},"display":{}})")
            << true << QStringList{} << "";
        // The first comment is added to the post's own body after a blank line, under a fixed
        // heading.
        QTest::newRow("post falls back to its own body")
            << inlineDraft(R"({"id":"a","type":"social_post","args":{"body":"Hi","first_comment":"c"},
                               "display":{"facts":[{"label":"On","value":"Bluesky"}]}})")
            << true << QStringList{"On=Bluesky"} << "Hi\n\nFirst comment (attaches right after):\nc";
        // An empty body in the block does not bring in "Agenda" from the arguments for a calendar
        // draft.
        QTest::newRow("calendar body stays empty")
            << inlineDraft(R"({"id":"a","type":"calendar_create","args":{"body":"Agenda"},"display":{"body":""}})")
            << true << QStringList{} << "";

        // Only facts flagged as time are reformatted: 15:00 UTC becomes 10:00 AM, a bare date is
        // marked all day, and text that is not a time passes through. The last fact has a valid
        // timestamp but no flag, so it stays raw.
        QTest::newRow("time facts") << inlineDraft(R"({"id":"a","type":"web_task","display":{"facts":[
                   {"label":"At","value":"2025-03-04T15:00:00Z","time":true},
                   {"label":"Day","value":"2025-03-04","time":true},
                   {"label":"Soon","value":"next week","time":true},
                   {"label":"Raw","value":"2025-03-04T15:00:00Z"}]}})")
                                    << true
                                    << QStringList{"At=Tue, Mar 4, 10:00 AM", "Day=Tue, Mar 4 (all day)",
                                                   "Soon=next week", "Raw=2025-03-04T15:00:00Z"}
                                    << "";
        // The when flag wins over time and value, so "x" never appears. For Late, 04:30 and 05:30
        // UTC are 11:30 PM on 4 March and 12:30 AM on 5 March, so both dates are named. An end
        // alone reads "Ends", and a blank start and end give no row.
        QTest::newRow("when facts use start and end, not the value")
            << inlineDraft(R"({"id":"a","type":"web_task","display":{"facts":[
                   {"label":"Trip","value":"x","time":true,"when":true,"start":"2025-03-04","end":"2025-03-06"},
                   {"label":"Late","when":true,"start":"2025-03-05T04:30:00Z","end":"2025-03-05T05:30:00Z"},
                   {"label":"Due","when":true,"end":"2025-03-04T15:00:00Z"},
                   {"label":"Empty","value":"x","when":true,"start":" \t","end":""}]}})")
            << true
            << QStringList{"Trip=Tue, Mar 4 to Thu, Mar 6", "Late=Tue, Mar 4, 11:30 PM to Wed, Mar 5, 12:30 AM",
                           "Due=Ends Tue, Mar 4, 10:00 AM"}
            << "";
        // Blankness is judged with whitespace ignored, but a value that is kept is shown with its
        // spaces.
        QTest::newRow("blank facts give no row; others keep their spaces")
            << inlineDraft(R"({"id":"a","type":"gmail_send","display":{"facts":[
                   {"label":"Blank","value":" \t "},{"label":"None"},{"label":"Amount","value":" 12 "},
                   {"label":"Empty time","value":"","time":true}]}})")
            << true << QStringList{"Amount= 12 "} << "";
    }
    void fields()
    {
        QFETCH(Approval, approval);
        QFETCH(bool, hasFields);
        QFETCH(QStringList, rows);
        QFETCH(QString, body);
        const auto fields = ApprovalDisplay::fields(approval, newYork);
        QCOMPARE(fields.has_value(), hasFields);
        // Stops before the optional is dereferenced; the comparison above has already confirmed
        // that no fields were expected.
        if (!fields)
            return;
        QCOMPARE(rowTexts(fields->rows), rows);
        QCOMPARE(fields->body, body);
    }

    // None of the recorded drafts of the approvals list carries a block: the card
    // keeps showing their own fields.
    void recordedListHasNoBlocks()
    {
        QFile file(QStringLiteral(VEZARU_TEST_DATA "/approvals/approvals.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const auto payload = decodeJson<ApprovalsPayload>(file.readAll());
        QVERIFY(payload);
        // Without this an empty list would skip the loop and the test would pass without checking
        // a draft.
        QVERIFY(!payload->items.isEmpty());
        for (const Approval &approval : payload->items)
            QVERIFY2(!ApprovalDisplay::fields(approval, newYork), qPrintable(approval.id));
    }
};

VEZARU_TEST_MAIN(TestApprovalDisplay)
#include "tst_approvaldisplay.moc"
