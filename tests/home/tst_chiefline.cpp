/*
 * Checks the line that ChiefLine::compose builds from a set of inputs, plus two wording helpers in
 * HomeCopy. Each table row pairs one Inputs value with the four parts expected back: main text,
 * second line, button and action. Rows share one local Inputs that is changed as the table goes
 * down, so what a row means depends on the assignments made since the last reset. Several rows set
 * two competing conditions at once, to pin down which of them wins.
 */
#include "TestMain.h"
#include "home/ChiefLine.h"
#include "home/HomeCopy.h"

#include <QTest>

// QTest keeps table cells in QVariant, so the column types that Qt doesn't know are declared to
// the meta-type system. The macro has to stand outside any namespace, which is why these lines
// come before the anonymous one.
Q_DECLARE_METATYPE(ChiefLine::Inputs)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<ChiefAction>)

namespace {

// Rows start from a person who has goals, because without them the first-goal invitation takes
// over and hides the line a row wants to see.
ChiefLine::Inputs base()
{
    ChiefLine::Inputs in;
    in.hasGoals = true;
    return in;
}

// The count includes the drafts, and steps are what remains: items(5, 4) means 4 drafts and 1
// step. Keep drafts no larger than count, or stepCount turns negative.
ChiefLine::Inputs items(qint64 count, qint64 drafts = 0, qint64 done = 0)
{
    ChiefLine::Inputs in = base();
    in.itemCount = count;
    in.draftCount = drafts;
    in.stepCount = count - drafts;
    in.doneThisVisit = done;
    return in;
}

// The entries share one id, so tests built on this can depend on the summaries and their number
// but not on telling entries apart by id.
HomeAway awayWith(const QStringList &summaries)
{
    HomeAway away;
    for (const QString &summary : summaries)
        away.expired.append(HomeExpired{QStringLiteral("dr-x"), summary});
    return away;
}

} // namespace

class TestChiefLine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QTest calls this before compose and then runs compose once per row. The column names and
    // types here must match the QFETCH calls there exactly.
    void compose_data()
    {
        QTest::addColumn<ChiefLine::Inputs>("in");
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<QString>>("second");
        QTest::addColumn<std::optional<QString>>("button");
        QTest::addColumn<std::optional<ChiefAction>>("action");
        // An empty optional means the part is absent, which is not the same as a part that is
        // present with empty text.
        const std::optional<QString> none;
        const std::optional<ChiefAction> noAction;

        ChiefLine::Inputs in = base();
        in.firstLaunchCount = 1;
        QTest::newRow("helpers, one goal, no name")
            << in << "Your goal now has a helper. Tap its face to see how it's going." << none
            << std::optional<QString>("Got it") << std::optional(ChiefAction::gotIt);
        // The count picks the wording: 1 gives "Your goal now has a helper", while 3 gives "each
        // of your 3 goals".
        in.firstLaunchCount = 3;
        in.firstName = QStringLiteral("Ann");
        in.hasGoals = false; // the notice hides the first-goal invitation
        QTest::newRow("helpers, three goals")
            << in << "Ann, each of your 3 goals now has a helper. Tap a face to see how it's going." << none
            << std::optional<QString>("Got it") << std::optional(ChiefAction::gotIt);
        // A count that is set to 0 still brings up the notice. Leaving it unset, as base() does,
        // is what keeps the notice away.
        in.firstLaunchCount = 0;
        QTest::newRow("helpers, zero goals")
            << in << "Ann, each of your 0 goals now has a helper. Tap a face to see how it's going." << none
            << std::optional<QString>("Got it") << std::optional(ChiefAction::gotIt);

        in = base();
        in.hasGoals = false;
        QTest::newRow("no goal yet")
            << in
            << "Hi, I'm your Zurur iv Adoze. Tell me one thing you want done, and I'll give it a helper and a plan."
            << none << std::optional<QString>("Give your Zurur iv Adoze a goal")
            << std::optional(ChiefAction::giveGoal);
        // A given name replaces the general wording in the greeting and on the button alike, so
        // both have to follow the same input.
        in.assistantName = QStringLiteral("Juniper");
        QTest::newRow("no goal yet, named")
            << in << "Hi, I'm Juniper. Tell me one thing you want done, and I'll give it a helper and a plan." << none
            << std::optional<QString>("Give Juniper a goal") << std::optional(ChiefAction::giveGoal);

        in = base();
        in.firstName = QStringLiteral("Ann");
        // With more than one expired entry the line gives just their number and leaves the details
        // to the button.
        in.visitAway = awayWith({"a", "b"});
        in.cancelledThisVisit = true; // the welcome hides the cancellation
        QTest::newRow("back, two expired")
            << in << "Welcome back, Ann. Two things expired while you were away. Everything else kept." << none
            << std::optional<QString>("See them") << std::optional(ChiefAction::seeThem);
        // Twelve is written in digits where two was a word, the same split at ten that countWords
        // checks.
        in.visitAway = awayWith(QStringList(12, QStringLiteral("x")));
        QTest::newRow("back, twelve expired")
            << in << "Welcome back, Ann. 12 things expired while you were away. Everything else kept." << none
            << std::optional<QString>("See them") << std::optional(ChiefAction::seeThem);
        in = base();
        // A single expired entry is named in the sentence itself, so no button is offered. The
        // leading spaces are trimmed before "Reply to" is recognised.
        in.visitAway = awayWith({"  Reply to the landlord"});
        QTest::newRow("back, one expired")
            << in
            << "Welcome back. One thing expired while you were away: the reply to the landlord. Everything else kept."
            << none << none << noAction;
        // Nothing follows the prefix, so no phrase can be formed from it and the trimmed summary
        // is quoted instead.
        in.visitAway = awayWith({"Email "});
        QTest::newRow("back, bare prefix is quoted")
            << in << u"Welcome back. One thing expired while you were away: \u201CEmail\u201D. Everything else kept."_qs
            << none << none << noAction;
        in = items(1);
        // A HomeAway that is set but has no entries still counts as a return. The line then says
        // nothing was lost and goes on by item count.
        in.visitAway = HomeAway();
        QTest::newRow("back, one item") << in << "Welcome back. Nothing was dropped. One thing needs you. Here it is."
                                        << none << none << noAction;
        in = items(3);
        in.visitAway = HomeAway();
        QTest::newRow("back, three items")
            << in << "Welcome back. Nothing was dropped. Three things need you. Here's the first." << none << none
            << noAction;
        in = items(0);
        // With no items either, "Nothing was dropped" gives way to "Everything kept".
        in.visitAway = HomeAway();
        QTest::newRow("back, nothing") << in << "Welcome back. Everything kept. Nothing needs you today." << none
                                       << none << noAction;

        in = items(0);
        // After "Draft cancelled." comes the sentence these items would get on their own, here the
        // one from the "nothing today" row.
        in.cancelledThisVisit = true;
        in.quietNight = true; // the inner line never says quiet night
        QTest::newRow("cancelled, nothing left")
            << in << "Draft cancelled. Nothing needs you today. Your helpers are on it." << none << none << noAction;
        in = items(0, 0, 1);
        // One item done turns the inner sentence into "All clear", and the next-up line passes
        // through unchanged as the second line.
        in.cancelledThisVisit = true;
        in.nextUpLine = QStringLiteral("Next up: Long run, Monday, March 10");
        QTest::newRow("cancelled keeps the next-up line")
            << in << "Draft cancelled. All clear. Enjoy your day."
            << std::optional<QString>("Next up: Long run, Monday, March 10") << none << noAction;

        in = items(5, 4);
        // allEmail changes only the noun, from drafts to emails. One step is left over, so its
        // clause takes the singular "is".
        in.allEmail = true;
        QTest::newRow("four emails, one step")
            << in << "4 emails wait for your OK, and 1 step is on your list today." << none << none << noAction;
        in = items(7, 4, 2);
        // The two finished items leave no trace here: the draft summary comes before the "more
        // today" wording.
        QTest::newRow("four drafts, three steps, some done")
            << in << "4 drafts wait for your OK, and 3 steps are on your list today." << none << none << noAction;
        // All four items are drafts, so the clause about steps is left out.
        QTest::newRow("four drafts only") << items(4, 4) << "4 drafts wait for your OK." << none << none << noAction;
        // Three drafts don't get the summary that four do; they are counted like ordinary things.
        QTest::newRow("three drafts fall through")
            << items(3, 3) << "Three things today. Here's the first." << none << none << noAction;
        // Once something is done, the wording says "more today", with "the last" for one item left
        // and "the next" for two.
        QTest::newRow("one more") << items(1, 0, 2) << "One more today. Here's the last." << none << none << noAction;
        QTest::newRow("two more") << items(2, 0, 1) << "Two more today. Here's the next." << none << none << noAction;
        QTest::newRow("one thing") << items(1) << "One thing needs you. Then you're free." << none << none << noAction;
        QTest::newRow("two things") << items(2) << "Two things today. Here's the first." << none << none << noAction;
        QTest::newRow("eleven things") << items(11) << "11 things today. Here's the first." << none << none << noAction;
        // No items left reads as "All clear" when something was done this visit; with nothing done
        // it is the "nothing today" sentence below.
        QTest::newRow("all clear") << items(0, 0, 2) << "All clear. Enjoy your day." << none << none << noAction;
        in = items(0, 0, 2);
        in.firstName = QStringLiteral("Ann");
        QTest::newRow("all clear, named") << in << "All clear, Ann. Enjoy your day." << none << none << noAction;
        QTest::newRow("nothing today") << items(0) << "Nothing needs you today. Your helpers are on it." << none << none
                                       << noAction;
        in = items(0);
        // The quiet night opening replaces the closing remark about the helpers.
        in.quietNight = true;
        QTest::newRow("quiet night") << in << "Quiet night. Nothing needs you today." << none << none << noAction;
        // quietNight is still set from the row above. The on-track count goes to the second line,
        // leaving the main text alone, and 1 has its own wording below.
        in.onTrackCount = 4;
        QTest::newRow("quiet night, four on track")
            << in << "Quiet night. Nothing needs you today." << std::optional<QString>("All 4 goals are on track.")
            << none << noAction;
        in.onTrackCount = 1;
        QTest::newRow("quiet night, one on track")
            << in << "Quiet night. Nothing needs you today." << std::optional<QString>("Your goal is on track.") << none
            << noAction;
    }
    // The parts are compared one by one so that a failure names the part. QCOMPARE returns at the
    // first mismatch, so later parts of that row go unreported.
    void compose()
    {
        QFETCH(ChiefLine::Inputs, in);
        QFETCH(QString, text);
        QFETCH(std::optional<QString>, second);
        QFETCH(std::optional<QString>, button);
        QFETCH(std::optional<ChiefAction>, action);
        const ChiefLine line = ChiefLine::compose(in);
        QCOMPARE(line.text, text);
        QCOMPARE(line.secondLine, second);
        QCOMPARE(line.button, button);
        QCOMPARE(line.action, action);
    }

    // Words are used from 0 to 9. Anything outside that range, 10 and -1 included, comes back as
    // digits.
    void countWords()
    {
        QCOMPARE(HomeCopy::countWordCapitalized(0), QStringLiteral("Zero"));
        QCOMPARE(HomeCopy::countWordCapitalized(9), QStringLiteral("Nine"));
        QCOMPARE(HomeCopy::countWordCapitalized(10), QStringLiteral("10"));
        QCOMPARE(HomeCopy::countWordCapitalized(-1), QStringLiteral("-1"));
        QCOMPARE(HomeCopy::countWord(3), QStringLiteral("three"));
        QCOMPARE(HomeCopy::countWord(12), QStringLiteral("12"));
    }

    // A known prefix becomes a noun phrase, such as "Email Tom" to "the email to Tom"; other
    // summaries are put in curly quotes.
    void summaryPhrases_data()
    {
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("phrase");
        QTest::newRow("email") << "Email Tom about the deposit"
                               << "the email to Tom about the deposit";
        QTest::newRow("reply, tabs around") << "\tReply to Priya  "
                                            << "the reply to Priya";
        QTest::newRow("text") << "Text Sam"
                              << "the text to Sam";
        QTest::newRow("prefix alone") << "Text " << u"\u201CText\u201D"_qs;
        // The prefix match is case-sensitive, so "email Tom" is quoted like any unknown summary.
        QTest::newRow("lower case prefix") << "email Tom" << u"\u201Cemail Tom\u201D"_qs;
        QTest::newRow("other") << "Pay the rent" << u"\u201CPay the rent\u201D"_qs;
    }
    void summaryPhrases()
    {
        QFETCH(QString, summary);
        QFETCH(QString, phrase);
        QCOMPARE(HomeCopy::summaryPhrase(summary), phrase);
    }
};

// The class with Q_OBJECT lives in a source file, so its generated moc code has to be included
// below, after the class is complete.
VEZARU_TEST_MAIN(TestChiefLine)
#include "tst_chiefline.moc"
