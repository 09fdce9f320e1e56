// The learned page against the stand-in: its sections, held notes kept and
// rejected, a failed decision, correcting and forgetting a note, and the
// failed load with "Try again".
#include "LearningViewFixture.h"
#include "TestMain.h"
#include "app/conversation/ConversationArea.h"

#include <QJsonArray>
#include <QRegularExpression>

// Clicks through the learned page as a user would and checks both what it shows and what the model
// did in response. Each test builds its own LearningViewFixture, changes a served payload or
// scripts a reply where it needs to, then loads the page and waits for its content. Replies arrive
// later through the event loop, so checks that depend on one use the QTRY macros, while a plain
// check straight after a click covers what the click did by itself. Changes meant for the page's
// first fetch have to be made before load().
class TestLearnedPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test drops these patterns when a test function ends, so they are set in init(), which
    // runs before each one, and not once in initTestCase(). Any warning that starts with a QML
    // file location or the QML prefix then fails the running test.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("^(qrc:|file:|QML|qml)"))); }

    void showsEverySectionOfTheSeed()
    {
        LearningViewFixture v;
        QVERIFY2(v.load("LearnedPage"), qPrintable(v.harness->errors()));
        QTRY_VERIFY(v.shows(QStringLiteral("learnedContent")));
        // Only the ending is compared, because a name that this test does not fix comes before it.
        QVERIFY(v.text(QStringLiteral("learningTitle")).endsWith(QStringLiteral(" has learned")));
        QVERIFY(v.shows(QStringLiteral("held_ms-01")));
        // The note's words are the service's: shown as written, selectable, never markup.
        QObject *held = v.item(QStringLiteral("heldText_ms-01"));
        QVERIFY(held);
        QCOMPARE(held->property("text").toString(), QStringLiteral("You are vegetarian."));
        QCOMPARE(held->property("textFormat").toInt(), int(Qt::PlainText));
        QVERIFY(held->property("readOnly").toBool());
        QCOMPARE(v.text(QStringLiteral("heldReason_ms-01")),
                 QStringLiteral("Held because it was mentioned only once, while booking lunch."));
        // The date closes this line, so only the group and source in front of it are compared.
        QVERIFY(v.text(QStringLiteral("heldLine_ms-01")).startsWith(QStringLiteral("habits \u00B7 From a chat, ")));
        QVERIFY(v.shows(QStringLiteral("group_people")));
        QVERIFY(v.shows(QStringLiteral("group_habits")));
        QVERIFY(v.shows(QStringLiteral("note_mf-03")));
        QVERIFY(v.shows(QStringLiteral("changedLabel")));
        QVERIFY(v.shows(QStringLiteral("change_You work from the London office.")));
        // The moment the service learned it, shown as its day.
        const QString receipt = v.harness->property(QStringLiteral("receiptRow"), "sentence").toString();
        // The day is matched by its shape alone, four digits, two and two, because its value is
        // not fixed here. The rest of the sentence must match exactly, and the text found is
        // printed on failure.
        QVERIFY2(QRegularExpression(QStringLiteral("^Learned from your correction, \\d{4}-\\d{2}-\\d{2}: "
                                                   "Noted that Friday afternoons stay free\\.$"))
                     .match(receipt)
                     .hasMatch(),
                 qPrintable(receipt));
        QVERIFY(v.shows(QStringLiteral("notCovered")));
        // Nothing has been decided yet, so there are no counts to show.
        QVERIFY(!v.shows(QStringLiteral("countsRow")));
        QVERIFY(!v.shows(QStringLiteral("notesEmpty")));
        // A note learned from a correction shows its line in the accent.
        QCOMPARE(v.item(QStringLiteral("noteLine_mf-03"))->property("color").value<QColor>(), v.calm()->jadeText());
        v.pictures(QStringLiteral("learned"));
    }

    // Decides two held notes in turn, one each way, so the counts line is seen at 1 and 0 and then
    // at 1 and 1.
    void keepingAndRejectingHeldNotes()
    {
        LearningViewFixture v;
        QJsonObject &memory = v.served(QStringLiteral("memory-facts"));
        // toArray() gives a separate array, so appending to it leaves the payload alone until it
        // is inserted again below. `memory` is a reference into the server's state, which is why
        // that insert reaches the page's fetch.
        QJsonArray staged = memory.value(QLatin1String("staged")).toArray();
        // This second note does two jobs: its blank fields exercise the short form of the card,
        // and it is the other card that must wait while ms-01 saves.
        staged.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("ms-02")},
                                  {QStringLiteral("text"), QStringLiteral("You live in Leeds.")},
                                  {QStringLiteral("group"), QStringLiteral("")},
                                  {QStringLiteral("sourceLabel"), QStringLiteral("From a chat")},
                                  {QStringLiteral("reason"), QStringLiteral("")},
                                  {QStringLiteral("date"), QStringLiteral("")}});
        memory.insert(QStringLiteral("staged"), staged);
        QVERIFY2(v.load("LearnedPage"), qPrintable(v.harness->errors()));
        QTRY_VERIFY(v.shows(QStringLiteral("held_ms-02")));
        // Empty group, date and reason: the source label alone and no reason line.
        QCOMPARE(v.text(QStringLiteral("heldLine_ms-02")), QStringLiteral("From a chat"));
        QVERIFY(!v.shows(QStringLiteral("heldReason_ms-02")));

        // The label and the disabled button are checked without waiting, since both last only
        // until the reply is handled.
        QVERIFY(v.click(QStringLiteral("keep_ms-01")));
        // While it saves, every held card's buttons wait.
        QCOMPARE(v.text(QStringLiteral("keep_ms-01")), QStringLiteral("Saving..."));
        QVERIFY(!v.item(QStringLiteral("notTrue_ms-02"))->isEnabled());
        // The card must leave the item tree, not just be hidden: item() has to return null.
        QTRY_VERIFY(!v.item(QStringLiteral("held_ms-01")));
        QCOMPARE(v.text(QStringLiteral("countsLine")), QStringLiteral("1 kept, 0 marked not true."));
        // The kept note is now one of the notes.
        QTRY_COMPARE(v.area().notes()->count(), 4);

        // A card disappearing does not prove that the other buttons are free again. click()
        // returns false on a disabled button and does not retry, so the test waits for it here.
        QTRY_VERIFY(v.item(QStringLiteral("notTrue_ms-02"))->isEnabled());
        QVERIFY(v.click(QStringLiteral("notTrue_ms-02")));
        QTRY_VERIFY(!v.item(QStringLiteral("held_ms-02")));
        QCOMPARE(v.text(QStringLiteral("countsLine")), QStringLiteral("1 kept, 1 marked not true."));
        // Every held note decided: the section goes, the counts stay.
        QVERIFY(!v.shows(QStringLiteral("waitingLabel")));
        QVERIFY(v.shows(QStringLiteral("countsRow")));
        v.pictures(QStringLiteral("learned-decided"));
    }

    // Tries "not true" first and "keep" second on the same note, so a refused answer must not tie
    // the user to that choice.
    void aRefusedDecisionLeavesTheCardWithItsLine()
    {
        LearningViewFixture v;
        QVERIFY2(v.load("LearnedPage"), qPrintable(v.harness->errors()));
        QTRY_VERIFY(v.shows(QStringLiteral("held_ms-01")));
        // Scripted after the page has loaded, so that it meets the decision. The retry further
        // down sets no new reply and relies on this 503 being used up by the first click.
        v.f.server->scriptReply(QStringLiteral("/api/dash/memory-stage"), 503, "{}");
        QVERIFY(v.click(QStringLiteral("notTrue_ms-01")));
        QTRY_VERIFY(v.shows(QStringLiteral("heldError_ms-01")));
        QVERIFY(v.shows(QStringLiteral("held_ms-01")));
        QVERIFY(v.item(QStringLiteral("keep_ms-01"))->isEnabled());
        QCOMPARE(v.text(QStringLiteral("keep_ms-01")), QStringLiteral("Keep it"));
        // A refused decision is not counted, so the row stays away.
        QVERIFY(!v.shows(QStringLiteral("countsRow")));
        v.pictures(QStringLiteral("learned-refused"));
        // The next try clears the line and goes through.
        QVERIFY(v.click(QStringLiteral("keep_ms-01")));
        QTRY_VERIFY(!v.item(QStringLiteral("held_ms-01")));
    }

    void correctingOpensTheChatWithTheRequest()
    {
        LearningViewFixture v;
        QVERIFY2(v.load("LearnedPage"), qPrintable(v.harness->errors()));
        QTRY_VERIFY(v.shows(QStringLiteral("correct_mf-01")));
        QVERIFY(v.click(QStringLiteral("correct_mf-01")));
        // The page reports that it is done within the click itself, so no wait is needed.
        QCOMPARE(v.dones(), 1);
        QCOMPARE(v.model().selectedTab(), AppTab::Talk);
        // The prefill is optional. An absent one becomes an empty string, which fails the next
        // check with a normal test failure.
        const QString prefill = v.model().conversation()->prefill().value_or(QString());
        // The day comes from the model's own clock, the same source the request is expected to
        // use, so the test does not depend on when it runs.
        QVERIFY(prefill.startsWith(QStringLiteral("Please fix this in your memory and save the corrected line ending "
                                                  "with \"(source: correction, ")
                                   + v.model().clock().today() + QStringLiteral(")\". It says: \"Priya Raman")));
        // The request ends open, ready for the user to type the right version.
        QVERIFY(prefill.endsWith(QStringLiteral(". The right version is: ")));
    }

    // Forgetting takes two clicks: the first swaps the row's button for a question, and only the
    // second leaves for the chat.
    void forgettingAsksOnTheRowFirst()
    {
        LearningViewFixture v;
        QVERIFY2(v.load("LearnedPage"), qPrintable(v.harness->errors()));
        QTRY_VERIFY(v.shows(QStringLiteral("forget_mf-01")));
        QVERIFY(v.click(QStringLiteral("forget_mf-01")));
        QVERIFY(v.shows(QStringLiteral("forgetQuestion_mf-01")));
        QVERIFY(v.text(QStringLiteral("forgetQuestion_mf-01"))
                    .endsWith(QStringLiteral(" will list every line that contains \"mf-01\" and delete nothing until "
                                             "you reply yes in the chat.")));
        QVERIFY(!v.shows(QStringLiteral("forget_mf-01")));
        v.pictures(QStringLiteral("learned-forget"));
        // A second row's "Forget" moves the question; "Keep it" sends nothing.
        QVERIFY(v.click(QStringLiteral("forget_mf-02")));
        // One question is open at a time, so asking on mf-02 closes the one on mf-01.
        QVERIFY(!v.shows(QStringLiteral("forgetQuestion_mf-01")));
        QVERIFY(v.click(QStringLiteral("keepNote_mf-02")));
        QVERIFY(v.shows(QStringLiteral("forget_mf-02")));
        // Neither opening a question nor backing out of it closes the page.
        QCOMPARE(v.dones(), 0);

        v.f.server->clearRequestLog();
        QVERIFY(v.click(QStringLiteral("forget_mf-02")));
        QVERIFY(v.click(QStringLiteral("askToForget_mf-02")));
        QCOMPARE(v.dones(), 1);
        QTRY_COMPARE(v.model().selectedTab(), AppTab::Talk);
    }

    void aFailedLoadOffersTryAgain()
    {
        LearningViewFixture v;
        // Must come before load(), because the page's own first fetch is the one that has to fail.
        v.f.server->scriptReply(QStringLiteral("/api/dash/memory-facts"), 503, "{}");
        QVERIFY2(v.load("LearnedPage"), qPrintable(v.harness->errors()));
        QTRY_VERIFY(v.shows(QStringLiteral("learnedFailed")));
        QVERIFY(!v.shows(QStringLiteral("learnedContent")));
        v.pictures(QStringLiteral("learned-failed"));
        // No further failure is scripted, so this second fetch gets the normal payload.
        QVERIFY(v.click(QStringLiteral("learnedTryAgain")));
        QTRY_VERIFY(v.shows(QStringLiteral("learnedContent")));
        QVERIFY(!v.shows(QStringLiteral("learnedFailed")));
    }

    void switchedOffAndEmptyNotes()
    {
        LearningViewFixture v;
        // Only the groups are emptied. The held notes stay in the payload, which the last check of
        // this test relies on.
        v.served(QStringLiteral("memory-facts")).insert(QStringLiteral("groups"), QJsonArray());
        QVERIFY2(v.load("LearnedPage"), qPrintable(v.harness->errors()));
        QTRY_VERIFY(v.shows(QStringLiteral("notesEmpty")));
        QVERIFY(!v.shows(QStringLiteral("notesOff")));
        v.served(QStringLiteral("memory-facts")).insert(QStringLiteral("off"), true);
        // The page is already loaded, so the changed payload shows only after another fetch.
        v.area().loadMemory();
        QTRY_VERIFY(v.shows(QStringLiteral("notesOff")));
        // The groups are still empty here, so this proves that the switched-off message takes the
        // place of the empty one.
        QVERIFY(!v.shows(QStringLiteral("notesEmpty")));
        QVERIFY(v.shows(QStringLiteral("held_ms-01")));
    }
};

VEZARU_TEST_GUI_MAIN(TestLearnedPage)
#include "tst_learnedpage.moc"
