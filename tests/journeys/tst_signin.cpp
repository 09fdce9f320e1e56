#include "AppModelFixture.h"
#include "JourneyCase.h"
#include "TestMain.h"

#include <QTest>

// A new person signs in with the keyboard alone, then keeps the window locked
// across a restart.
class TestSignIn : public JourneyCase
{
    Q_OBJECT

    // Inside the window's own area, where a person sees it without scrolling.
    bool inView(const Find &find)
    {
        const QRect window = journey.windowExtents();
        const QRect control = journey.extentsOf(find);
        if (!control.isEmpty() && window.contains(control))
            return true;
        journey.saw(QStringLiteral("%1 lies at %2,%3 %4x%5, outside the window at %6,%7 %8x%9")
                        .arg(find.describe())
                        .arg(control.x())
                        .arg(control.y())
                        .arg(control.width())
                        .arg(control.height())
                        .arg(window.x())
                        .arg(window.y())
                        .arg(window.width())
                        .arg(window.height()));
        return false;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(journey.setUp(), journey.why());
        QVERIFY2(journey.launch(), journey.why());
    }

    // Tab to "I have a link", Space; Tab to "Sign in with a password",
    // Space; type the address, Tab, the password, Enter. A wrong password's
    // sentence stays on the page; the right one signs in. Enter in the
    // password field does that and nothing else: no browser sign-in starts.
    void signInWithTheKeyboardOnly()
    {
        QVERIFY2(journey.keyboardTo(), journey.why());
        QVERIFY2(journey.tabTo(Find::button(QStringLiteral("I have a link"))), journey.why());
        QVERIFY2(journey.key(QStringLiteral("space")), journey.why());
        const Find passwordButton = Find::button(QStringLiteral("Sign in with a password"));
        QVERIFY2(journey.waitShows(passwordButton), journey.why());
        // What opened comes into view: the README's path does not hide below the window.
        QVERIFY2(journey.waitFor(QStringLiteral("the other ways in view"),
                                 [&](const AtspiTree &) { return inView(passwordButton); }),
                 journey.why());

        QVERIFY2(journey.tabTo(passwordButton), journey.why());
        QVERIFY2(journey.key(QStringLiteral("space")), journey.why());
        const Find email = Find::field(QStringLiteral("Email address")).last();
        const Find password = Journey::passwordField();
        const Find signIn = Find::button(QStringLiteral("Sign in"));
        QVERIFY2(journey.waitShows(password), journey.why());
        for (const Find &control : {email, password, signIn}) {
            QVERIFY2(journey.waitFor(control.describe() + QStringLiteral(" in view"),
                                     [&](const AtspiTree &) { return inView(control); }),
                     journey.why());
        }
        const AtspiTree opened = journey.tree();
        if (journey.locate(opened, email) != opened.focused())
            QVERIFY2(journey.tabTo(email), journey.why());
        QVERIFY2(journey.type(AppModelFixture::email), journey.why());
        QVERIFY2(journey.tabTo(password, 1), journey.why());
        QVERIFY2(journey.type(QStringLiteral("wrong horse")), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Return")), journey.why());
        QVERIFY2(journey.waitShows({QStringLiteral("Email or password is wrong.")}), journey.why());
        QCOMPARE(journey.sent(QStringLiteral("/auth/login")), 1);
        // The page stays as it was: the form, no browser waiting.
        QVERIFY2(journey.waitShows(password), journey.why());
        QVERIFY2(journey.waitShows(Find::button(QStringLiteral("Continue in your browser"))), journey.why());
        QCOMPARE(journey.desktop.openedInBrowser(), QStringList());
        // The refusal leaves the fields (as a submit does); the password is
        // still in its field for another try.
        QVERIFY2(journey.tabTo(password), journey.why());
        QVERIFY2(journey.key(QStringLiteral("ctrl+a")), journey.why());
        QVERIFY2(journey.type(AppModelFixture::password), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Return")), journey.why());
        QVERIFY2(journey.waitGone(password, 60000), journey.why());
        QVERIFY2(journey.waitShows({QStringLiteral("Home")}, 60000), journey.why());
        QCOMPARE(journey.served(QStringLiteral("/auth/login")), 1);
        QCOMPARE(journey.sent(QStringLiteral("/auth/login")), 2);
        QCOMPARE(journey.desktop.openedInBrowser(), QStringList());
    }

    // With the lock on (the password can be checked here), quit and start
    // again: the window opens locked, and no goal's title can be read
    // anywhere in it, menus included, until the password is given.
    void opensLockedAfterARestart()
    {
        const QStringList goals{QStringLiteral("Save £3,000 for the Lisbon trip"),
                                QStringLiteral("Launch the Northwind beta"),
                                QStringLiteral("Run 10 km in under 55 minutes")};
        QVERIFY2(journey.waitShows(Find::words(goals.at(1))), journey.why());
        QVERIFY2(journey.quit(), journey.why());
        QVERIFY2(journey.launch(), journey.why());
        QVERIFY2(journey.waitShows(Find::words(QStringLiteral("Vezaru is locked"))), journey.why());
        const AtspiTree locked = journey.wholeTree();
        QVERIFY(journey.locate(locked, Find::words(QStringLiteral("Vezaru is locked"))) >= 0);
        for (const AtspiNode &node : locked.nodes) {
            for (const QString &goal : goals) {
                QVERIFY2(!node.name.contains(goal) && !node.description.contains(goal),
                         qPrintable(node.label() + QStringLiteral(" shows a goal while locked")));
            }
        }
        // The password unlocks it.
        QVERIFY2(journey.unlock(Find::words(goals.at(1))), journey.why());
    }
};

VEZARU_TEST_MAIN(TestSignIn)
#include "tst_signin.moc"
