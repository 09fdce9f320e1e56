#include "AppModelFixture.h"
#include "PersonRoutes.h"
#include "QmlHarness.h"
#include "TestMain.h"
#include "Theme/Calm.h"
#include "app/signin/SignInArea.h"
#include "session/FirstRun.h"
#include "session/FirstRunStage.h"
#include "session/SeatPoller.h"
#include "session/SeatStarter.h"

#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

// The first-run screen against the stand-in: each step as the model's stage
// moves on, its buttons driving the model, and a picture of each in light and dark.
class TestFirstRunScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppModelFixture> f;
    // Declared after the fixture, so it is also destroyed before it: members go in reverse order,
    // and the QML must not outlive the model it shows.
    std::unique_ptr<QmlHarness> harness;
    SignInArea &area() { return *f->model->signInArea(); }

    // Pastes the given QML as a child of a 640 by 720 item, after the background so that it is
    // drawn on top. The text must therefore be a complete object such as "FirstRunScreen {}". Each
    // call replaces the harness, and items found through the old one must not be used afterwards.
    bool load(const QByteArray &inner)
    {
        harness = std::make_unique<QmlHarness>();
        const QByteArray qml = "import QtQuick\nimport VadiziRO\nItem { width: 640; height: 720\n"
                               "CalmBackground { anchors.fill: parent }\n"
            + inner + "\n}\n";
        if (!harness->loadData(qml)) {
            // The errors go through "%s", so a percent sign in them is not taken for a format.
            qWarning("%s", qPrintable(harness->errors()));
            return false;
        }
        return true;
    }
    // Asks the engine of the current harness, so it can only be called after load().
    Calm *calm() { return harness->engine().singletonInstance<Calm *>(qmlTypeId("VadiziRO", 1, 0, "Calm")); }
    // A picture of the window in light and in dark.
    bool pictures(const QString &name)
    {
        Calm *theme = calm();
        theme->forceDark(false);
        bool ok = harness->saveScreen(QStringLiteral("account/") + name + QStringLiteral("-light"));
        theme->forceDark(true);
        // The picture is taken before `ok` is looked at: a failed light picture still leaves a
        // dark one, and the result stays false.
        ok = harness->saveScreen(QStringLiteral("account/") + name + QStringLiteral("-dark")) && ok;
        // Leaves the theme light, so checks after a picture do not depend on the dark one having
        // come last.
        theme->forceDark(false);
        return ok;
    }
    // An attached property such as "Accessible.name".
    QString attached(const char *name, const char *property)
    {
        QObject *object = harness->find(QString::fromLatin1(name));
        // The item's own QML context is needed to resolve a type name such as Accessible. A
        // missing object gives an empty string, just like an empty property, so a test that
        // expects "" should first check that the item exists.
        return object ? QQmlProperty(object, QString::fromLatin1(property), qmlContext(object)).read().toString()
                      : QString();
    }
    QString text(const char *name) { return harness->property(QString::fromLatin1(name), "text").toString(); }
    bool shown(const char *name)
    {
        // isVisible() also takes hidden parents into account, but an item at opacity 0 still
        // counts as shown. Tests that take pictures during a fade therefore wait for the opacity
        // as well.
        QQuickItem *item = harness->item(QString::fromLatin1(name));
        return item && item->isVisible();
    }
    // Moves the manual clock past each seat-status wait until `done` holds.
    void signInWithoutASeat()
    {
        PersonRoutes::setSeatless(*f->server, 3);
        // The person-only reply has to be in place before the sign-in starts, as the password
        // request is what it answers.
        f->server->scriptReply("/auth/login", 200, PersonRoutes::personOnlyReply(*f->server));
        area().signInWithPassword(AppModelFixture::email, AppModelFixture::password);
    }

private Q_SLOTS:
    void init()
    {
        // Applies to the test function that is about to run, and init() runs before each one and
        // each data row, so QML warnings fail every test here.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(qrc:|file:|QML|qml)")));
        // Written before the model and the QML engine exist, so that code reading it at start-up
        // already finds it.
        QSettings().setValue(QStringLiteral("vezaru.reduceMotion"), true);
        f = std::make_unique<AppModelFixture>();
        AppModel::setShared(f->model.get());
    }
    void cleanup()
    {
        // The order matters: the QML goes first, while its model still exists, then the shared
        // pointer is cleared, and only then is the model destroyed. Otherwise bindings or the
        // shared pointer would be left on a dead model.
        harness.reset();
        AppModel::setShared(nullptr);
        f.reset();
        // QSettings outlives the process, so the value is taken out again rather than left for
        // later runs.
        QSettings().remove(QStringLiteral("vezaru.reduceMotion"));
    }

    void aSeatSetUpOverThreePollsLeadsThroughTheIntroCards()
    {
        QVERIFY(load("FirstRunScreen {}"));
        signInWithoutASeat();
        QTRY_VERIFY(shown("settingUpStep"));
        QCOMPARE(text("settingUpTitle"), QStringLiteral("Setting up your Zurur iv Adoze"));
        QVERIFY(text("setupLine").endsWith(QStringLiteral("...")));
        // The accessible name is the visible line without its three dots; adding them back makes
        // the two comparable.
        QCOMPARE(attached("setupLine", "Accessible.name") + "...", text("setupLine"));
        QVERIFY(pictures(QStringLiteral("firstrun-settingup")));

        // The seat waits run on the fixture's clock, so the stage gets to the cards by moving that
        // clock and not by real waiting.
        QVERIFY(f->advanceSeatUntil([&] { return area().stage() == SignInArea::Stage::Intro; }));
        QTRY_VERIFY(shown("introStep"));
        const QList<FirstRun::Card> cards = FirstRun::cards();
        for (int i = 0; i < cards.size(); ++i) {
            QTRY_COMPARE(text("introTitle"), cards[i].title);
            QCOMPARE(text("introBody"), cards[i].body);
            // The index counts from 0 and the spoken number from 1: at i = 0 the dots read as card
            // 1. That first card has no Back, and the last one has no Skip and a different forward
            // label.
            QCOMPARE(attached("introDots", "Accessible.name"),
                     QStringLiteral("Card %1 of %2").arg(i + 1).arg(cards.size()));
            QCOMPARE(shown("introBack"), i > 0);
            QCOMPARE(shown("introSkip"), i < cards.size() - 1);
            QCOMPARE(text("introForward"),
                     i < cards.size() - 1 ? QStringLiteral("Next") : QStringLiteral("Let's begin"));
            // The card's words fade in; the picture shows them in place.
            QTRY_COMPARE(harness->property(QStringLiteral("introContent"), "opacity").toDouble(), 1.0);
            QTRY_COMPARE(harness->property(QStringLiteral("introContent"), "x").toDouble(), 42.0);
            // The step itself fades in as the stage changes: the picture waits for it too.
            QTRY_COMPARE(harness->property(QStringLiteral("firstRunStep"), "opacity").toDouble(), 1.0);
            QVERIFY(pictures(QStringLiteral("firstrun-intro-%1").arg(i)));
            if (i == 1) { // back and forward again
                // Goes from card 1 to 0 and back to 1, so the round ends on the index it began
                // with and the forward click below still leads to card 2.
                QVERIFY(harness->click(QStringLiteral("introBack")));
                QTRY_COMPARE(area().introIndex(), 0);
                QTRY_COMPARE(text("introTitle"), cards[0].title);
                QVERIFY(harness->click(QStringLiteral("introForward")));
                QTRY_COMPARE(area().introIndex(), 1);
            }
            if (i < cards.size() - 1) {
                QVERIFY(harness->click(QStringLiteral("introForward")));
                QTRY_COMPARE(area().introIndex(), i + 1);
            }
        }
        // On the last card the same button ends the first run instead of raising the index, which
        // is why this click stands outside the loop.
        QVERIFY(harness->click(QStringLiteral("introForward")));
        QTRY_COMPARE(area().stage(), SignInArea::Stage::None);
        QVERIFY(settleUntil([&] { return area().signedIn() && area().firstGreetingPending(); }));
    }

    // Return goes on from each card, as the forward button does, also after
    // "Back" went away under the keyboard's focus on the first card.
    void returnGoesOnThroughTheCards()
    {
        QVERIFY(load("FirstRunScreen {}"));
        // Sets the stages by hand, without a sign-in, and waits for each step to show, so the
        // cards are reached through the same changes of step as in a real first run.
        area().setFirstRun(FirstRunStage::welcome(QString()));
        QTRY_VERIFY(shown("welcomeStep"));
        area().setFirstRun(FirstRunStage::settingUp());
        QTRY_VERIFY(shown("settingUpStep"));
        area().setFirstRun(FirstRunStage::introCard(0));
        QTRY_VERIFY(shown("introStep"));
        QQuickWindow *window = harness->window();
        window->requestActivate();
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_COMPARE(area().introIndex(), 1);
        // Puts the keyboard on Back itself, so that Space presses this button and not the forward
        // one.
        harness->item(QStringLiteral("introBack"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_COMPARE(area().introIndex(), 0);
        // Return must not be sent before Back is hidden, since the case under test is a focused
        // button that has disappeared.
        QTRY_VERIFY(!shown("introBack"));
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_COMPARE(area().introIndex(), 1);
    }

    void theWelcomeStepGreetsByNameAndStarts()
    {
        QVERIFY(load("FirstRunScreen {}"));
        f->model->signInArea()->setFirstRun(FirstRunStage::welcome(QString()));
        QTRY_VERIFY(shown("welcomeStep"));
        // An empty name gives the general greeting; any other name is put after "Welcome, ".
        QCOMPARE(text("welcomeTitle"), QStringLiteral("Welcome to Vezaru"));
        f->model->signInArea()->setFirstRun(FirstRunStage::welcome(QStringLiteral("Ada Lovelace of Ockham and Horsley Towers")));
        QCOMPARE(text("welcomeTitle"), QStringLiteral("Welcome, Ada Lovelace of Ockham and Horsley Towers"));
        QVERIFY(pictures(QStringLiteral("firstrun-welcome")));
        // Blanks count as a name.
        f->model->signInArea()->setFirstRun(FirstRunStage::welcome(QStringLiteral("  ")));
        // The two blanks of the name follow the one after the comma, which makes three in all.
        QCOMPARE(text("welcomeTitle"), QStringLiteral("Welcome,   "));

        // Without a stored person token, starting returns to sign-in; the button is off at once.
        QVERIFY(harness->click(QStringLiteral("startSetup")));
        // (The step goes at once: the first run ends before the button could be pressed again.)
        QTRY_COMPARE(area().stage(), SignInArea::Stage::None);
        // A null item means that the step has been removed from the tree, not merely hidden.
        QTRY_VERIFY(!harness->item(QStringLiteral("welcomeStep")));
    }

    void refusalsShowTheirStepAndLeadBackToSignIn_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("bodyText");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("leave");
        QTest::addColumn<QString>("hint");
        QTest::newRow("notinvited") << 403 << QByteArray(R"({"ok":false,"code":"not-invited"})") << "Almost there"
                                    << SeatStarter::notInvitedText() << "I was invited, check again"
                                    << "Try a different email"
                                    << "Signs you out so you can sign in with another email";
        QTest::newRow("waitlist") << 503 << QByteArray(R"({"ok":false,"code":"full"})") << "You are on your way in"
                                  << SeatStarter::waitlistText() << "Try again"
                                  << "Use a different account"
                                  << "";
        // The empty body text is a marker: the test then compares the screen with the area's own
        // failure text instead of a fixed one.
        QTest::newRow("failed") << 500 << QByteArray("{}") << "That did not quite work"
                                << ""
                                << "Try again"
                                << "Use a different account"
                                << "";
    }
    void refusalsShowTheirStepAndLeadBackToSignIn()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, title);
        QFETCH(QString, bodyText);
        QFETCH(QString, action);
        QFETCH(QString, leave);
        QFETCH(QString, hint);
        QVERIFY(load("FirstRunScreen {}"));
        // Scripted before the sign-in, because the seat is asked for in the course of it.
        f->server->scriptReply("/api/team/seat/start", status, body);
        signInWithoutASeat();
        QVERIFY(f->advanceSeatUntil([&] { return shown("stopStep"); }));
        QCOMPARE(text("stopTitle"), title);
        if (bodyText.isEmpty())
            QCOMPARE(text("stopBody"), area().stageFailure());
        else
            QCOMPARE(text("stopBody"), bodyText);
        // Needed for the "failed" row, where both sides of the comparison above could be empty and
        // still match.
        QVERIFY(!text("stopBody").isEmpty());
        QCOMPARE(text("stopAction"), action);
        QCOMPARE(text("stopLeave"), leave);
        QCOMPARE(attached("stopLeave", "Accessible.description"), hint);
        QVERIFY(pictures(QStringLiteral("firstrun-") + QString::fromLatin1(QTest::currentDataTag())));

        // Asking again goes back to setting up at once and, refused again, returns with the button on.
        f->server->scriptReply("/api/team/seat/start", status, body);
        QVERIFY(harness->click(QStringLiteral("stopAction")));
        // The stop step alone could still be the one from the first refusal; the count of two
        // shows that the new request has reached the server.
        QVERIFY(f->advanceSeatUntil(
            [&] { return shown("stopStep") && countRequests(*f->server, "/api/team/seat/start") >= 2; }));
        QVERIFY(harness->item(QStringLiteral("stopAction"))->isEnabled());

        QVERIFY(harness->click(QStringLiteral("stopLeave")));
        QTRY_COMPARE(area().stage(), SignInArea::Stage::None);
        QVERIFY(!area().signedIn());
    }

    void theBrowserWaitReopensAndCancels()
    {
        QVERIFY(load("FirstRunFrame { BrowserWaitingView {} }"));
        area().startBrowserSignIn();
        QVERIFY(settleUntil([&] { return area().browser() == SignInArea::Browser::Waiting; }));
        QCOMPARE(text("browserWaitingTitle"), QStringLiteral("Continue in your browser"));
        QVERIFY(pictures(QStringLiteral("firstrun-browserwait")));
        QVERIFY(harness->click(QStringLiteral("reopenLink")));
        // One opening comes from starting the sign-in and one from the button. Equal entries show
        // that the same link was opened again and not a new one.
        QCOMPARE(f->opened.size(), 2);
        QCOMPARE(f->opened.at(0), f->opened.at(1));
        QVERIFY(harness->click(QStringLiteral("cancelBrowser")));
        QVERIFY(settleUntil([&] { return area().browser() == SignInArea::Browser::Off; }));
    }

    void theFirstGreetingSendsTheFirstPickOnly()
    {
        f->signIn();
        // An ordinary sign-in is used here, so the pending greeting is set by hand, before the
        // card is loaded.
        f->model->signInArea()->setFirstGreetingPending(true);
        QVERIFY(load("FirstGreetingCard { x: 20; y: 20; width: 600 }"));
        const auto &session = *f->model->session();
        const FirstRun::Greeting greeting = FirstRun::greeting(session.assistantName, session.name);
        QCOMPARE(text("greetingLine0"), greeting.lines.at(0));
        QCOMPARE(text("greetingQuestion"), QStringLiteral("What would you like help with first?"));
        QCOMPARE(attached("greetingChoice1", "Accessible.name"), QStringLiteral("Getting my week in order"));
        QVERIFY(pictures(QStringLiteral("firstrun-greeting")));

        // Counted before the click, so captures sent earlier do not matter and the pick must add
        // exactly one.
        const int before = countRequests(*f->server, "/api/dash/capture");
        QVERIFY(harness->click(QStringLiteral("greetingChoice0")));
        QVERIFY(!harness->item(QStringLiteral("greetingChoice1"))->isEnabled());
        // The result is ignored on purpose, as the button is already off; what matters is the
        // number of captures afterwards.
        harness->click(QStringLiteral("greetingChoice1"));
        QVERIFY(settleUntil([&] { return !area().firstGreetingPending(); }));
        QVERIFY(settleUntil([&] { return countRequests(*f->server, "/api/dash/capture") == before + 1; }));
    }
};

VEZARU_TEST_GUI_MAIN(TestFirstRunScreen)
#include "tst_firstrunscreen.moc"
