// The new-goal sheet's session against the stand-in service: creating a
// goal, meeting and drawing helpers, keeping or throwing it away, and the
// races between those requests and the person's taps.
#include "StandinHarness.h"
#include "TaskWait.h"
#include "TestMain.h"
#include "goals/NewGoalSession.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Stage = NewGoalSession::Stage;

namespace {
// The lower-case first letter matters: the tests expect the title to come back as "Host the
// Harvest ball on December 1", so the capital is put in between setWords and goalTitle.
const QString words = QStringLiteral("host the Harvest ball on December 1");

QCoro::Task<APIResult<JSONValue>> postTo(APIClient *api, QString path, JSONValue::Object body)
{
    co_return co_await api->post(path, body);
}
} // namespace

class TestNewGoalSession : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinHarness> h;
    // Declared after the harness so that it is destroyed first; it works through the client that
    // the harness owns.
    std::unique_ptr<NewGoalSession> session;

    QStringList goalIds()
    {
        QStringList out;
        const QJsonObject crew = h->state().servedPayload(QStringLiteral("crew"));
        for (const QJsonValue &goal : crew.value(QLatin1String("goals")).toArray())
            out.append(goal.toObject().value(QLatin1String("id")).toString());
        return out;
    }
    // An unknown goal gives an empty object. Its "name" then reads as an empty string and its
    // "met" as false, so a check on a missing goal fails cleanly.
    QJsonObject serverHelper(const QString &goalId)
    {
        const QJsonObject crew = h->state().servedPayload(QStringLiteral("crew"));
        for (const QJsonValue &goal : crew.value(QLatin1String("goals")).toArray())
            if (goal.toObject().value(QLatin1String("id")).toString() == goalId)
                return goal.toObject().value(QLatin1String("helper")).toObject();
        return {};
    }
    // Brings the session to the point where the first helper is shown, which most of the tests
    // start from. A failing QVERIFY or QCOMPARE in here returns from meet() only, so the calling
    // test carries on and may report further failures that follow from the first.
    void meet()
    {
        session->setWords(words);
        QVERIFY(awaitTask(session->start()));
        QCOMPARE(session->stage(), Stage::meet);
    }

private Q_SLOTS:
    void init()
    {
        // The harness has to come first, because the session is built from its client. The fixed
        // time keeps results from depending on the day the tests run.
        h = std::make_unique<StandinHarness>(QDateTime(QDate(2026, 3, 4), QTime(10, 0), Qt::UTC));
        session = std::make_unique<NewGoalSession>(QPointer<APIClient>(h->api.get()));
    }
    void cleanup()
    {
        // The tests that drop the session have already reset this pointer, so it may be null here.
        if (session)
            awaitTask(session->close()); // nothing left for the destructor to throw away
        session.reset();
        // Lets events already queued run while the harness is still alive; the next init()
        // replaces it.
        QCoreApplication::processEvents();
    }

    void startMeetDrawAndKeep()
    {
        // The spies are connected before meet(), since they record only what is emitted after they
        // exist.
        QSignalSpy said(session.get(), &NewGoalSession::announcement);
        QSignalSpy kept(session.get(), &NewGoalSession::goalKept);
        QSignalSpy stages(session.get(), &NewGoalSession::stageChanged);
        meet();
        QCOMPARE(stages.size(), 2); // starting, meet
        QCOMPARE(session->goalTitle(), QStringLiteral("Host the Harvest ball on December 1"));
        QCOMPARE(session->helperName(), QStringLiteral("Wren"));
        QCOMPARE(session->helperShape(), QStringLiteral("egg"));
        QCOMPARE(session->draws(), 1);
        QVERIFY(goalIds().contains(session->goalId()));
        // takeFirst() removes the entry it reads, so the same call after the next draw finds
        // Otto's announcement and not this one again.
        QCOMPARE(said.takeFirst().at(0).toString(),
                 QStringLiteral("Meet Wren. An AI helper for Host the Harvest ball on December 1."));

        QVERIFY(awaitTask(session->tryAnother()));
        QCOMPARE(session->helperName(), QStringLiteral("Otto"));
        QCOMPARE(session->draws(), 2);
        QCOMPARE(said.takeFirst().at(0).toString(), QStringLiteral("Meet Otto."));

        QVERIFY(awaitTask(session->keep()));
        QCOMPARE(session->stage(), Stage::kept);
        QCOMPARE(kept.size(), 1);
        const QJsonObject helper = serverHelper(session->goalId());
        QCOMPARE(helper.value(QLatin1String("name")).toString(), QStringLiteral("Otto"));
        QVERIFY(helper.value(QLatin1String("met")).toBool());
        QVERIFY(!awaitTask(session->tryAnother())); // decided
    }

    void drawingUntilNoneAreLeft()
    {
        meet();
        // The first helper counts as draw 1, so three passes bring draws() to 4. A refused draw
        // fails the QVERIFY, which leaves the test and so also ends the loop.
        while (session->canTryAnother())
            QVERIFY(awaitTask(session->tryAnother()));
        QVERIFY(session->exhausted());
        QCOMPARE(session->draws(), 4);
        QCOMPARE(session->helperName(), QStringLiteral("Teo"));
        // Running out of draws rules out another draw but must not block keeping the last helper.
        QVERIFY(session->canKeep());
    }

    void emptyWordsDoNotStart()
    {
        session->setWords(QStringLiteral(" \n "));
        QVERIFY(!awaitTask(session->start()));
        QCOMPARE(session->stage(), Stage::compose);
        // Zero requests shows that the blank text was turned away before anything was sent, not
        // refused by the service.
        QCOMPARE(h->requests("POST", QStringLiteral("/api/dash/goal-create")), 0);
    }

    void failedCreateKeepsTheWordsAndRetriesOnce()
    {
        const QStringList before = goalIds();
        h->server->scriptReply(QStringLiteral("/api/dash/goal-create"), 503, "{}");
        session->setWords(words);
        QVERIFY(awaitTask(session->start()));
        QCOMPARE(session->stage(), Stage::compose);
        QCOMPARE(session->error(), QStringLiteral("The service had a problem on its side."));
        QCOMPARE(session->words(), words);
        QVERIFY(awaitTask(session->start()));
        QCOMPARE(session->stage(), Stage::meet);
        QCOMPARE(session->error(), QString());
        QCOMPARE(goalIds().size(), before.size() + 1);
    }

    void fullUsesTheCapTheServiceGives()
    {
        QJsonObject &crew = h->state().payload(QStringLiteral("crew"));
        QJsonObject counts = crew.value(QLatin1String("counts")).toObject();
        counts.insert(QStringLiteral("max"), 3); // the seed has three open goals
        crew.insert(QStringLiteral("counts"), counts);
        session->setGoalCap(3);
        session->setWords(words);
        QVERIFY(awaitTask(session->start()));
        QCOMPARE(session->stage(), Stage::compose);
        QCOMPARE(session->error(),
                 QStringLiteral("You have 3 goals, the most your Zurur iv Adoze can run well. "
                                "Finish or pause one to start another."));
    }

    void unreadableCreateReplyFails()
    {
        // The status is 200 and "ok" is true, yet the title is empty and the helper has nothing
        // but a name. A reply like this must end in an error at compose, not in a half-filled
        // meeting.
        h->server->scriptReply(QStringLiteral("/api/dash/goal-create"), 200,
                               R"({"ok":true,"data":{"goalId":"g-x","title":"","helper":{"name":"Wren"}}})");
        session->setWords(words);
        QVERIFY(awaitTask(session->start()));
        QCOMPARE(session->stage(), Stage::compose);
        QCOMPARE(session->error(), QStringLiteral("Something came back in a shape this app does not understand."));
    }

    void oneDrawAtATimeAndNoKeepWhileDrawing()
    {
        meet();
        // The coroutine runs up to its first suspension as soon as it is called, so drawing() is
        // true before anything waits for it. Holding the task unawaited is what keeps the request
        // out during the next checks.
        auto first = session->tryAnother();
        QVERIFY(session->drawing());
        QVERIFY(!session->canKeep());
        QVERIFY(!awaitTask(session->tryAnother())); // a second tap while the first is out
        QVERIFY(!awaitTask(session->keep())); // would keep a helper not yet shown
        QCOMPARE(session->stage(), Stage::meet);
        QVERIFY(awaitTask(first));
        QVERIFY(!session->drawing());
        // Keeping posts to this same path, so a count of 1 shows that neither the second tap nor
        // the early keep sent anything.
        QCOMPARE(h->requests("POST", QStringLiteral("/api/dash/goal-helper")), 1);
        QCOMPARE(session->helperName(), QStringLiteral("Otto"));

        QVERIFY(awaitTask(session->keep()));
        QCOMPARE(serverHelper(session->goalId()).value(QLatin1String("name")).toString(), session->helperName());
    }

    void failedDrawKeepsTheHelperShown()
    {
        meet();
        h->server->scriptReply(QStringLiteral("/api/dash/goal-helper"), 503, "{}");
        QVERIFY(awaitTask(session->tryAnother()));
        QCOMPARE(session->error(), QStringLiteral("That did not go through. Try again."));
        QCOMPARE(session->helperName(), QStringLiteral("Wren"));
        // A failed draw uses up nothing: the count stays at 1, along with the helper it belongs
        // to.
        QCOMPARE(session->draws(), 1);
    }

    void keepShowsTheHelperTheServiceKept()
    {
        meet();
        // A draw the service made whose answer never reached this sheet.
        const auto lost = awaitTask(
            postTo(h->api.get(), QStringLiteral("/api/dash/goal-helper"),
                   {{QStringLiteral("op"), QStringLiteral("another")}, {QStringLiteral("goalId"), session->goalId()}}));
        QVERIFY(lost.ok());
        QCOMPARE(session->helperName(), QStringLiteral("Wren"));
        // Connected after the stray draw, so it counts only the change that keep() causes when it
        // swaps Wren for the service's Otto.
        QSignalSpy shown(session.get(), &NewGoalSession::meetChanged);
        QVERIFY(awaitTask(session->keep()));
        QCOMPARE(session->helperName(), QStringLiteral("Otto"));
        QCOMPARE(shown.size(), 1);
    }

    void failedKeepReturnsToTheMeeting()
    {
        meet();
        // This refusal carries its own text, and the session shows it word for word, unlike the
        // bare 503 of a failed draw, which gets a general sentence.
        h->server->scriptReply(QStringLiteral("/api/dash/goal-helper"), 409,
                               R"({"reason":"busy","error":"One moment, still saving."})");
        QVERIFY(!awaitTask(session->keep()));
        QCOMPARE(session->stage(), Stage::meet);
        QCOMPARE(session->error(), QStringLiteral("One moment, still saving."));
        QVERIFY(goalIds().contains(session->goalId()));
    }

    void closingWhileMeetingThrowsTheGoalAway()
    {
        QSignalSpy tossed(session.get(), &NewGoalSession::goalThrownAway);
        meet();
        const QString id = session->goalId();
        awaitTask(session->close());
        QCOMPARE(session->stage(), Stage::discarded);
        QCOMPARE(tossed.size(), 1);
        QCOMPARE(tossed.at(0).at(0).toString(), id);
        QVERIFY(!goalIds().contains(id));
        // A discarded session is finished: it cannot be started again for a second goal.
        QVERIFY(!awaitTask(session->start()));
    }

    void createLandingAfterCloseIsThrownAway()
    {
        const QStringList before = goalIds();
        QSignalSpy tossed(session.get(), &NewGoalSession::goalThrownAway);
        session->setWords(words);
        // Left unawaited so that the create is still out when close() runs. The session has no
        // goal to discard at that moment and must remember to do it once the reply brings one.
        auto start = session->start();
        awaitTask(session->close());
        QCOMPARE(session->stage(), Stage::discarded);
        QVERIFY(awaitTask(start));
        QCOMPARE(session->stage(), Stage::discarded);
        // The discard can still be on its way when start() finishes, so the test waits for the
        // signal before it compares the lists.
        QVERIFY(QTest::qWaitFor([&] { return tossed.size() == 1; }, 5000));
        QCOMPARE(goalIds(), before);
    }

    void keepFailingAfterCloseLeavesNoGoalUndecided()
    {
        QSignalSpy tossed(session.get(), &NewGoalSession::goalThrownAway);
        meet();
        const QString id = session->goalId();
        h->server->scriptReply(QStringLiteral("/api/dash/goal-helper"), 503, "{}");
        auto keep = session->keep();
        awaitTask(session->close()); // the sheet closes with the keep out
        // Closing does not settle a keep that is already out. The stage stays at keeping, and the
        // answer decides: a failure discards the goal, a success keeps it.
        QCOMPARE(session->stage(), Stage::keeping);
        QVERIFY(!awaitTask(keep));
        QCOMPARE(session->stage(), Stage::discarded);
        QCOMPARE(tossed.size(), 1);
        QVERIFY(!goalIds().contains(id));
    }

    void keepSucceedingAfterCloseKeepsTheGoal()
    {
        meet();
        const QString id = session->goalId();
        // The same race as the failing keep, with the other outcome: a goal the service has kept
        // must survive the closed sheet.
        auto keep = session->keep();
        awaitTask(session->close());
        QVERIFY(awaitTask(keep));
        QCOMPARE(session->stage(), Stage::kept);
        QVERIFY(goalIds().contains(id));
        QVERIFY(serverHelper(id).value(QLatin1String("met")).toBool());
    }

    void droppingTheSessionThrowsAShownGoalAway()
    {
        meet();
        const QString id = session->goalId();
        session.reset();
        QVERIFY(QTest::qWaitFor([&] { return !goalIds().contains(id); }, 5000));
        // and the discard's answer is in before the client goes
        QVERIFY(QTest::qWaitFor([&] { return !h->api->isWriting(QStringLiteral("goal state|") + id); }, 5000));
    }

    void droppingTheSessionDuringAFailingKeepThrowsTheGoalAway()
    {
        meet();
        const QString id = session->goalId();
        h->server->scriptReply(QStringLiteral("/api/dash/goal-helper"), 503, "{}");
        auto keep = session->keep();
        // The keep coroutine outlives its session here. It must still finish with false, and the
        // goal must still be discarded, without touching the destroyed object.
        session.reset();
        QVERIFY(!awaitTask(keep));
        QVERIFY(QTest::qWaitFor([&] { return !goalIds().contains(id); }, 5000));
        // and the discard's answer is in before the client goes
        QVERIFY(QTest::qWaitFor([&] { return !h->api->isWriting(QStringLiteral("goal state|") + id); }, 5000));
    }

    void propertiesNotifyOnlyOnChange()
    {
        QSignalSpy wordsSpy(session.get(), &NewGoalSession::wordsChanged);
        session->setWords(words);
        session->setWords(words);
        QCOMPARE(wordsSpy.size(), 1);
        QSignalSpy errors(session.get(), &NewGoalSession::errorChanged);
        QSignalSpy draws(session.get(), &NewGoalSession::drawsChanged);
        QVERIFY(awaitTask(session->start()));
        // The error was empty before and stays empty through a clean start, so nothing may be
        // announced for it.
        QCOMPARE(errors.size(), 0);
        QCOMPARE(draws.size(), 1);
    }
};

// The class sits in a .cpp file with Q_OBJECT, so its moc output has to be included after the
// class is defined.
VEZARU_TEST_MAIN(TestNewGoalSession)
#include "tst_newgoalsession.moc"
