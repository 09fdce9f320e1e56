/*
 * Checks the sentences and labels that HomeCopy writes about drafts and about the items on the
 * home list. Small builders make approvals from JSON and items and goals from plain values, and
 * these go straight into the HomeCopy functions. The day and the time zone are passed in as fixed
 * values, so results don't depend on when or where the tests run. The later tests build on the day
 * rules: a timestamp is first turned into a local day and then compared with today.
 */
#include "PayloadFixtures.h"
#include "TestMain.h"
#include "decisions/Approval.h"
#include "home/HomeCopy.h"
#include "home/HomeCopyDrafts.h"

#include <QTest>

namespace {

// Friday 7 March 2025.
const QString today = QStringLiteral("2025-03-07");
// Ahead of UTC, so a late evening timestamp in UTC already belongs to the next day here.
const QTimeZone berlin("Europe/Berlin");

// Drafts are built by decoding, so the tests also rely on how Approval reads its arguments. Rows
// may leave out type or args, but a draft that doesn't decode stops the program.
Approval draft(const QByteArray &json)
{
    auto approval = decodeJson<Approval>(json);
    if (!approval)
        qFatal("draft does not decode: %s", json.constData());
    return *approval;
}

// The id matches the "dr-1" draft used in eyebrows. With no goal passed, the item stands alone.
HomeItem approvalItem(const QString &created, std::optional<QString> goal = std::nullopt)
{
    return HomeItem{HomeItem::Approval{QStringLiteral("dr-1"), std::move(goal), created}};
}

// The task id is made from the day, so steps for different days are different items, while two for
// the same day compare equal.
HomeItem stepItem(const QString &day)
{
    return HomeItem{HomeItem::Step{QStringLiteral("g-a"), QStringLiteral("t-") + day, QStringLiteral("Step"), day,
                                   false, std::nullopt}};
}

HomeGoal goal()
{
    HomeGoal g;
    g.id = QStringLiteral("g-a");
    g.title = QStringLiteral("Plan the trip");
    g.helper.name = QStringLiteral("Mara");
    return g;
}

} // namespace

class TestDraftSentences : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The first recipient is shown by name if there is one, otherwise by address, and the rest are
    // only counted.
    void recipients_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("to");
        QTest::newRow("name and address, then a bare address")
            // Not a raw string: moc misreads a backslash-quote inside one.
            << QByteArray("{\"id\":\"d\",\"type\":\"gmail_send\",\"args\":{\"to\":\"\\\"Ann Lee\\\" <ann@x.example>, "
                          "bo@x.example\"}}")
            << "Ann Lee and 1 other";
        QTest::newRow("one bare address")
            << QByteArray(R"({"id":"d","type":"gmail_send","args":{"to":"ann@x.example"}})") << "ann@x.example";
        // The number 7 can't be shown as a recipient but still counts as one, so three entries
        // give "and 2 others".
        QTest::newRow("a list of three") << QByteArray(R"({"id":"d","args":{"to":["Ann <a@x>", "b@x", 7]}})")
                                         << "Ann and 2 others";
        // The search stops at the first key that is present, even if it is empty; attendees is
        // then not looked at.
        QTest::newRow("the first present key decides")
            << QByteArray(R"({"id":"d","args":{"to":"","attendees":["a@x","b@x"]}})") << "";
        QTest::newRow("attendees") << QByteArray(R"({"id":"d","args":{"attendees":["a@x","b@x"]}})")
                                   << "a@x and 1 other";
        QTest::newRow("a list of objects") << QByteArray(R"({"id":"d","args":{"to":[{"email":"a@x"}]}})") << "";
        // Text is split at commas, and the pieces are trimmed and dropped when empty, which leaves
        // just Sam.
        QTest::newRow("recipient") << QByteArray(R"({"id":"d","args":{"recipient":" Sam ,, "}})") << "Sam";
        // With no name before the address there is nothing to shorten to, so the text stays whole,
        // brackets included.
        QTest::newRow("empty name before the address") << QByteArray(R"({"id":"d","args":{"to":"<a@x>"}})") << "<a@x>";
        QTest::newRow("no arguments") << QByteArray(R"({"id":"d"})") << "";
    }
    void recipients()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, to);
        QCOMPARE(HomeCopy::recipients(draft(json)), to);
    }

    void draftTexts()
    {
        const Approval mail
            = draft(R"({"id":"d","type":"gmail_send","args":{"to":"Ann Lee <ann@x>","subject":"Dinner"}})");
        // The flag decides whether the helper is named as the one who drafted; without it the
        // sentence starts at "Drafted".
        QCOMPARE(HomeCopy::draftedLine(mail, QStringLiteral("Mara"), true),
                 QStringLiteral("Mara drafted an email to Ann Lee."));
        QCOMPARE(HomeCopy::draftedLine(mail, QStringLiteral("Mara"), false),
                 QStringLiteral("Drafted an email to Ann Lee."));
        QCOMPARE(HomeCopy::fromYourEmail(mail), std::optional<QString>("To Ann Lee · from your email"));
        QCOMPARE(HomeCopy::doneToast(mail), QStringLiteral("Sent to Ann Lee."));

        const Approval gift = draft(R"({"id":"d","type":"goody_send_gift","args":{}})");
        // Without a recipient the toast shrinks to "Sent." instead of ending in an empty name.
        QCOMPARE(HomeCopy::doneToast(gift), QStringLiteral("Sent."));
        QCOMPARE(HomeCopy::fromYourEmail(gift), std::nullopt);
        QCOMPARE(HomeCopy::draftedLine(gift, QString(), false), QStringLiteral("Drafted a gift."));
        QCOMPARE(HomeCopy::doneToast(draft(R"({"id":"d","type":"qb_send_invoice"})")), QStringLiteral("Done."));
        QCOMPARE(HomeCopy::doneToast(draft(R"({"id":"d","type":"calendar_create"})")),
                 QStringLiteral("Added to your calendar."));

        // Only a list is counted. The text "a, b" in the next check gives 0.
        QCOMPARE(HomeCopy::attendeeCount(draft(R"({"id":"d","args":{"attendees":["a","b","c"]}})")), qint64(3));
        QCOMPARE(HomeCopy::attendeeCount(draft(R"({"id":"d","args":{"attendees":"a, b"}})")), qint64(0));
        // An empty list must not count as all email, although a plain "every item is an email"
        // test would be true for it.
        QVERIFY(!HomeCopy::allEmail({}));
        QVERIFY(HomeCopy::allEmail({mail, draft(R"({"id":"e","type":"outlook_mail_send","kind":"reply"})")}));
        QVERIFY(!HomeCopy::allEmail({mail, gift}));
    }

    // An empty cell for effect or sentence means that HomeCopy has nothing to say for that kind.
    // The noun is never empty: unknown kinds are called "a draft".
    void effects_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("attendees");
        QTest::addColumn<QString>("effect");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("noun");
        QTest::newRow("email") << "email" << 0 << "Sends from your email."
                               << "It sends from your email."
                               << "an email";
        QTest::newRow("reply") << "reply" << 0 << "Sends from your email."
                               << "It sends from your email."
                               << "an email";
        QTest::newRow("calendar alone") << "calendar" << 0 << "Adds it to your calendar."
                                        << "It goes on your calendar."
                                        << "a calendar invite";
        // The attendee count adds a clause to both sentences; with 0 in the row above it is left
        // out.
        QTest::newRow("calendar with three") << "calendar" << 3 << "Adds it to your calendar and invites 3."
                                             << "It goes on your calendar and invites 3."
                                             << "a calendar invite";
        QTest::newRow("message") << "message" << 0 << "Posts to Slack as you."
                                 << "It posts to Slack as you."
                                 << "a message";
        QTest::newRow("setting") << "setting" << 0 << "Changes a setting. Nothing is sent."
                                 << "It changes a setting. Nothing is sent."
                                 << "a settings change";
        QTest::newRow("invoice") << "invoice" << 0 << ""
                                 << ""
                                 << "an invoice";
        QTest::newRow("unknown") << "routine" << 0 << ""
                                 << ""
                                 << "a draft";
    }
    void effects()
    {
        QFETCH(QString, kind);
        QFETCH(int, attendees);
        QFETCH(QString, effect);
        QFETCH(QString, sentence);
        QFETCH(QString, noun);
        QCOMPARE(HomeCopy::approveEffect(kind, attendees).value_or(QString()), effect);
        // value_or turns a missing sentence into empty text, so it can be compared with the plain
        // QString column.
        QCOMPARE(HomeCopy::approveEffectSentence(kind, attendees).value_or(QString()), sentence);
        QCOMPARE(HomeCopy::kindNoun(kind), noun);
    }

    void counts()
    {
        // The time is half a minute per item, rounded up and at least 1: 3 items take 1.5 and show
        // as 2 minutes, 10 show as 5, and 0 still shows as 1.
        QCOMPARE(HomeCopy::goThroughAll(0), QStringLiteral("Go through all 0 in about 1 minute."));
        QCOMPARE(HomeCopy::goThroughAll(2), QStringLiteral("Go through all 2 in about 1 minute."));
        QCOMPARE(HomeCopy::goThroughAll(3), QStringLiteral("Go through all 3 in about 2 minutes."));
        QCOMPARE(HomeCopy::goThroughAll(10), QStringLiteral("Go through all 10 in about 5 minutes."));
        QCOMPARE(HomeCopy::aboutMinutesForItems(2), QStringLiteral("About 1 minute"));
        QCOMPARE(HomeCopy::aboutMinutesForItems(10), QStringLiteral("About 5 minutes"));
        // There are three answers: none when there aren't enough items to speak of many, true when
        // they are all drafts, false when other kinds are mixed in.
        QCOMPARE(HomeCopy::manyDrafts({}), std::nullopt);
        const QList<HomeItem> four(4, approvalItem(QString()));
        QCOMPARE(HomeCopy::manyDrafts(four), std::optional(true));
        // mid(1) removes one draft before the step is added, so there are still four items and
        // only the mix differs.
        QCOMPARE(HomeCopy::manyDrafts(four.mid(1) + QList<HomeItem>{stepItem(today)}), std::optional(false));
    }

    void eyebrows()
    {
        const HomeGoal g = goal();
        const Approval mail = draft(R"({"id":"dr-1","type":"gmail_send","kind":"reply"})");
        // 23:30 UTC on the 3rd is already the 4th in Berlin.
        const HomeItem late = approvalItem(QStringLiteral("2025-03-03T23:30:00Z"));
        // With a goal, the line gives its title and who drafted, and the age of the draft is left
        // out.
        QCOMPARE(HomeCopy::eyebrow(late, &g, &mail, today, true, berlin),
                 QStringLiteral("Plan the trip · Mara drafted"));
        QCOMPARE(HomeCopy::eyebrow(late, &g, &mail, today, false, berlin), QStringLiteral("Plan the trip · Drafted"));
        // Without a goal the kind and the age are shown. 23:30 UTC on Monday is 00:30 on Tuesday
        // in Berlin but 15:30 on Monday in Los Angeles, hence the two different weekdays.
        QCOMPARE(HomeCopy::eyebrow(late, nullptr, &mail, today, true, berlin), QStringLiteral("Reply · Since Tuesday"));
        QCOMPARE(HomeCopy::eyebrow(late, nullptr, &mail, today, true, QTimeZone("America/Los_Angeles")),
                 QStringLiteral("Reply · Since Monday"));
        QCOMPARE(HomeCopy::eyebrow(approvalItem("2025-03-07T08:00:00Z"), nullptr, nullptr, today, true, berlin),
                 QStringLiteral("Draft · Today"));
        // A timestamp that can't be read is treated as today.
        QCOMPARE(HomeCopy::eyebrow(approvalItem("unreadable"), nullptr, nullptr, today, true, berlin),
                 QStringLiteral("Draft · Today"));
        QCOMPARE(HomeCopy::eyebrow(stepItem(QString()), &g, nullptr, today, true, berlin),
                 QStringLiteral("Plan the trip · Today"));
        QCOMPARE(HomeCopy::eyebrow(stepItem("2025-03-10"), &g, nullptr, today, true, berlin),
                 QStringLiteral("Plan the trip · Due Monday"));
        // A past day reads "Was due" and a coming one "Due". Without a goal the title is empty but
        // the separator stays.
        QCOMPARE(HomeCopy::eyebrow(stepItem("2025-03-03"), nullptr, nullptr, today, true, berlin),
                 QStringLiteral(" · Was due Monday"));
        const HomeItem waiting{HomeItem::Waiting{"g-a", "t", "Step", today, "Jonas", QString()}};
        QCOMPARE(HomeCopy::eyebrow(waiting, &g, nullptr, today, true, berlin),
                 QStringLiteral("Plan the trip · Waiting on Jonas"));
        // A setup item has nothing to add, so the separator goes as well.
        QCOMPARE(HomeCopy::eyebrow(HomeItem{HomeItem::Setup{"g-a"}}, &g, nullptr, today, true, berlin),
                 QStringLiteral("Plan the trip"));
        QCOMPARE(HomeCopy::sinceLabel(today, today), QStringLiteral("Today"));
        // A day after today is also labelled "Today"; this can come up when clocks or zones
        // differ.
        QCOMPARE(HomeCopy::sinceLabel(QStringLiteral("2025-03-08"), today), QStringLiteral("Today"));
        // Fifteen days back, a weekday would be unclear, so the date is given.
        QCOMPARE(HomeCopy::sinceLabel(QStringLiteral("2025-02-20"), today), QStringLiteral("Since Feb 20"));
    }

    // Waiting mode counts steps only; the other modes count every item and may add how many are
    // old. In the last case all four count, but just the draft and the step of March 1 are old,
    // and the older of the two gives "since Feb 20". The setup item has no day and "soon" is not a
    // date, so neither can be old.
    void whenReady()
    {
        const QList<HomeItem> waitingMode{stepItem(today), approvalItem(QString()), approvalItem(QString())};
        QCOMPARE(HomeCopy::whenReadyLine(waitingMode, today, HomeMode::waiting, berlin),
                 QStringLiteral("1 step when you're ready"));
        QCOMPARE(HomeCopy::whenReadyLine({}, today, HomeMode::waiting, berlin),
                 QStringLiteral("0 steps when you're ready"));

        // The oldest step here is two days back, which is too recent to mention.
        QCOMPARE(HomeCopy::whenReadyLine({stepItem(today), stepItem("2025-03-05"), stepItem("2025-03-06")}, today,
                                         HomeMode::card, berlin),
                 QStringLiteral("3 more when you're ready"));
        // March 4 is three days back, and that is enough to be mentioned; the step of March 6 is
        // not, so the line says one.
        QCOMPARE(HomeCopy::whenReadyLine({stepItem(today), stepItem("2025-03-04"), stepItem("2025-03-06")}, today,
                                         HomeMode::card, berlin),
                 QStringLiteral("3 more when you're ready · one since Tuesday"));
        // A draft counts by the day it was made, where the person is.
        QCOMPARE(HomeCopy::whenReadyLine({approvalItem("2025-02-20T10:00:00Z"), stepItem("2025-03-01"),
                                          HomeItem{HomeItem::Setup{"g-a"}}, stepItem("soon")},
                                         today, HomeMode::clear, berlin),
                 QStringLiteral("4 more when you're ready · two since Feb 20"));
    }
};

VEZARU_TEST_MAIN(TestDraftSentences)
#include "tst_draftsentences.moc"
