#include "KeyboardReach.h"
#include "ShellTestKit.h"
#include "SignInRoutes.h"
#include "StandinWire.h"
#include "TestMain.h"
#include "app/signin/SignInArea.h"
#include "base/Spawn.h"

#include <QClipboard>
#include <QGuiApplication>

// The sign-in page in the window against the stand-in: each way in ends with
// the gate showing the window shell.
class TestSignInPage : public QObject
{
    Q_OBJECT

    static void openOtherWays(ShellWindow &w)
    {
        QVERIFY(w.shows("signInPage"));
        QVERIFY(!w.shows("otherWays"));
        QCOMPARE(w.text("otherWaysButton"), QStringLiteral("I have a link"));
        QVERIFY(w.click("otherWaysButton"));
        QTRY_VERIFY(w.shows("otherWays"));
        QCOMPARE(w.text("otherWaysButton"), QStringLiteral("Hide other ways"));
    }
    static void typeInto(QQuickWindow *window, const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
    }
    static void expectShell(ShellWindow &w)
    {
        // A sign-in reads every store once; under the sanitizers that takes a while.
        QVERIFY2(settleUntil([&] { return w.item("windowShell") && !w.item("signInPage"); }, 20000),
                 qPrintable(QStringLiteral("signed in: %1, browser: %2, notice: %3")
                                .arg(w.model().signedIn())
                                .arg(BrowserSignInState::word(w.model().signInArea()->browserSignIn().kind))
                                .arg(w.model().signInArea()->noticeText().value_or(QStringLiteral("none")))));
        QVERIFY(w.model().signedIn());
    }

private Q_SLOTS:
    void pageOffersEveryWayIn()
    {
        ShellWindow w;
        QVERIFY(w.load());
        QCOMPARE(w.text("signInTitle"), QStringLiteral("Your Zurur iv Adoze, in one calm place."));
        // No Apple entitlement on this desktop: its subtitle, and no Apple button.
        QCOMPARE(w.text("signInSubtitle"),
                 QStringLiteral("Sign in with Google or an email link. It happens in your browser, so no password "
                                "ever touches this app."));
        QVERIFY(!w.shows("appleSignInButton"));
        QCOMPARE(w.text("browserSignInButton"), QStringLiteral("Continue in your browser"));
        w.pictures(QStringLiteral("signin"));
        openOtherWays(w);
        QVERIFY(w.shows("pasteLinkButton"));
        QVERIFY(w.shows("emailForm"));
        QVERIFY(w.shows("googleButton"));
        QVERIFY(w.shows("passwordButton"));
        QVERIFY(!w.shows("passwordForm"));
        w.pictures(QStringLiteral("signin-other-ways"));
        // Hiding the other ways keeps what was typed.
        w.setText("emailField", QStringLiteral("ada@"));
        QVERIFY(w.click("otherWaysButton"));
        QTRY_VERIFY(!w.shows("otherWays"));
        QVERIFY(w.click("otherWaysButton"));
        QTRY_VERIFY(w.shows("otherWays"));
        QCOMPARE(w.text("emailField"), QStringLiteral("ada@"));
    }

    void passwordFormSignsIn()
    {
        ShellWindow w;
        QVERIFY(w.load());
        // The smallest window, where a notice has the least room.
        w.resize(820, 580);
        openOtherWays(w);
        QVERIFY(w.click("passwordButton"));
        QTRY_VERIFY(w.shows("passwordForm"));
        QVERIFY(!w.shows("passwordButton"));
        // A screen reader names both fields, the password one too.
        for (const char *field : {"passwordEmailField", "passwordSecretField"}) {
            QCOMPARE(KeyboardReach::role(w.item(QString::fromLatin1(field))), QAccessible::EditableText);
            QVERIFY2(!KeyboardReach::spokenName(w.item(QString::fromLatin1(field))).isEmpty(), field);
        }
        QCOMPARE(KeyboardReach::spokenName(w.item(QStringLiteral("passwordSecretField"))), QStringLiteral("Password"));

        // A refusal is the model's sentence; the password stays for another try.
        w.setText("passwordEmailField", AppModelFixture::email);
        w.setText("passwordSecretField", QStringLiteral("wrong horse"));
        const QString fault = KeyboardReach::notANamedPassword(w.item(QStringLiteral("passwordSecretField")),
                                                               QStringLiteral("Password"));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QVERIFY(w.click("passwordSignInButton"));
        QVERIFY(settleUntil([&] { return !w.text("signInNotice").isEmpty(); }));
        QCOMPARE(w.text("signInNotice"), QStringLiteral("Email or password is wrong."));
        QVERIFY(w.shows("signInNotice"));
        QCOMPARE(w.text("passwordSecretField"), QStringLiteral("wrong horse"));
        // The notice does not push the form's button out of the window, and
        // stands in view with it: the person sees why nothing opened.
        const auto inView = [&](const char *name) {
            const QQuickItem *item = w.item(name);
            const QQuickItem *page = w.item("signInPage");
            const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            const QRectF room = page->mapRectToScene(QRectF(0, 0, page->width(), page->height()));
            return room.contains(box);
        };
        QTRY_VERIFY(inView("passwordSignInButton"));
        QTRY_VERIFY(inView("signInNotice"));
        w.pictures(QStringLiteral("signin-password-refused"));

        w.setText("passwordSecretField", AppModelFixture::password);
        QVERIFY(w.click("passwordSignInButton"));
        expectShell(w);
        // The keyboard is on the home's first row at once, and only there.
        QQuickWindow *window = w.harness->window();
        QTRY_VERIFY(w.item("row_home") && w.item("row_home")->hasActiveFocus());
        QCOMPARE(KeyboardReach::saidFocused(window), QStringList{KeyboardReach::spokenName(w.item("row_home"))});
    }

    // Return belongs to the focused field's form or to the focused button;
    // typing in a field and pressing Return never starts the browser sign-in.
    void returnBelongsToTheFocusedControl()
    {
        ShellWindow w;
        QVERIFY(w.load());
        QQuickWindow *window = w.harness->window();
        w.item("otherWaysButton")->forceActiveFocus();
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(w.shows("otherWays"));
        QVERIFY(w.f.opened.isEmpty());

        // In the e-mail link's field, Return asks for the link, and only that.
        w.item("emailField")->forceActiveFocus();
        typeInto(window, QStringLiteral("ada@"));
        QTest::keyClick(window, Qt::Key_Return);
        QVERIFY(settleUntil([&] { return w.shows("emailProblem"); }));
        QVERIFY(w.f.opened.isEmpty());
        QVERIFY(w.shows("signInMain"));

        QVERIFY(w.click("passwordButton"));
        QTRY_VERIFY(w.shows("passwordForm"));
        w.item("passwordEmailField")->forceActiveFocus();
        typeInto(window, AppModelFixture::email);
        QTest::keyClick(window, Qt::Key_Tab);
        QVERIFY(w.item("passwordSecretField")->hasActiveFocus());
        typeInto(window, QStringLiteral("wrong horse"));
        QTest::keyClick(window, Qt::Key_Enter);
        QVERIFY(settleUntil([&] { return !w.text("signInNotice").isEmpty(); }));
        QCOMPARE(w.text("signInNotice"), QStringLiteral("Email or password is wrong."));
        QVERIFY(w.shows("signInMain"));
        QVERIFY(!w.shows("browserWaiting"));
        QVERIFY(w.f.opened.isEmpty());

        w.item("passwordSecretField")->forceActiveFocus();
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        typeInto(window, AppModelFixture::password);
        QTest::keyClick(window, Qt::Key_Return);
        expectShell(w);
        QVERIFY(w.f.opened.isEmpty());
        QCOMPARE(countRequests(*w.f.server, QStringLiteral("/auth/login")), 2);
    }

    // What a press opens on the page is brought into view: the other ways
    // below the fold, then the password form at their end.
    void whatOpensComesIntoView()
    {
        ShellWindow w;
        QVERIFY(w.load());
        QQuickItem *page = w.item("signInPage");
        const auto inView = [&](const QString &name) {
            const QQuickItem *item = w.item(name);
            const QRectF place = item->mapRectToItem(page, QRectF(0, 0, item->width(), item->height()));
            return place.top() >= 0 && place.bottom() <= page->height();
        };
        QVERIFY(w.harness->click("otherWaysButton"));
        QTRY_VERIFY(w.shows("otherWays"));
        QTRY_VERIFY(inView("pasteLinkButton"));
        QTRY_VERIFY(inView("emailField"));
        QVERIFY(w.harness->click("passwordButton"));
        QTRY_VERIFY(w.shows("passwordForm"));
        QTRY_VERIFY(inView("passwordForm"));
        QVERIFY(inView("passwordSignInButton"));
    }

    void emailLinkPastedFromTheClipboard()
    {
        ShellWindow w;
        QVERIFY(w.load());
        openOtherWays(w);
        // An address the model refuses comes back under the field.
        w.setText("emailField", QStringLiteral("ada@"));
        QVERIFY(w.click("sendLinkButton"));
        QVERIFY(settleUntil([&] { return w.shows("emailProblem"); }));
        QCOMPARE(w.text("emailProblem"), QStringLiteral("That does not look like an email address."));

        // Sent exactly as typed; the model trims it.
        w.setText("emailField", QStringLiteral("  ") + AppModelFixture::email + QStringLiteral(" "));
        QVERIFY(w.click("sendLinkButton"));
        QVERIFY(settleUntil([&] { return w.shows("sentCard"); }));
        QCOMPARE(w.text("sentTo"), QStringLiteral("We sent a link to ") + AppModelFixture::email + u'.');
        QVERIFY(!w.shows("emailForm"));
        ShellWindow::reveal(w.item("sentCard"));
        w.pictures(QStringLiteral("signin-link-sent"));

        // "Use a different email" brings the form back with the old text.
        QVERIFY(w.click("differentEmailButton"));
        QTRY_VERIFY(w.shows("emailForm"));
        QVERIFY(w.text("emailField").contains(AppModelFixture::email));
        QVERIFY(w.click("sendLinkButton"));
        QVERIFY(settleUntil([&] { return w.shows("sentCard"); }));

        const QString link = SignInRoutes::lastMailedLink(*w.f.server).value_or(QString());
        QVERIFY(!link.isEmpty());
        QGuiApplication::clipboard()->setText(QStringLiteral("  ") + link + QStringLiteral("\n"));
        QVERIFY(w.click("pasteLinkButton"));
        expectShell(w);
        QCOMPARE(countRequests(*w.f.server, QStringLiteral("/auth/device")), 1);
    }

    void pasteWithoutASignInLinkSaysSo_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::newRow("nothing") << QString();
        QTest::newRow("plain words") << QStringLiteral("hello there");
        QTest::newRow("another web address") << QStringLiteral("https://example.com/auth/app?k=") + QString(64, u'a');
        QTest::newRow("upper-case code") << QStringLiteral("vezaru://signin?k=") + QString(64, u'A');
    }
    void pasteWithoutASignInLinkSaysSo()
    {
        QFETCH(QString, clipboard);
        ShellWindow w;
        QVERIFY(w.load());
        openOtherWays(w);
        QGuiApplication::clipboard()->setText(clipboard);
        QVERIFY(w.click("pasteLinkButton"));
        QTRY_COMPARE(w.text("signInNotice"),
                     QStringLiteral("There is no sign-in link on the clipboard. Copy the sign-in link first, then try "
                                    "again."));
        QVERIFY(!w.model().signInArea()->isRedeeming());
        QCOMPARE(countRequests(*w.f.server, QStringLiteral("/auth/device")), 0);
        // The clipboard is read, never changed.
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    }

    void browserSignInWaitsForTheReturningLink()
    {
        ShellWindow w;
        QVERIFY(w.load());
        QVERIFY(w.click("browserSignInButton"));
        QVERIFY(settleUntil([&] { return w.shows("browserWaitingView"); }));
        QCOMPARE(w.f.opened.size(), 1);
        QCOMPARE(w.text("browserWaitingBody"),
                 QStringLiteral("We opened Vezaru in your browser. Sign in there, and you will come right back here."));
        QVERIFY(!w.shows("copyBrowserLink"));
        QVERIFY(!w.shows("signInMain"));
        w.pictures(QStringLiteral("signin-browser-waiting"));

        // "Reopen link" opens the same page again.
        QVERIFY(w.click("reopenLink"));
        QCOMPARE(w.f.opened.size(), 2);
        QCOMPARE(w.f.opened.last(), w.f.opened.first());

        // The app's link comes back as the process shell hands it over.
        spawn(w.model().handle(redirectOf(w.f.opened.first())));
        expectShell(w);
    }

    // No browser took the page: the view says so and offers the link to copy,
    // which signs in once opened by hand.
    void browserThatDidNotOpenOffersTheLink()
    {
        ShellWindow w;
        bool opens = false;
        w.f.adjust = [&opens](AppModel::Setup &setup) { setup.opener = [&opens](const QUrl &) { return opens; }; };
        w.f.rebuild();
        QVERIFY(w.load());
        QVERIFY(w.click("browserSignInButton"));
        QVERIFY(settleUntil([&] { return w.shows("browserWaitingView"); }));
        QTRY_VERIFY(w.shows("copyBrowserLink"));
        QCOMPARE(w.text("browserWaitingBody"),
                 QStringLiteral("Vezaru could not open your browser. Copy the sign-in link, open it in your browser, "
                                "and you will come right back here."));
        QCOMPARE(w.text("copyBrowserLink"), QStringLiteral("Copy link"));
        QVERIFY(!w.shows("browserLinkCopied"));
        w.pictures(QStringLiteral("signin-browser-not-opened"));

        const QUrl page = w.model().signInArea()->browserSignIn().url;
        QVERIFY(page.isValid());
        QVERIFY(w.click("copyBrowserLink"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromLatin1(page.toEncoded()));
        QTRY_VERIFY(w.shows("browserLinkCopied"));

        // Reopened once a browser is there: the view says it opened.
        opens = true;
        QVERIFY(w.click("reopenLink"));
        QTRY_VERIFY(!w.shows("copyBrowserLink"));
        QVERIFY(w.text("browserWaitingBody").startsWith(QStringLiteral("We opened Vezaru in your browser.")));

        // The copied page, finished by hand, brings the person back.
        spawn(w.model().handle(redirectOf(page)));
        expectShell(w);
    }

    void browserSignInCancelledFromTheWaitingView()
    {
        ShellWindow w;
        QVERIFY(w.load());
        QVERIFY(w.click("browserSignInButton"));
        QVERIFY(settleUntil([&] { return w.shows("browserWaitingView"); }));
        QVERIFY(w.click("cancelBrowser"));
        QVERIFY(settleUntil([&] { return w.shows("signInMain"); }));
        QVERIFY(!w.shows("browserWaitingView"));
        QVERIFY(!w.model().signedIn());
    }
};

VEZARU_TEST_GUI_MAIN(TestSignInPage)
#include "tst_signinpage.moc"
