// The road of one decision, end to end: the approvals list read from the
// stand-in, the tap guard, the undo window, the decision write through the real
// service client, and the next refresh that settles it.
#include "StandinHarness.h"
#include "TaskWait.h"
#include "TestMain.h"
#include "decisions/APIResolver.h"
#include "decisions/ApprovalRules.h"
#include "decisions/ApprovalsPayload.h"
#include "decisions/CommitReport.h"
#include "decisions/TapGuard.h"
#include "decisions/UndoCoordinator.h"
#include "learning/MemoryFactsPayload.h"

#include <QJsonArray>
#include <QTest>

#include <memory>

using Action = UndoCoordinator::Action;
using Outcome = UndoCoordinator::Outcome;

namespace {
const QString approvedDraft = QStringLiteral("dr-7f3a1c");
const QString otherDraft = QStringLiteral("dr-2b9e44");

// The strings are taken by value because a coroutine keeps its own copy of value parameters across
// suspension, so a caller may pass a temporary. The client is only a raw pointer and must outlive
// the task.
QCoro::Task<APIResult<FetchResult>> fetchFrom(APIClient *api, QString resource)
{
    co_return co_await api->fetch(resource);
}

// By-value path and body for the same reason as in fetchFrom: both are still needed after the
// first suspension.
QCoro::Task<APIResult<JSONValue>> postTo(APIClient *api, QString path, JSONValue::Object body)
{
    co_return co_await api->post(path, body);
}
} // namespace

class TestDecisionRoad : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinHarness> h;
    // Holds raw pointers to the harness clock and, through its resolver, to the API client. It is
    // declared after h so that it is also destroyed before it.
    std::unique_ptr<UndoCoordinator> coordinator;
    // The items of the latest refresh(), kept so that tests can work out the headline they expect
    // for an id.
    QList<Approval> listed;
    // Ids in the order the coordinator reported them as committed. The test object lives across
    // slots, so init() has to clear this list.
    QStringList committed;

    // Reads the approvals list as the approvals store does and hands it to the coordinator.
    void refresh()
    {
        // A failed check in here returns from refresh() only. The test is marked failed, but the
        // slot that called it carries on.
        const auto fetched = awaitTask(fetchFrom(h->api.get(), QStringLiteral("approvals")));
        // The message argument may be evaluated even when the check passes, so the conditional
        // keeps error() from being called on a good result.
        QVERIFY2(fetched.ok(), qPrintable(fetched.ok() ? QString() : fetched.error().message()));
        const auto payload = APIClient::decodeEnvelope<ApprovalsPayload>(fetched->data);
        QVERIFY(payload.ok());
        listed = payload->items;
        coordinator->sync(listed);
    }
    QStringList writes() const
    {
        QStringList paths;
        for (const auto &entry : h->server->requestLog())
            if (entry.method == "POST")
                paths.append(entry.path);
        return paths;
    }
    // Takes seconds, while the coordinator's window is given in milliseconds: advance(6.1) passes
    // a window of 6000.
    void advance(double seconds) { advanceSettled(*h->clock, seconds); }
    // The write itself runs over real sockets: wait for its answer to be recorded.
    void waitForOutcome(const QString &id)
    {
        // The limit of 5000 is real milliseconds, not harness time. An id that is not in flight
        // passes at once, so call this only after advance() has ended the window.
        QVERIFY(QTest::qWaitFor([&] { return !coordinator->inFlight().contains(id); }, 5000));
    }

private Q_SLOTS:
    // Qt Test calls this before every slot, so scripted replies, the request log and edited
    // payloads never carry over from one test to the next.
    void init()
    {
        h = std::make_unique<StandinHarness>(QDateTime(QDate(2025, 7, 15), QTime(8, 0), Qt::UTC));
        coordinator
            = std::make_unique<UndoCoordinator>(6000, UndoCoordinator::defaultCommitDeadline,
                                                std::make_shared<APIResolver>(h->api.get()), nullptr, h->clock.get());
        committed.clear();
        coordinator->setOnCommitted([this](const QString &id) { committed.append(id); });
        // Comes last because it syncs the new coordinator: every test starts with the drafts
        // already listed.
        refresh();
    }
    void cleanup()
    {
        // The coordinator goes first, while the clock and client it points to still exist.
        coordinator.reset();
        h.reset();
    }

    void approveSettlesWhenTheDraftLeavesTheList()
    {
        UndoCoordinator &c = *coordinator;
        QVERIFY(c.headlines().contains(approvedDraft));

        // The list moved under the pointer a moment ago: the tap waits.
        TapGuard guard;
        const QUuid view = QUuid::createUuid();
        // The first call sets the baseline. The second reports the same draft in the same view 90
        // units lower, and its true result says that the layout moved.
        guard.noteLayout(QStringLiteral("drafts"), view, {{approvedDraft, QRectF(0, 0, 300, 80)}}, 1, 0);
        QVERIFY(guard.noteLayout(QStringLiteral("drafts"), view, {{approvedDraft, QRectF(0, 90, 300, 80)}}, 1,
                                 h->clock->elapsedMs()));
        QVERIFY(!guard.allows(TapGuard::Verb::Approve, h->clock->elapsedMs()));
        // The guard refuses Approve at the moment of the move and allows it again 0.8 seconds
        // later.
        advance(0.8);
        QVERIFY(guard.allows(TapGuard::Verb::Approve, h->clock->elapsedMs()));

        QVERIFY(c.start(approvedDraft, Action::Approve));
        // 5.9 seconds is just short of the 6000 ms window, and the further 0.2 brings it to 6.1,
        // so the two steps pin the write to the window's end.
        advance(5.9);
        QVERIFY(writes().isEmpty()); // nothing leaves before the window ends
        advance(0.2);
        waitForOutcome(approvedDraft);
        QCOMPARE(writes(), QStringList{QStringLiteral("/api/dash/resolve")});
        // An accepted write is not yet a settled one. The outcome stays Sending and the row stays
        // visible, although the commit callback has already fired.
        QCOMPARE(c.outcomes().value(approvedDraft).kind, Outcome::Sending);
        QVERIFY(c.isVisible(approvedDraft)); // sent, not yet confirmed
        QCOMPARE(committed, QStringList{approvedDraft});

        // The second read no longer lists the draft, and that absence is what turns Sending into
        // Done and hides the row.
        refresh();
        QCOMPARE(c.outcomes().value(approvedDraft).kind, Outcome::Done);
        QVERIFY(!c.isVisible(approvedDraft));
    }

    void acceptedButMarkedFailedShowsAsFailed()
    {
        UndoCoordinator &c = *coordinator;
        // The service takes the decision but leaves the draft for now...
        h->server->scriptReply(QStringLiteral("/api/dash/resolve"), 200, R"({"ok":true})");
        c.start(otherDraft, Action::Approve);
        advance(6.1);
        waitForOutcome(otherDraft);
        // The scripted 200 answers the write without touching the approvals payload, so the draft
        // is still listed and the outcome has to stay Sending.
        refresh();
        QCOMPARE(c.outcomes().value(otherDraft).kind, Outcome::Sending);

        // ...then gives up on it.
        QJsonObject &approvals = h->state().payload(QStringLiteral("approvals"));
        QJsonArray items = approvals.value(QLatin1String("items")).toArray();
        for (qsizetype i = 0; i < items.size(); ++i) {
            QJsonObject item = items[i].toObject();
            if (item.value(QLatin1String("id")).toString() == otherDraft) {
                item.insert(QStringLiteral("status"), QStringLiteral("failed"));
                items.replace(i, item);
            }
        }
        approvals.insert(QStringLiteral("items"), items);
        // Now the list itself says failed, which overrides the earlier accepted answer and keeps
        // the row on screen.
        refresh();
        QCOMPARE(c.outcomes().value(otherDraft).kind, Outcome::Failed);
        QVERIFY(c.isVisible(otherDraft));

        // A retry waits a full window and goes through.
        QVERIFY(c.retry(otherDraft));
        advance(6.1);
        waitForOutcome(otherDraft);
        refresh();
        QCOMPARE(c.outcomes().value(otherDraft).kind, Outcome::Done);
    }

    void handledElsewhere()
    {
        UndoCoordinator &c = *coordinator;
        // Another device decides first.
        QVERIFY(awaitTask(postTo(h->api.get(), QStringLiteral("/api/dash/resolve"),
                                 {{QStringLiteral("pid"), JSONValue(approvedDraft)},
                                  {QStringLiteral("action"), JSONValue(QStringLiteral("cancel"))}}))
                    .ok());
        // No refresh has run since the other decision, so the coordinator still believes the draft
        // is open and sends its approval.
        c.start(approvedDraft, Action::Approve);
        advance(6.1);
        waitForOutcome(approvedDraft);
        // Already counts as committed too, so the callback fires. The next refresh then settles it
        // as Done, like a decision of its own.
        QCOMPARE(c.outcomes().value(approvedDraft).kind, Outcome::Already);
        QCOMPARE(committed, QStringList{approvedDraft});
        refresh();
        QCOMPARE(c.outcomes().value(approvedDraft).kind, Outcome::Done);
    }

    void undoInsideTheWindowSendsNothing()
    {
        UndoCoordinator &c = *coordinator;
        c.start(approvedDraft, Action::Approve);
        advance(3);
        QVERIFY(c.undo(approvedDraft));
        // 3 + 10 = 13 seconds, far past the 6 second window, so a timer that survived the undo
        // would have sent its write by now.
        advance(10);
        QVERIFY(writes().isEmpty());
        refresh();
        QVERIFY(c.isVisible(approvedDraft));
        // An undone decision leaves no outcome behind, and the draft is back to an ordinary open
        // row.
        QVERIFY(!c.outcomes().contains(approvedDraft));
    }

    void cancelReasonFollowsItsDecision()
    {
        UndoCoordinator &c = *coordinator;
        c.start(otherDraft, Action::Cancel);
        advance(6.1);
        waitForOutcome(otherDraft);
        // The reason is asked for only once the cancel has been answered, hence the wait before
        // this check.
        QVERIFY(c.reasonAsks().contains(otherDraft));
        // The iterator is dereferenced directly, so the draft must be in listed. It is, because no
        // refresh has run since init().
        QCOMPARE(c.reasonHeadlines().value(otherDraft),
                 ApprovalRules::headline(*std::find_if(listed.cbegin(), listed.cend(),
                                                       [](const Approval &a) { return a.id == otherDraft; })));
        awaitTask(c.sendReason(otherDraft, QStringLiteral("not_now")));
        // The order matters: the reason is a second write that follows the decision it explains.
        QCOMPARE(writes(),
                 (QStringList{QStringLiteral("/api/dash/resolve"), QStringLiteral("/api/dash/cancel-reason")}));
        const QJsonArray reasons
            = h->state().payload(QStringLiteral("decision-log")).value(QLatin1String("reasons")).toArray();
        QCOMPARE(reasons.size(), 1);
        QCOMPARE(reasons[0].toObject().value(QLatin1String("reason")).toString(), QStringLiteral("not_now"));
    }

    // At quit everything held goes out at once; what did not go through is
    // reported, and a refusal is not called a connection failure.
    void flushAtQuit()
    {
        UndoCoordinator &c = *coordinator;
        h->server->scriptReply(QStringLiteral("/api/dash/resolve"), 503, R"({"error":"down"})");
        c.start(approvedDraft, Action::Approve);
        // One second in, the decision is still held by its window, so flush() is what sends it.
        advance(1);
        auto flush = c.flush();
        // Waiting on isReady() puts a 5 second limit on the flush. The awaitTask() below then only
        // collects a finished result.
        QVERIFY(QTest::qWaitFor([&] { return flush.isReady(); }, 5000));
        const FlushResult result = awaitTask(flush);
        // A 503 is an answer, so the id is listed as failed but not as unreachable.
        QCOMPARE(result.failed, QStringList{approvedDraft});
        QVERIFY(result.unreachable.isEmpty());
        QVERIFY(result.unconfirmed.isEmpty());
        // Turns ids into the headlines the alert shows, with a general phrase for an id that is
        // not in the list.
        const CommitReport report = CommitReport::from(result, [this](const QString &id) {
            for (const Approval &approval : std::as_const(listed))
                if (approval.id == id)
                    return ApprovalRules::headline(approval);
            return QStringLiteral("One approval");
        });
        const auto alert = report.quitAlert();
        QVERIFY(alert);
        QCOMPARE(alert->title, QStringLiteral("This did not go through"));
        QVERIFY(!alert->message.contains(QStringLiteral("could not be reached")));
    }

    void flushWhenTheServiceIsUnreachable()
    {
        // A port nothing listens on any more.
        QUrl dead;
        {
            StandinServer gone(h->clock.get());
            // Port 0 lets the system pick a free port. The server closes at the end of this block,
            // which leaves a valid address that refuses connections.
            QVERIFY(gone.listen(0));
            dead = gone.baseUrl();
        }
        auto offline = h->client(dead);
        // A separate coordinator on the dead address. It is declared after the offline client it
        // uses, so it is destroyed before it.
        UndoCoordinator c(6000, UndoCoordinator::defaultCommitDeadline, std::make_shared<APIResolver>(offline.get()),
                          nullptr, h->clock.get());
        c.start(approvedDraft, Action::Approve);
        auto flush = c.flush();
        QVERIFY(QTest::qWaitFor([&] { return flush.isReady(); }, 5000));
        const FlushResult result = awaitTask(flush);
        // An unreachable id appears in both lists: failed covers it as well, and unreachable tells
        // why.
        QCOMPARE(result.failed, QStringList{approvedDraft});
        QCOMPARE(result.unreachable, QStringList{approvedDraft});
        const auto alert
            = CommitReport::from(result, [](const QString &) { return QStringLiteral("Lunch"); }).quitAlert();
        QVERIFY(alert->message.startsWith(QStringLiteral("Vezaru could not be reached")));
        QVERIFY(c.isVisible(approvedDraft));
    }

    void memoryReview()
    {
        const auto fetched = awaitTask(fetchFrom(h->api.get(), QStringLiteral("memory-facts")));
        QVERIFY(fetched.ok());
        const auto memory = APIClient::decodeEnvelope<MemoryFactsPayload>(fetched->data);
        QVERIFY(memory.ok());
        QCOMPARE(memory->staged.size(), 1);
        const QString held = memory->staged.first().id;
        QVERIFY(awaitTask(postTo(h->api.get(), QStringLiteral("/api/dash/memory-stage"),
                                 MemoryFactsPayload::reviewBody(held, true)))
                    .ok());
        const auto after = APIClient::decodeEnvelope<MemoryFactsPayload>(
            awaitTask(fetchFrom(h->api.get(), QStringLiteral("memory-facts")))->data);
        QVERIFY(after->staged.isEmpty());
        // A staged fact is not part of total until it is accepted, so accepting one empties staged
        // and raises total by one.
        QCOMPARE(after->total, memory->total + 1);
    }
};

// The moc file is included below because the Q_OBJECT class is defined in a .cpp file, where its
// generated code needs the full definition.
VEZARU_TEST_MAIN(TestDecisionRoad)
#include "tst_decisionroad.moc"
