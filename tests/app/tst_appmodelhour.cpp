#include "AppModelFixture.h"
#include "MissingDependency.h"
#include "PamTestUser.h"
#include "SimulatedRun.h"
#include "SnapshotWrites.h"
#include "StandinWire.h"
#include "TestMain.h"
#include "decisions/UndoCoordinator.h"
#include "devices/OwnerAuth.h"
#include "devices/PamOwnerAuth.h"
#include "goals/Plan.h"
#include "session/PersonTokenStore.h"
#include "session/SessionStore.h"
#include "store/PollAlarm.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace {

// Each gap lies in [low, high], with room for the clock's whole milliseconds.
bool allWithin(const QList<double> &gaps, double low, double high)
{
    return std::all_of(gaps.cbegin(), gaps.cend(),
                       [&](double gap) { return gap >= low - 0.002 && gap <= high + 0.002; });
}

const QString rightPassword = QStringLiteral("hour-of-use");

// Every file under `folder`.
QStringList filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    return files;
}

QString show(const QList<double> &values)
{
    QStringList parts;
    for (double value : values)
        parts.append(QString::number(value, 'f', 3));
    return parts.join(QStringLiteral(", "));
}

} // namespace

// A signed-in model left running against the stand-in for a simulated hour on
// the manual clock: every loop at its own pace, conditional reads answered 304
// once nothing changes, a service outage backing the loops off to two minutes
// and their recovery, and the minute tick. Each test starts signed in with
// the first full refresh done and the run's clock at zero; behaviours of other
// areas are checked by adding steps to the run.
class TestAppModelHour : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppModelFixture> f;
    std::unique_ptr<SimulatedRun> run;
    // What the model's window question answers.
    bool windowShown = false;

    AppModel &model() { return *f->model; }

    // The paths the loops read, with their pace in seconds when all goes
    // well; written out, so a changed pace in the model shows here.
    static QList<QPair<QString, double>> loops()
    {
        return {{SimulatedRun::approvals, 15},
                {SimulatedRun::goals, 20},
                {SimulatedRun::events, 60},
                {SimulatedRun::crew, 15}};
    }
    // The approvals pace while a decision is being sent.
    static constexpr double busyApprovals = 4;

    void outage(int status)
    {
        for (const auto &[path, every] : loops())
            f->server->scriptReply(path, status, QByteArrayLiteral(R"({"ok":false})"), 100'000);
    }

    // The held plan of `goalId` and its step `taskId`.
    std::pair<Plan, GoalTask> heldStep(const QString &goalId, const QString &taskId)
    {
        for (const Plan &plan : model().goals()->value()->goals) {
            for (const GoalTask &task : plan.tasks) {
                if (plan.id == goalId && task.id == taskId)
                    return {plan, task};
            }
        }
        return {};
    }
    QString stepStatus(const QString &goalId, const QString &taskId) { return heldStep(goalId, taskId).second.status; }
    QString stepDay(const QString &goalId, const QString &taskId) { return heldStep(goalId, taskId).second.day; }

    QTemporaryDir m_pamDir;

private Q_SLOTS:
    void initTestCase() { QVERIFY(PamTestUser::prepare(m_pamDir, rightPassword)); }

    void init()
    {
        f = std::make_unique<AppModelFixture>();
        windowShown = false;
        f->adjust = [this](AppModel::Setup &setup) { setup.windowOnScreen = [this] { return windowShown; }; };
        f->rebuild();
        // As the shell does: launch with nothing saved, then the person signs in.
        awaitTask(model().start());
        f->signIn();
        QVERIFY(model().session());
        QCOMPARE(model().pollLoopCount(), 4);
        run = std::make_unique<SimulatedRun>(*f);
    }
    void cleanup()
    {
        run.reset();
        f.reset();
    }

    void anHourKeepsEveryLoopAtItsPaceWith304sAndTicksEachMinute()
    {
        run->runFor(3600);
        for (const auto &[path, every] : loops()) {
            const QList<double> times = run->times(path);
            QVERIFY2(!times.isEmpty(), qPrintable(path));
            QVERIFY2(allWithin(SimulatedRun::gaps(times), every, every),
                     qPrintable(path + u": " + show(SimulatedRun::gaps(times))));
            QVERIFY2(times.size() >= int(3600 / every), qPrintable(path));
            // The sign-in's full refresh took the payloads; nothing changed since.
            for (const auto &entry : run->served(path))
                QVERIFY2(entry.status == 304, qPrintable(path + u" answered " + QString::number(entry.status)));
        }
        // Who the person is, the conversation, devices and role are not polled.
        for (const QString &path : {SimulatedRun::whoami, SimulatedRun::thread, QStringLiteral("/api/dash/devices"),
                                    QStringLiteral("/api/dash/role")})
            QVERIFY2(run->served(path).isEmpty(), qPrintable(path));
        QVERIFY(model().approvals()->confirmed() && !model().approvals()->lastError());

        // The minute ticks just after every whole minute of wall time.
        const QList<double> ticks = run->minuteTicks();
        QCOMPARE(ticks.size(), 60);
        // The run began this far into its minute of wall time.
        const double offset = std::fmod(double(f->clock->now().toMSecsSinceEpoch()) / 1000.0 - run->now(), 60.0);
        for (double tick : ticks) {
            const double intoMinute = std::fmod(offset + tick, 60.0);
            QVERIFY2(std::abs(intoMinute - 0.2) < 0.002, qPrintable(QString::number(intoMinute)));
        }
        QCOMPARE(model().minute(), f->clock->now().addMSecs(-std::llround(1000 * (run->now() - ticks.last()))));
    }

    void anOutageBacksEveryLoopOffToTwoMinutesAndTheFirstSuccessRestoresThePace()
    {
        run->runFor(300);
        const qsizetype heldDrafts = model().approvals()->value()->items.size();
        outage(503);
        const double down = run->now();
        run->runFor(15 * 60);
        const double up = run->now();
        f->server->clearScripts();
        run->runFor(10 * 60);

        for (const auto &[path, every] : loops()) {
            const QList<double> failing = run->times(path, down + 0.001, up);
            QVERIFY2(failing.size() >= 5, qPrintable(path));
            // Doubling from the pace, at most two minutes, plus up to half a second.
            double expected = every;
            const QList<double> gaps = SimulatedRun::gaps(failing);
            for (double gap : gaps) {
                expected = std::min(expected * 2, 120.0);
                QVERIFY2(allWithin({gap}, expected, expected + 0.5), qPrintable(path + u": " + show(gaps)));
            }
            // Back at its pace once a read succeeded again.
            const QList<double> after = run->times(path, up);
            QVERIFY2(after.size() >= 3, qPrintable(path));
            QVERIFY2(after.first() - failing.last() <= 120.5 + 0.002, qPrintable(path));
            QVERIFY2(allWithin(SimulatedRun::gaps(after), every, every),
                     qPrintable(path + u": " + show(SimulatedRun::gaps(after))));
        }
        // The stores kept what they had through the outage and lost the error after it.
        QVERIFY(model().approvals()->value());
        QCOMPARE(model().approvals()->value()->items.size(), heldDrafts);
        QVERIFY(!model().approvals()->lastError());
        QVERIFY(!model().events()->lastError());
        QVERIFY(model().session());
    }

    void aCommittedDecisionCutsTheApprovalsWaitShort()
    {
        run->runFor(20);
        const double before = run->times(SimulatedRun::approvals).last();
        model().decisionCommitted(QStringLiteral("d-unknown"));
        QCOMPARE(model().doneThisVisit(), 1);
        QVERIFY(!model().cancelledThisVisit());
        const double rung = run->now();
        run->runFor(10);
        const QList<double> times = run->times(SimulatedRun::approvals, rung);
        QVERIFY(!times.isEmpty());
        QVERIFY2(std::abs(times.first() - (rung + AppModel::committedRing)) < 0.002, qPrintable(show(times)));
        QVERIFY(times.first() - before < 15);
        // The ring served, the loop is back at its pace.
        run->runFor(40);
        QVERIFY(allWithin(SimulatedRun::gaps(run->times(SimulatedRun::approvals, rung)), 15, 15));
    }

    void whileADecisionIsBeingSentTheApprovalsLoopLooksEveryFourSeconds()
    {
        run->runFor(20);
        // The service takes the approval but lists the draft until it has sent it.
        const QJsonObject listed = f->server->state().payload(QStringLiteral("approvals"));
        const QString id = model().approvals()->value()->items.first().id;
        auto keepListed = [&](const StandinServer::LogEntry &entry) {
            if (entry.path == QLatin1String("/api/dash/resolve"))
                f->server->state().payload(QStringLiteral("approvals")) = listed;
        };
        const auto link = connect(f->server.get(), &StandinServer::requestServed, this, keepListed);
        QVERIFY(model().undo()->start(id, DecisionAction::Approve));
        run->runFor(40);
        disconnect(link);
        QCOMPARE(countRequests(*f->server, "/api/dash/resolve"), 1);
        QCOMPARE(model().undo()->outcomes().value(id).kind, UndoCoordinator::Outcome::Sending);
        const double sent = run->times(QStringLiteral("/api/dash/resolve")).first();
        // The committed ring comes first; from then on the loop looks every 4 s.
        const QList<double> busy = run->times(SimulatedRun::approvals, sent + AppModel::committedRing + 0.001);
        QVERIFY2(busy.size() >= 5, qPrintable(show(busy)));
        QVERIFY2(allWithin(SimulatedRun::gaps(busy), busyApprovals, busyApprovals), qPrintable(show(busy)));

        // Sent: the draft leaves the list, the decision is done and the pace is 15 s again.
        QJsonObject gone = listed;
        QJsonArray items;
        for (const QJsonValue &item : gone.value(QLatin1String("items")).toArray()) {
            if (item.toObject().value(QLatin1String("id")).toString() != id)
                items.append(item);
        }
        gone.insert(QStringLiteral("items"), items);
        gone.insert(QStringLiteral("count"), items.size());
        f->server->state().payload(QStringLiteral("approvals")) = gone;
        const double cleared = run->now();
        run->runFor(60);
        QCOMPARE(model().undo()->outcomes().value(id).kind, UndoCoordinator::Outcome::Done);
        const QList<double> calm = run->times(SimulatedRun::approvals, cleared);
        QVERIFY2(calm.size() >= 3, qPrintable(show(calm)));
        QVERIFY2(calm.first() - cleared <= busyApprovals + 0.002, qPrintable(show(calm)));
        QVERIFY2(allWithin(SimulatedRun::gaps(calm), 15, 15), qPrintable(show(calm)));
    }

    void theConversationIsFollowedOnlyWhileAWindowShowsAndTheLockIsOpen()
    {
        model().followThread();
        run->runFor(30);
        QVERIFY(run->served(SimulatedRun::thread).isEmpty());

        windowShown = true;
        const double from = run->now();
        run->runFor(30);
        const QList<double> reads = run->times(SimulatedRun::thread, from);
        QVERIFY2(reads.size() >= 9, qPrintable(show(reads)));
        QVERIFY(allWithin(SimulatedRun::gaps(reads), 3.0, 3.0));

        model().setLocked(true);
        const double locked = run->now();
        run->runFor(30);
        QVERIFY(run->times(SimulatedRun::thread, locked + 0.001).isEmpty());
        model().setLocked(false);

        model().stopFollowingThread();
        const double stopped = run->now();
        run->runFor(30);
        QVERIFY(run->times(SimulatedRun::thread, stopped + 0.001).isEmpty());
    }

    void stoppedLoopsReadNothingAndStartAgainOnce()
    {
        model().startPolling();
        QCOMPARE(model().pollLoopCount(), 4);
        model().stopPolling();
        QCOMPARE(model().pollLoopCount(), 0);
        const double stopped = run->now();
        run->runFor(300);
        for (const auto &[path, every] : loops())
            QVERIFY2(run->times(path, stopped + 0.001).isEmpty(), qPrintable(path));
        // Only the minute ticker still sleeps.
        QCOMPARE(f->clock->pendingSleeps(), 1);

        model().startPolling();
        model().startPolling();
        QCOMPARE(model().pollLoopCount(), 4);
        const double started = run->now();
        run->runFor(60);
        QCOMPARE(run->times(SimulatedRun::approvals, started).size(), 5);
        QCOMPARE(run->times(SimulatedRun::events, started).size(), 2);
    }

    // An hour of use: drafts approved and one taken back inside its window, a
    // step ticked and its tick undone, the window locked and opened with the
    // computer's password, and a sign-out that leaves nothing of the person.
    void anHourOfUseEndsWithASignOutThatLeavesNothingBehind()
    {
        if (!PamTestUser::underPamWrapper())
            VEZARU_SKIP_MISSING("the pam_wrapper preload (libpam-wrapper)");
        PamOwnerAuth pam(PamTestUser::options({QStringLiteral("vezaru-test")}));
        run.reset();
        f->ownerAuth = &pam;
        f->rebuild();
        awaitTask(model().start());
        f->signIn();
        QVERIFY(model().session());
        run = std::make_unique<SimulatedRun>(*f);
        run->runFor(600);

        // Approved, then taken back inside the undo window: nothing is sent.
        const QString kept = QStringLiteral("dr-7f3a1c"), approved = QStringLiteral("dr-2b9e44");
        QVERIFY(model().undo()->start(kept, DecisionAction::Approve));
        run->runFor(2);
        QVERIFY(model().undo()->undo(kept));
        QVERIFY(model().undo()->start(approved, DecisionAction::Approve));
        run->runFor(600);
        // Only the approval that stayed went out.
        QCOMPARE(countRequests(*f->server, "/api/dash/resolve"), 1);
        const auto &drafts = model().approvals()->value()->items;
        QVERIFY(std::none_of(drafts.cbegin(), drafts.cend(), [&](const auto &d) { return d.id == approved; }));
        QVERIFY(std::any_of(drafts.cbegin(), drafts.cend(), [&](const auto &d) { return d.id == kept; }));

        // A step ticked shows at once and is saved; the toast's undo opens it again.
        const auto [plan, notes] = heldStep(QStringLiteral("g-launch"), QStringLiteral("t-notes"));
        QCOMPARE(notes.status, QStringLiteral("open"));
        auto tick = model().setStepStatus(plan, notes, QStringLiteral("done"), true);
        QCOMPARE(stepStatus("g-launch", "t-notes"), QStringLiteral("done"));
        run->runFor(5);
        QVERIFY(awaitTask(tick));
        awaitTask(model().undoToast());
        run->runFor(60);
        QCOMPARE(stepStatus("g-launch", "t-notes"), QStringLiteral("open"));

        // A step moved to the next day shows at once, is saved, and goes back from the toast.
        const auto [legalPlan, legal] = heldStep(QStringLiteral("g-launch"), QStringLiteral("t-legal"));
        const QDate from = legal.day.isEmpty() ? f->clock->now().date() : QDate::fromString(legal.day, Qt::ISODate);
        const QString nextDay = from.addDays(1).toString(Qt::ISODate);
        auto move = model().moveStep(legalPlan, legal, nextDay);
        run->runFor(5);
        awaitTask(move);
        QCOMPARE(stepDay("g-launch", "t-legal"), nextDay);
        QCOMPARE(heldStepField(*f->server, "g-launch", "t-legal", "day"), nextDay);
        awaitTask(model().undoToast());
        run->runFor(60);
        QCOMPARE(stepDay("g-launch", "t-legal"), legal.day);
        QCOMPARE(heldStepField(*f->server, "g-launch", "t-legal", "day"), legal.day);

        // Locked: nothing is read; a wrong password keeps it shut, the right one opens it.
        awaitTask(model().lock());
        QVERIFY(model().locked());
        auto wrong = model().unlock();
        QVERIFY(settleUntil([&] { return model().ownerAuth()->prompting(); }));
        model().ownerAuth()->answer(QStringLiteral("not it"));
        awaitTask(wrong);
        QVERIFY(model().locked());
        QVERIFY(!model().undo()->start(kept, DecisionAction::Approve));
        auto right = model().unlock();
        QVERIFY(settleUntil([&] { return model().ownerAuth()->prompting(); }));
        model().ownerAuth()->answer(rightPassword);
        awaitTask(right);
        QVERIFY(!model().locked());
        run->runFor(600);
        QVERIFY(!run->times(SimulatedRun::approvals, run->now() - 60).isEmpty());

        // The sign-out: no secret, no cached file and no widget data of the person stay.
        QVERIFY(snapshotsWritten());
        QVERIFY(!filesUnder(f->dir.filePath(QStringLiteral("cache"))).isEmpty());
        awaitTask(model().signOut(false));
        run->settle();
        QVERIFY(!model().session());
        QVERIFY(!f->secrets->peek(SessionStore::key));
        QVERIFY(!f->secrets->peek(PersonTokenStore::key));
        QVERIFY(snapshotsWritten());
        QCOMPARE(filesUnder(f->dir.filePath(QStringLiteral("cache"))), QStringList());
        QCOMPARE(filesUnder(f->dir.filePath(QStringLiteral("reply-files"))), QStringList());
        QVERIFY(model().lastSnapshot());
        QVERIFY(!model().lastSnapshot()->signedIn);
        // Nothing polls once signed out.
        const double out = run->now();
        run->runFor(300);
        QVERIFY(run->times(SimulatedRun::approvals, out + 0.001).isEmpty());
        run.reset();
        f.reset(); // before the password check goes
    }
};

VEZARU_TEST_MAIN(TestAppModelHour)
#include "tst_appmodelhour.moc"
