#include "JourneyCase.h"
#include "StandinTeam.h"
#include "TeamSampleIds.h"
#include "TestMain.h"

#include <QFile>
#include <QJsonArray>
#include <QTest>

// A keyboard user on the pages of what the assistant learned and how it is
// held to account, opened from the account page: keeps a held note, makes a
// proposed rule a rule, forgets a note through the chat, says a skill's run
// looked right, opens a promise's tests and saves the longer activity record.
// Then in the group they own, on its Helpers tab: renames the helper and lets
// it work on its own; and in another group accepts a task of theirs.
class TestLearning : public JourneyCase
{
    Q_OBJECT
    QString assistant; // the assistant's name, as the pages say it

    QJsonObject payload(const QString &name) const { return journey.server->state().payload(name); }
    // The entry of `list` in the stand-in's payload `name` whose `key` is `id`.
    QJsonObject entry(const QString &name, const QString &list, const QString &id,
                      const QString &key = QStringLiteral("id")) const
    {
        for (const QJsonValue &value : payload(name).value(list).toArray()) {
            if (value.toObject().value(key).toString() == id)
                return value.toObject();
        }
        return {};
    }
    bool heldStill(const QString &id) const
    {
        return !entry(QStringLiteral("memory-facts"), QStringLiteral("staged"), id).isEmpty();
    }
    QJsonObject skill() const
    {
        return entry(QStringLiteral("taught-skills"), QStringLiteral("skills"), QStringLiteral("weekly-summary"),
                     QStringLiteral("slug"));
    }
    // What the person said in the main conversation, as the stand-in holds it.
    QStringList saidInChat() const
    {
        QStringList said;
        for (const QJsonValue &row : payload(QStringLiteral("thread")).value(QLatin1String("items")).toArray()) {
            if (row.toObject().value(QLatin1String("dir")).toString() == u"in")
                said << row.toObject().value(QLatin1String("text")).toString();
        }
        return said;
    }
    int served(const QString &path, const QString &query) const
    {
        int count = 0;
        for (const auto &entry : journey.server->requestLog())
            count += entry.path == path && entry.query == query && entry.status >= 200 && entry.status < 300;
        return count;
    }

    FakeTeamState &team() { return StandinTeam::of(*journey.server)->state(); }
    std::optional<GroupAgent> helper(const QString &groupId)
    {
        const auto helpers = team().agentStore().agents.value(groupId);
        if (helpers.isEmpty())
            return std::nullopt;
        return helpers.constFirst();
    }
    std::optional<GroupTask> task(const QString &groupId, const QString &title)
    {
        for (const GroupTask &task : team().agentStore().tasks.value(groupId)) {
            if (task.title == title)
                return task;
        }
        return std::nullopt;
    }

    static Find dialog(const QString &name) { return {name, QStringLiteral("dialog")}; }
    static Find heading(const QString &name) { return {name, QStringLiteral("heading")}; }
    static Find pageTab(const QString &name, const QString &within = {})
    {
        return {name, QStringLiteral("page tab"), within};
    }

    // Tab to the control (unless the keyboard is on it already) and press it
    // with the space bar, as a keyboard user does.
    bool keyPress(const Find &find, int most = 40)
    {
        const AtspiTree now = journey.tree();
        const bool there = now.focused() >= 0 && journey.locate(now, find) == now.focused();
        return (there || journey.tabTo(find, most)) && journey.key(QStringLiteral("space"));
    }

    // The account page from the keyboard (Settings…, Ctrl+,), then one of its
    // rows by Tab: the page it opens stands over the account page.
    bool openFromAccount(const QString &row, const Find &opened)
    {
        if (!journey.keyboardTo() || !journey.key(QStringLiteral("ctrl+comma"))
            || !journey.waitShows(dialog(QStringLiteral("Account"))))
            return false;
        return keyPress(Find::button(row), 60) && journey.waitShows(opened);
    }
    // The page's Done, from the keyboard; the account page is there again, and closes with Escape.
    bool closePage(const Find &page)
    {
        if (!journey.keyboardTo() || !keyPress(Find::button(QStringLiteral("Done"), page.name))
            || !journey.waitGone(page))
            return false;
        return journey.waitShows(dialog(QStringLiteral("Account"))) && journey.key(QStringLiteral("Escape"))
            && journey.waitGone(dialog(QStringLiteral("Account")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(journey.setUp(), journey.why());
        assistant = journey.server->state().account().assistantName;
        QVERIFY2(journey.launch(), journey.why());
        QVERIFY2(journey.signIn(), journey.why());
    }

    // The learned page: the held note kept, a proposed rule made a rule on
    // the rules page it opens, and a note forgotten through the chat.
    void keepARuleAndForget()
    {
        const QString title = QStringLiteral("What ") + assistant + QStringLiteral(" has learned");
        const Find learned = dialog(title);
        QVERIFY2(openFromAccount(title, learned), journey.why());

        // A screen reader hears which note each button decides.
        const QString vegetarian = QStringLiteral("You are vegetarian.");
        const Find keep = Find::button(QStringLiteral("Keep it: ") + vegetarian);
        QVERIFY2(journey.waitShows(keep), journey.why());
        QVERIFY2(journey.waitShows(Find::button(QStringLiteral("Not true: ") + vegetarian)), journey.why());
        QVERIFY2(keyPress(keep), journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("the stand-in to keep the note"),
                                 [&](const AtspiTree &) { return !heldStill(QStringLiteral("ms-01")); }),
                 journey.why());
        QCOMPARE(journey.served(QStringLiteral("/api/dash/memory-stage")), 1);
        // The card leaves; the count says so, and the note is one of the notes now.
        QVERIFY2(journey.waitGone(keep), journey.why());
        QVERIFY2(journey.waitShows(Find::words(QStringLiteral("1 kept, 0 marked not true."))), journey.why());
        QVERIFY2(journey.waitShows(Find::button(QStringLiteral("Forget: ") + vegetarian)), journey.why());

        // The rules, pushed inside the page: the proposal becomes a rule.
        const QString mornings = QStringLiteral("Do not book meetings before 10:00.");
        QVERIFY2(keyPress(Find::button(QStringLiteral("Rules from your corrections"), title)), journey.why());
        QVERIFY2(journey.waitShows(heading(QStringLiteral("Rules from your corrections"))), journey.why());
        QVERIFY2(keyPress(Find::button(QStringLiteral("Make this a rule"), mornings)), journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("the stand-in to hold the rule on"),
                                 [&](const AtspiTree &) {
                                     return entry(QStringLiteral("correction-rules"), QStringLiteral("rules"),
                                                  QStringLiteral("cr-mornings2"))
                                                .value(QLatin1String("state"))
                                                .toString()
                                         == u"active";
                                 }),
                 journey.why());
        QCOMPARE(journey.served(QStringLiteral("/api/dash/correction-rule")), 1);
        // It stands among the rules in force now, with their "Turn off".
        QVERIFY2(journey.waitShows(Find::button(QStringLiteral("Turn off"), mornings)), journey.why());
        QVERIFY2(journey.waitGone(Find::button(QStringLiteral("Make this a rule"))), journey.why());
        QVERIFY2(keyPress(Find::button(QStringLiteral("Back"))), journey.why());
        QVERIFY2(journey.waitGone(heading(QStringLiteral("Rules from your corrections"))), journey.why());

        // Forget a note: the row asks first, then the page closes and the chat gets the ask.
        const QString priya = QStringLiteral("Priya Raman leads design at Northwind");
        QVERIFY2(keyPress(Find::buttonWith(QStringLiteral("Forget: ") + priya)), journey.why());
        QVERIFY2(journey.waitShows(Find::words(assistant + QStringLiteral(" will list every line that contains \"mf-01\" "
                                                                          "and delete nothing until you reply yes in "
                                                                          "the chat."))),
                 journey.why());
        // The keyboard moved on to the question's answer.
        QVERIFY2(journey.hasKeyboard(Find::button(QStringLiteral("Ask to forget"))), journey.why());
        QVERIFY2(journey.key(QStringLiteral("space")), journey.why());
        QVERIFY2(journey.waitGone(learned), journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("the chat to get the ask"),
                                 [&](const AtspiTree &) { return saidInChat().contains(QStringLiteral("forget mf-01")); }),
                 journey.why());
        QVERIFY2(journey.waitShows(Find::field(QStringLiteral("Talk to ") + assistant)), journey.why());
    }

    // The taught skills: the run waiting for a verdict looked right.
    void reviewARun()
    {
        const Find skills = dialog(QStringLiteral("Skills you taught"));
        QVERIFY2(openFromAccount(QStringLiteral("Skills you taught"), skills), journey.why());
        const QString drafted = QStringLiteral("Drafted this week's summary to you.");
        QVERIFY2(journey.waitShows(Find::words(drafted)), journey.why());
        QVERIFY2(keyPress(Find::button(QStringLiteral("Looks right"))), journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("the stand-in to take the verdict"),
                                 [&](const AtspiTree &) {
                                     return skill().value(QLatin1String("needsReview")).toArray().isEmpty();
                                 }),
                 journey.why());
        QCOMPARE(journey.served(QStringLiteral("/api/dash/taught-skill")), 1);
        QVERIFY2(journey.waitShows(Find::words(drafted + QStringLiteral(" \u00B7 looked right"))), journey.why());
        QVERIFY2(journey.waitGone(Find::button(QStringLiteral("Looks right"))), journey.why());
        QVERIFY2(closePage(skills), journey.why());
    }

    // The trust page: a promise's tests open by keyboard, and the 90-day
    // record goes through the save chooser into Downloads.
    void trustPage()
    {
        const QString title = QStringLiteral("How your assistant is protected");
        const Find trust = dialog(title);
        QVERIFY2(openFromAccount(title, trust), journey.why());
        const QString promise = QStringLiteral("Nothing is sent without your tap");
        const QString tests = QStringLiteral(" (2 of 2 tests passed on the last run)");
        QVERIFY2(keyPress(Find::button(QStringLiteral("The tests that prove it") + tests, promise)), journey.why());
        QVERIFY2(journey.waitShows(Find::button(QStringLiteral("Hide the tests") + tests, promise)), journey.why());
        QVERIFY2(journey.waitShows(Find::words(QStringLiteral("test_send_requires_approval"), promise)), journey.why());
        QVERIFY2(journey.waitShows(Find::words(QStringLiteral("tests/gate/test_approval.py \u00B7 passed"), promise)),
                 journey.why());

        const QString name = QStringLiteral("activity-record-last-90-days.json");
        const QString chooser = QStringLiteral("Save your activity record");
        QVERIFY2(keyPress(Find::button(QStringLiteral("Last 90 days"))), journey.why());
        QVERIFY2(journey.waitShows(Find::field(QStringLiteral("File name:"), chooser), 60000), journey.why());
        QCOMPARE(journey.textOf(Find::field(QStringLiteral("File name:"), chooser)), name);
        QVERIFY2(journey.chooseInDialog(chooser, name), journey.why());
        QCOMPARE(served(QStringLiteral("/api/dash/trust-export"), QStringLiteral("days=90")), 1);
        QVERIFY2(journey.waitShows(Find::words(name)), journey.why());
        QVERIFY(QFile::exists(journey.desktop.downloads() + u'/' + name));
        QVERIFY2(closePage(trust), journey.why());
    }

    // Studio Crew, which the person owns: on its Helpers tab the helper gets a
    // new name and works on its own, all by keyboard.
    void helpersTab()
    {
        const QString studio = QStringLiteral("Studio Crew");
        QVERIFY2(keyPress(Find::buttonWith(studio, QStringLiteral("Sidebar")), 60), journey.why());
        const Find rules = dialog(QStringLiteral("A few kind rules"));
        QVERIFY2(journey.waitShows(rules), journey.why());
        QVERIFY2(keyPress(Find::button(QStringLiteral("Sounds good"), rules.name)), journey.why());
        QVERIFY2(journey.waitGone(rules), journey.why());

        QVERIFY2(keyPress(pageTab(QStringLiteral("Helpers"))), journey.why());
        const Find rename = Find::button(QStringLiteral("Change name"), QStringLiteral("Noodle"));
        QVERIFY2(journey.waitShows(rename), journey.why());
        QVERIFY2(journey.tabRound(QStringLiteral("a group's helpers")), journey.why());
        // The sheet for another helper goes round inside itself; Escape puts it away.
        const Find addHelper = dialog(QStringLiteral("Add a helper"));
        QVERIFY2(journey.pressShows(Find::button(QStringLiteral("Add a helper")), addHelper), journey.why());
        QVERIFY2(journey.tabRound(QStringLiteral("the add-helper sheet"), addHelper), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Escape")), journey.why());
        QVERIFY2(journey.waitGone(addHelper), journey.why());
        QVERIFY2(keyPress(rename), journey.why());
        const Find field = Find::field(QStringLiteral("Give it a name"));
        QVERIFY2(journey.waitShows(field), journey.why());
        // The keyboard lands in the field, which holds the name as it is.
        QVERIFY2(journey.hasKeyboard(field), journey.why());
        QCOMPARE(journey.textOf(field), QStringLiteral("Noodle"));
        QVERIFY2(journey.key(QStringLiteral("ctrl+a")) && journey.type(QStringLiteral("Biscuit")), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Return")), journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("the stand-in to hold the new name"),
                                 [&](const AtspiTree &) {
                                     const auto now = helper(TeamSampleIds::kStudio);
                                     return now && now->name == u"Biscuit";
                                 }),
                 journey.why());
        QVERIFY2(journey.waitGone(field), journey.why());
        // The keyboard is back on "Change name" of the renamed card.
        QVERIFY2(journey.hasKeyboard(Find::button(QStringLiteral("Change name"), QStringLiteral("Biscuit"))), journey.why());

        const Find onItsOwn = pageTab(QStringLiteral("Works on its own"), QStringLiteral("Biscuit"));
        QVERIFY2(keyPress(onItsOwn), journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("the stand-in to let the helper work on its own"),
                                 [&](const AtspiTree &) {
                                     const auto now = helper(TeamSampleIds::kStudio);
                                     return now && now->autonomy == AgentAutonomy::automatic;
                                 }),
                 journey.why());
        QVERIFY2(journey.waitShows(Find::words(QStringLiteral("It creates tasks, nudges people and posts in the group "
                                                              "by itself."))),
                 journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("the segment to read as chosen"),
                                 [&](const AtspiTree &tree) {
                                     const int at = journey.locate(tree, onItsOwn);
                                     return at >= 0 && tree.nodes.at(at).has(AtspiState::Selected);
                                 }),
                 journey.why());

        // The Tasks tab's new-task sheet goes round inside itself; Escape puts it away.
        QVERIFY2(keyPress(pageTab(QStringLiteral("Tasks"))), journey.why());
        const Find newTask = dialog(QStringLiteral("New task"));
        QVERIFY2(journey.pressShows(Find::button(QStringLiteral("New task")), newTask), journey.why());
        QVERIFY2(journey.tabRound(QStringLiteral("the new-task sheet"), newTask), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Escape")), journey.why());
        QVERIFY2(journey.waitGone(newTask), journey.why());
    }

    // Harvest Circle's Tasks tab: the person's own task, accepted by keyboard.
    void acceptATask()
    {
        const QString harvest = QStringLiteral("Harvest Circle");
        QVERIFY2(keyPress(Find::buttonWith(harvest, QStringLiteral("Sidebar")), 60), journey.why());
        QVERIFY2(journey.waitShows(Find::words(harvest, QStringLiteral("Sidebar")).last()), journey.why());
        QVERIFY2(keyPress(pageTab(QStringLiteral("Tasks"))), journey.why());
        const QString agenda = QStringLiteral("Send Thursday's agenda");
        QVERIFY2(keyPress(Find::button(QStringLiteral("Accept"), agenda)), journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("the stand-in to hold the task accepted"),
                                 [&](const AtspiTree &) {
                                     const auto now = task(TeamSampleIds::kHarvest, agenda);
                                     return now && now->state == GroupTaskState::accepted;
                                 }),
                 journey.why());
        QVERIFY2(journey.waitShows(Find::words(QStringLiteral("On it"), agenda)), journey.why());
        QVERIFY2(journey.waitGone(Find::button(QStringLiteral("Accept"), agenda)), journey.why());
    }
};

VEZARU_TEST_MAIN(TestLearning)
#include "tst_learning.moc"
