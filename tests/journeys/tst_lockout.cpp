#include "JourneyCase.h"
#include "TestMain.h"

#include <QTest>

// A computer whose PAM stack asks for the person's password and refuses every
// one (an account with no usable password): the window locks once, the
// refusal shows the way out, "Sign out" leaves with nothing of the person's
// shown, and after signing in again the program opens without the lock and
// its account page says so.
class TestLockOut : public JourneyCase
{
    Q_OBJECT

    static inline const QStringList goals{QStringLiteral("Save £3,000 for the Lisbon trip"),
                                          QStringLiteral("Launch the Northwind beta"),
                                          QStringLiteral("Run 10 km in under 55 minutes")};
    static Find locked() { return Find::words(QStringLiteral("Vezaru is locked")); }

    // No goal's title anywhere in the window, menus included.
    bool showsNoGoal()
    {
        const AtspiTree tree = journey.wholeTree();
        for (const AtspiNode &node : tree.nodes) {
            for (const QString &goal : goals) {
                if (node.name.contains(goal) || node.description.contains(goal))
                    return journey.fail(node.label() + QStringLiteral(" shows a goal"));
            }
        }
        return true;
    }

private Q_SLOTS:
    void initTestCase()
    {
        journey.pamService = QStringLiteral("vezaru-nopass");
        QVERIFY2(journey.setUp(), journey.why());
        QVERIFY2(journey.launch(), journey.why());
        QVERIFY2(journey.signIn(), journey.why());
    }

    void aPasswordNoneCanGiveLeadsOutNotIn()
    {
        QVERIFY2(journey.waitShows(Find::words(goals.at(1))), journey.why());
        QVERIFY2(journey.quit(), journey.why());
        QVERIFY2(journey.launch(), journey.why());
        QVERIFY2(journey.waitShows(locked()), journey.why());
        QVERIFY2(journey.waitShows(Find::button(QStringLiteral("Sign out"))), journey.why());

        // The owner's password is refused: the lock stays, and says what is left.
        QVERIFY2(journey.pressUntil(
                     Find::buttonWith(QStringLiteral("Unlock with")), QStringLiteral("the password prompt"),
                     [&](const AtspiTree &tree) { return journey.locate(tree, Journey::passwordField()) >= 0; }),
                 journey.why());
        QVERIFY2(journey.keyboardTo() && journey.type(Journey::ownerPassword) && journey.key(QStringLiteral("Return")),
                 journey.why());
        QVERIFY2(journey.waitShows(Find::words(QStringLiteral("If no password of yours works on this computer"))),
                 journey.why());
        QVERIFY2(journey.waitShows(locked()), journey.why());
        QVERIFY2(showsNoGoal(), journey.why());

        // Out, with nothing shown on the way.
        QVERIFY2(journey.press(Find::button(QStringLiteral("Sign out"))), journey.why());
        QVERIFY2(journey.waitShows(Find::button(QStringLiteral("I have a link"))), journey.why());
        QVERIFY2(showsNoGoal(), journey.why());

        // Signing in again proves the person; the lock is not offered again.
        QVERIFY2(journey.signIn(), journey.why());
        QVERIFY2(journey.key(QStringLiteral("ctrl+comma")), journey.why());
        const Find note = Find::words(QStringLiteral("Vezaru opens without asking here"));
        QVERIFY2(journey.scrollIntoView(note), journey.why());
        QVERIFY2(journey.quit(), journey.why());
        QVERIFY2(journey.launch(), journey.why());
        QVERIFY2(journey.waitShows(Find::words(goals.at(1)), 60000), journey.why());
        QCOMPARE(journey.locate(journey.tree(), locked()), -1);
    }
};

VEZARU_TEST_MAIN(TestLockOut)
#include "tst_lockout.moc"
