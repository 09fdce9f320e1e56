#include "HomeViewFixture.h"
#include "QmlHarness.h"
#include "SimulatedRun.h"
#include "SpokenAudio.h"
#include "TestMain.h"
#include "Theme/Calm.h"
#include "app/HomeArea.h"
#include "voice/VoiceInput.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

// The home stack against the stand-in's seeded home: the home page in its
// order, the talk bar sending and the reply bubble, the assistant's page and
// the day's events, in light and dark.
class TestHomeScreens : public QObject, public HomeViewFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        makeModel();
    }
    void cleanup() { dropViewAndModel(); }

    void beforeTheHomeArrivesTheDayIsLoading()
    {
        QVERIFY(load());
        QVERIFY(shown(QStringLiteral("homeLoading")));
        QVERIFY(!shown(QStringLiteral("chiefLine")));
        QVERIFY(harness->click(QStringLiteral("homeAccount")));
        QVERIFY(model().showAccount());
        QVERIFY(shown(QStringLiteral("accountSheet")));
        QVERIFY(harness->click(QStringLiteral("accountSheetClose")));
        QVERIFY(!model().showAccount());
        pictures(QStringLiteral("home-loading"));
    }

    // The home read fails: the page says so under its header, the talk bar
    // stays, and "Try again" brings the day once the service answers again.
    void aHomeThatCannotLoadSaysSoAndTriesAgain()
    {
        const QString crewPath = QStringLiteral("/api/dash/crew");
        f->server->scriptReply(crewPath, 503, "{}", 1000);
        f->signIn();
        QVERIFY(load());
        QTRY_VERIFY(shown(QStringLiteral("homeFailed")));
        QVERIFY(text(QStringLiteral("homeFailedText")).startsWith(QStringLiteral("Could not load your goals just now. ")));
        QVERIFY(!shown(QStringLiteral("homeLoading")));
        QVERIFY(!shown(QStringLiteral("chiefLine")));
        QVERIFY(!shown(QStringLiteral("homeCard")));
        QVERIFY(shown(QStringLiteral("homeGreeting")));
        QVERIFY(shown(QStringLiteral("talkOpen")));
        pictures(QStringLiteral("home-failed"));

        f->server->clearScripts();
        QVERIFY(harness->click(QStringLiteral("homeFailedButton")));
        QTRY_VERIFY(shown(QStringLiteral("homeCard")));
        QVERIFY(!shown(QStringLiteral("homeFailed")));
    }

    void theHomePageShowsItsPartsInOrder()
    {
        f->signIn();
        QVERIFY(load());
        QCOMPARE(text(QStringLiteral("homeGreeting")), QStringLiteral("Good morning, Ada."));
        QCOMPARE(harness->property(QStringLiteral("avatarLetter"), "text").toString(), QStringLiteral("A"));
        QCOMPARE(text(QStringLiteral("chiefLineText")), model().home()->chiefText());
        QVERIFY(shown(QStringLiteral("homeCard")));
        QVERIFY(shown(QStringLiteral("homeMore")));
        QVERIFY(shown(QStringLiteral("homeGoal_g-launch")));
        QVERIFY(!shown(QStringLiteral("homeLoading")));
        // Greeting, line, card, the list, then the goals, top to bottom.
        const QStringList order{QStringLiteral("homeGreeting"),     QStringLiteral("chiefLine"),
                                QStringLiteral("homeCard"),         QStringLiteral("homeMore"),
                                QStringLiteral("homeGoalsHeading"), QStringLiteral("homeGoal_g-launch"),
                                QStringLiteral("homeGoal_g-10k"),   QStringLiteral("homeGoal_g-lisbon")};
        // The rows settle into the held order (with a move when motion is on).
        for (int i = 1; i < order.size(); ++i)
            QTRY_VERIFY2(
                sceneY(order[i - 1]) < sceneY(order[i]),
                qPrintable(order[i] + QStringLiteral(" %1 %2").arg(sceneY(order[i - 1])).arg(sceneY(order[i]))));
        QCOMPARE(text(QStringLiteral("talkOpenText")), QStringLiteral("Talk to Juniper"));
        pictures(QStringLiteral("home"));

        QVERIFY(harness->click(QStringLiteral("homeGoal_g-lisbon")));
        QCOMPARE(model().route(), QList<GoalRoute>{GoalRoute::goal(QStringLiteral("g-lisbon"))});
        QCOMPARE(text(QStringLiteral("homePageTitle")), QStringLiteral("Save £3,000 for the Lisbon trip"));
        QVERIFY(harness->click(QStringLiteral("homeBack")));
        QVERIFY(model().route().isEmpty());
        QVERIFY(harness->click(QStringLiteral("homeNewGoal")));
        QCOMPARE(model().sheet()->id(), QStringLiteral("new"));
    }

    // What scrolls under the talk bar and under the assistant's tray never
    // shows through them: both are filled with the opaque card colour, in
    // either appearance.
    void theTalkBarAndTheTrayAreOpaque()
    {
        f->signIn();
        QVERIFY(load());
        QTRY_VERIFY(shown(QStringLiteral("talkBarFill")));
        QQuickItem *scroller = harness->item(QStringLiteral("homeScroller"));
        QVERIFY(scroller);
        // Rows under the bar.
        scroller->setProperty("contentY", scroller->property("contentHeight").toReal() / 3);
        for (const bool dark : {false, true}) {
            calm().forceDark(dark);
            QCOMPARE(harness->property(QStringLiteral("talkBarFill"), "color").value<QColor>(), calm().opaqueCard());
            QCOMPARE(calm().opaqueCard().alpha(), 255);
        }
        calm().forceDark(false);
        pictures(QStringLiteral("home-talk-bar-over-rows"));
        model().setRoute({GoalRoute::chief()});
        QTRY_VERIFY(shown(QStringLiteral("needsYouTrayFill")));
        for (const bool dark : {false, true}) {
            calm().forceDark(dark);
            QCOMPARE(harness->property(QStringLiteral("needsYouTrayFill"), "color").value<QColor>(),
                     calm().opaqueCard());
        }
        calm().forceDark(false);
        pictures(QStringLiteral("chief-page-tray"));
    }

    void theTalkBarSendsAndTheChiefPageShowsTheReply()
    {
        if (!SpokenWav::canSpeak())
            QSKIP(SpokenWav::cannotSpeak);
        const std::optional<SpokenWav> said = SpokenWav::say(QStringLiteral("what is the weather like today"));
        QVERIFY(said);
        FedMicrophone mic;
        mic.format = said->format;
        mic.plugInto(*model().speech());
        VoiceInput *voice = model().home()->talk()->voice();
        QString heard;
        connect(voice, &VoiceInput::heard, this, [&](const QString &text, bool settled) {
            if (settled)
                heard = text;
        });
        f->signIn();
        QVERIFY(load());
        QVERIFY(harness->click(QStringLiteral("talkMicrophone")));
        QTRY_VERIFY_WITH_TIMEOUT(voice->isRecording(), 90000);
        QCOMPARE(model().home()->talk()->microphoneLabel(), QStringLiteral("Stop and send to Juniper"));
        pictures(QStringLiteral("home-talk-listening"));
        mic.feed->push(said->pcm + said->silence(1.0));
        QTRY_VERIFY_WITH_TIMEOUT(!heard.isEmpty(), 90000);
        QVERIFY(harness->click(QStringLiteral("talkMicrophone")));
        QVERIFY(model().home()->talk()->waiting());
        SimulatedRun run(*f);
        for (int i = 0; i < 20 && !model().home()->talk()->replied(); ++i)
            run.runFor(1.5);
        QTRY_VERIFY(shown(QStringLiteral("talkReplied")));
        QCOMPARE(text(QStringLiteral("talkRepliedText")), QStringLiteral("Juniper replied."));
        pictures(QStringLiteral("home-replied"));

        QVERIFY(harness->click(QStringLiteral("talkOpenReply")));
        QCOMPARE(model().route(), QList<GoalRoute>{GoalRoute::chief()});
        QVERIFY(!model().chiefFocus());
        QTRY_VERIFY(shown(QStringLiteral("chiefPage")));
        QCOMPARE(text(QStringLiteral("homePageTitle")), QStringLiteral("Juniper"));
        QCOMPARE(text(QStringLiteral("chiefName")), QStringLiteral("Juniper"));
        QTRY_VERIFY(harness->find(QStringLiteral("messageList")));
        QTRY_VERIFY2(
            textsUnder(harness->item(QStringLiteral("messageList"))).contains(QStringLiteral("On it: ") + heard),
            qPrintable(textsUnder(harness->item(QStringLiteral("messageList"))).join(u'|')));
        QVERIFY(textsUnder(harness->item(QStringLiteral("messageList"))).contains(heard));
        pictures(QStringLiteral("chief-page-reply"));
    }
};

VEZARU_TEST_GUI_MAIN(TestHomeScreens)
#include "tst_homescreens.moc"
