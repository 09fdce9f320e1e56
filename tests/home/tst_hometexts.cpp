/*
 * Checks text functions and one layout choice that work on plain values: helper sentences with and
 * without a name, the first-run greeting and cards, tags, times and dashes in messages, and the
 * grid for a text size. Most tests are tables, where a _data slot lists inputs with the exact
 * result and its namesake runs once per row. No fixtures or shared state are involved, so each
 * test can run alone.
 */
#include "TestMain.h"
#include "base/FriendlyText.h"
#include "base/HelperString.h"
#include "goals/GoalGridLayout.h"
#include "session/FirstRun.h"

#include <QTest>

// Lets a finished HelperString be a table column, so each row can call a different factory
// function while one test body checks them all.
Q_DECLARE_METATYPE(HelperString)

// Helper sentences, first-run texts, friendly text and the goal grid.
class TestHomeTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row holds one sentence in two forms, with the helper's name and without it. Where the
    // factory is given the goal title, the unnamed form can speak of the goal; without one it says
    // "this goal's helper" or drops the subject.
    void helperStrings_data()
    {
        QTest::addColumn<HelperString>("string");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("anonymous");
        const QString mara = QStringLiteral("Mara");
        const QString trip = QStringLiteral("Plan the trip");
        // With nothing after the name, the named form has no trailing separator and the unnamed
        // form is empty.
        QTest::newRow("due line without rest") << HelperString::dueLine(mara, {}) << "with Mara"
                                               << "";
        QTest::newRow("due line") << HelperString::dueLine(mara, "by today") << "with Mara · by today"
                                  << "by today";
        QTest::newRow("message label") << HelperString::messageLabel(mara, trip, {}) << "Mara"
                                       << "Plan the trip helper";
        QTest::newRow("message label with time")
            << HelperString::messageLabel(mara, trip, "9:30 AM") << "Mara · 9:30 AM"
            << "Plan the trip helper · 9:30 AM";
        // The argument order is the reverse of most other rows: goal title first, then helper.
        // Both are strings, so a swap would compile and only the text would show it.
        QTest::newRow("eyebrow takes the goal first")
            << HelperString::eyebrowDrafted(trip, mara) << "Plan the trip · Mara drafted"
            << "Plan the trip · Drafted";
        QTest::newRow("typing") << HelperString::typing(mara) << "Mara is writing..."
                                << "Writing...";
        QTest::newRow("empty helper kept as is") << HelperString::replied({}, trip) << " replied."
                                                 << "The helper for Plan the trip replied.";
        QTest::newRow("members") << HelperString::membersRow(mara, "your calendar")
                                 << "Just you. Mara knows what your calendar knows."
                                 << "Just you. This goal's helper knows what your calendar knows.";
        QTest::newRow("knows") << HelperString::knowsHeader(mara) << "What Mara knows"
                               << "What this goal's helper knows";
        QTest::newRow("first note") << HelperString::firstNoteEyebrow(mara, trip) << "A note from Mara"
                                    << "A note about Plan the trip";
        // The second argument brings its own full stop, so the sentence must not add another.
        QTest::newRow("draft row") << HelperString::draftRow(mara, "an email.") << "Mara drafted an email."
                                   << "Drafted an email.";
        QTest::newRow("composer") << HelperString::composer(mara, trip) << "Talk to Mara"
                                  << "Talk about Plan the trip";
        QTest::newRow("talk to") << HelperString::talkTo(mara, trip) << "Talk to Mara"
                                 << "Talk about Plan the trip";
        QTest::newRow("no answer") << HelperString::noAnswer(mara) << "Mara did not answer. Your message is saved."
                                   << "No answer yet. Your message is saved.";
        QTest::newRow("budget") << HelperString::budgetRow(mara, "Monday")
                                << "Mara can't answer until Monday, because this month's AI budget is used up. Your "
                                   "plan and steps still work."
                                << "This goal's helper can't answer until Monday, because this month's AI budget is "
                                   "used up. Your plan and steps still work.";
        QTest::newRow("answer") << HelperString::answer(mara) << "Answer Mara"
                                << "Answer the questions";
        QTest::newRow("paused") << HelperString::pausedPage(mara, trip) << "Paused. Resume to talk to Mara."
                                << "Paused. Resume to talk about Plan the trip.";
        QTest::newRow("will not chase") << HelperString::willNotChase(mara, "Ann") << "Mara will not chase Ann."
                                        << "This goal's helper will not chase Ann.";
    }
    void helperStrings()
    {
        QFETCH(HelperString, string);
        QFETCH(QString, named);
        QFETCH(QString, anonymous);
        QCOMPARE(string.text(true), named);
        QCOMPARE(string.text(false), anonymous);
        // Without an argument the unnamed form is returned, so the name appears only where a
        // caller asks for it.
        QCOMPARE(string.text(), anonymous);
    }

    void greeting_data()
    {
        QTest::addColumn<QString>("cos");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("first");
        QTest::newRow("no names") << ""
                                  << ""
                                  << "Hi there, welcome to Vezaru. I am your Zurur iv Adoze.";
        // Both names are trimmed before the test for emptiness. Spaces, tabs and line breaks alone
        // therefore read the same as no name at all.
        QTest::newRow("blank names") << " \n"
                                     << "\t "
                                     << "Hi there, welcome to Vezaru. I am your Zurur iv Adoze.";
        // The trimmed names go into the text. The order differs from the arguments: the person is
        // greeted first, then the assistant gives its own name.
        QTest::newRow("names with spaces") << "  Juniper "
                                           << " Ada  "
                                           << "Hi Ada, welcome to Vezaru. I am Juniper, your Zurur iv Adoze.";
    }
    void greeting()
    {
        QFETCH(QString, cos);
        QFETCH(QString, name);
        QFETCH(QString, first);
        const FirstRun::Greeting greeting = FirstRun::greeting(cos, name);
        // The sizes are checked before the entries, so a shorter list fails here and first() and
        // last() are not called on an empty one.
        QCOMPARE(greeting.lines.size(), 2);
        QCOMPARE(greeting.lines.first(), first);
        QCOMPARE(greeting.lines.last(),
                 QStringLiteral("I will help you stay on top of the week. I never send anything "
                                "on your behalf without asking you first."));
        QCOMPARE(greeting.question, QStringLiteral("What would you like help with first?"));
        QCOMPARE(greeting.choices.size(), 4);
        // The last choice has no message to send, unlike the first. Its optional must stay empty,
        // not hold an empty string, for this check to pass.
        QVERIFY(!greeting.choices.last().message);
        QCOMPARE(greeting.choices.first().message,
                 std::optional<QString>("I would like help with a goal I keep putting off."));
        // A second call with the same names must give an equal greeting, so nothing random or
        // time-based may enter it.
        QCOMPARE(greeting, FirstRun::greeting(cos, name));
    }

    void cards()
    {
        const auto &cards = FirstRun::cards();
        QCOMPARE(cards.size(), 3);
        QStringList symbols;
        for (qsizetype i = 0; i < cards.size(); ++i) {
            // Ids follow the position in the list, from 0 to 2, so reordering the cards means
            // renumbering them. The cast gives both sides of QCOMPARE the same type.
            QCOMPARE(cards[i].id, int(i));
            symbols.append(cards[i].symbol);
        }
        QCOMPARE(symbols, (QStringList{"sparkles", "hand.raised", "flag.checkered"}));
        QCOMPARE(cards[1].title, QStringLiteral("It asks before it acts"));
    }

    void tags_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("tagged");
        // A tag counts only at the very start, in brackets, in the same case and with a space
        // after it. The following rows break one of these rules at a time.
        QTest::newRow("tagged") << "[brief] Your day"
                                << "brief" << true;
        QTest::newRow("no space after") << "[brief]Your day"
                                        << "brief" << false;
        QTest::newRow("other tag") << "[brief] Your day"
                                   << "note" << false;
        // The tag and its trailing space are both present, so only the position makes this fail.
        QTest::newRow("tag later") << "Your day [brief] "
                                   << "brief" << false;
        QTest::newRow("other case") << "[Brief] Your day"
                                    << "brief" << false;
        QTest::newRow("empty tag") << "[] Your day"
                                   << "" << false;
    }
    void tags()
    {
        QFETCH(QString, text);
        QFETCH(QString, tag);
        QFETCH(bool, tagged);
        QCOMPARE(FriendlyText::hasTag(text, tag), tagged);
    }

    void times_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("friendly");
        // In Berlin (UTC+1 on 7 March 2025).
        QTest::newRow("Z and offset") << "From 2025-03-07T08:30:00Z to 2025-03-07T11:00:00+02:00."
                                      << "From Fri, Mar 7, 9:30 AM to Fri, Mar 7, 10:00 AM.";
        // The match has to take in seconds, fraction and Z together, or ".250Z" would be left
        // behind in the sentence.
        QTest::newRow("fraction replaced whole") << "at 2025-03-07T22:15:30.250Z"
                                                 << "at Fri, Mar 7, 11:15 PM";
        // Without an offset the text does not name a definite instant, so it is not converted.
        QTest::newRow("no zone left alone") << "at 2025-03-07T08:30:00 sharp"
                                            << "at 2025-03-07T08:30:00 sharp";
        QTest::newRow("bare day left alone") << "on 2025-03-07"
                                             << "on 2025-03-07";
        // Letters touch the time on both sides, so it is taken as part of a longer word and left
        // as it is.
        QTest::newRow("glued to letters") << "x2025-03-07T08:30:00Zy"
                                          << "x2025-03-07T08:30:00Zy";
        // It has the shape of an instant, but there is no month 13. The original text is kept when
        // the conversion fails.
        QTest::newRow("unreadable instant") << "at 2025-13-07T08:30:00Z"
                                            << "at 2025-13-07T08:30:00Z";
    }
    void times()
    {
        QFETCH(QString, text);
        QFETCH(QString, friendly);
        // Only the zone needs fixing, since every converted text carries its own date and offset.
        const ClientClock clock(QTimeZone("Europe/Berlin"));
        QCOMPARE(FriendlyText::times(text, clock), friendly);
    }

    void dashes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");
        // A tight en dash between two digits is a range and becomes a hyphen. The rows below show
        // that a letter on one side or spaces around the dash are enough to get a comma.
        QTest::newRow("number range") << u"pages 3\u20135"_qs << "pages 3-5";
        QTest::newRow("em dash between words") << u"Done \u2014 next"_qs << "Done, next";
        // The comma already there is reused, so the result has one comma and not two.
        QTest::newRow("comma before the dash") << u"Done, \u2014 next"_qs << "Done, next";
        QTest::newRow("en dash digit to letter") << u"3\u2013a"_qs << "3, a";
        QTest::newRow("spaced en dash between digits") << u"3 \u2013 5"_qs << "3, 5";
        // At the start of a line the dash is a bullet: it goes together with the space after it,
        // and the line break stays. Turning it into a comma would open the line with one.
        QTest::newRow("line opening with a dash") << u"List:\n\u2014 milk\n\u2014 eggs"_qs << "List:\nmilk\neggs";
        QTest::newRow("text opening with a dash") << u"\u2014 milk"_qs << "milk";
        // Plain hyphens are left alone, even one with spaces on both sides.
        QTest::newRow("hyphens only") << "well-known - fine"
                                      << "well-known - fine";
        QTest::newRow("no dash") << "plain"
                                 << "plain";
    }
    void dashes()
    {
        QFETCH(QString, text);
        QFETCH(QString, plain);
        QCOMPARE(FriendlyText::dashes(text), plain);
    }

    void gridLayout()
    {
        // The checks sit on the edges of each band: three columns up to xLarge, two for xxLarge
        // and xxxLarge, and a list from accessibility1 on.
        QCOMPARE(goalGridLayout(TextSizeStep::xLarge), GoalGridLayout::three);
        QCOMPARE(goalGridLayout(TextSizeStep::xSmall), GoalGridLayout::three);
        QCOMPARE(goalGridLayout(TextSizeStep::xxLarge), GoalGridLayout::two);
        QCOMPARE(goalGridLayout(TextSizeStep::xxxLarge), GoalGridLayout::two);
        QCOMPARE(goalGridLayout(TextSizeStep::accessibility1), GoalGridLayout::list);
        QCOMPARE(goalGridLayout(TextSizeStep::accessibility5), GoalGridLayout::list);
        // A raw value outside the known steps gives an empty optional and is not clamped to the
        // nearest one. There are 12 steps, and raw 12 is already too high.
        QVERIFY(!TextSizeSteps::fromRaw(12));
        QVERIFY(!TextSizeSteps::fromRaw(-1));
        QCOMPARE(TextSizeSteps::fromRaw(4), std::optional(TextSizeStep::xLarge));
        const auto all = TextSizeSteps::all();
        // Size and both ends are pinned, so a step added to or removed from the list shows up
        // here.
        QCOMPARE(all.size(), 12);
        QCOMPARE(all.first(), TextSizeStep::xSmall);
        QCOMPARE(all.last(), TextSizeStep::accessibility5);
    }
};

VEZARU_TEST_MAIN(TestHomeTexts)
#include "tst_hometexts.moc"
