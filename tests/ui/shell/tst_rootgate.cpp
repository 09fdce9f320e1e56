#include "KeyboardReach.h"
#include "PersonRoutes.h"
#include "ShellTestKit.h"
#include "SignInRoutes.h"
#include "StandinWire.h"
#include "TestMain.h"
#include "app/common/DisplaySettings.h"
#include "app/signin/SignInArea.h"
#include "devices/OwnerAuth.h"
#include "fakes/FakeOwnerAuth.h"

// The root gate: which screen the window shows for the model's state, the
// lock over it, and a sign-in link from outside that waits for a yes.
class TestRootGate : public QObject
{
    Q_OBJECT

    static void startSignedIn(ShellWindow &w, FakeOwnerAuth &auth)
    {
        // The order matters: the owner check is set first, rebuild() then takes it up, and only
        // after that does the fixture sign in and the window load.
        w.f.ownerAuth = &auth;
        w.f.rebuild();
        w.f.signIn();
        QVERIFY(w.model().signedIn());
        QVERIFY(w.load());
        QVERIFY(w.item("windowShell"));
    }

private Q_SLOTS:
    void lockedWindowBuildsNoContent()
    {
        // Declared before the window, so it is destroyed after it: the fixture holds only a
        // pointer to this local.
        FakeOwnerAuth auth;
        ShellWindow w;
        startSignedIn(w, auth);
        awaitTask(w.model().lock());
        QVERIFY(w.model().locked());
        // Not hidden behind the lock screen: not there at all.
        QTRY_VERIFY(!w.item("windowShell"));
        QVERIFY(w.shows("lockScreen"));
        QVERIFY(!w.item("signInPage"));
        w.pictures(QStringLiteral("lock"));

        // Queued before the press, so that the unlock finds its outcome waiting.
        auth.queueOutcome(OwnerAuth::Outcome::success);
        QVERIFY(w.click("unlockButton"));
        QVERIFY(settleUntil([&] { return !w.model().locked(); }));
        // The model is unlocked by now, but the content has to be built again, so this check
        // retries instead of looking once.
        QTRY_VERIFY(w.item("windowShell"));
        QVERIFY(!w.item("lockScreen"));
    }

    void firstRunShowsItsScreenAtItsStage()
    {
        ShellWindow w;
        // Has to be set before the sign-in starts, since it decides that the sign-in ends in first
        // run and not in a session.
        PersonRoutes::setSeatless(*w.f.server, 2);
        QVERIFY(w.load());
        QVERIFY(w.click("browserSignInButton"));
        // The page is opened some time after the press; first() below needs the list to hold an
        // entry.
        QVERIFY(settleUntil([&] { return !w.f.opened.isEmpty(); }));
        awaitTask(w.model().handle(redirectOf(w.f.opened.first())));
        QVERIFY(settleUntil([&] { return w.model().signInArea()->firstRun().has_value(); }));
        // The redirect has been handled, yet there is no signed-in session: the gate must choose a
        // third screen, neither the sign-in page nor the window shell.
        QVERIFY(!w.model().signedIn());
        QTRY_VERIFY(w.item("firstRunGate"));
        QVERIFY(!w.item("signInPage"));
        QTRY_COMPARE(w.shownIn(QStringLiteral("firstRunPage")), QStringLiteral("FirstRunScreen"));
        const auto *screen = w.item("firstRunPage")->property("pageItem").value<QQuickItem *>();
        QCOMPARE(screen->property("stage").toInt(), int(w.model().signInArea()->stage()));
        w.pictures(QStringLiteral("first-run"));
    }

    void linkFromOutsideWaitsForTheUnlockAndAYes_data()
    {
        // Two rows refuse the link, by button and by Escape, and share the same expectations;
        // byKeyboard matters only where use is false.
        QTest::addColumn<bool>("use");
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("use the link") << true << false;
        QTest::newRow("not now") << false << false;
        QTest::newRow("Escape") << false << true;
    }
    void linkFromOutsideWaitsForTheUnlockAndAYes()
    {
        QFETCH(bool, use);
        QFETCH(bool, byKeyboard);
        FakeOwnerAuth auth;
        ShellWindow w;
        startSignedIn(w, auth);
        awaitTask(w.model().signInArea()->requestLink(AppModelFixture::email));
        const QString link = SignInRoutes::lastMailedLink(*w.f.server).value_or(QString());
        QVERIFY(!link.isEmpty());
        // Kept from before the link is handled, to tell at the end whether the session was
        // replaced.
        const QString token = w.model().session()->token;
        awaitTask(w.model().lock());

        // Opened while locked: held, and nothing is asked over the lock.
        QVERIFY(awaitTask(w.model().handle(QUrl(link))));
        QVERIFY(w.model().signInArea()->hasHeldLink());
        QVERIFY(!w.shows("heldLinkConfirm"));
        QCOMPARE(countRequests(*w.f.server, QStringLiteral("/auth/device")), 0);

        auth.queueOutcome(OwnerAuth::Outcome::success);
        QVERIFY(w.click("unlockButton"));
        QVERIFY(settleUntil([&] { return !w.model().locked(); }));
        QTRY_VERIFY(w.shows("heldLinkConfirm"));
        QCOMPARE(w.text("heldLinkQuestion"),
                 QStringLiteral("This sign-in link signs this device out of the account it uses now and into the "
                                "account the link was sent to. Use it?"));
        w.pictures(QStringLiteral("held-link"));

        // The keyboard is on its first answer and Tab stays on its answers.
        QQuickWindow *window = w.harness->window();
        QTRY_VERIFY(w.item(QStringLiteral("heldLinkNotNow"))->hasActiveFocus());
        QVERIFY(KeyboardReach::tabStaysWithin(window, w.item(QStringLiteral("heldLinkConfirm")), 3));
        QCOMPARE(KeyboardReach::dialogName(window->activeFocusItem()), w.text("heldLinkQuestion"));
        // One focus mark, on the answer that has the focus: none left behind where Tab came round.
        const QList<QQuickItem *> rings = KeyboardReach::ringsShown(window->contentItem());
        QCOMPARE(rings.size(), 1);
        QCOMPARE(KeyboardReach::ringedItem(rings.first()), window->activeFocusItem());
        const QString notDrawn = KeyboardReach::ringNotDrawn(rings.first());
        QVERIFY2(notDrawn.isEmpty(), qPrintable(notDrawn));
        if (byKeyboard)
            QTest::keyClick(window, Qt::Key_Escape);
        else
            QVERIFY(w.click(use ? "heldLinkUse" : "heldLinkNotNow"));
        QTRY_VERIFY(!w.shows("heldLinkConfirm"));
        QVERIFY(!w.model().signInArea()->hasHeldLink());
        if (use) {
            // Two waits, because the request reaches the server before the model holds the new
            // session; the session is tested for null while that change is under way.
            QVERIFY(settleUntil([&] { return countRequests(*w.f.server, QStringLiteral("/auth/device")) == 1; }));
            QVERIFY(settleUntil([&] { return w.model().session() && w.model().session()->token != token; }));
        } else {
            QCOMPARE(countRequests(*w.f.server, QStringLiteral("/auth/device")), 0);
            QCOMPARE(w.model().session()->token, token);
        }
        QVERIFY(w.item("windowShell"));
    }

    void textSizeBuildsTheContentAnew()
    {
        ShellWindow w;
        QVERIFY(w.load());
        QVERIFY(w.click("otherWaysButton"));
        w.setText("emailField", QStringLiteral("half typed"));
        // Copied by value: the title item is replaced when the content is rebuilt, so it is looked
        // up again for the comparison below.
        const QFont before = w.item("signInTitle")->property("font").value<QFont>();
        w.model().display()->setTextScale(1.3);
        QCOMPARE(w.calm()->textScale(), 1.3);
        // Built anew: other ways collapsed, the typed text gone, fonts larger.
        QTRY_VERIFY(w.shows("signInPage"));
        QVERIFY(!w.shows("otherWays"));
        QCOMPARE(w.text("emailField"), QString());
        QVERIFY(w.item("signInTitle")->property("font").value<QFont>().pixelSize() > before.pixelSize());
        w.pictures(QStringLiteral("signin-text-1.3"));
        w.model().display()->setTextScale(1.0);
    }

    void redeemingCoverShowsWhileALinkIsRedeemed()
    {
        ShellWindow w;
        QVERIFY(w.load());
        QVERIFY(!w.shows("redeemingCover"));
        awaitTask(w.model().signInArea()->requestLink(AppModelFixture::email));
        const QString link = SignInRoutes::lastMailedLink(*w.f.server).value_or(QString());
        // The cover comes up as the model starts redeeming, before the service answers.
        auto redeeming = w.model().handle(QUrl(link));
        // The task is held, not awaited, so these checks see the state between its start and its
        // end; awaiting it any earlier would finish the redeeming and take the cover down.
        QVERIFY(w.model().signInArea()->isRedeeming());
        QVERIFY(w.shows("redeemingCover"));
        QVERIFY(QmlHarness::keepPicture(w.harness->window()->grabWindow(), QStringLiteral("shell/signing-in")));
        awaitTask(redeeming);
        QTRY_VERIFY(w.item("windowShell"));
        QVERIFY(!w.shows("redeemingCover"));
    }
};

// The moc include after this line is needed because the Q_OBJECT class is defined in a source
// file, not in a header.
VEZARU_TEST_GUI_MAIN(TestRootGate)
#include "tst_rootgate.moc"
