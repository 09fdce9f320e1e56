#include "JourneyCase.h"
#include "ScreenReader.h"
#include "TestMain.h"

#include <QTest>

// A person who does not see the screen talks with the assistant and works a
// goal with Orca and the keyboard alone: a conversation is one stop, its
// newest message, read as it takes the keyboard; the arrows go along the
// messages; the reply's choices, a plan's steps and the trust page's tests
// are stops that Space acts on, and Orca says each as the keyboard lands; a
// group's Helpers tab is reached the same way.
class TestReaderTalk : public JourneyCase
{
    Q_OBJECT
    ScreenReader reader;
    QString assistant;
    // Orca answers a step once it has asked the program about it.
    static constexpr int speaks = 15000;

    static Find listItem(const QString &words, const QString &within = {})
    {
        return {words, QStringLiteral("list item"), within, true};
    }
    // Waits until Orca said all of `words` since `mark`; fails saying what it said instead.
    bool hears(const QStringList &words, qsizetype mark, const QString &after)
    {
        if (reader.waitSays(words, mark, speaks))
            return true;
        const QStringList said = reader.saidSince(mark);
        return journey.fail(QStringLiteral("after %1 Orca never said “%2”; it said: %3")
                                .arg(after, words.join(QStringLiteral("”, “")),
                                     said.isEmpty() ? QStringLiteral("nothing") : said.join(QStringLiteral(" | "))));
    }
    // Tabs to the control (at most `most` presses) and hears its name, with its kind when given.
    bool tabHearing(const Find &find, const QStringList &heard, int most = 60)
    {
        const qsizetype mark = reader.mark();
        return journey.tabTo(find, most) && hears(heard, mark, QStringLiteral("Tab to ") + find.describe());
    }
    // Presses `key` and hears `heard`, with the keyboard then on `lands`.
    bool keyHearing(const QString &key, const Find &lands, const QStringList &heard)
    {
        const qsizetype mark = reader.mark();
        return journey.key(key) && journey.hasKeyboard(lands) && hears(heard, mark, key);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(journey.setUp(), journey.why());
        assistant = journey.server->state().account().assistantName;
        QVERIFY2(reader.start(journey.desktop), qPrintable(reader.error()));
        QVERIFY2(journey.launch(), journey.why());
        QVERIFY2(journey.signIn(), journey.why());
        QVERIFY2(journey.waitShows(Find::button(QStringLiteral("Go through them"))), journey.why());
        QVERIFY2(journey.keyboardTo(), journey.why());
    }

    // Talk: the reply's choice "Let me edit it first" is a stop, picked with
    // Space; the keyboard stays on its message, read out, and Up reads the
    // one before; a message typed and sent with Return leaves the keyboard
    // in the field.
    void talk()
    {
        const Find open = Find::button(QStringLiteral("Talk to ") + assistant);
        QVERIFY2(journey.tabTo(open, 60) && journey.key(QStringLiteral("space")), journey.why());
        const Find choice = Find::button(QStringLiteral("Let me edit it first"));
        QVERIFY2(journey.waitShows(choice), journey.why());
        QVERIFY2(tabHearing(choice, {choice.name, choice.role}), journey.why());
        // Picked, the choices go; the keyboard stays on their message, which Orca reads.
        QVERIFY2(keyHearing(QStringLiteral("space"), listItem(QStringLiteral("Send it as it is?")),
                            {QStringLiteral("Send it as it is?")}),
                 journey.why());
        QVERIFY2(journey.waitShows(Find::words(QStringLiteral("You: Let me edit it first")), 60000), journey.why());
        QVERIFY2(keyHearing(QStringLiteral("Up"), listItem(QStringLiteral("You: Build 214 is green")),
                            {QStringLiteral("Build 214 is green")}),
                 journey.why());

        const Find field = Find::field(QStringLiteral("Talk to ") + assistant);
        QVERIFY2(tabHearing(field, {field.name}), journey.why());
        QVERIFY2(journey.type(QStringLiteral("Thanks, I will edit it tonight")), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Return")), journey.why());
        QVERIFY2(journey.waitShows(Find::words(QStringLiteral("You: Thanks, I will edit it tonight")), 60000),
                 journey.why());
        QVERIFY2(journey.hasKeyboard(field), journey.why());
    }

    // A goal: its messages are one stop, read as the keyboard comes and as
    // Up goes along them; a step of its plan is a stop that Space ticks (the
    // toast says so).
    void goal()
    {
        const Find row = Find::buttonWith(QStringLiteral("Launch the Northwind beta"), QStringLiteral("Sidebar"));
        QVERIFY2(journey.tabTo(row, 60) && journey.key(QStringLiteral("space")), journey.why());
        const Find newest = listItem(QStringLiteral("Build 214 is green"));
        QVERIFY2(journey.waitShows(newest), journey.why());
        QVERIFY2(tabHearing(newest, {QStringLiteral("Build 214 is green")}, 80), journey.why());
        QVERIFY2(keyHearing(QStringLiteral("Up"), listItem(QStringLiteral("The feature list is frozen")),
                            {QStringLiteral("The feature list is frozen")}),
                 journey.why());

        const Find step = listItem(QStringLiteral("Book quarterly planning with Marcus"));
        QVERIFY2(tabHearing(step, {QStringLiteral("Book quarterly planning with Marcus")}, 80), journey.why());
        // A press made while the page still moves under it is held back
        // ("One moment"), and the person presses again.
        const qsizetype ticked = reader.mark();
        for (int presses = 0; presses < 5 && !reader.waitSays({QStringLiteral("Done.")}, ticked, 3000); ++presses)
            QVERIFY2(journey.hasKeyboard(step) && journey.key(QStringLiteral("space")), journey.why());
        QVERIFY2(hears({QStringLiteral("Done.")}, ticked, QStringLiteral("Space on the step")), journey.why());
    }

    // A group's Helpers tab by keyboard: Orca says the tab as the keyboard
    // lands on it, and the helper's "Change name" as Tab goes on.
    void groupHelpers()
    {
        const QString studio = QStringLiteral("Studio Crew");
        QVERIFY2(journey.tabTo(Find::buttonWith(studio, QStringLiteral("Sidebar")), 80)
                     && journey.key(QStringLiteral("space")),
                 journey.why());
        const Find rules{QStringLiteral("A few kind rules"), QStringLiteral("dialog")};
        QVERIFY2(journey.waitShows(rules), journey.why());
        QVERIFY2(journey.tabTo(Find::button(QStringLiteral("Sounds good"), rules.name))
                     && journey.key(QStringLiteral("space")),
                 journey.why());
        QVERIFY2(journey.waitGone(rules), journey.why());
        const Find helpers{QStringLiteral("Helpers"), QStringLiteral("page tab")};
        QVERIFY2(tabHearing(helpers, {QStringLiteral("Helpers"), QStringLiteral("page tab")}), journey.why());
        QVERIFY2(journey.key(QStringLiteral("space")), journey.why());
        const Find rename = Find::button(QStringLiteral("Change name"), QStringLiteral("Noodle"));
        QVERIFY2(journey.waitShows(rename), journey.why());
        QVERIFY2(tabHearing(rename, {QStringLiteral("Change name"), QStringLiteral("push button")}), journey.why());
    }

    // The trust page from the account sheet: a promise's tests switch is a
    // stop, read as a button, and Space shows the tests.
    void trustPage()
    {
        QVERIFY2(journey.key(QStringLiteral("ctrl+comma")), journey.why());
        QVERIFY2(journey.waitShows({QStringLiteral("Account"), QStringLiteral("dialog")}), journey.why());
        const QString title = QStringLiteral("How your assistant is protected");
        QVERIFY2(journey.tabTo(Find::button(title), 60) && journey.key(QStringLiteral("space")), journey.why());
        QVERIFY2(journey.waitShows({title, QStringLiteral("dialog")}), journey.why());
        const Find tests = Find::buttonWith(QStringLiteral("The tests that prove it"));
        QVERIFY2(journey.waitShows(tests), journey.why());
        QVERIFY2(tabHearing(tests, {QStringLiteral("The tests that prove it"), QStringLiteral("push button")}),
                 journey.why());
        QVERIFY2(journey.key(QStringLiteral("space")), journey.why());
        QVERIFY2(journey.waitShows(Find::buttonWith(QStringLiteral("Hide the tests"))), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Escape")), journey.why());
    }
};

VEZARU_TEST_MAIN(TestReaderTalk)
#include "tst_readertalk.moc"
