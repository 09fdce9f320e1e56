/*
 * Pins down the exact words and feedback cues that go with a decision: the undo line, the quit and
 * sign-out messages, and the cue for a change of phase. Most checks are tables: Qt Test runs a
 * slot ending in _data first and then calls its partner once per row, so the column names and
 * types must match the QFETCH lines. The remaining slots cover single edge cases. Everything here
 * works on plain values, with no server or clock, so a failure points to a changed text or rule
 * and not to timing.
 */
#include "TestMain.h"
#include "decisions/CommitReport.h"
#include "decisions/DecisionPhase.h"
#include "decisions/UndoHairline.h"

#include <QTest>

using Action = DecisionAction;
using Phase = std::optional<DecisionPhase>;
using Feedback = std::optional<DecisionFeedback>;
// addColumn and QFETCH carry these types through Qt's meta-type system, which needs them declared
// at global scope before their first use.
Q_DECLARE_METATYPE(DecisionAction)
Q_DECLARE_METATYPE(Phase)
Q_DECLARE_METATYPE(Feedback)

namespace {
// Left and right curly quotation marks. Messages are compared whole, so straight quotes in an
// expected text would fail.
const QString lq = QString::fromUtf8("\u201C");
const QString rq = QString::fromUtf8("\u201D");
// Wraps a headline as the messages do: q("A") gives A between curly quotes.
QString q(const QString &text)
{
    return lq + text + rq;
}
} // namespace

class TestDecisionTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // One row per kind and action. The recipient is Sam and the countdown 3 in all of them,
    // because hairline() passes those itself.
    void hairline_data()
    {
        // Plain string literals can be streamed into a QString column, since Qt Test converts
        // them. An action has to be streamed with its exact type.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("countdown");
        QTest::addColumn<QString>("undone");
        QTest::addColumn<QString>("failed");
        const QString sam = QStringLiteral("Sam");
        QTest::newRow("email approve") << "email" << Action::Approve << "Sending to Sam"
                                       << "Sending in 3"
                                       << "Not sent. The draft is here."
                                       << "Not sent. Nothing left your email. Try again.";
        // Cancelling drops the recipient from the line. The failure text matches the approve row
        // above because failedLine() is given only the kind, not the action.
        QTest::newRow("reply cancel") << "reply" << Action::Cancel << "Cancelling"
                                      << "Cancelling in 3"
                                      << "Not cancelled. The draft is here."
                                      << "Not sent. Nothing left your email. Try again.";
        // Same words as email up to the failure text, which must not mention email for a message
        // that was never one.
        QTest::newRow("text approve") << "text" << Action::Approve << "Sending to Sam"
                                      << "Sending in 3"
                                      << "Not sent. The draft is here."
                                      << "Not sent. Nothing went out. Try again.";
        QTest::newRow("social approve") << "social" << Action::Approve << "Sending to Sam"
                                        << "Sending in 3"
                                        << "Not sent. The draft is here."
                                        << "Not sent. Nothing went out. Try again.";
        // Sam is passed here as well, but a calendar entry is added and not sent to anyone, so the
        // name must not show up.
        QTest::newRow("calendar ignores recipient") << "calendar" << Action::Approve << "Adding to your calendar"
                                                    << "Adding in 3"
                                                    << "Not added. The draft is here."
                                                    << "Not added. Your calendar is as it was. Try again.";
        QTest::newRow("setting") << "setting" << Action::Approve << "Applying"
                                 << "Applying in 3"
                                 << "Nothing changed. The draft is here."
                                 << "That did not go through. Nothing changed. Try again.";
        // Kinds are matched exactly: "Email" is not "email" and gets the same general wording as
        // "setting".
        QTest::newRow("case matters") << "Email" << Action::Approve << "Applying"
                                      << "Applying in 3"
                                      << "Nothing changed. The draft is here."
                                      << "That did not go through. Nothing changed. Try again.";
        // An unrecognised kind still gets the cancel verbs. Only its failure text falls back to
        // the general one.
        QTest::newRow("unknown cancel") << "web" << Action::Cancel << "Cancelling"
                                        << "Cancelling in 3"
                                        << "Not cancelled. The draft is here."
                                        << "That did not go through. Nothing changed. Try again.";
    }
    void hairline()
    {
        QFETCH(QString, kind);
        QFETCH(Action, action);
        QFETCH(QString, line);
        QFETCH(QString, countdown);
        QFETCH(QString, undone);
        QFETCH(QString, failed);
        // The four texts are checked separately because they depend on different inputs: only
        // line() takes the recipient and only countdown() takes the seconds.
        QCOMPARE(UndoHairline::line(kind, action, QStringLiteral("Sam")), line);
        QCOMPARE(UndoHairline::countdown(3, kind, action), countdown);
        QCOMPARE(UndoHairline::undoneLine(kind, action), undone);
        QCOMPARE(UndoHairline::failedLine(kind), failed);
    }

    void hairlineEdges()
    {
        // With an empty recipient the line ends after the verb, without a dangling "to".
        QCOMPARE(UndoHairline::line(QStringLiteral("email"), Action::Approve, QString()), QStringLiteral("Sending"));
        // Negative seconds are shown as 0, so a countdown read a little late does not display -2.
        QCOMPARE(UndoHairline::countdown(-2, QStringLiteral("reply"), Action::Approve), QStringLiteral("Sending in 0"));
    }

    // The lists hold headlines, not ids. An empty title means that no quit alert is expected, and
    // an empty signOut that there is no sign-out message.
    void commitReport_data()
    {
        QTest::addColumn<QStringList>("failed");
        QTest::addColumn<QStringList>("unreachable");
        QTest::addColumn<QStringList>("unconfirmed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("signOut");

        // Nothing to report must give no alert at all, not an alert with empty text.
        QTest::newRow("empty") << QStringList{} << QStringList{} << QStringList{} << QString() << QString()
                               << QString();
        QTest::newRow("one unreachable") << QStringList{} << QStringList{"Lunch plans"} << QStringList{}
                                         << "This did not go through"
                                         << QString("Vezaru could not be reached, so nothing was sent for "
                                                    + q("Lunch plans") + ". It is still waiting for you in Vezaru.")
                                         << QString("What you decided just before signing out did not go through: "
                                                    + q("Lunch plans")
                                                    + ". Nothing was sent. It is still waiting for you in Vezaru.");
        // A refusal is not a connection failure and is not worded as one.
        QTest::newRow("one refused")
            << QStringList{"Lunch plans"} << QStringList{} << QStringList{} << "This did not go through"
            << QString(q("Lunch plans")
                       + " did not go through, so nothing was sent. It is still waiting for you in Vezaru.")
            << QString("What you decided just before signing out did not go through: " + q("Lunch plans")
                       + ". Nothing was sent. It is still waiting for you in Vezaru.");
        // From two lost decisions on, the title carries a count, and the alert switches from "It
        // is" to "They are".
        QTest::newRow("three unreachable")
            << QStringList{} << QStringList{"A", "B", "C"} << QStringList{} << "3 decisions did not go through"
            << QString("Vezaru could not be reached, so nothing was sent for " + q("A") + ", " + q("B") + ", " + q("C")
                       + ". They are still waiting for you in Vezaru.")
            << QString("What you decided just before signing out did not go through: " + q("A") + ", " + q("B") + ", "
                       + q("C") + ". Nothing was sent. It is still waiting for you in Vezaru.");
        // The title adds both lists, 1 + 1 = 2. The alert gives each cause its own sentence,
        // unreachable first, while the sign-out text joins them in one list with the refused one
        // first.
        QTest::newRow("refused and unreachable count together")
            << QStringList{"A"} << QStringList{"B"} << QStringList{} << "2 decisions did not go through"
            << QString("Vezaru could not be reached, so nothing was sent for " + q("B")
                       + ". It is still waiting for you in Vezaru. " + q("A")
                       + " did not go through, so nothing was sent. It is still waiting for you in Vezaru.")
            << QString("What you decided just before signing out did not go through: " + q("A") + ", " + q("B")
                       + ". Nothing was sent. It is still waiting for you in Vezaru.");
        // With losses and open answers together the title gives no count, since the total is not
        // known yet. Two different decisions can share a headline, so "B" must appear twice and
        // not be merged.
        QTest::newRow("one unreachable, two unconfirmed")
            << QStringList{} << QStringList{"A"} << QStringList{"B", "B"} << "Not everything went through"
            << QString("Vezaru could not be reached, so nothing was sent for " + q("A")
                       + ". It is still waiting for you in Vezaru. Vezaru is still waiting to hear whether " + q("B")
                       + ", " + q("B")
                       + " went through. Quitting now will not take it back if it did. Check Vezaru when it is open "
                         "again.")
            << QString("What you decided just before signing out did not go through: " + q("A")
                       + ". Nothing was sent. It is still waiting for you in Vezaru. Not confirmed yet: " + q("B")
                       + ", " + q("B") + ". They may still go through. Open Vezaru to see whether they did.");
        // Nothing is known to be lost here, so neither text may say that nothing was sent. Both
        // leave open that the decision went through.
        QTest::newRow("one unconfirmed")
            << QStringList{} << QStringList{} << QStringList{"B"} << "Not confirmed yet"
            << QString("Vezaru is still waiting to hear whether " + q("B")
                       + " went through. Quitting now will not take it back if it did. Check Vezaru when it is open "
                         "again.")
            << QString("Not confirmed yet: " + q("B")
                       + ". It may still go through. Open Vezaru to see whether it did.");
    }
    void commitReport()
    {
        QFETCH(QStringList, failed);
        QFETCH(QStringList, unreachable);
        QFETCH(QStringList, unconfirmed);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(QString, signOut);
        // Mind the order: the report takes unconfirmed second and unreachable third, while the
        // columns list them the other way round. All three are string lists, so a swap would
        // compile.
        const CommitReport report{failed, unconfirmed, unreachable};
        const auto alert = report.quitAlert();
        // Checks that the alert exists exactly when a title is expected, before anything reads its
        // contents.
        QCOMPARE(alert.has_value(), !title.isEmpty());
        if (alert) {
            QCOMPARE(alert->title, title);
            QCOMPARE(alert->message, message);
        }
        // value_or turns a missing message into an empty string, which is how the table writes "no
        // message".
        QCOMPARE(report.signOutMessage(false).value_or(QString()), signOut);
    }

    void signOutOnWatchPointsToPhone()
    {
        // One refused and one unconfirmed decision, so both halves of the text appear and each has
        // to name the phone: where the draft is waiting, and where to look for the result.
        const CommitReport report{{QStringLiteral("A")}, {QStringLiteral("B")}, {}};
        QCOMPARE(*report.signOutMessage(true),
                 "What you decided just before signing out did not go through: " + q("A")
                     + ". Nothing was sent. It is still waiting for you in Vezaru on your iPhone. Not confirmed yet: "
                     + q("B") + ". It may still go through. Look in Vezaru on your iPhone to see whether it did.");
    }

    void reportFromFlush()
    {
        // The lists are failed, unconfirmed and unreachable, in that order. "b" is in both the
        // first and the last, as flush() reports a decision that never reached the service.
        const FlushResult flush{
            {QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("c")}, {QStringLiteral("b")}};
        const CommitReport report = CommitReport::from(flush, [](const QString &id) {
            return id == QLatin1String("c") ? QStringLiteral("One approval") : id.toUpper();
        });
        // "b" is moved to unreachable and not repeated under failed, otherwise one decision would
        // be counted twice in the title. "a" was refused and stays.
        QCOMPARE(report.failed, QStringList{QStringLiteral("A")});
        QCOMPARE(report.unreachable, QStringList{QStringLiteral("B")});
        // The lookup is applied to this list too, so its fallback phrase ends up in the report as
        // an ordinary headline.
        QCOMPARE(report.unconfirmed, QStringList{QStringLiteral("One approval")});
    }

    void feedback_data()
    {
        QTest::addColumn<Phase>("before");
        QTest::addColumn<Phase>("after");
        QTest::addColumn<Feedback>("feedback");
        // An empty phase stands for an id with no decision on it, before a start or after an undo.
        const Phase none;
        const Phase waitA = DecisionPhase::waiting(Action::Approve);
        const Phase waitC = DecisionPhase::waiting(Action::Cancel);
        const Phase wire = DecisionPhase::of(DecisionPhase::OnTheWire);
        const Phase sending = DecisionPhase::of(DecisionPhase::Sending);
        const Phase done = DecisionPhase::of(DecisionPhase::Done);
        const Phase failed = DecisionPhase::of(DecisionPhase::Failed);
        const Phase already = DecisionPhase::of(DecisionPhase::Already);
        // The order here is the order of the table's rows and columns. Adding or moving a phase
        // means changing both, because the loop pairs them by index alone.
        const QList<std::pair<const char *, Phase>> phases
            = {{"none", none}, {"waiting", waitA}, {"onTheWire", wire}, {"sending", sending},
               {"done", done}, {"failed", failed}, {"already", already}};
        using F = DecisionFeedback;
        // Empty feedback: the change is expected to pass without a cue.
        const Feedback _;
        // Rows: old phase; columns: new phase, in the order above.
        const QList<QList<Feedback>> table = {
            {_, F::Started, _, _, F::Confirmed, F::Failed, F::AlreadyHandled},
            {F::Undone, _, _, _, F::Confirmed, F::Failed, F::AlreadyHandled},
            {_, F::Started, _, _, F::Confirmed, F::Failed, F::AlreadyHandled},
            {_, F::Started, _, _, F::Confirmed, F::Failed, F::AlreadyHandled},
            {_, F::Started, _, _, _, F::Failed, F::AlreadyHandled},
            {_, F::Started, _, _, F::Confirmed, _, F::AlreadyHandled},
            {_, F::Started, _, _, F::Confirmed, F::Failed, _},
        };
        // Seven phases give 49 pairs, including each phase to itself. For example, row 1, column 0
        // is "waiting -> none" and expects Undone, the one cell that does. The onTheWire and
        // sending columns are empty throughout, so progress on its own gives no cue.
        for (int row = 0; row < phases.size(); ++row)
            for (int column = 0; column < phases.size(); ++column)
                QTest::addRow("%s -> %s", phases[row].first, phases[column].first)
                    << phases[row].second << phases[column].second << table[row][column];
        // Switching the action while the window is open stays in the waiting phase, so it must not
        // count as a second Started. The table cannot show this because it uses only the approve
        // form.
        QTest::newRow("waiting approve -> waiting cancel") << waitA << waitC << _;
    }
    void feedback()
    {
        QFETCH(Phase, before);
        QFETCH(Phase, after);
        QFETCH(Feedback, feedback);
        // Only the two phases go in, so the cue depends on the change itself and not on how the
        // decision got there.
        QCOMPARE(DecisionFeedbacks::between(before, after), feedback);
    }

    void strongestFeedback()
    {
        // Two changes at once: "a" disappears while waiting, which alone would be Undone, and "b"
        // goes from the wire to failed. Only one cue comes out, and Failed outranks Undone.
        const QHash<QString, DecisionPhase> before
            = {{QStringLiteral("a"), DecisionPhase::waiting(Action::Approve)},
               {QStringLiteral("b"), DecisionPhase::of(DecisionPhase::OnTheWire)}};
        const QHash<QString, DecisionPhase> after = {{QStringLiteral("b"), DecisionPhase::of(DecisionPhase::Failed)}};
        QCOMPARE(DecisionFeedbacks::strongest(before, after), Feedback(DecisionFeedback::Failed));
        QCOMPARE(DecisionFeedbacks::strongest({}, {}), Feedback());
        // An id missing from the earlier map is treated as having had no phase, so a decision
        // first seen as done still gives Confirmed.
        QCOMPARE(DecisionFeedbacks::strongest({}, {{QStringLiteral("n"), DecisionPhase::of(DecisionPhase::Done)}}),
                 Feedback(DecisionFeedback::Confirmed));
        // The enumerators are ordered by strength and compared with <, so reordering them would
        // change which cue wins.
        QVERIFY(DecisionFeedback::Started < DecisionFeedback::Undone);
        QVERIFY(DecisionFeedback::Confirmed < DecisionFeedback::Failed);
        // A raw number outside the known values gives an empty result instead of being cast to an
        // enumerator that does not exist: 3 is accepted, 0 and 6 are not.
        QCOMPARE(DecisionFeedbacks::fromRaw(3), Feedback(DecisionFeedback::AlreadyHandled));
        QCOMPARE(DecisionFeedbacks::fromRaw(0), Feedback());
        QCOMPARE(DecisionFeedbacks::fromRaw(6), Feedback());
    }
};

// The moc include has to stay after the class, since the generated code refers to its full
// definition.
VEZARU_TEST_MAIN(TestDecisionTexts)
#include "tst_decisiontexts.moc"
