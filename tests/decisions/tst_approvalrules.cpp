/*
 * Checks the wording and classification that approval drafts get: kinds and button labels,
 * headlines, explanations, field rows, countdowns, times, and the test for old drafts that speak
 * of today. Several tables name drafts by id, which draft() looks up in the recorded list; other
 * tests build a draft by hand or from inline JSON. The recorded list is parsed once and shared
 * read-only, so the tests can run in any order. Times are checked in a fixed zone and against a
 * clock set by hand, so results depend on neither the machine's zone nor its time.
 */
#include "TestMain.h"
#include "base/JSONValue.h"
#include "decisions/Approval.h"
#include "decisions/ApprovalRules.h"

#include <QFile>
#include <QTest>

namespace {
// On the dates used here New York is five hours behind UTC, so 15:00Z reads 10:00 AM. Naming the
// zone keeps the expected texts the same on a machine set to another one.
const QTimeZone newYork("America/New_York");

// Broken test JSON is a mistake in the test data, not a result to report, so qFatal ends the whole
// program instead of failing one row. That also makes the final dereference valid.
JSONValue parse(const QByteArray &json)
{
    auto value = JSONValue::fromJson(json);
    if (!value)
        qFatal("test JSON does not parse: %s", qPrintable(value.error()));
    return *value;
}

// Inline test drafts may leave out the id that every listed draft has.
Approval approvalFrom(const JSONValue &json)
{
    // A value that is not an object becomes an empty one, so it still decodes, as a draft with
    // nothing but the added id.
    JSONValue::Object members = json.objectValue().value_or(JSONValue::Object());
    // Decoding refuses a draft without a text id. Only a missing id is filled in: one of the wrong
    // type is kept, makes decoding fail and so ends the run.
    if (!members.contains(QStringLiteral("id")))
        members.insert(QStringLiteral("id"), JSONValue(QStringLiteral("inline")));
    auto approval = Approval::decode(JSONValue(members));
    if (!approval)
        qFatal("test approval does not decode: %s", qPrintable(approval.error()));
    return *approval;
}

// The recorded approvals list, by id.
const QHash<QString, Approval> &recorded()
{
    // The list is read and decoded on first use and kept for the rest of the run, so the reference
    // handed out stays valid and the tests share one unchanging copy.
    static const QHash<QString, Approval> byId = [] {
        QFile file(QStringLiteral(VEZARU_TEST_DATA "/approvals/approvals.json"));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("missing recorded approvals");
        QHash<QString, Approval> out;
        // The dereference here needs items to be present, and the one in the loop needs it to be a
        // list; the recorded file must keep that shape.
        const JSONValue items = *parse(file.readAll())[QStringLiteral("items")];
        for (const JSONValue &item : *items.arrayPtr()) {
            const Approval approval = approvalFrom(item);
            // A repeated id would silently replace the earlier draft, so ids in the recorded list
            // have to be unique.
            out.insert(approval.id, approval);
        }
        return out;
    }();
    return byId;
}

Approval draft(const QString &id)
{
    // QHash returns a default value for an unknown key, so without this check a misspelt id would
    // be tested as an empty draft.
    if (!recorded().contains(id))
        qFatal("no recorded approval %s", qPrintable(id));
    return recorded().value(id);
}

// The trailing underscore is needed because inline is a C++ keyword. The JSON may leave out the
// id, which approvalFrom adds.
Approval inline_(const char *json)
{
    return approvalFrom(parse(QByteArray(json)));
}

// Joins label and value with an equals sign so that a set of rows compares as one list, order
// included, and a failure shows readable text.
QStringList rowTexts(const QList<DraftFields::Row> &rows)
{
    QStringList out;
    for (const auto &row : rows)
        out.append(row.label + QLatin1Char('=') + row.value);
    return out;
}
} // namespace

class TestApprovalRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void kinds_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("approve");
        QTest::addColumn<QString>("progress");
        // The headline kind is a second, coarser grouping that does not follow from the key: slack
        // is a message but groups with email, while imessage and zoom fall under other.
        QTest::addColumn<QString>("headlineKind");
        const auto row = [](const char *id, const char *key, const char *label, const char *approve,
                            const char *progress, const char *headlineKind) {
            // The row is named after the draft id, so a failure points straight at the recorded
            // draft.
            QTest::newRow(id) << QString(id) << QString(key) << QString(label) << QString(approve) << QString(progress)
                              << QString(headlineKind);
        };
        row("mail-new", "email", "New email", "Approve and send", "Sending", "email");
        row("mail-reply", "reply", "Reply", "Approve and send", "Sending", "email");
        row("mail-fwd", "reply", "Reply", "Approve and send", "Sending", "email");
        row("mail-subject-number", "email", "New email", "Approve and send", "Sending", "email");
        row("mail-untyped", "email", "New email", "Approve and send", "Sending", "email");
        // This draft counts as a reply although its fields are those of a channel message, as its
        // Channel row in draftFields_data shows. The words for button and progress follow the
        // reply key.
        row("reply-kind-slack", "reply", "Reply", "Approve and send", "Sending", "email");
        row("slack", "message", "Message", "Approve and send", "Sending", "email");
        row("imessage", "text", "Text", "Approve and send", "Sending", "other");
        row("calendar", "calendar", "Calendar", "Approve and add", "Adding to your calendar", "meeting");
        row("calendar-respond", "calendar", "Calendar reply", "Approve and add", "Adding to your calendar", "meeting");
        // Zoom shares the calendar key, and with it the button and progress words, but has its own
        // label and headline kind.
        row("zoom", "calendar", "Meeting", "Approve and add", "Adding to your calendar", "other");
        // Button and progress words are chosen separately: a post has the plain Approve on the
        // button, yet reads Sending while it runs.
        row("social", "social", "Post", "Approve", "Sending", "other");
        row("gift", "gift", "Gift", "Approve and send", "Sending", "other");
        row("invoice", "invoice", "Invoice", "Approve", "Applying", "other");
        row("rule-revoke", "rule", "Trusted sender", "Approve", "Applying", "other");
        row("routine", "routine", "Reminder", "Approve", "Applying", "other");
        row("web", "web", "Web page", "Approve", "Applying", "other");
        row("vip", "setting", "Setting", "Approve", "Applying", "other");
        row("rules-no-field", "setting", "Setting", "Approve", "Applying", "other");
        row("tone-unknown-tool", "setting", "Setting", "Approve", "Applying", "other");
        row("field-number", "other", "Action", "Approve", "Applying", "other");
        row("unknown", "other", "Action", "Approve", "Applying", "other");
    }
    void kinds()
    {
        QFETCH(QString, id);
        QFETCH(QString, key);
        QFETCH(QString, label);
        QFETCH(QString, approve);
        QFETCH(QString, progress);
        QFETCH(QString, headlineKind);
        const Approval approval = draft(id);
        QCOMPARE(ApprovalRules::kind(approval), (ApprovalKind{key, label}));
        // The words are looked up by key and not by label, so calendar, calendar-respond and zoom
        // share theirs.
        QCOMPARE(ApprovalRules::approveLabel(key), approve);
        QCOMPARE(ApprovalRules::progressWord(key), progress);
        QCOMPARE(ApprovalRules::headlineKind(approval), headlineKind);
    }

    void replySubjects_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("key");
        QTest::newRow("Re:") << "Re: x"
                             << "reply";
        // Case does not matter, nor do blanks before the word or between it and the colon: "RE :"
        // here and the padded "Fwd:" below both count as replies.
        QTest::newRow("RE :") << "RE : x"
                              << "reply";
        QTest::newRow("fw:") << "fw: x"
                             << "reply";
        QTest::newRow("Fwd:") << "  Fwd: x"
                              << "reply";
        // The colon is required, and the prefix must be the whole word before it, so neither this
        // subject nor "Regarding:" makes a reply.
        QTest::newRow("Re without colon") << "Re lunch"
                                          << "email";
        QTest::newRow("Regarding") << "Regarding: x"
                                   << "email";
    }
    void replySubjects()
    {
        QFETCH(QString, subject);
        QFETCH(QString, key);
        // Built by hand and without an id, which only decoding asks for. The subject is the sole
        // argument, so nothing but it and the type can decide the kind.
        Approval approval;
        approval.type = QStringLiteral("gmail_send");
        approval.args.insert(QStringLiteral("subject"), JSONValue(subject));
        QCOMPARE(ApprovalRules::kind(approval).key, key);
    }

    void countdownLines_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<int>("seconds"); // -99: none
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("compact");
        // One second is singular in the long line; the short form leaves out the unit and so needs
        // no plural.
        QTest::newRow("one second") << "email" << false << 1 << "Sending in 1 second"
                                    << "Sending in 1";
        QTest::newRow("cancel four") << "email" << true << 4 << "Canceling in 4 seconds"
                                     << "Canceling in 4";
        // When canceling, the kind's own progress word gives way to Canceling. With no seconds to
        // show, the long line says now and the short one ends in dots.
        QTest::newRow("cancel none") << "reply" << true << -99 << "Canceling now"
                                     << "Canceling...";
        QTest::newRow("calendar zero") << "calendar" << false << 0 << "Adding to your calendar now"
                                       << "Adding to your calendar...";
        // A count that has run past zero reads like zero, so a late update does not show a
        // negative number.
        QTest::newRow("negative") << "web" << false << -3 << "Applying now"
                                  << "Applying...";
        // A key the rules do not know falls back to Sending, unlike the known key other, which
        // gives Applying.
        QTest::newRow("unknown kind") << "mystery" << false << 2 << "Sending in 2 seconds"
                                      << "Sending in 2";
    }
    void countdownLines()
    {
        QFETCH(QString, kind);
        QFETCH(bool, cancel);
        QFETCH(int, seconds);
        QFETCH(QString, line);
        QFETCH(QString, compact);
        const DecisionAction action = cancel ? DecisionAction::Cancel : DecisionAction::Approve;
        // -99 can mark a missing count because no row uses it as a real one. The -3 of the
        // negative row has to get through as a value, so a plain test for below zero would not do.
        const std::optional<int> left = seconds == -99 ? std::nullopt : std::optional(seconds);
        QCOMPARE(ApprovalRules::countdownLine(kind, action, left), line);
        QCOMPARE(ApprovalRules::shortCountdown(kind, action, left), compact);
        // The button for an unknown key is the plain Approve, although its countdown says Sending
        // as it does for mail.
        QCOMPARE(ApprovalRules::approveLabel(QStringLiteral("mystery")), QStringLiteral("Approve"));
    }

    void draftFields_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("body");
        QTest::newRow("mail-new") << "mail-new"
                                  << QStringList{"From=me@example.com", "To=dana@example.com, lee@example.com",
                                                 "Subject=Q3 report"}
                                  << "Hi Dana,\nHere it is.";
        QTest::newRow("mail-reply") << "mail-reply" << QStringList{"To=Sam", "Subject=Re: Lunch plans"}
                                    << "Noon works.";
        QTest::newRow("blank subject dropped") << "mail-blank-subject" << QStringList{} << "b";
        // The subject row shows what was written, padding included, even though the prefix makes
        // the same draft a reply in kinds_data.
        QTest::newRow("subject kept as read")
            << "mail-fwd" << QStringList{"Cc=x@y.z", "Subject=  Fwd : Contract"} << "";
        QTest::newRow("slack text wins") << "slack" << QStringList{"Channel=#general"} << "Shipped";
        QTest::newRow("slack message") << "reply-kind-slack" << QStringList{"Channel=#ops"} << "On it";
        // This kind has no layout of its own: each argument becomes a row, and the body stays
        // empty even though one row is labelled Text. The order of the rows is part of the
        // expectation.
        QTest::newRow("imessage: one row per argument")
            << "imessage" << QStringList{"Zeta=true", "Text=Running late", "To=Mom"} << "";
        QTest::newRow("calendar") << "calendar"
                                  << QStringList{"Title=42", "When=Tue, Mar 4, 10:00 AM to 11:00 AM",
                                                 "Attendees=a@x.com, b@x.com", "Location=Room 4"}
                                  << "Agenda";
        QTest::newRow("calendar object title")
            << "calendar-object-title" << QStringList{"Title=Offsite planning", "When=Tue, Mar 4 to Thu, Mar 6"} << "";
        QTest::newRow("calendar respond")
            << "calendar-respond" << QStringList{"Event=Board meeting", "Response=yes"} << "";
        // Generic rows show times as they were sent, in UTC. The explanation of the same draft in
        // headlines_data turns 23:30Z and 00:30Z into 6:30 PM to 7:30 PM on Mar 4.
        QTest::newRow("zoom: one row per argument")
            << "zoom" << QStringList{"End=2025-03-05T00:30:00Z", "Start=2025-03-04T23:30:00Z", "Topic=Design review"}
            << "";
        // The first comment is appended to the post in the body, after a blank line and a heading,
        // so both texts can be read in one place.
        QTest::newRow("social") << "social" << QStringList{"Platform=LinkedIn"}
                                << "We launched!\n\nFirst comment (attaches right after):\nLink: example.com";
        QTest::newRow("social default") << "social-default" << QStringList{"Platform=Social"} << "Hi";
        QTest::newRow("social bluesky") << "social-bluesky" << QStringList{"Platform=Bluesky"} << "";
        QTest::newRow("gift") << "gift" << QStringList{"To=Ana", "Gift=Tea set", "Amount=40"} << "Note: Thank you!";
        QTest::newRow("invoice") << "invoice" << QStringList{"Customer=Acme", "Amount=1,200.00", "Invoice=1042"}
                                 << "March work";
        QTest::newRow("invoice empty") << "invoice-create" << QStringList{} << "";
        // Rules and settings give no rows and no body; what they would change is told by
        // explanation instead, see headlines_data.
        QTest::newRow("rule") << "rule-create" << QStringList{} << "";
        QTest::newRow("setting") << "vip" << QStringList{} << "";
        // A field that holds a number does not make this a setting: kinds_data gives it the key
        // other, and here it is listed like any argument.
        QTest::newRow("field number") << "field-number" << QStringList{"Alpha=x", "Field=5"} << "";
        QTest::newRow("unknown tool") << "unknown" << QStringList{"Big=B", "Alpha=x", "Zeta=1"} << "";
    }
    void draftFields()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, rows);
        QFETCH(QString, body);
        const DraftFields fields = ApprovalRules::draftFields(draft(id), newYork);
        QCOMPARE(rowTexts(fields.rows), rows);
        QCOMPARE(fields.body, body);
    }

    void mailHeader()
    {
        const DraftFields mail = ApprovalRules::draftFields(draft(QStringLiteral("mail-reply")), newYork);
        // The headline already says Lunch plans and the subject differs from it only by its "Re:",
        // so the subject row is left out. With the headline Other, below, it stays.
        QCOMPARE(rowTexts(ApprovalRules::mailHeader(mail, QStringLiteral("Lunch plans"), false)),
                 QStringList{"To=Sam"});
        QCOMPARE(rowTexts(ApprovalRules::mailHeader(mail, QStringLiteral("Other"), false)),
                 (QStringList{"To=Sam", "Subject=Re: Lunch plans"}));
        const DraftFields post = ApprovalRules::draftFields(draft(QStringLiteral("social")), newYork);
        QCOMPARE(rowTexts(ApprovalRules::mailHeader(post, QString(), false)), QStringList{"Platform=LinkedIn"});
        // With the last argument set, the same post gives no header rows at all.
        QVERIFY(ApprovalRules::mailHeader(post, QString(), true).isEmpty());
        QCOMPARE(mail.value(QStringLiteral("To")), std::optional(QStringLiteral("Sam")));
        // Rows are looked up by their label exactly as shown, so the lower-case form finds
        // nothing.
        QVERIFY(!mail.value(QStringLiteral("to")));
    }

    void timeRange_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("text");
        // A date without a time is a whole day and is not moved between zones: taken as midnight
        // UTC, it would fall on Mar 3 in New York.
        QTest::newRow("one day") << "2025-03-04"
                                 << ""
                                 << "Tue, Mar 4 (all day)";
        QTest::newRow("trimmed day") << " \t2025-03-04 "
                                     << ""
                                     << "Tue, Mar 4 (all day)";
        // An end on the same day adds nothing, so the text is that of a single day and not a range
        // from Tuesday to Tuesday.
        QTest::newRow("same day twice") << "2025-03-04"
                                        << "2025-03-04"
                                        << "Tue, Mar 4 (all day)";
        QTest::newRow("days") << "2025-03-04"
                              << "2025-03-06"
                              << "Tue, Mar 4 to Thu, Mar 6";
        // Text that is not a date is passed through as written, so the reader still sees what was
        // proposed.
        QTest::newRow("unreadable") << "next week"
                                    << ""
                                    << "next week";
        QTest::newRow("both unreadable") << "next week"
                                         << "after"
                                         << "next week to after";
        QTest::newRow("only an end") << ""
                                     << "2025-03-04T15:00:00Z"
                                     << "Ends Tue, Mar 4, 10:00 AM";
        // A lone end day gets no all day mark, unlike a lone start day.
        QTest::newRow("only an end day") << ""
                                         << "2025-03-04"
                                         << "Ends Tue, Mar 4";
        QTest::newRow("timed, no end") << "2025-03-04T15:00:00Z"
                                       << ""
                                       << "Tue, Mar 4, 10:00 AM";
        // Both ends fall on Mar 4 in New York, so the date is said once: 15:00Z gives 10:00 AM and
        // 16:30Z gives 11:30 AM.
        QTest::newRow("timed, same day") << "2025-03-04T15:00:00Z"
                                         << "2025-03-04T16:30:00Z"
                                         << "Tue, Mar 4, 10:00 AM to 11:30 AM";
        // Both instants are on Mar 5 in UTC but lie on either side of midnight in New York, at
        // 11:30 PM and 12:30 AM. The days have to be compared in the local zone, or the second
        // date would be missing.
        QTest::newRow("timed, across midnight") << "2025-03-05T04:30:00Z"
                                                << "2025-03-05T05:30:00Z"
                                                << "Tue, Mar 4, 11:30 PM to Wed, Mar 5, 12:30 AM";
        QTest::newRow("nothing") << " "
                                 << ""
                                 << "";
    }
    void timeRange()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, text);
        QCOMPARE(ApprovalRules::timeRange(start, end, newYork), text);
    }

    void humanize_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("snake") << "first_comment"
                               << "First Comment";
        // Only the first letter of a word is raised; a capital further in does not split it.
        QTest::newRow("camel") << "dailyCap"
                               << "DailyCap";
        // The ending after the dot is dropped, and a hyphen becomes a space just as an underscore
        // does.
        QTest::newRow("file") << "report-q3.pdf"
                              << "Report Q3";
        QTest::newRow("empty") << ""
                               << "";
        // Joiners at the start vanish and a run of them gives one space, whereas spaces already in
        // the text are kept, as the next row shows.
        QTest::newRow("leading joiners") << "__a--b"
                                         << "A B";
        QTest::newRow("double space") << "a  b"
                                      << "A  B";
        // First letters outside the basic plane, and ones built from two scalars.
        QTest::newRow("letter beyond the basic plane")
            << QString::fromUtf8("\U00010428x_\U00010429y") << QString::fromUtf8("\U00010400x \U00010401y");
        // An emoji has no capital form and takes two UTF-16 units, so it must pass through whole;
        // working on single units could break the pair.
        QTest::newRow("emoji first") << QString::fromUtf8("\U0001F600_smile") << QString::fromUtf8("\U0001F600 Smile");
        // The first letter and its accent are separate code points: the letter is raised and the
        // accent stays behind it. The accented letter further on does not start a word and is left
        // alone.
        QTest::newRow("combining mark") << QString::fromUtf8("e\u0301t\u00e9_ok")
                                        << QString::fromUtf8("E\u0301t\u00e9 Ok");
    }
    void humanize()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(ApprovalRules::humanize(in), out);
    }

    void bodyKey()
    {
        // The argument that holds the main text differs by draft, here text, body and message, so
        // callers must ask for the key and not assume one name.
        QCOMPARE(ApprovalRules::bodyKey(draft(QStringLiteral("slack"))), std::optional(QStringLiteral("text")));
        QCOMPARE(ApprovalRules::bodyKey(draft(QStringLiteral("mail-new"))), std::optional(QStringLiteral("body")));
        QCOMPARE(ApprovalRules::bodyKey(draft(QStringLiteral("gift"))), std::optional(QStringLiteral("message")));
        // An argument counts as the body only if it is text, so the number and the null are both
        // passed over.
        QVERIFY(!ApprovalRules::bodyKey(inline_(R"({"args":{"body":5,"text":null}})")));
        // There is no text here, so the readable start alone has to satisfy the check; "soon" in
        // the next line is not a time and does not.
        QVERIFY(ApprovalRules::hasTextOrStart(inline_(R"({"args":{"start":"2025-03-04T10:00:00Z"}})")));
        QVERIFY(!ApprovalRules::hasTextOrStart(inline_(R"({"args":{"start":"soon"}})")));
    }

    void headlines_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QString>("explanation");
        const auto row = [](const char *id, const QString &headline, const QString &explanation) {
            QTest::newRow(id) << QString(id) << headline << explanation;
        };
        // An empty explanation is a valid result: the mail, slack and social drafts in this table
        // have only a headline.
        row("mail-new", "Email Dana about the Q3 report", "");
        row("mail-reply", "Lunch plans", "");
        row("mail-stop-words", "Lunch plans", "");
        row("mail-reply-about", "Reply to Sam about Lunch plans", "");
        row("mail-address-left", "Send Lunch plans to pat@example.com", "");
        // This fixed sentence stands in where no better headline is found; the unknown draft at
        // the end of the table gets it too.
        row("mail-fwd", "A draft is ready for your approval.", "");
        row("slack", "Post in #general", "");
        row("imessage", "Text Mom", "Texts Mom from your own iMessage.");
        // The headline need not repeat the title: 42 appears only in the explanation, next to the
        // same time range that draftFields_data expects in the When row.
        row("calendar", "Team sync, room 4",
            "Puts \"42\" on your calendar, Tue, Mar 4, 10:00 AM to 11:00 AM, and invites a@x.com, b@x.com.");
        row("calendar-object-title", "Offsite",
            "Puts \"Offsite planning\" on your calendar, Tue, Mar 4 to Thu, Mar 6.");
        row("calendar-respond", "Accept Board meeting", "Replies yes \"Board meeting\".");
        row("zoom", "Zoom with Ana",
            "Creates a Zoom meeting \"Design review\" for Tue, Mar 4, 6:30 PM to 7:30 PM and sends the invite.");
        row("social", "Post the launch", "");
        row("gift", "Send a gift", "Sends Tea set to Ana (40).");
        row("invoice", "Invoice Acme", "Sends an invoice for Acme of 1,200.00.");
        row("invoice-create", "Invoice", "Creates an invoice for the customer.");
        // The explanation spells out how far the standing permission reaches: the addresses
        // covered, the limit of 3 a day and the receipts.
        row("rule-create", "Trust the bank",
            "From now on, emails to bank@example.com, tax@example.com send without asking you first, up to 3 a "
            "day. You get a receipt each time.");
        row("rule-revoke", "Stop trusting the bank",
            "Stops a send-without-asking rule. Those emails wait for your tap again.");
        row("routine", "Remind me", "Sets a reminder at 8:00 (Mondays): \"Water the plants\".");
        row("routine-retire", "Stop reminder", "Stops a reminder you set up.");
        row("web", "Read the page", "Opens https://example.com/news and reads it for you.");
        row("vip", "Add support desk to your VIP list", "Adds support desk to the people who always reach you.");
        row("quiet-empty", "Update Quiet", "Sets quiet hours to .");
        row("rules-no-field", "Change a setting for me", "Changes A Setting.");
        row("tone-unknown-tool", "Update Tone: warm", "It will write in a warm tone.");
        row("field-number", "Numbered", "");
        row("unknown", "A draft is ready for your approval.", "");
    }
    void headlines()
    {
        QFETCH(QString, id);
        QFETCH(QString, headline);
        QFETCH(QString, explanation);
        const Approval approval = draft(id);
        QCOMPARE(ApprovalRules::headline(approval), headline);
        // The explanation takes a zone because it writes out times; the headline is made without
        // one.
        QCOMPARE(ApprovalRules::explanation(approval, newYork), explanation);
    }

    void settingsTexts_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QString>("explanation");
        QTest::newRow("vip remove") << "vip_remove"
                                    << "Ana"
                                    << "Remove Ana from your VIP list"
                                    << "Removes Ana from the people who always reach you.";
        QTest::newRow("vip add empty") << "vip_add"
                                       << ""
                                       << "Update Vip Add"
                                       << "Adds  to the people who always reach you.";
        // Keywords have no headline of their own, so the general pattern applies: Update, the
        // field name made readable, then the value. The explanation still has its own sentence.
        QTest::newRow("keyword add") << "keyword_add"
                                     << "invoice"
                                     << "Update Keyword Add: invoice"
                                     << "Anything mentioning \"invoice\" will always reach you.";
        QTest::newRow("keyword remove") << "keyword_remove"
                                        << "promo"
                                        << "Update Keyword Remove: promo"
                                        << "\"promo\" will stop interrupting you.";
        QTest::newRow("quiet") << "quiet"
                               << "10pm-7am"
                               << "Set quiet hours to 10pm-7am"
                               << "Sets quiet hours to 10pm-7am.";
        // The headline leaves the signature text out, and only the explanation quotes it.
        QTest::newRow("signature") << "signature"
                                   << "Best, D"
                                   << "Update your email signature"
                                   << "Emails it sends for you will sign off \"Best, D\".";
        // Without a value the explanation describes the change in general terms instead of quoting
        // an empty text.
        QTest::newRow("signature empty") << "signature"
                                         << ""
                                         << "Update your email signature"
                                         << "Changes how emails it sends for you sign off.";
        QTest::newRow("name") << "cos_name"
                              << "Max"
                              << "Update Cos Name: Max"
                              << "Your Zurur iv Adoze will go by Max.";
        QTest::newRow("name empty") << "cos_name"
                                    << ""
                                    << "Update Cos Name"
                                    << "Changes the name your Zurur iv Adoze goes by.";
        QTest::newRow("tone empty") << "tone"
                                    << ""
                                    << "Update Tone"
                                    << "Changes the tone it writes in.";
        // A field without wording of its own shows its name in readable form in both texts:
        // digest_hour becomes Digest Hour.
        QTest::newRow("other") << "digest_hour"
                               << "9"
                               << "Update Digest Hour: 9"
                               << "Changes Digest Hour to 9.";
    }
    void settingsTexts()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, headline);
        QFETCH(QString, explanation);
        Approval approval;
        approval.type = QStringLiteral("rules_update");
        // No row expects this summary. For settings the headline is built from field and value, so
        // one taken from here would fail the test.
        approval.summary = QStringLiteral("Summary");
        approval.args.insert(QStringLiteral("field"), JSONValue(field));
        // The value is inserted even when it is empty, so those rows test an empty value and not a
        // missing argument.
        approval.args.insert(QStringLiteral("value"), JSONValue(value));
        QCOMPARE(ApprovalRules::headline(approval), headline);
        QCOMPARE(ApprovalRules::explanation(approval, newYork), explanation);
    }

    // A headline is never empty, even when cleaning leaves nothing.
    void headlineNeverEmpty()
    {
        // Stripping "Re:" would leave neither the subject nor the summary with any text, so the
        // uncleaned form is returned.
        QCOMPARE(ApprovalRules::headline(inline_(R"({"type":"gmail_send","summary":"Re:","args":{"subject":"Re:"}})")),
                 QStringLiteral("Re:"));
        // Stacked prefixes are removed one after another, whatever their case.
        QCOMPARE(ApprovalRules::cleanSubject(QStringLiteral("Re: Fwd: RE: Lunch")), QStringLiteral("Lunch"));
        // Only the outer space goes here. The marks and the date come back rather than an empty
        // text, while the next line shows the same kind of marks being cleaned up around real
        // words.
        QCOMPARE(ApprovalRules::cleanSummary(QStringLiteral(" , 2025-03-04 ;")), QStringLiteral(", 2025-03-04 ;"));
        QCOMPARE(ApprovalRules::cleanSummary(QStringLiteral("Lunch ,, ok ;: ")), QStringLiteral("Lunch, ok"));
    }

    void relativeTime_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << 1 << "just now";
        // A created time ahead of the clock, as when two machines disagree, reads as just now and
        // not as a negative age.
        QTest::newRow("in the future") << -30 << "just now";
        QTest::newRow("2") << 2 << "2 min ago";
        QTest::newRow("59") << 59 << "59 min ago";
        // Units are cut, not rounded: 119 minutes is still 1 hour, and 2879 minutes, one short of
        // two days, is still 1 day.
        QTest::newRow("119") << 119 << "1 hour ago";
        QTest::newRow("120") << 120 << "2 hours ago";
        QTest::newRow("1439") << 1439 << "23 hours ago";
        QTest::newRow("2879") << 2879 << "1 day ago";
        QTest::newRow("2880") << 2880 << "2 days ago";
    }
    void relativeTime()
    {
        QFETCH(int, minutes);
        QFETCH(QString, text);
        const QDateTime created = QDateTime::fromString(QStringLiteral("2025-03-04T09:00:00Z"), Qt::ISODate);
        // The extra 30 seconds catch rounding: 119 minutes and 30 seconds would turn into 2 hours
        // if the minutes were rounded up first.
        QCOMPARE(ApprovalRules::relativeTime(QStringLiteral("2025-03-04T09:00:00Z"),
                                             created.addSecs(qint64(minutes) * 60 + 30)),
                 text);
        // A time that cannot be read gives an empty text, so no made-up age is shown.
        QCOMPARE(ApprovalRules::relativeTime(QStringLiteral("yesterday"), created), QString());
    }

    void today_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("mentions");
        QTest::addColumn<bool>("earlierDay"); // seen on 2025-03-05 at 10:00 in New York
        // Age alone is not enough: the draft is from 2024, but nothing in its text is tied to a
        // day.
        QTest::newRow("nothing of today, old")
            << QByteArray(R"({"summary":"Budget","created":"2024-01-01T00:00:00Z"})") << false << false;
        // No created time is given at all, which counts as an earlier day once the text speaks of
        // today. The capital in Morning shows that case does not matter.
        QTest::newRow("unreadable created")
            << QByteArray(R"({"summary":"x","args":{"body":"Call me this Morning"}})") << true << true;
        QTest::newRow("written yesterday")
            << QByteArray(R"({"summary":"Lunch today?","created":"2025-03-04T20:00:00Z"})") << true << true;
        // 03:00Z on Mar 5 is 10 PM on Mar 4 in New York, so the draft is a day old there although
        // the UTC date matches that of the clock.
        QTest::newRow("late evening is still yesterday here")
            << QByteArray(R"({"summary":"Tonight works","created":"2025-03-05T03:00:00Z"})") << true << true;
        // 14:00Z is 9 AM in New York on the same day as the clock, so tonight still means this
        // evening.
        QTest::newRow("written today") << QByteArray(R"({"summary":"Tonight works","created":"2025-03-05T14:00:00Z"})")
                                       << true << false;
        // Hebrew text is searched as well, given here as escaped UTF-8 bytes. With no created time
        // the draft counts as one from an earlier day.
        QTest::newRow("hebrew") << QByteArray(
            "{\"args\":{\"text\":\"\xD7\x94\xD7\x99\xD7\x95\xD7\x9D \xD7\x91\xD7\xA2\xD7\xA8\xD7\x91\"}}")
                                << true << true;
        // The words must stand alone, so today inside todays is not a match.
        QTest::newRow("word inside another")
            << QByteArray(R"({"summary":"todays","created":"2024-01-01"})") << false << false;
        QTest::newRow("number subject only") << QByteArray(R"({"args":{"subject":5}})") << false << false;
    }
    void today()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, mentions);
        QFETCH(bool, earlierDay);
        // Rows may leave out the id, which plain decoding would refuse; approvalFrom fills it in.
        const Approval approval = approvalFrom(parse(json));
        QCOMPARE(ApprovalRules::mentionsToday(approval), mentions);
        // 15:00Z is 10:00 AM in New York. The clock is a named variable because ClientClock is
        // given its address and needs it to exist during the call.
        ManualClock clock(QDateTime::fromString(QStringLiteral("2025-03-05T15:00:00Z"), Qt::ISODate), newYork);
        QCOMPARE(ApprovalRules::isFromEarlierDay(approval, ClientClock(newYork, &clock)), earlierDay);
    }

    void catalogue()
    {
        const auto &all = ApprovalKind::all();
        // The catalogue labels groups and so uses the plural, whereas kind gives the label Reply
        // for a single draft with the same key.
        QCOMPARE(all.first(), (ApprovalKind{QStringLiteral("reply"), QStringLiteral("Replies")}));
        QCOMPARE(all.last(), (ApprovalKind{QStringLiteral("other"), QStringLiteral("Other")}));
        // This pins the position as well as the text, so adding or moving a kind ahead of this one
        // makes the check fail.
        QCOMPARE(all.at(9).label, QStringLiteral("Trusted senders"));
    }
};

VEZARU_TEST_MAIN(TestApprovalRules)
#include "tst_approvalrules.moc"
