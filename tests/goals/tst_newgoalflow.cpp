// The new-goal flow's values: the nonce, the create and draw replies, the
// outcome of a failed create, the stage machine, answer chips and the texts.
#include "TestMain.h"
#include "goals/NewGoalFlow.h"
#include "goals/NewGoalNonce.h"
#include "home/HomeChipAction.h"

#include <QTest>

using Stage = NewGoalFlow::Stage;
using Kind = NewGoalOutcome::Kind;

namespace {

// The text must parse, since the result is dereferenced at once.
JSONValue json(const char *text)
{
    return *JSONValue::fromJson(QByteArray(text));
}

// Everything but the name is fixed, so two helpers in a test differ by name alone.
HelperIdentity named(const QString &name)
{
    return HelperIdentity::make(name, HelperShape::egg, QStringLiteral("#4F9D8A"), {}, false, false, {}, {});
}

// The goal id can be replaced so that a test can tell one create reply from another, as with
// "g-other" and "g-late".
MeetStart meetOf(const QString &goal = QStringLiteral("g-ball"), const QString &helper = QStringLiteral("Wren"))
{
    return MeetStart{goal, QStringLiteral("Host the Harvest ball"), named(helper)};
}

// Walks the flow through its own calls, start, apply, keep, kept, and returns as soon as the
// wanted stage is reached, so meet, draws and error are as a real run leaves them.
NewGoalFlow flowIn(Stage stage)
{
    NewGoalFlow flow;
    if (stage == Stage::compose)
        return flow;
    flow.start();
    if (stage == Stage::starting)
        return flow;
    flow.apply(NewGoalOutcome::started(meetOf()));
    if (stage == Stage::meet)
        return flow;
    flow.keep();
    if (stage == Stage::keeping)
        return flow;
    if (stage == Stage::kept) {
        flow.kept(std::nullopt);
        return flow;
    }
    // Reached for discarded, which is set by hand. Such a flow still holds its meet, unlike one
    // that was discarded while starting.
    flow.stage = stage;
    return flow;
}

} // namespace

// The flow is a plain value: its tests call its methods directly and compare whole copies to show
// that a call changed nothing.
class TestNewGoalFlow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The nonce stays the same as long as the trimmed words do, so sending the same words again
    // reuses it, and one added character makes a new one. The maker numbers its results, which
    // shows how often it was called.
    void nonceFollowsTheWords()
    {
        int made = 0;
        const auto make = [&made] { return QStringLiteral("n-made%1").arg(++made); };
        NewGoalNonce nonce;
        QCOMPARE(nonce.valueFor(QStringLiteral("Run a 10k"), make), QStringLiteral("n-made1"));
        QCOMPARE(nonce.valueFor(QStringLiteral("  Run a 10k \t\n"), make), QStringLiteral("n-made1"));
        QCOMPARE(nonce.valueFor(QStringLiteral("Run a 10k!"), make), QStringLiteral("n-made2"));
        QCOMPARE(nonce.words, QStringLiteral("Run a 10k!"));

        // The stored words are empty and so match the empty text, but there is no value to reuse
        // yet. Getting number 3 also shows that the maker ran just twice above.
        NewGoalNonce empty;
        QCOMPARE(empty.valueFor(QString(), make), QStringLiteral("n-made3")); // an empty nonce always makes one
    }

    // A value is "n-" plus 12 characters from a to z and 0 to 9, 14 in all. That leaves 36 to the
    // power of 12 possibilities, so a repeat among 200 would point to a broken generator and not
    // to chance.
    void freshValuesAreWellFormed()
    {
        QSet<QString> seen;
        for (int i = 0; i < 200; ++i) {
            const QString value = NewGoalNonce::fresh();
            QCOMPARE(value.size(), 14);
            QVERIFY(value.startsWith(QStringLiteral("n-")));
            QVERIFY(NewGoalNonce::isValid(value));
            for (const QChar c : value.mid(2))
                QVERIFY((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'));
            seen.insert(value);
        }
        QCOMPARE(seen.size(), 200);
    }

    // Valid are 4 to 32 characters, with hyphens allowed but no underscore, blank or line break.
    // The rows sit on both sides of each length limit. A final newline has its own row because $
    // in a regular expression also matches just before one.
    void nonceShape_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("4") << "ab-1" << true;
        QTest::newRow("32") << QString(32, u'x') << true;
        QTest::newRow("3") << "abc" << false;
        QTest::newRow("33") << QString(33, u'x') << false;
        QTest::newRow("underscore") << "ab_cd" << false;
        QTest::newRow("blank") << "ab cd" << false;
        QTest::newRow("trailing newline") << "abcd\n" << false;
    }
    void nonceShape()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(NewGoalNonce::isValid(text), valid);
    }

    // A reply reads only when goal id, title and a helper object with a name are all there; a
    // numeric id is not turned into text. The same fields inside an envelope's data are found too.
    void createReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("reads");
        QTest::newRow("whole") << QByteArray(
            R"({"goalId":"g-ball","title":"Host the ball","helper":{"name":"Wren","shape":"egg"}})")
                               << true;
        QTest::newRow("empty title") << QByteArray(R"({"goalId":"g-ball","title":"","helper":{"name":"Wren"}})")
                                     << false;
        QTest::newRow("numeric goal id") << QByteArray(R"({"goalId":7,"title":"Host","helper":{"name":"Wren"}})")
                                         << false;
        QTest::newRow("helper without name")
            << QByteArray(R"({"goalId":"g-ball","title":"Host","helper":{"name":""}})") << false;
        QTest::newRow("helper a string") << QByteArray(R"({"goalId":"g-ball","title":"Host","helper":"Wren"})")
                                         << false;
        QTest::newRow("no helper") << QByteArray(R"({"goalId":"g-ball","title":"Host"})") << false;
        QTest::newRow("array") << QByteArray(R"([1])") << false;
        QTest::newRow("in a dash envelope") << QByteArray(
            R"({"ok":true,"data":{"goalId":"g-ball","title":"Host","helper":{"name":"Wren","shape":"egg"}}})")
                                            << true;
    }
    void createReplies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, reads);
        const auto meet = MeetStart::from(json(reply.constData()));
        QCOMPARE(meet.has_value(), reads);
        // These values are fixed, so a new row that is expected to read must use the same goal id,
        // helper name and shape.
        if (reads) {
            QCOMPARE(meet->goalId, QStringLiteral("g-ball"));
            QCOMPARE(meet->helper.name, QStringLiteral("Wren"));
            QCOMPARE(meet->helper.shape, HelperShape::egg);
        }
    }

    // Only a real true sets exhausted; the text "true" and a missing key both read as false. A
    // named helper is required in any case, even when the reply says the names have run out.
    void anotherReplies()
    {
        auto a = MeetAnother::from(json(R"({"helper":{"name":"Otto"},"exhausted":true})"));
        QVERIFY(a && a->exhausted && a->helper.name == u"Otto");
        a = MeetAnother::from(json(R"({"helper":{"name":"Otto"},"exhausted":"true"})"));
        QVERIFY(a && !a->exhausted);
        a = MeetAnother::from(json(R"({"helper":{"name":"Otto"}})"));
        QVERIFY(a && !a->exhausted);
        QVERIFY(!MeetAnother::from(json(R"({"exhausted":true})")));
        QVERIFY(!MeetAnother::from(json(R"({"helper":{"name":""}})")));
    }

    // The which column is an index into the errors array in outcomeOfErrors, so rows and array
    // must be changed together.
    void outcomeOfErrors_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        const QString full12 = QStringLiteral(
            "You have 12 goals, the most your Zurur iv Adoze can run well. Finish or pause one to start another.");
        // A sentence sent by the service wins over the built one. Without it the text is made from
        // the cap, here the 12 that outcomeOfErrors passes in.
        QTest::newRow("full with sentence") << 0 << int(Kind::full) << "Twelve is the most.";
        QTest::newRow("full without") << 1 << int(Kind::full) << full12;
        // "bad" is the reason that maps to refused. An unknown reason becomes failed and keeps the
        // service's sentence, while both connection errors share one kind and one text.
        QTest::newRow("bad") << 2 << int(Kind::refused) << "That did not go through.";
        QTest::newRow("other reason") << 3 << int(Kind::failed) << "Nope.";
        QTest::newRow("offline") << 4 << int(Kind::offline)
                                 << "Could not reach Vezaru. Your words are still here. Try again.";
        QTest::newRow("unreachable") << 5 << int(Kind::offline)
                                     << "Could not reach Vezaru. Your words are still here. Try again.";
        QTest::newRow("server") << 6 << int(Kind::failed) << "The service had a problem on its side.";
        QTest::newRow("conflict") << 7 << int(Kind::failed) << "This changed somewhere else. Refreshing.";
    }
    void outcomeOfErrors()
    {
        QFETCH(int, which);
        QFETCH(int, kind);
        QFETCH(QString, message);
        const APIError errors[] = {
            APIError::rejected(QStringLiteral("full"), QStringLiteral("Twelve is the most.")),
            APIError::rejected(QStringLiteral("full")),
            APIError::rejected(QStringLiteral("bad")),
            APIError::rejected(QStringLiteral("odd"), QStringLiteral("Nope.")),
            APIError::offline(),
            APIError::unreachable(),
            APIError::server(503),
            APIError::conflict(),
        };
        const NewGoalOutcome outcome = NewGoalOutcome::from(errors[which], 12);
        QCOMPARE(int(outcome.kind()), kind);
        QCOMPARE(outcome.message(), std::optional<QString>(message));
    }

    // The number in the sentence comes from the cap passed in, not from a constant. A given name
    // is trimmed before it is placed, and from(), which is given no name, uses the general
    // wording.
    void fullSentenceUsesTheServiceCap()
    {
        const NewGoalOutcome outcome = NewGoalOutcome::from(APIError::rejected(QStringLiteral("full")), 5);
        QCOMPARE(*outcome.message(),
                 QStringLiteral("You have 5 goals, the most your Zurur iv Adoze can run well. "
                                "Finish or pause one to start another."));
        QCOMPARE(
            NewGoalOutcome::fullText(QStringLiteral(" Juniper "), 8),
            QStringLiteral("You have 8 goals, the most Juniper can run well. Finish or pause one to start another."));
    }

    // The starting stage is absent because it is the one that accepts an outcome, and discarded
    // because it treats a late success in its own way, tested further down.
    void applyOnlyWhileStarting_data()
    {
        QTest::addColumn<int>("stage");
        QTest::newRow("compose") << int(Stage::compose);
        QTest::newRow("meet") << int(Stage::meet);
        QTest::newRow("kept") << int(Stage::kept);
        QTest::newRow("keeping") << int(Stage::keeping);
    }
    void applyOnlyWhileStarting()
    {
        QFETCH(int, stage);
        NewGoalFlow flow = flowIn(Stage(stage));
        const NewGoalFlow before = flow;
        // Neither a late success nor a late failure may touch the flow: a second reply must not
        // replace the goal being met or put an error on a finished flow.
        QCOMPARE(flow.apply(NewGoalOutcome::started(meetOf(QStringLiteral("g-other")))), std::nullopt);
        QCOMPARE(flow, before);
        QCOMPARE(flow.apply(NewGoalOutcome::offline()), std::nullopt);
        QCOMPARE(flow, before);
    }

    // A second start() is refused while the first is under way, which keeps one create running at
    // a time. A failure leads back to compose with its message, and the next start() clears that
    // message.
    void startingAndFailing()
    {
        NewGoalFlow flow;
        QVERIFY(flow.start());
        QVERIFY(!flow.start());
        QCOMPARE(flow.stage, Stage::starting);
        flow.apply(NewGoalOutcome::offline());
        QCOMPARE(flow.stage, Stage::compose);
        QCOMPARE(
            flow.error,
            std::optional<QString>(QStringLiteral("Could not reach Vezaru. Your words are still here. Try again.")));
        QVERIFY(flow.start());
        QVERIFY(!flow.error);
        flow.apply(NewGoalOutcome::started(meetOf()));
        QCOMPARE(flow.stage, Stage::meet);
        // The helper that comes with the goal counts as the first draw, so hasRedrawn stays false
        // until a second one arrives.
        QCOMPARE(flow.draws, 1);
        QVERIFY(flow.canTryAnother());
        QVERIFY(!flow.hasRedrawn());
    }

    // No value stands for a draw that failed: it sets the error and leaves the shown helper alone.
    // The next good draw clears the error, swaps the helper and raises draws from 1 to 2, while
    // the goal id stays, since a draw changes who helps and not which goal it is.
    void drawing()
    {
        NewGoalFlow flow = flowIn(Stage::meet);
        flow.drew(std::nullopt);
        QCOMPARE(flow.error, std::optional<QString>(QStringLiteral("That did not go through. Try again.")));
        QCOMPARE(flow.meet->helper.name, QStringLiteral("Wren"));

        flow.drew(MeetAnother{named(QStringLiteral("Otto")), false});
        QVERIFY(!flow.error);
        QCOMPARE(flow.meet->helper.name, QStringLiteral("Otto"));
        QCOMPARE(flow.meet->goalId, QStringLiteral("g-ball"));
        QCOMPARE(flow.draws, 2);
        QVERIFY(flow.hasRedrawn());

        // With exhausted set, the helper in the reply is not taken over. The person keeps the one
        // on screen, and no further draw is offered.
        flow.drew(MeetAnother{named(QStringLiteral("Ines")), true});
        QVERIFY(flow.exhausted);
        QCOMPARE(flow.meet->helper.name, QStringLiteral("Otto")); // shown helper and count stay
        QCOMPARE(flow.draws, 2);
        QVERIFY(!flow.canTryAnother());

        NewGoalFlow keeping = flowIn(Stage::keeping);
        const NewGoalFlow before = keeping;
        keeping.drew(MeetAnother{named(QStringLiteral("Otto")), false}); // only while meeting
        QCOMPARE(keeping, before);
    }

    // keep() works once from meet and is refused while the answer is pending. kept() then takes an
    // error text or nothing: a text returns to meet so that keep() can be tried again, and nothing
    // completes the flow.
    void keeping()
    {
        NewGoalFlow flow = flowIn(Stage::meet);
        QVERIFY(flow.keep());
        QVERIFY(!flow.keep());
        flow.kept(QStringLiteral("That did not go through."));
        QCOMPARE(flow.stage, Stage::meet);
        QCOMPARE(flow.error, std::optional<QString>(QStringLiteral("That did not go through.")));
        QVERIFY(flow.keep());
        QVERIFY(!flow.error);
        flow.kept(std::nullopt);
        QCOMPARE(flow.stage, Stage::kept);
    }

    // discard() returns a goal id only from meet, where a goal already exists and has to be
    // removed. While starting, no id is known yet. Once keeping has begun, discarding is refused
    // and the stage stays put. An empty toss means that no id is returned.
    void discarding_data()
    {
        QTest::addColumn<int>("stage");
        QTest::addColumn<int>("after");
        QTest::addColumn<QString>("toss");
        QTest::newRow("compose") << int(Stage::compose) << int(Stage::discarded) << QString();
        QTest::newRow("starting") << int(Stage::starting) << int(Stage::discarded) << QString();
        QTest::newRow("meet") << int(Stage::meet) << int(Stage::discarded) << "g-ball";
        QTest::newRow("keeping") << int(Stage::keeping) << int(Stage::keeping) << QString();
        QTest::newRow("kept") << int(Stage::kept) << int(Stage::kept) << QString();
        QTest::newRow("discarded") << int(Stage::discarded) << int(Stage::discarded) << QString();
    }
    void discarding()
    {
        QFETCH(int, stage);
        QFETCH(int, after);
        QFETCH(QString, toss);
        NewGoalFlow flow = flowIn(Stage(stage));
        const auto tossed = flow.discard();
        QCOMPARE(int(flow.stage), after);
        // The missing id is mapped to an empty string so that it fits the table's text column.
        QCOMPARE(tossed.value_or(QString()), toss);
    }

    // The create can still succeed after the person has left. apply() then hands the new goal's id
    // back so the caller can remove it, without reopening the flow or filling meet. A late failure
    // created nothing, so nothing is returned.
    void createLandingAfterDiscardIsHandedBack()
    {
        NewGoalFlow flow;
        flow.start();
        flow.discard();
        QCOMPARE(flow.apply(NewGoalOutcome::started(meetOf(QStringLiteral("g-late")))),
                 std::optional<QString>(QStringLiteral("g-late")));
        QCOMPARE(flow.stage, Stage::discarded);
        QVERIFY(!flow.meet);
        QCOMPARE(flow.apply(NewGoalOutcome::offline()), std::nullopt);
    }

    // A chip that ends in three dots or an ellipsis fills the input with a prompt; any other is
    // sent as it reads. "day" and "help" are found anywhere in the text, so "holiday" asks for the
    // date and "helpful" for a person. With faces on, the prompt uses the helper's name.
    void chipActions_data()
    {
        QTest::addColumn<QString>("chip");
        QTest::addColumn<bool>("facesOn");
        QTest::addColumn<bool>("fill");
        QTest::addColumn<QString>("text");
        QTest::newRow("ellipsis, day, anonymous")
            << QString::fromUtf8("Pick a day\u2026") << false << true << "Type the date";
        QTest::newRow("plain send trimmed") << " \tNext week\u00a0 " << true << false << "Next week";
        QTest::newRow("dots, someone, named") << "Someone else..." << true << true << "Tell Mara who is helping";
        QTest::newRow("holiday counts as day") << "After the holiday..." << true << true << "Tell Mara the date";
        QTest::newRow("helpful counts as help") << "Something helpful..." << false << true << "Type who is helping";
        QTest::newRow("other, named") << "Other..." << true << true << "Tell Mara more";
        QTest::newRow("other, anonymous") << "Other..." << false << true << "Type your answer";
        // The newline comes after the dots, so this is not a fill. It is also sent with the
        // newline in place, whereas the spaces, tab and no-break space around "Next week" are
        // trimmed.
        QTest::newRow("dots then newline") << "Other...\n" << false << false << "Other...\n";
    }
    void chipActions()
    {
        QFETCH(QString, chip);
        QFETCH(bool, facesOn);
        QFETCH(bool, fill);
        QFETCH(QString, text);
        const HomeCopy::ChipAction action = HomeCopy::chipAction(chip, QStringLiteral("Mara"), facesOn);
        QCOMPARE(action, fill ? HomeCopy::ChipAction::fill(text) : HomeCopy::ChipAction::send(text));
    }

    // A blank assistant name falls back to the general wording. A name that opens a sentence gets
    // a capital, as in hint(), but stays as typed in the middle of one, as in title().
    void texts()
    {
        const HelperIdentity wren = named(QStringLiteral("Wren"));
        QCOMPARE(NewGoalFlow::assistantName(QStringLiteral(" \t ")), QStringLiteral("your Zurur iv Adoze"));
        QCOMPARE(
            NewGoalFlow::hint(QStringLiteral("  ")),
            QStringLiteral("Your Zurur iv Adoze will give it a helper and a plan. You can change anything later."));
        QCOMPARE(NewGoalFlow::title(QStringLiteral("juniper")), QStringLiteral("Give juniper a new goal"));
        QCOMPARE(NewGoalFlow::hint(QStringLiteral("juniper")).left(8), QStringLiteral("Juniper "));
        QCOMPARE(NewGoalFlow::startLabel(true), QStringLiteral("Starting..."));
        QCOMPARE(NewGoalFlow::startLabel(false), QStringLiteral("Start"));
        QCOMPARE(NewGoalFlow::voiceLabel(true), QStringLiteral("Listening. Tap to stop."));
        QCOMPARE(NewGoalFlow::voiceLabel(false), QStringLiteral("Tap to speak"));
        QCOMPARE(NewGoalFlow::meetTitle(wren, true), QStringLiteral("Meet Wren."));
        // The flag decides whether the helper is named. With false, each of these texts needs a
        // wording that stands without the name, such as "Keep it" for "Keep Wren".
        QCOMPARE(NewGoalFlow::meetTitle(wren, false), QStringLiteral("Your new goal is set up."));
        QCOMPARE(NewGoalFlow::meetBody(wren, QStringLiteral("Juniper"), true),
                 QStringLiteral("Wren runs this goal with you from today. An AI helper who knows what Juniper knows, "
                                "and only you see this goal."));
        QCOMPARE(NewGoalFlow::meetBody(wren, QString(), false),
                 QStringLiteral("An AI helper runs it with you. It knows what your Zurur iv Adoze knows, and only you "
                                "see this goal."));
        QCOMPARE(NewGoalFlow::setUpLine(wren, QStringLiteral("Run a 10k"), true),
                 QStringLiteral("Meet Wren. An AI helper for Run a 10k."));
        QCOMPARE(NewGoalFlow::setUpLine(wren, QStringLiteral("Run a 10k"), false),
                 QStringLiteral("Your new goal is set up. An AI helper for Run a 10k."));
        QCOMPARE(NewGoalFlow::meetAnnouncement(wren), QStringLiteral("Meet Wren."));
        QCOMPARE(NewGoalFlow::keepLabel(wren, true), QStringLiteral("Keep Wren"));
        QCOMPARE(NewGoalFlow::keepLabel(wren, false), QStringLiteral("Keep it"));
        // There is no flag here, so the helper's name is part of the text in any case. The blank
        // assistant name falls back and, opening the sentence, starts with a capital.
        QCOMPARE(NewGoalFlow::exhaustedLine(wren, QString()),
                 QStringLiteral(
                     "Your Zurur iv Adoze has no more names that fit. Keep Wren, or rename later in Goal settings."));
        QCOMPARE(HomeCopy::answerLabel(QStringLiteral("Wren"), true), QStringLiteral("Answer Wren's questions"));
        QCOMPARE(HomeCopy::answerLabel(QStringLiteral("Wren"), false), QStringLiteral("Answer the helper's questions"));
    }
};

// The moc include below has to stay in step with the file name: the class is declared in this
// source file, so its generated code must be compiled here, after the class.
VEZARU_TEST_MAIN(TestNewGoalFlow)
#include "tst_newgoalflow.moc"
