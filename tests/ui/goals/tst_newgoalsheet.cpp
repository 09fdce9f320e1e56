/*
 * Drives the new-goal sheet through its real controls and checks what the person sees, what the
 * model holds and which requests reach the test server. The tests share the harness, model and
 * server of the base class, which are set up and torn down around each test. Most go through
 * openHost, openNewGoal and the compose view; startGoal carries on from there to the meeting view,
 * where a goal is kept, redrawn or dropped. Because the interface answers through the event loop,
 * results are polled with the QTRY macros, and a plain QVERIFY marks something that must already
 * hold.
 */
#include "GoalSheetsHostTest.h"
#include "MissingDependency.h"
#include "SpokenAudio.h"
#include "TestMain.h"

#include <QTemporaryDir>

// The new-goal sheet against the stand-in: words, Start, meeting the helper,
// another draw, the keep, closing mid-keep and the goal cap.
class TestNewGoalSheet : public GoalSheetsHostTest
{
    Q_OBJECT

    // Opens the sheet, starts a goal and waits until the helper's words show.
    void startGoal(const QString &words)
    {
        // A failed check in here returns from this helper only. The calling test is marked as
        // failed but runs on to its next line.
        QVERIFY(openHost());
        model().openNewGoal();
        QTRY_VERIFY(visible(QStringLiteral("newGoalCompose")));
        // Start is off while the field is empty and turns on once the words are set, so both
        // states are checked around the change.
        QVERIFY(!harness->item(QStringLiteral("newGoalStart"))->isEnabled());
        harness->item(QStringLiteral("newGoalWords"))->setProperty("text", words);
        QTRY_VERIFY(harness->item(QStringLiteral("newGoalStart"))->isEnabled());
        QVERIFY(tap(QStringLiteral("newGoalStart")));
        QTRY_VERIFY(visible(QStringLiteral("meetView")));
        // An item can count as visible while it is still fading in, so this waits for full opacity
        // before the caller reads, taps or takes pictures.
        QTRY_COMPARE(harness->item(QStringLiteral("meetWords"))->opacity(), 1.0);
    }

    // The goal whose page the route opened first, or nothing.
    QString openedGoal()
    {
        // Only the first entry of the route counts: an empty route, or one that starts with
        // another kind of page, gives an empty string.
        const QList<Route> &route = model().route();
        return !route.isEmpty() && route.first().kind() == Route::Case::goal ? route.first().id() : QString();
    }

private Q_SLOTS:
    // Qt Test calls init before every test function and cleanup after it, even when the test
    // failed.
    void init() { setUpPage(); }
    void cleanup() { tearDownPage(); }

    void createDrawAnotherAndKeep()
    {
        QVERIFY(openHost());
        model().openNewGoal();
        QTRY_VERIFY(visible(QStringLiteral("newGoalCompose")));
        QCOMPARE(harness->property(QStringLiteral("newGoalSheet"), "title").toString(),
                 QStringLiteral("Give Juniper a new goal"));
        pictures(QStringLiteral("newgoal-compose"));
        // This goes through openHost and openNewGoal a second time, so both have to work while the
        // sheet is already open.
        startGoal(QStringLiteral("Host the harvest ball for 200 guests"));
        QCOMPARE(text(QStringLiteral("meetTitle")), QStringLiteral("Meet Wren."));
        QCOMPARE(text(QStringLiteral("meetKeep")), QStringLiteral("Keep Wren"));
        QTRY_VERIFY(harness->item(QStringLiteral("meetFace")));
        pictures(QStringLiteral("newgoal-meet"));

        QVERIFY(tap(QStringLiteral("meetAnother")));
        QTRY_COMPARE(text(QStringLiteral("meetTitle")), QStringLiteral("Meet Otto."));
        QCOMPARE(text(QStringLiteral("meetKeep")), QStringLiteral("Keep Otto"));
        QCOMPARE(harness->property(QStringLiteral("meetFace"), "name").toString(), QStringLiteral("Otto"));
        pictures(QStringLiteral("newgoal-another"));

        QVERIFY(tap(QStringLiteral("meetKeep")));
        // The model lets go of the sheet and the item leaves the scene as two separate steps, so
        // each gets its own wait.
        QTRY_VERIFY(!model().sheet());
        QTRY_VERIFY(!harness->item(QStringLiteral("newGoalSheet")));
        const QString opened = openedGoal();
        QVERIFY(!opened.isEmpty());
        // The kept helper is the one the person saw last.
        QTRY_COMPARE(model().crewGoal(opened).value_or(HomeGoal()).helper.name, QStringLiteral("Otto"));
    }

    void closeWhileKeeping()
    {
        startGoal(QStringLiteral("Paint the shed before winter"));
        QVERIFY(tap(QStringLiteral("meetKeep")));
        // Checked without waiting: both buttons must be off by the time the tap returns, so a
        // second keep or another draw cannot overlap the first.
        QVERIFY(!harness->item(QStringLiteral("meetKeep"))->isEnabled());
        QVERIFY(!harness->item(QStringLiteral("meetAnother"))->isEnabled());
        // Closed at once, while the keep is still on its way (the stand-in
        // answers within a few turns of the event loop).
        QVERIFY(tap(QStringLiteral("sheetClose")));
        QTRY_VERIFY(!harness->item(QStringLiteral("newGoalSheet")));
        // The keep still lands: the goal opens, and nothing is thrown away.
        QTRY_VERIFY(!openedGoal().isEmpty());
        QTRY_VERIFY(model().crewGoal(openedGoal()));
        // One request to this path for the whole run means that closing the sheet added none to
        // that of the keep.
        QCOMPARE(countRequests(*f->server, QStringLiteral("/api/dash/goal-helper")), 1);
    }

    void closeOnTheMeetingThrowsTheGoalAway()
    {
        startGoal(QStringLiteral("Learn to juggle three balls"));
        QVERIFY(tap(QStringLiteral("sheetClose")));
        QTRY_COMPARE(countRequests(*f->server, QStringLiteral("/api/dash/goal-helper")), 1);
        // Read only after the request has been counted, so the server's list already reflects the
        // close. The goal started above must not be among the three left.
        const QJsonArray goals = f->server->state().payload(QStringLiteral("crew")).value("goals").toArray();
        QCOMPARE(goals.size(), 3);
        QVERIFY(model().route().isEmpty());
    }

    // The sheet's panel is rounded, light and dark: its corners show the
    // dimmed screen behind it, not a square of the panel's ground.
    void theSheetHasRoundCorners()
    {
        QVERIFY(openHost());
        model().openNewGoal();
        QTRY_VERIFY(visible(QStringLiteral("newGoalCompose")));
        QQuickItem *panel = harness->item(QStringLiteral("goalSheetPanel"));
        QVERIFY(panel);
        // Sums the differences of the three channels, from 0 for equal colours to 765 for black
        // against white. Two greys of 250 and 240 are 30 apart.
        const auto distance = [](const QColor &a, const QColor &b) {
            return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
        };
        for (const bool dark : {false, true}) {
            calm()->forceDark(dark);
            // A frame is drawn after the theme change so that the grabbed picture shows the new
            // colours.
            QVERIFY(harness->drawFrame());
            const QImage shot = harness->window()->grabWindow();
            // The picture is measured in device pixels and the items in scene units. At a ratio of
            // 2, scene position 10.5 is read from pixel 21.
            const qreal ratio = shot.devicePixelRatio();
            const QPointF topLeft = panel->mapToScene(QPointF(0, 0));
            const QPointF bottomRight = panel->mapToScene(QPointF(panel->width(), panel->height()));
            const auto at = [&](qreal x, qreal y) { return shot.pixelColor(QPoint(int(x * ratio), int(y * ratio))); };
            // Each corner beside the screen just outside it and the ground just inside the edge.
            for (const QPointF &corner :
                 {topLeft, QPointF(bottomRight.x(), topLeft.y()), QPointF(topLeft.x(), bottomRight.y()), bottomRight}) {
                // These signs point from the corner into the panel. For the top right corner
                // inward is -1 and down is 1, so the first sample lies 1.5 left of it and 1.5
                // below.
                const qreal inward = corner.x() == topLeft.x() ? 1 : -1;
                const qreal down = corner.y() == topLeft.y() ? 1 : -1;
                // With a radius of 12 this point is 10.5 from the arc's centre each way, about
                // 14.8 in all, and so falls outside the curve. With a square corner it would show
                // the ground.
                const QColor inCorner = at(corner.x() + inward * 1.5, corner.y() + down * 1.5);
                // Taken 3 units to the side, so the panel needs at least that much screen on its
                // left and right.
                const QColor outside = at(corner.x() - inward * 3, corner.y() + down * 1.5);
                // Going 24 down gets past the curve, so this sample is plain ground even though it
                // is only 4 units in from the edge.
                const QColor ground = at(corner.x() + inward * 4, corner.y() + down * 24);
                // If ground and screen had the same colour, the comparison below would prove
                // nothing.
                QVERIFY(distance(ground, outside) > 2);
                QVERIFY2(distance(inCorner, outside) < distance(inCorner, ground),
                         qPrintable(inCorner.name() + u' ' + outside.name() + u' ' + ground.name()));
            }
        }
        // The loop ends on dark, so light is put back here.
        calm()->forceDark(false);
    }

    void goalCapReached()
    {
        // A reference, so the edit changes what the server will answer. The counts object is a
        // copy and has to be inserted again after the change.
        QJsonObject &crew = f->server->state().payload(QStringLiteral("crew"));
        QJsonObject counts = crew.value("counts").toObject();
        counts.insert("max", 3);
        crew.insert("counts", counts);
        // The model has to fetch the lowered limit before the sheet opens, as the sheet then shows
        // the full notice in place of the compose view.
        awaitTask(model().refresh());
        QVERIFY(openHost());
        model().openNewGoal();
        QTRY_VERIFY(visible(QStringLiteral("newGoalFull")));
        QVERIFY(!visible(QStringLiteral("newGoalCompose")));
        QCOMPARE(text(QStringLiteral("sheetClose")), QStringLiteral("Close"));
        QVERIFY(text(QStringLiteral("newGoalFullText")).startsWith(QStringLiteral("You have 3 goals")));
        pictures(QStringLiteral("newgoal-full"));
        QVERIFY(tap(QStringLiteral("newGoalFullClose")));
        QTRY_VERIFY(!model().sheet());
    }

    void refusedStartKeepsTheWords()
    {
        QVERIFY(openHost());
        model().openNewGoal();
        QTRY_VERIFY(visible(QStringLiteral("newGoalCompose")));
        // The stand-in wants more than two letters.
        harness->item(QStringLiteral("newGoalWords"))->setProperty("text", QStringLiteral("ab"));
        // Two letters are enough to enable Start, so the refusal comes from the server's answer
        // and not from the button.
        QTRY_VERIFY(harness->item(QStringLiteral("newGoalStart"))->isEnabled());
        QVERIFY(tap(QStringLiteral("newGoalStart")));
        QTRY_VERIFY(visible(QStringLiteral("newGoalError")));
        QCOMPARE(text(QStringLiteral("newGoalError")), QStringLiteral("Say a little more about what you want done."));
        QCOMPARE(text(QStringLiteral("newGoalWords")), QStringLiteral("ab"));
        // Without the recogniser's model the microphone says so instead of doing nothing.
        QTemporaryDir empty;
        // Remembered so that the real folder can be put back at the end, before the temporary one
        // is deleted.
        const QString folder = model().speech()->modelFolder();
        model().speech()->setModelFolder(empty.path());
        QVERIFY(tap(QStringLiteral("newGoalVoice")));
        QTRY_VERIFY(visible(QStringLiteral("newGoalVoiceError")));
        QCOMPARE(text(QStringLiteral("newGoalVoiceError")),
                 QStringLiteral("Voice is not available right now. Type instead."));
        pictures(QStringLiteral("newgoal-refused"));
        model().speech()->setModelFolder(folder);
    }

    // The words spoken into the microphone fill the sheet's field and can start the goal.
    void dictateTheGoal()
    {
        // The test needs a voice to speak the sentence and a recogniser to hear it. Both are
        // looked for before any page is opened.
        if (!SpokenWav::canSpeak())
            VEZARU_SKIP_MISSING(SpokenWav::cannotSpeak);
        if (!SpeechEngine().available())
            VEZARU_SKIP_MISSING("PocketSphinx or its US English model (libpocketsphinx-dev, pocketsphinx-en-us)");
        const std::optional<SpokenWav> said = SpokenWav::say(QStringLiteral("what is the weather like today"));
        QVERIFY(said);
        FedMicrophone mic;
        // The microphone takes on the recording's own format, so the samples pushed later are read
        // as they were made.
        mic.format = said->format;
        mic.plugInto(*model().speech());
        QVERIFY(openHost());
        model().openNewGoal();
        QTRY_VERIFY(visible(QStringLiteral("newGoalCompose")));
        // Typed text goes in first so that the later check can tell replacing from appending.
        harness->item(QStringLiteral("newGoalWords"))->setProperty("text", QStringLiteral("typed before"));
        QCOMPARE(text(QStringLiteral("newGoalVoiceLabel")), QStringLiteral("Tap to speak"));
        QVERIFY(tap(QStringLiteral("newGoalVoice")));
        // The feed is null until listening has begun, and the lines below push sound through it,
        // so it is tested first.
        QTRY_VERIFY_WITH_TIMEOUT(mic.feed && model().speech()->live() != 0, 90000);
        QTRY_COMPARE(text(QStringLiteral("newGoalVoiceLabel")), QStringLiteral("Listening. Tap to stop."));
        QVERIFY(!visible(QStringLiteral("newGoalVoiceError")));
        pictures(QStringLiteral("newgoal-listening"));
        mic.feed->push(said->pcm);
        // Ending the sound is what stops this dictation: the label returns to its resting text
        // without a second tap.
        mic.feed->finish();
        // The heard words replace what was typed; the dictation ends with the sound.
        QTRY_VERIFY_WITH_TIMEOUT(text(QStringLiteral("newGoalWords")).toLower().contains(QStringLiteral("weather")),
                                 90000);
        QTRY_VERIFY_WITH_TIMEOUT(!text(QStringLiteral("newGoalWords")).contains(QStringLiteral("typed")), 90000);
        QTRY_COMPARE_WITH_TIMEOUT(text(QStringLiteral("newGoalVoiceLabel")), QStringLiteral("Tap to speak"), 90000);
        QTRY_VERIFY(harness->item(QStringLiteral("newGoalStart"))->isEnabled());
        pictures(QStringLiteral("newgoal-dictated"));
        // Listening again, then closing the sheet: the microphone is let go.
        QVERIFY(tap(QStringLiteral("newGoalVoice")));
        QTRY_VERIFY_WITH_TIMEOUT(mic.feed && model().speech()->live() != 0, 90000);
        // Closed while listening is still live, so the feed can only become null through the close
        // itself.
        QVERIFY(tap(QStringLiteral("sheetClose")));
        QTRY_VERIFY(!harness->item(QStringLiteral("newGoalSheet")));
        QTRY_VERIFY_WITH_TIMEOUT(!mic.feed, 90000);
    }
};

// The Q_OBJECT class is defined in this .cpp, so its moc code has to be included at the end for
// the test to link.
VEZARU_TEST_GUI_MAIN(TestNewGoalSheet)
#include "tst_newgoalsheet.moc"
