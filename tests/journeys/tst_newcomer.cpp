#include "JourneyCase.h"
#include "StandinTeam.h"
#include "TestMain.h"
#include "session/PersonTokenStore.h"

#include <QTest>

// Cleo, on the waiting list: her first run stops at the step that says so,
// trying again asks the service again, and the other way out leads back to
// the sign-in page with nothing of hers kept.
// Ben, a seeded person other than the owner, on his first run: the browser
// sign-in, his seat set up, the intro cards skipped, and the app as his own: the
// first greeting by his name, his groups loaded (the one he shares with Ada),
// his account sheet, and nothing anywhere of anyone else's account.
class TestNewcomer : public JourneyCase
{
    Q_OBJECT

    static Find heading(const QString &title) { return {title, QStringLiteral("heading")}; }
    static Find accountSheet() { return {QStringLiteral("Account"), QStringLiteral("dialog")}; }

    // The first text shown anywhere in the window that names the owner, or
    // her assistant, or her address; empty when there is none.
    QString ownersWords()
    {
        for (const AtspiNode &node : journey.wholeTree().nodes) {
            for (const QString &text : {node.name, node.description}) {
                if (text.contains(QStringLiteral("Ada")) || text.contains(QStringLiteral("Juniper"))
                    || text.contains(QStringLiteral("Lovelace")))
                    return node.label() + QStringLiteral(": ") + text;
            }
        }
        return {};
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(journey.setUp(), journey.why());
        QVERIFY2(journey.launch(), journey.why());
    }

    void cleosFirstRunWaitsForHerSeat()
    {
        QVERIFY2(journey.signInByBrowserAs(QStringLiteral("p-cleomarsh001")), journey.why());
        QVERIFY2(journey.waitShows(heading(QStringLiteral("You are on your way in")), 60000), journey.why());
        QVERIFY2(journey.waitShows({QStringLiteral("We are letting new people in a few at a time. Your spot is safe, "
                                                   "try again in a little while.")}),
                 journey.why());
        QVERIFY2(journey.audit(QStringLiteral("the waiting-list step")), journey.why());
        const int asked = journey.sent(QStringLiteral("/api/team/seat/start"));
        QVERIFY(asked >= 1);

        // Try again: the service is asked again and still has no seat for her.
        const Find again = Find::button(QStringLiteral("Try again"));
        QVERIFY2(journey.keyboardTo(), journey.why());
        QVERIFY2(journey.tabTo(again), journey.why());
        QVERIFY2(journey.key(QStringLiteral("space")), journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("the service to be asked again"),
                                 [&](const AtspiTree &) {
                                     return journey.sent(QStringLiteral("/api/team/seat/start")) > asked;
                                 }),
                 qPrintable(QStringLiteral("%1\n%2").arg(journey.why(), journey.requests())));
        QVERIFY2(journey.waitShows(heading(QStringLiteral("You are on your way in"))), journey.why());

        // The other way out: the sign-in page, her person token gone.
        QVERIFY2(journey.press(Find::button(QStringLiteral("Use a different account"))), journey.why());
        QVERIFY2(journey.waitShows(Find::button(QStringLiteral("Continue in your browser")), 60000), journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("the person token to leave the keychain"),
                                 [&](const AtspiTree &) {
                                     return journey.keychainHolds(PersonTokenStore::key) == false;
                                 }),
                 journey.why());
    }

    void bensFirstRunEndsInHisOwnApp()
    {
        QVERIFY2(journey.signInByBrowserAs(QStringLiteral("p-benokafor001")), journey.why());
        // He never asked for a seat: the app starts it at once, and the
        // intro cards come once it is ready.
        QVERIFY2(journey.waitShows(heading(QStringLiteral("Meet your Zurur iv Adoze")), 60000), journey.why());
        QCOMPARE(journey.served(QStringLiteral("/api/team/seat/start")), 1);
        QVERIFY2(journey.press(Find::button(QStringLiteral("Skip"))), journey.why());

        // His app, and the first greeting by his own name, with nothing over it.
        QVERIFY2(journey.waitShows({QStringLiteral("Home")}, 60000), journey.why());
        QVERIFY2(journey.waitShows(Find::words(QStringLiteral("Hi Ben Okafor, welcome to Vezaru."))), journey.why());
        const Find connect{QStringLiteral("Connect your apps"), QStringLiteral("dialog")};
        QVERIFY2(journey.locate(journey.tree(), connect) < 0, "the connect sheet stands over the first greeting");

        // A choice answers it; the connect-apps sheet comes next, and Escape puts it away.
        QVERIFY2(journey.press(Find::button(QStringLiteral("Getting my week in order"))), journey.why());
        QVERIFY2(journey.waitShows(connect), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Escape")), journey.why());
        QVERIFY2(journey.waitGone(connect), journey.why());

        // His groups load: the one he shares with Ada, not a sign-in asked for again.
        QVERIFY2(journey.waitShows(Find::buttonWith(QStringLiteral("Saturday Runners")), 60000),
                 qPrintable(QStringLiteral("%1\n%2").arg(journey.why(), journey.requests())));
        QVERIFY(journey.locate(journey.tree(), {QStringLiteral("Sign in again to see your groups.")}) < 0);
        QVERIFY(journey.served(QStringLiteral("/api/team/groups"), "GET") >= 1);
        QCOMPARE(journey.sent(QStringLiteral("/api/team/groups"), "GET"),
                 journey.served(QStringLiteral("/api/team/groups"), "GET"));

        // His account: his name, his one device.
        QVERIFY2(journey.press(Find::button(QStringLiteral("Account"))), journey.why());
        QVERIFY2(journey.waitShows(accountSheet()), journey.why());
        QVERIFY2(journey.waitShows(Find::words(QStringLiteral("Ben Okafor"), accountSheet().name)), journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("his devices read"),
                                 [&](const AtspiTree &) {
                                     return journey.served(QStringLiteral("/api/dash/devices"), "GET") >= 1;
                                 }),
                 journey.why());
        QVERIFY2(journey.waitShows(Find::button(QStringLiteral("Sign out of this device"), accountSheet().name)),
                 journey.why());

        const QString owners = ownersWords();
        QVERIFY2(owners.isEmpty(), qPrintable(owners));
        QVERIFY2(journey.press(Find::button(QStringLiteral("Done"), accountSheet().name)), journey.why());
        QVERIFY2(journey.waitGone(accountSheet()), journey.why());

        // The group he shares with Ada, from his seat: her line under her
        // name, and his own line reaches her as his.
        QVERIFY2(journey.press(Find::buttonWith(QStringLiteral("Saturday Runners"))), journey.why());
        const Find rules{QStringLiteral("A few kind rules"), QStringLiteral("dialog")};
        QVERIFY2(journey.waitShows(rules), journey.why());
        QVERIFY2(journey.press(Find::button(QStringLiteral("Sounds good"), rules.name)), journey.why());
        QVERIFY2(journey.waitGone(rules), journey.why());
        QVERIFY2(journey.waitShows(Find::words(QStringLiteral("Route for Saturday: the river loop"))), journey.why());
        QVERIFY2(journey.waitShows(Find::words(QStringLiteral("Ada Lovelace"))), journey.why());
        const QString words = QStringLiteral("I'll bring the gels too");
        QVERIFY2(journey.typeInto(Find::field(QStringLiteral("Write to the group")), words), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Return")), journey.why());
        FakeTeamState &ada = StandinTeam::of(*journey.server)->state();
        QVERIFY2(journey.waitFor(QStringLiteral("Ada to read his line"),
                                 [&](const AtspiTree &) {
                                     const auto chat = ada.messages(StandinTeam::runnersId, std::nullopt, 50);
                                     return chat && !chat->messages.isEmpty()
                                         && chat->messages.last().text == words
                                         && chat->messages.last().authorId == StandinTeam::benId;
                                 }),
                 journey.why());
    }
};

VEZARU_TEST_MAIN(TestNewcomer)
#include "tst_newcomer.moc"
