#include "KeyboardReach.h"
#include "MissingDependency.h"
#include "PamTestUser.h"
#include "ShellTestKit.h"
#include "TestMain.h"
#include "devices/PamOwnerAuth.h"

namespace {
const QString ownerPassword = QStringLiteral("correct-horse");
} // namespace

// The lock screen with the computer's own password check (real PAM under
// pam_wrapper): the prompt, "Not now", a wrong and a right password.
class TestLockScreen : public QObject
{
    Q_OBJECT
    QTemporaryDir m_pamDir;

    static void answer(ShellWindow &w, const QString &password)
    {
        QVERIFY(w.click("unlockButton"));
        QVERIFY(settleUntil([&] { return w.shows("passwordPrompt"); }));
        QCOMPARE(w.harness->property("passwordField", "echoMode").toInt(), 2); // TextInput.Password
        QCOMPARE(KeyboardReach::role(w.item(QStringLiteral("passwordField"))), QAccessible::EditableText);
        QCOMPARE(KeyboardReach::spokenName(w.item(QStringLiteral("passwordField"))), QStringLiteral("Password"));
        QVERIFY(w.item(QStringLiteral("passwordField"))->hasActiveFocus());
        // Tab goes round the prompt's field and answers, never to the lock screen behind.
        QVERIFY(KeyboardReach::tabStaysWithin(w.harness->window(), w.item(QStringLiteral("passwordPrompt")), 4));
        QVERIFY(KeyboardReach::tabTo(w.harness->window(), w.item(QStringLiteral("passwordField"))));
        w.setText("passwordField", password);
        // A reader names the field, knows it for a password's, and hears nothing of what was typed.
        const QString fault
            = KeyboardReach::notANamedPassword(w.item(QStringLiteral("passwordField")), QStringLiteral("Password"));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QVERIFY(w.click("passwordUnlock"));
        // Handed over once and wiped from the field at once.
        QCOMPARE(w.text("passwordField"), QString());
        QVERIFY(settleUntil([&] { return !w.model().unlocking(); }));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(PamTestUser::prepare(m_pamDir, ownerPassword)); }

    void unlocksWithTheOwnersPasswordOnly()
    {
        if (!PamTestUser::underPamWrapper())
            VEZARU_SKIP_MISSING("the pam_wrapper preload (libpam-wrapper)");
        PamOwnerAuth pam(PamTestUser::options({QStringLiteral("vezaru-test")}));
        {
            ShellWindow w;
            w.f.ownerAuth = &pam;
            w.f.rebuild();
            w.f.signIn();
            QVERIFY(w.load());
            awaitTask(w.model().lock());
            QVERIFY(w.model().locked());
            QTRY_VERIFY(w.shows("lockScreen"));
            QTRY_VERIFY(!w.item("windowShell"));
            QCOMPARE(w.text("lockTitle"), QStringLiteral("Vezaru is locked"));
            QCOMPARE(w.text("unlockButton"), QStringLiteral("Unlock with your password"));
            // The screen opens no prompt by itself.
            QVERIFY(!w.shows("passwordPrompt"));

            // "Not now" leaves it locked, the button ready again.
            QVERIFY(w.click("unlockButton"));
            QVERIFY(settleUntil([&] { return w.shows("passwordPrompt"); }));
            QCOMPARE(w.text("passwordNotNow"), QStringLiteral("Not now"));
            QCOMPARE(w.text("passwordAsk"), QStringLiteral("Vezaru wants to open your Zurur iv Adoze."));
            w.pictures(QStringLiteral("lock-password"));
            QVERIFY(w.click("passwordNotNow"));
            QVERIFY(settleUntil([&] { return !w.model().unlocking(); }));
            QVERIFY(w.model().locked());
            QTRY_VERIFY(!w.shows("passwordPrompt"));

            answer(w, QStringLiteral("wrong-horse"));
            QVERIFY(w.model().locked());
            QVERIFY(w.shows("lockScreen"));
            QVERIFY(!w.item("windowShell"));

            answer(w, ownerPassword);
            QVERIFY(!w.model().locked());
            QTRY_VERIFY(w.item("windowShell"));
            QVERIFY(!w.item("lockScreen"));
            QVERIFY(!w.shows("passwordPrompt"));
        }
    }
};

VEZARU_TEST_GUI_MAIN(TestLockScreen)
#include "tst_lockscreen.moc"
