#include "JourneyCase.h"
#include "TestMain.h"
#include "session/PersonTokenStore.h"
#include "session/SessionStore.h"

#include <QJsonArray>
#include <QTest>

// A new person's first run with the keyboard: the browser sign-in, the
// welcome, the seat being set up, the intro cards and the ready app with the
// assistant's first greeting; then their account (faces off, another device
// signed out, this one signed out, and a restart that opens signed out); and
// someone not invited, who is told so and can go back to sign in.
class TestFirstRun : public JourneyCase
{
    Q_OBJECT

    static Find heading(const QString &title) { return {title, QStringLiteral("heading")}; }
    static Find accountSheet() { return {QStringLiteral("Account"), QStringLiteral("dialog")}; }
    static Find browserButton() { return Find::button(QStringLiteral("Continue in your browser")); }
    bool shows(const AtspiTree &tree, const Find &find) const { return journey.locate(tree, find) >= 0; }

    // The intro card with this title, its dots read as one line.
    bool onCard(const QString &title, int number)
    {
        return journey.waitFor(QStringLiteral("the card “%1”").arg(title), [&](const AtspiTree &tree) {
            return shows(tree, heading(title)) && shows(tree, {QStringLiteral("Card %1 of 3").arg(number)});
        });
    }

    QString deviceNamed(const QString &name) const
    {
        for (const StandinDevice &device : journey.server->state().devices()) {
            if (device.name == name)
                return device.id;
        }
        return {};
    }

    QStringList deviceIds() const
    {
        QStringList ids;
        for (const StandinDevice &device : journey.server->state().devices())
            ids.append(device.id);
        return ids;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(journey.setUp(), journey.why());
        QVERIFY2(journey.launch(), journey.why());
    }

    // Eli's seat was asked for once and dropped by the service: the first run
    // welcomes them, sets the seat up, shows the three cards (Return goes on,
    // even after Back took the focus's button away) and ends in the app with
    // the first greeting, whose choice goes to the assistant.
    void aNewPersonsFirstRun()
    {
        QVERIFY2(journey.signInByBrowserAs(QStringLiteral("p-elibrandt001")), journey.why());

        QVERIFY2(journey.waitShows(heading(QStringLiteral("Welcome to Vezaru")), 60000), journey.why());
        QVERIFY2(journey.waitShows({QStringLiteral("Let's set up your own Zurur iv Adoze. It takes about two minutes, "
                                                   "and we will do all the work.")}),
                 journey.why());
        QVERIFY2(journey.waitShows(Find::button(QStringLiteral("Use a different account"))), journey.why());
        QVERIFY2(journey.audit(QStringLiteral("the welcome step")), journey.why());
        QCOMPARE(journey.sent(QStringLiteral("/api/team/seat/start")), 0);
        // The person token is kept while there is no seat.
        QCOMPARE(journey.keychainHolds(PersonTokenStore::key), std::optional(true));
        QCOMPARE(journey.keychainHolds(SessionStore::key), std::optional(false));

        // Tab goes round the step and ends on its first stop, the default
        // button; Return starts the seat.
        QVERIFY2(journey.tabRound(QStringLiteral("the welcome step")), journey.why());
        QVERIFY2(journey.hasKeyboard(Find::button(QStringLiteral("Start my Zurur iv Adoze"))), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Return")), journey.why());
        QVERIFY2(journey.waitShows(heading(QStringLiteral("Setting up your Zurur iv Adoze"))), journey.why());
        QVERIFY2(journey.waitShows({QStringLiteral("This usually takes about two minutes. You can leave this window "
                                                   "open and come back.")}),
                 journey.why());
        // The service's own words for the stage, read without the dots.
        QVERIFY2(journey.waitShows({QStringLiteral("Copying your settings")}), journey.why());
        QCOMPARE(journey.served(QStringLiteral("/api/team/seat/start")), 1);

        QVERIFY2(onCard(QStringLiteral("Meet your Zurur iv Adoze"), 1), journey.why());
        QVERIFY2(journey.waitShows(Find::button(QStringLiteral("Skip"))), journey.why());
        QVERIFY(!shows(journey.tree(), Find::button(QStringLiteral("Back"))));
        QVERIFY2(journey.audit(QStringLiteral("the first intro card")), journey.why());
        QVERIFY2(journey.tabRound(QStringLiteral("the first intro card")), journey.why());
        QVERIFY2(journey.hasKeyboard(Find::button(QStringLiteral("Next"))), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Return")), journey.why());
        QVERIFY2(onCard(QStringLiteral("It asks before it acts"), 2), journey.why());
        QVERIFY2(journey.tabTo(Find::button(QStringLiteral("Back"))), journey.why());
        QVERIFY2(journey.key(QStringLiteral("space")), journey.why());
        QVERIFY2(onCard(QStringLiteral("Meet your Zurur iv Adoze"), 1), journey.why());
        QVERIFY2(journey.waitGone(Find::button(QStringLiteral("Back"))), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Return")), journey.why());
        QVERIFY2(onCard(QStringLiteral("It asks before it acts"), 2), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Return")), journey.why());
        QVERIFY2(onCard(QStringLiteral("Goals, one small step at a time"), 3), journey.why());
        QVERIFY2(journey.waitShows(Find::button(QStringLiteral("Let's begin"))), journey.why());
        QVERIFY2(journey.waitGone(Find::button(QStringLiteral("Skip"))), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Return")), journey.why());

        // The app, signed in: the session is kept.
        QVERIFY2(journey.waitShows({QStringLiteral("Home")}, 60000), journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("the session in the keychain"),
                                 [&](const AtspiTree &) { return journey.keychainHolds(SessionStore::key) == true; }),
                 journey.why());
        // The first greeting, by their own name, is where the
        // person looks: in the window, no sheet over it. A choice answers it.
        QVERIFY2(journey.waitShows(Find::words(QStringLiteral("Hi Eli Brandt, welcome to Vezaru."))), journey.why());
        QVERIFY2(journey.waitShows({QStringLiteral("What would you like help with first?")}), journey.why());
        const Find connect = heading(QStringLiteral("Connect your apps"));
        QVERIFY2(!shows(journey.tree(), connect), "the connect sheet stands over the first greeting");
        {
            const QRect window = journey.windowExtents();
            const QRect question = journey.extentsOf({QStringLiteral("What would you like help with first?")});
            const QRect last = journey.extentsOf(Find::button(QStringLiteral("I will tell you")));
            QVERIFY2(window.contains(question) && window.contains(last),
                     qPrintable(QStringLiteral("the window %1,%2 %3x%4; the question at %5,%6, the last choice at %7,%8")
                                    .arg(window.x())
                                    .arg(window.y())
                                    .arg(window.width())
                                    .arg(window.height())
                                    .arg(question.x())
                                    .arg(question.y())
                                    .arg(last.x())
                                    .arg(last.y())));
        }
        // Tab goes through the conversation to its choices and on out of it;
        // Backtab comes back, and Return picks the focused one.
        const int captures = journey.sent(QStringLiteral("/api/dash/capture"));
        QVERIFY2(journey.keyboardTo(), journey.why());
        QVERIFY2(journey.tabTo(Find::button(QStringLiteral("I will tell you")), 60), journey.why());
        // Past the last choice (the greeting is all the conversation holds),
        // the composer's first control, its microphone.
        QVERIFY2(journey.tabTo(Find::button(QStringLiteral("Speak your message")), 1), journey.why());
        QVERIFY2(journey.key(QStringLiteral("shift+Tab")), journey.why());
        QVERIFY2(journey.hasKeyboard(Find::button(QStringLiteral("I will tell you"))), journey.why());
        QVERIFY2(journey.key(QStringLiteral("shift+Tab")) && journey.key(QStringLiteral("shift+Tab")), journey.why());
        QVERIFY2(journey.hasKeyboard(Find::button(QStringLiteral("Getting my week in order"))), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Return")), journey.why());
        QVERIFY2(journey.waitGone({QStringLiteral("What would you like help with first?")}), journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("the choice to reach the assistant"),
                                 [&](const AtspiTree &) {
                                     return journey.served(QStringLiteral("/api/dash/capture")) > captures;
                                 }),
                 qPrintable(QStringLiteral("%1\n%2").arg(journey.why(), journey.requests())));
        QVERIFY2(journey.waitShows(Find::words(QStringLiteral("Can you help me get my week in order?"))),
                 journey.why());

        // Answered, the apps come next: the connect-apps sheet comes up
        // once; Escape puts it away.
        QVERIFY2(journey.waitShows(connect), journey.why());
        QVERIFY2(journey.waitShows({QStringLiteral("Connect your apps"), QStringLiteral("dialog")}), journey.why());
        QVERIFY2(journey.audit(QStringLiteral("the connect-apps sheet")), journey.why());
        QVERIFY2(journey.tabRound(QStringLiteral("the connect-apps sheet"),
                                  {QStringLiteral("Connect your apps"), QStringLiteral("dialog")}),
                 journey.why());
        QVERIFY2(journey.key(QStringLiteral("Escape")), journey.why());
        QVERIFY2(journey.waitGone(connect), journey.why());
    }

    // The account from the toolbar: who is signed in, faces turned off,
    // another device signed out after its question, then this device signed
    // out: the sign-in page, nothing kept, the service told, and a restart
    // that opens signed out.
    void theirAccount()
    {
        // Eli is signed in on two more devices of their own.
        journey.server->state().addDevice(QStringLiteral("p-elibrandt001"), QStringLiteral("Eli's Phone"), QStringLiteral("ios"));
        journey.server->state().addDevice(QStringLiteral("p-elibrandt001"), QStringLiteral("Eli's Laptop"),
                                          QStringLiteral("linux"));
        const int devicesRead = journey.sent(QStringLiteral("/api/dash/devices"), "GET");
        QVERIFY2(journey.keyboardTo(), journey.why());
        QVERIFY2(journey.tabTo(Find::button(QStringLiteral("Account")), 60), journey.why());
        QVERIFY2(journey.key(QStringLiteral("space")), journey.why());
        QVERIFY2(journey.waitShows(accountSheet()), journey.why());
        // Who is signed in, as the seat's own record says (Eli has not named the assistant).
        const QString identityText = QStringLiteral("Eli Brandt. Signed in to your Zurur iv Adoze.");
        QVERIFY2(journey.waitShows({identityText, {}, accountSheet().name}), journey.why());
        // It opens at its top, the keyboard on its first control (Done, in its title bar).
        QVERIFY2(journey.hasKeyboard(Find::button(QStringLiteral("Done"), accountSheet().name)), journey.why());
        const QRect bar
            = journey.extentsOf({QStringLiteral("Account"), QStringLiteral("heading"), accountSheet().name});
        const QRect identity = journey.extentsOf({identityText});
        QVERIFY2(identity.top() > bar.bottom() && identity.top() < bar.bottom() + 100,
                 qPrintable(QStringLiteral("the title bar ends at %1, the first card starts at %2")
                                .arg(bar.bottom())
                                .arg(identity.top())));
        const Find phoneButton = Find::button(QStringLiteral("Sign out Eli's Phone"), accountSheet().name);
        QVERIFY2(journey.waitShows(phoneButton), journey.why());
        QVERIFY(journey.sent(QStringLiteral("/api/dash/devices"), "GET") > devicesRead);
        QVERIFY2(journey.audit(QStringLiteral("the account sheet")), journey.why());

        // Helper faces off: the switch says so and the service keeps it. The
        // wait for the devices may have wheeled the sheet past it: back up.
        const Find faces{QStringLiteral("Helper faces and names"), QStringLiteral("check box"), accountSheet().name};
        QVERIFY2(journey.waitShows(faces), journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("faces on and ready to change"),
                                 [&](const AtspiTree &tree) {
                                     const int at = journey.locate(tree, faces);
                                     return at >= 0 && tree.nodes.at(at).has(AtspiState::Checked)
                                         && tree.nodes.at(at).has(AtspiState::Enabled);
                                 }),
                 journey.why());
        QVERIFY2(journey.tabTo(faces, 60), journey.why());
        QVERIFY2(journey.key(QStringLiteral("space")), journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("the service to keep faces off"),
                                 [&](const AtspiTree &) {
                                     const QJsonObject viewer = journey.server->state()
                                                                    .payloadOf(QStringLiteral("p-elibrandt001"),
                                                                               QStringLiteral("crew"))
                                                                    .value(QLatin1String("viewer"))
                                                                    .toObject();
                                     return viewer.value(QLatin1String("facesOn")) == QJsonValue(false);
                                 }),
                 qPrintable(QStringLiteral("%1\n%2").arg(journey.why(), journey.requests())));
        QVERIFY2(journey.waitFor(QStringLiteral("the switch off"),
                                 [&](const AtspiTree &tree) {
                                     const int at = journey.locate(tree, faces);
                                     return at >= 0 && !tree.nodes.at(at).has(AtspiState::Checked);
                                 }),
                 journey.why());
        QCOMPARE(journey.served(QStringLiteral("/api/dash/goal-helper")), 1);

        // Another device: its question first, then it is gone here and there.
        const QString phone = deviceNamed(QStringLiteral("Eli's Phone"));
        QVERIFY2(!phone.isEmpty(), qPrintable(deviceIds().join(u',')));
        QVERIFY2(journey.tabTo(phoneButton, 60), journey.why());
        QVERIFY2(journey.key(QStringLiteral("space")), journey.why());
        const Find question{QStringLiteral("Sign out Eli's Phone?"), QStringLiteral("dialog")};
        QVERIFY2(journey.waitShows(question), journey.why());
        QVERIFY2(journey.waitShows(
                     {QStringLiteral("Eli's Phone will need to sign in again. This device stays signed in."), {},
                      question.name}),
                 journey.why());
        QCOMPARE(journey.sent(QStringLiteral("/api/dash/device-revoke")), 0);
        // The keyboard is on the way back; the next Tab is on the sign-out.
        QVERIFY2(journey.hasKeyboard(Find::button(QStringLiteral("Cancel"), question.name)), journey.why());
        QVERIFY2(journey.tabTo(Find::button(QStringLiteral("Sign out Eli's Phone"), question.name), 1), journey.why());
        QVERIFY2(journey.key(QStringLiteral("space")), journey.why());
        QVERIFY2(journey.waitGone(question), journey.why());
        QVERIFY2(journey.waitGone(phoneButton), journey.why());
        // The keyboard goes on to the other device's sign-out, not back to
        // the top of the sheet.
        QVERIFY2(journey.hasKeyboard(Find::button(QStringLiteral("Sign out Eli's Laptop"), accountSheet().name)),
                 journey.why());
        QCOMPARE(journey.served(QStringLiteral("/api/dash/device-revoke")), 1);
        QVERIFY(!deviceIds().contains(phone));
        // The owner's devices are none of Eli's to sign out.
        QVERIFY(deviceIds().contains(QStringLiteral("dev-iph1")));

        // This device: the sign-in page, the session gone from the keychain,
        // the service told, and this device no longer among the account's.
        const QStringList before = deviceIds();
        QVERIFY2(journey.tabTo(Find::button(QStringLiteral("Sign out of this device"), accountSheet().name), 60),
                 journey.why());
        QVERIFY2(journey.key(QStringLiteral("space")), journey.why());
        QVERIFY2(journey.waitShows(browserButton(), 60000), journey.why());
        QVERIFY2(journey.waitGone(accountSheet()), journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("the service to hear of the sign-out"),
                                 [&](const AtspiTree &) { return journey.served(QStringLiteral("/auth/logout")) == 1; }),
                 qPrintable(QStringLiteral("%1\n%2").arg(journey.why(), journey.requests())));
        QCOMPARE(deviceIds().size(), before.size() - 1);
        QVERIFY2(journey.waitFor(QStringLiteral("the session to leave the keychain"),
                                 [&](const AtspiTree &) { return journey.keychainHolds(SessionStore::key) == false; }),
                 journey.why());
        QCOMPARE(journey.keychainHolds(PersonTokenStore::key), std::optional(false));

        QVERIFY2(journey.quit(), journey.why());
        QVERIFY2(journey.launch(), journey.why());
        QVERIFY2(journey.waitShows(browserButton(), 60000), journey.why());
        QVERIFY(!shows(journey.tree(), {QStringLiteral("Home")}));
        QVERIFY(!shows(journey.wholeTree(), Find::words(QStringLiteral("Vezaru is locked"))));
        QCOMPARE(journey.served(QStringLiteral("/auth/logout")), 1);
    }

    // Dana was not invited: the step says so, checking again asks the
    // service again and comes back, and the other way out leaves for the
    // sign-in page with nothing of Dana's kept.
    void notInvited()
    {
        QVERIFY2(journey.signInByBrowserAs(QStringLiteral("p-danareyes001")), journey.why());
        QVERIFY2(journey.waitShows(heading(QStringLiteral("Almost there")), 60000), journey.why());
        QVERIFY2(journey.waitShows({QStringLiteral("Vezaru is invite-only for now. Sign in with the email your "
                                                   "invite was sent to, or ask the person who invited you to add "
                                                   "you.")}),
                 journey.why());
        const Find leave = Find::button(QStringLiteral("Try a different email"));
        QVERIFY2(journey.waitFor(QStringLiteral("the other way out, with what it does"),
                                 [&](const AtspiTree &tree) {
                                     const int at = journey.locate(tree, leave);
                                     return at >= 0
                                         && tree.nodes.at(at).description
                                         == u"Signs you out so you can sign in with another email";
                                 }),
                 journey.why());
        QVERIFY2(journey.audit(QStringLiteral("the not-invited step")), journey.why());
        QCOMPARE(journey.sent(QStringLiteral("/api/team/seat/start")), 2);
        QCOMPARE(journey.keychainHolds(PersonTokenStore::key), std::optional(true));

        // Check again: the service is asked again and says the same.
        const Find again = Find::button(QStringLiteral("I was invited, check again"));
        QVERIFY2(journey.keyboardTo(), journey.why());
        QVERIFY2(journey.tabTo(again), journey.why());
        QVERIFY2(journey.key(QStringLiteral("space")), journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("the service to be asked again"),
                                 [&](const AtspiTree &) { return journey.sent(QStringLiteral("/api/team/seat/start")) == 3; }),
                 qPrintable(QStringLiteral("%1\n%2").arg(journey.why(), journey.requests())));
        QVERIFY2(journey.waitFor(QStringLiteral("the step back, its button usable"),
                                 [&](const AtspiTree &tree) {
                                     const int at = journey.locate(tree, again);
                                     return shows(tree, heading(QStringLiteral("Almost there"))) && at >= 0
                                         && tree.nodes.at(at).has(AtspiState::Enabled);
                                 }),
                 journey.why());

        QVERIFY2(journey.keyboardTo(), journey.why());
        QVERIFY2(journey.tabTo(leave), journey.why());
        QVERIFY2(journey.key(QStringLiteral("space")), journey.why());
        QVERIFY2(journey.waitShows(browserButton()), journey.why());
        QVERIFY2(journey.waitGone(heading(QStringLiteral("Almost there"))), journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("the person token to leave the keychain"),
                                 [&](const AtspiTree &) { return journey.keychainHolds(PersonTokenStore::key) == false; }),
                 journey.why());
        QCOMPARE(journey.keychainHolds(SessionStore::key), std::optional(false));
    }
};

VEZARU_TEST_MAIN(TestFirstRun)
#include "tst_firstrun.moc"
