/*
 * Edits JSON payloads held by an in-process server, lets the app model read them again, then
 * compares what HomeArea, its list models and HomeTalk expose. Every test gets its own fixture
 * from init(), already signed in, so an edited payload, a moved clock or a sent message does not
 * reach the next test. keepItems() and setEvents() pair each edit with an awaited refresh, because
 * the model sees an edit only after a new read. The dictation tests push synthesised speech
 * through a fed microphone and follow it from first tap to settled words to reply. Times derive
 * from the fixture's clock.
 */
#include "AppModelFixture.h"
#include "MissingDependency.h"
#include "SimulatedRun.h"
#include "SpokenAudio.h"
#include "TestMain.h"
#include "app/conversation/ConversationArea.h"
#include "app/home/HomeArea.h"
#include "app/home/HomeTalk.h"
#include "decisions/UndoCoordinator.h"
#include "voice/VoiceInput.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

// The home page's words and actions against the stand-in's seeded home: the
// greeting, the assistant's line and card, the list under it, the goals in
// their held order, the talk bar, the assistant's page and today's events.
class TestHomePage : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppModelFixture> f;
    // Valid only between init() and cleanup(), since it looks through f on each call; the same
    // holds for home() and talk() below.
    AppModel &model() { return *f->model; }
    HomeArea &home() { return *f->model->home(); }
    HomeTalk &talk() { return *f->model->home()->talk(); }
    // Returns a reference into the server's own state, so inserting into it changes what the next
    // request is answered with. Objects nested inside are read out as copies and have to be
    // inserted back.
    QJsonObject &served(const QString &name) { return f->server->state().payload(name); }
    // Flattens one role of the list into strings in row order, so a single comparison checks the
    // number of rows, their order and their values together.
    static QStringList keys(const KeyedListModel &list, const char *role)
    {
        QStringList out;
        for (int row = 0; row < list.rowCount(); ++row)
            out << list.get(row).value(QString::fromLatin1(role)).toString();
        return out;
    }
    // Speaks a sentence into the talk bar's dictation after its first tap and
    // answers the words it settled on; empty when nothing was heard. With
    // `end` the sound ends there, so the dictation stops by itself.
    QString dictate(bool end = false)
    {
        // Being static, the sentence is synthesised once for the whole run, and a failure to speak
        // it is remembered just the same.
        static const std::optional<SpokenWav> said = SpokenWav::say(QStringLiteral("what is the weather like today"));
        if (!said)
            return {};
        // The microphone takes on the format of the synthesised samples before it is plugged in,
        // so the bytes pushed later match the format it announces.
        mic.format = said->format;
        mic.plugInto(*model().speech());
        QString settled;
        // Interim texts arrive with `done` false and are ignored. The lambda writes to a local by
        // reference, so the connection has to be cut before this function returns; otherwise a
        // later word would write into a dead variable.
        const auto link = connect(talk().voice(), &VoiceInput::heard, this, [&](const QString &text, bool done) {
            if (done)
                settled = text;
        });
        talk().microphone();
        // Sound is pushed only once recording has begun, as mic.feed belongs to a running capture.
        // If recording never starts, the wait runs out after 90 seconds and the empty string is
        // returned.
        if (QTest::qWaitFor([&] { return talk().voice()->isRecording(); }, 90000)) {
            // A second of silence after the sentence lets the words settle while the microphone
            // stays open; unless `end` is set, recording is still on when this function returns.
            mic.feed->push(said->pcm + said->silence(1.0));
            if (end)
                mic.feed->finish();
            // The caller checks the words: none settled is a failure there.
            (void)QTest::qWaitFor([&] { return !settled.isEmpty(); }, 90000);
        }
        disconnect(link);
        return settled;
    }
    // Outlives the fixtures: each test builds a new model, and dictate() plugs this same
    // microphone into that model's speech object.
    FedMicrophone mic;

    // Keeps only the chief items whose ids are listed, in that order, and reads the home again.
    void keepItems(const QStringList &ids)
    {
        // A copy, not a view into the payload, which is why it is put back into the crew payload
        // once its items are replaced.
        QJsonObject chief = served(QStringLiteral("crew")).value(QLatin1String("chief")).toObject();
        const QJsonArray all = chief.value(QLatin1String("items")).toArray();
        QJsonArray kept;
        // The wanted ids form the outer loop, so the kept items follow the order of `ids` and not
        // the served order. An id that matches no item is dropped without a failure here.
        for (const QString &id : ids) {
            for (const QJsonValue &item : all) {
                const QJsonObject o = item.toObject();
                // Builds the same id the page's lists use: an approval with pid dr-5c01d8 becomes
                // "a:dr-5c01d8", and any other kind becomes goal and task, as in
                // "s:g-launch/t-notes".
                const QString key = o.value(QLatin1String("kind")).toString() == QLatin1String("approval")
                    ? QString(QStringLiteral("a:") + o.value(QLatin1String("pid")).toString())
                    : QString(QStringLiteral("s:") + o.value(QLatin1String("goalId")).toString() + u'/'
                              + o.value(QLatin1String("taskId")).toString());
                if (key == id)
                    kept.append(o);
            }
        }
        chief.insert(QStringLiteral("items"), kept);
        // The count travels beside the array in the payload, so both are replaced together to keep
        // them in agreement.
        chief.insert(QStringLiteral("count"), kept.size());
        served(QStringLiteral("crew")).insert(QStringLiteral("chief"), chief);
        // A failed QVERIFY in a helper returns from the helper alone: the test is marked as
        // failed, but its remaining lines still run.
        QVERIFY(awaitTask(model().crew()->refresh(true)));
    }
    void setEvents(const QJsonArray &events)
    {
        served(QStringLiteral("events")).insert(QStringLiteral("events"), events);
        QVERIFY(awaitTask(model().events()->refresh(true)));
    }
    // The id doubles as the summary, so texts that name an event can be predicted from its id. The
    // meeting link tests put their link or plain place in the location.
    static QJsonObject event(const QString &id, const QString &start, const QString &end, const QString &location = {})
    {
        return QJsonObject{{QStringLiteral("id"), id},
                           {QStringLiteral("summary"), id},
                           {QStringLiteral("start"), start},
                           {QStringLiteral("end"), end},
                           {QStringLiteral("location"), location}};
    }
    // A time today (the fixture's clock) in UTC, which is also London's zone in December.
    QString at(int hour, int minute, int offsetHours = 0) const
    {
        // The date comes from the fixture's clock, so the events stay on the model's today
        // whatever day the tests run. The offset says where the hour is meant: at(9, 0, -5) is
        // nine o'clock five hours behind UTC, the same moment as 14:00 UTC.
        const QDate day = f->clock->now().toUTC().date();
        const QDateTime local(day, QTime(hour, minute), QTimeZone(offsetHours * 3600));
        return local.toString(Qt::ISODate);
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<AppModelFixture>();
        // The hook is set before rebuild() so that the model built there receives it, and signing
        // in comes last because it has to happen on that model.
        f->adjust = [](AppModel::Setup &setup) { setup.windowOnScreen = [] { return true; }; };
        f->rebuild();
        f->signIn();
    }
    // Qt Test calls this after each data row as well as after each plain test, so rows of one
    // table share no state either.
    void cleanup() { f.reset(); }

    void theSeededHomeGreetsAndCountsWhatWaits()
    {
        // 05:46 in London.
        QCOMPARE(home().phase(), HomeArea::Phase::Content);
        QCOMPARE(home().greeting(), QStringLiteral("Good morning, Ada."));
        QCOMPARE(home().ownerInitial(), QStringLiteral("A"));
        QVERIFY(!home().chiefText().isEmpty());
        // Four drafts: the card counts them and the list holds the rest.
        QCOMPARE(home().mode(), HomeArea::Mode::Waiting);
        QCOMPARE(home().cardKey(), QStringLiteral("waiting"));
        // The seeded home holds nine items, four drafts and five others. The card stands for all
        // four drafts at once, so the list under it has 9 - 4 = 5 rows, none of them with a
        // draft's "a:" id.
        QCOMPARE(home().waitingCount(), 4);
        QCOMPARE(home().more()->count(), 5);
        QVERIFY(!keys(*home().more(), "itemId").join(u',').contains(QLatin1String("a:")));
        // The assistant's page: everything counts, the drafts are gone through apart.
        QCOMPARE(home().trayCount(), 9);
        QCOMPARE(home().traySummary(), QStringLiteral("4 to approve, 5 more"));
        QVERIFY(home().trayGoThrough());
        QCOMPARE(home().tray()->count(), 5);
        QCOMPARE(home().pageName(), QStringLiteral("Juniper"));
    }

    // Up to three drafts, the first item takes the card, the rest go to the list and the waiting
    // count stays 0. With four, one "waiting" card stands for them all: the same d1 that was a
    // card key in the row of three appears in neither place. The summary says "to approve" when
    // drafts are present and "to look at" when there are only steps.
    void theCardAndTheListFollowTheDrafts_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<HomeArea::Mode>("mode");
        QTest::addColumn<QString>("cardKey");
        QTest::addColumn<int>("waitingCount");
        QTest::addColumn<QStringList>("more");
        QTest::addColumn<QString>("summary");
        const QString d1 = QStringLiteral("a:dr-5c01d8"), d2 = QStringLiteral("a:dr-7f3a1c"),
                      d3 = QStringLiteral("a:dr-2b9e44"), d4 = QStringLiteral("a:dr-91d2e0"),
                      s1 = QStringLiteral("s:g-launch/t-notes"), s2 = QStringLiteral("s:g-10k/r-tempo");
        QTest::newRow("nothing") << QStringList() << HomeArea::Mode::Clear
                                 << "" << 0 << QStringList() << "";
        QTest::newRow("a draft and two steps")
            << QStringList{d1, s1, s2} << HomeArea::Mode::Card << d1 << 0 << QStringList{s1, s2} << "1 to approve, 2 more";
        QTest::newRow("three drafts and a step")
            << QStringList{d1, d2, d3, s1} << HomeArea::Mode::Card << d1 << 0 << QStringList{d2, d3, s1} << "3 to approve, 1 more";
        QTest::newRow("four drafts only") << QStringList{d1, d2, d3, d4} << HomeArea::Mode::Waiting
                                          << "waiting" << 4 << QStringList() << "4 to approve";
        QTest::newRow("two steps") << QStringList{s1, s2} << HomeArea::Mode::Card << s1 << 0 << QStringList{s2} << "2 to look at";
    }
    void theCardAndTheListFollowTheDrafts()
    {
        QFETCH(QStringList, items);
        keepItems(items);
        // needsNow holds everything, the card's own item included, while more() leaves out what
        // the card covers. This comparison also proves that keepItems() found each id, so a
        // mistyped one fails here and not in a puzzling later line.
        QCOMPARE(keys(*home().needsNow(), "itemId"), items);
        QTEST(home().mode(), "mode");
        QTEST(home().cardKey(), "cardKey");
        QTEST(home().waitingCount(), "waitingCount");
        QTEST(keys(*home().more(), "itemId"), "more");
        QTEST(home().traySummary(), "summary");
        // The card names its item: a draft by its headline, a step by its title.
        if (!items.isEmpty())
            QVERIFY(!home().itemLine(home().cardItemId()).isEmpty());
    }

    void aNextEventWithinTwoHoursIsOffered()
    {
        // At 05:46 the 9:30 stand-up is 3 h 44 min away, beyond the two hours, so the line is
        // empty. Two hours later it is 1 h 44 min away and is offered, with no refresh in between.
        QCOMPARE(home().nextLine(), QString());
        f->clock->advance(2 * 3600);
        QCOMPARE(home().nextLine(), QStringLiteral("Next: Launch team stand-up at 9:30 AM"));
    }

    void theChiefLineButtonActs()
    {
        // No goals: the assistant asks for one, and the button opens the new-goal sheet.
        served(QStringLiteral("crew")).insert(QStringLiteral("goals"), QJsonArray());
        QVERIFY(awaitTask(model().crew()->refresh(true)));
        QCOMPARE(home().chiefButton(), QStringLiteral("Give Juniper a goal"));
        // What the button does depends on the line being shown, so its label is compared first to
        // be sure which action is about to run.
        home().performChiefAction();
        QCOMPARE(model().sheet()->id(), QStringLiteral("new"));
    }

    void yourDayListsTodayInThePersonsZone()
    {
        // The reference is kept across setEvents() below: new events change the rows of this list
        // object, which itself stays the same.
        DayEventsListModel &day = *home().dayEvents();
        // All-day events come before timed ones, and the timed ones follow by start.
        QCOMPARE(keys(day, "eventId"), (QStringList{"ev-birthday", "ev-standup", "ev-lunch", "ev-review", "ev-run"}));
        QCOMPARE(keys(day, "timeLabel"), (QStringList{"All day", "9:30 AM", "12:30 PM", "3:00 PM", "6:30 PM"}));
        const int standup = day.indexOf(QStringLiteral("ev-standup"));
        QCOMPARE(day.get(standup).value(QStringLiteral("linkLabel")).toString(), QStringLiteral("Join on Zoom"));
        QVERIFY(home().openMeeting(QStringLiteral("ev-standup")));
        QCOMPARE(f->opened.last(), QUrl(QStringLiteral("https://northwind.zoom.us/j/84512093317")));
        QCOMPARE(home().askLabel(), QStringLiteral("Ask Juniper about it"));

        // An offset elsewhere lands in London's time; eight events show six; one that ended goes.
        QJsonArray events;
        // Nine in the morning at five hours behind UTC is 14:00 in London in December, hence the
        // "2:00 PM" expected below.
        events.append(event(QStringLiteral("east"), at(9, 0, -5), at(10, 0, -5)));
        // Integer division puts the starts in pairs: 15, 15, 16, 16, 17, 17 and 18 o'clock. All
        // seven are later than "east", so that one has to come first.
        for (int i = 0; i < 7; ++i)
            events.append(event(QStringLiteral("e%1").arg(i), at(15 + i / 2, 0), at(15 + i / 2, 30)));
        // Over at 5:30, 16 minutes before the clock's 05:46. It is appended last although it
        // starts earliest, so were it kept, sorting would put it in row 0 and push "east" down.
        events.append(event(QStringLiteral("ended"), at(5, 0), at(5, 30)));
        setEvents(events);
        // Nine events are served, one has ended and eight remain, of which the page shows six.
        QCOMPARE(day.count(), 6);
        QCOMPARE(day.get(0).value(QStringLiteral("eventId")).toString(), QStringLiteral("east"));
        QCOMPARE(day.get(0).value(QStringLiteral("timeLabel")).toString(), QStringLiteral("2:00 PM"));
        QCOMPARE(day.indexOf(QStringLiteral("ended")), -1);
    }

    // Only http and https links count, and a link may stand behind other words, as in the "Room 2"
    // row. Other schemes yield no link at all, just like a plain place name.
    void aMeetingLinkOpensOnlyOnTheWeb_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << "https://meet.google.com/abc-defg-hij" << true;
        QTest::newRow("http") << "Room 2 http://example.com/join" << true;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("plain place") << "Granary Square" << false;
    }
    void aMeetingLinkOpensOnlyOnTheWeb()
    {
        QFETCH(QString, location);
        QFETCH(bool, opens);
        setEvents(QJsonArray{event(QStringLiteral("m"), at(9, 0), at(10, 0), location)});
        // Row 0 is the sole event served, and at 9:00 to 10:00 it is still ahead of the clock, so
        // it is sure to be listed.
        const QVariantMap row = home().dayEvents()->get(0);
        QCOMPARE(row.value(QStringLiteral("meetingLink")).toString().isEmpty(), !opens);
        // The return value tells whether a link was handed over for opening; f->opened records the
        // handed-over addresses, so the two have to agree.
        QCOMPARE(home().openMeeting(QStringLiteral("m")), opens);
        QCOMPARE(f->opened.size(), opens ? 1 : 0);
        // Asking about an event does not depend on a link. It fills the composer from the summary
        // and the start time and moves to the assistant's page in every row of the table.
        home().askAbout(QStringLiteral("m"));
        QCOMPARE(model().conversation()->prefill(),
                 std::optional<QString>(QStringLiteral("Help me prepare for \"m\" at 9:00 AM.")));
        QCOMPARE(model().route(), QList<Route>{Route::chief()});
    }

    void theTalkBarSendsADictationAndSaysWhenTheReplyIsIn()
    {
        if (!SpokenWav::canSpeak())
            VEZARU_SKIP_MISSING(SpokenWav::cannotSpeak);
        // The spy is set up before the dictation, so the single announcement expected at the end
        // is the only one in the whole exchange, recording and sending included.
        QSignalSpy announced(&model(), &AppModel::announce);
        QCOMPARE(talk().talkLabel(), QStringLiteral("Talk to Juniper"));
        QCOMPARE(talk().microphoneLabel(), QStringLiteral("Speak to Juniper"));

        const QString heard = dictate();
        QVERIFY(!heard.isEmpty());
        QVERIFY(talk().recording());
        QCOMPARE(talk().microphoneLabel(), QStringLiteral("Stop and send to Juniper"));
        // While recording, the second tap both stops and sends. The three checks after it do not
        // wait, so recording, waiting and following must have switched before the call returns.
        talk().microphone();
        QVERIFY(!talk().recording());
        QVERIFY(talk().waiting());
        QVERIFY(model().followingThread());

        SimulatedRun run(*f);
        // Stops as soon as the reply is in, and after 20 steps of 1.5 at the latest, so a reply
        // that never comes fails the next check and does not hang the test.
        for (int i = 0; i < 20 && !talk().replied(); ++i)
            run.runFor(1.5);
        QVERIFY(talk().replied());
        QVERIFY(!talk().waiting());
        QCOMPARE(announced.count(), 1);
        QCOMPARE(announced.first().first().toString(), QStringLiteral("Juniper replied. Open to read."));
        // The thread has to hold both the person's message and the answer quoting it. They are
        // compared with the words actually heard, since the recogniser may write the spoken
        // sentence a little differently.
        const QStringList texts = keys(*model().conversation()->messages(), "text");
        QVERIFY2(texts.contains(heard), qPrintable(texts.join(u'|')));
        QVERIFY2(texts.contains(QStringLiteral("On it: ") + heard), qPrintable(texts.join(u'|')));

        // Closing the bubble stops the follower the bar started.
        talk().closeReply();
        QVERIFY(!talk().replied());
        QVERIFY(!model().followingThread());
    }

    void closingTheBarLeavesAFollowerItDidNotStart()
    {
        if (!SpokenWav::canSpeak())
            VEZARU_SKIP_MISSING(SpokenWav::cannotSpeak);
        QVERIFY(!dictate().isEmpty());
        // Sending makes the bar start a follower of the thread, which closing the bar would
        // normally stop.
        talk().microphone();
        QVERIFY(talk().waiting());
        // The assistant's page starts following on its own.
        model().followThread();
        // Once the page has asked to follow as well, the follower is no longer the bar's alone, so
        // closing the bar must leave it running.
        talk().close();
        QVERIFY(model().followingThread());
    }

    void closingTheBarStopsDictation()
    {
        if (!SpokenWav::canSpeak())
            VEZARU_SKIP_MISSING(SpokenWav::cannotSpeak);
        // Called without `end`, so the microphone is still open and close() has a dictation to
        // stop.
        const QString heard = dictate();
        QVERIFY(!heard.isEmpty());
        talk().close();
        QVERIFY(!talk().recording());
        // The capture lets go of its feed a little later than recording() turns false, hence the
        // retry here and the plain check above.
        QTRY_VERIFY(!mic.feed);
        // Words cut off by leaving wait in the composer.
        QCOMPARE(model().conversation()->prefill(), std::optional<QString>(heard));
    }

    void wordsThatCannotGoWaitInTheComposer_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("locked") << "locked";
        QTest::newRow("ended by itself") << "ended";
    }
    void wordsThatCannotGoWaitInTheComposer()
    {
        QFETCH(QString, how);
        if (!SpokenWav::canSpeak())
            VEZARU_SKIP_MISSING(SpokenWav::cannotSpeak);
        // Earlier requests stay in the server's log, so the number before the dictation is kept
        // and compared, and not assumed to be zero.
        const int capturesBefore = countRequests(*f->server, QStringLiteral("/api/dash/capture"), "POST");
        const bool locked = how == QLatin1String("locked");
        // The locked row keeps the microphone open so that the tap comes under the lock; the other
        // row lets the sound run out so that no tap is needed.
        const QString heard = dictate(!locked);
        QVERIFY(!heard.isEmpty());
        if (locked) {
            // Locking comes after the words have settled and before the tap that would otherwise
            // send them, so sending is the one step the lock can stop.
            model().setLocked(true);
            talk().microphone();
        } else {
            QTRY_VERIFY(!talk().recording());
        }
        QVERIFY(!talk().waiting());
        QCOMPARE(model().conversation()->prefill(), std::optional<QString>(heard));
        QCOMPARE(model().route(), QList<Route>{Route::chief()});
        // No capture was posted in either row: the words exist only in the composer, and sending
        // them is left to the person.
        QCOMPARE(countRequests(*f->server, QStringLiteral("/api/dash/capture"), "POST"), capturesBefore);
        // The next dictation starts from nothing.
        model().setLocked(false);
        // One tap starts and the next stops with nothing said in between. Had the earlier words
        // been kept, the second tap would send them and waiting() would turn true.
        talk().microphone();
        talk().microphone();
        QVERIFY(!talk().waiting());
    }

    void withoutVoiceTheMicrophoneSaysSo()
    {
        // An empty folder holds no speech model, so dictation cannot start. The tap then has to
        // leave recording off and explain itself in a toast.
        QTemporaryDir empty;
        model().speech()->setModelFolder(empty.path());
        talk().microphone();
        QVERIFY(!talk().recording());
        QVERIFY(model().toast());
        QCOMPARE(model().toast()->text, QStringLiteral("Voice is not available right now. Type instead."));
    }

    void theTodayPageCountsWhatWaitsAndWhatIsDue()
    {
        QCOMPARE(home().todayDate(), QStringLiteral("Saturday, December 6"));
        QVERIFY(home().todayGreeting().startsWith(QLatin1String("Good morning")));
        QVERIFY(home().glanceShown());
        QCOMPARE(home().visibleDrafts().size(), 4);
        QCOMPARE(home().draftsToApprove(), 4);
        QCOMPARE(home().waitingChip(), QStringLiteral("4 waiting for you"));
        // Four steps are due, but the list below shows three, which leaves the "1 more due" line
        // to account for the fourth.
        QCOMPARE(home().dueCount(), 4);
        QCOMPARE(home().dueChip(), QStringLiteral("4 steps due"));
        QCOMPARE(keys(*home().nextUp(), "detail"),
                 (QStringList{"Beta launch · today · 5 min", "Lisbon fund · today · 5 min",
                              "10k under 55 · today · 35 min"}));
        QCOMPARE(home().moreDueLine(), QStringLiteral("1 more due in Goals"));

        // A draft put off leaves the count; a step marked done leaves the list.
        model().undo()->later(QStringLiteral("dr-5c01d8"));
        QCOMPARE(home().draftsToApprove(), 3);
        QCOMPARE(home().waitingChip(), QStringLiteral("3 waiting for you"));
        // Row ids have the form goal/task. The first section is the goal and everything after the
        // first slash is the task, the two arguments markDone() takes.
        const QString first = home().nextUp()->get(0).value(QStringLiteral("rowId")).toString();
        // Read before the step is marked, so the check below is for a drop of exactly one from the
        // current count.
        const int due = home().dueCount();
        home().markDone(first.section(u'/', 0, 0), first.section(u'/', 1));
        QTRY_COMPARE(home().dueCount(), due - 1);
        QCOMPARE(home().nextUp()->indexOf(first), -1);
        // Only the first six characters are compared, because the text after "Done: " depends on
        // which step came first.
        QCOMPARE(model().toast()->text.left(6), QStringLiteral("Done: "));

        home().seeAllGoals();
        QCOMPARE(model().selectedTab(), AppTab::Goals);
    }

    void theGoalsHoldTheirOrderWhileThePageShows()
    {
        // Arriving fixes the order of the goals; heldGoals() keeps it from then on, while goals()
        // follows each refresh.
        home().arrive();
        const QStringList first = keys(*home().heldGoals(), "goalId");
        QCOMPARE(first, (QStringList{"g-launch", "g-10k", "g-lisbon"}));
        // The trip goal now needs the person first: the page keeps its order while it shows.
        QJsonArray goals = served(QStringLiteral("crew")).value(QLatin1String("goals")).toArray();
        // Position 1 is the goal's place in the served array, not on the page. The object is a
        // copy, so it goes back into the array, and the array into the payload.
        QJsonObject lisbon = goals[1].toObject();
        lisbon.insert(QStringLiteral("status"), QJsonObject{{QStringLiteral("word"), QStringLiteral("needs")}});
        goals[1] = lisbon;
        served(QStringLiteral("crew")).insert(QStringLiteral("goals"), goals);
        // Serves two purposes: it leaves the trip goal's step as the only waiting item, and its
        // refresh is what brings the changed goal status into the model.
        keepItems({QStringLiteral("s:g-lisbon/m-move")});
        QCOMPARE(keys(*home().goals(), "goalId").size(), 3);
        QCOMPARE(keys(*home().heldGoals(), "goalId"), first);
        // Back within ten minutes: still held. Later: the fresh order.
        home().hide();
        f->clock->advance(60);
        home().arrive();
        QCOMPARE(keys(*home().heldGoals(), "goalId"), first);
        home().hide();
        // One second past the constant, so the hold has certainly run out, and the test keeps its
        // meaning if the window is given another length.
        f->clock->advance(HomeOrderHold::window + 1);
        home().arrive();
        QCOMPARE(keys(*home().heldGoals(), "goalId").first(), QStringLiteral("g-lisbon"));
    }
};

// The class with Q_OBJECT is declared in a .cpp, so the generated .moc has to be included here,
// after the class is complete.
VEZARU_TEST_MAIN(TestHomePage)
#include "tst_homepage.moc"
