#include "AppModelFixture.h"
#include "StandinWire.h"
#include "TestMain.h"
#include "app/drafts/DraftsArea.h"
#include "decisions/UndoCoordinator.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

// The drafts as the approval screens see them: one list model that follows
// the session, changes row by row, and shows each decision's phase.
class TestDraftsArea : public QObject
{
    Q_OBJECT

    using Phase = DraftsListModel::Phase;
    std::unique_ptr<AppModelFixture> f;
    // Watches the list inside the fixture's model, so it has to go before the fixture does.
    // Declared after it, it is also destroyed first if cleanup never runs.
    std::unique_ptr<QAbstractItemModelTester> tester;
    AppModel &model() { return *f->model; }
    DraftsArea &drafts() { return *f->model->drafts(); }
    DraftsListModel &list() { return *drafts().list(); }
    // A reference into the server's own state: what is inserted here is what the next refresh is
    // answered with.
    QJsonObject &served() { return f->server->state().payload(QStringLiteral("approvals")); }

    QVariant role(int row, const char *name) { return list().get(row).value(QString::fromLatin1(name)); }
    // Phase(-1) stands for a draft that is not in the list, so a data row can expect "gone" in the
    // same column as a real phase.
    Phase phaseOf(const QString &id)
    {
        const int row = list().indexOf(id);
        return row < 0 ? Phase(-1) : Phase(role(row, "phase").toInt());
    }
    // Every signal a view would follow, as short words.
    QStringList record(const std::function<void()> &change)
    {
        QStringList seen;
        // The connections live only as long as one change. A dataChanged over several rows is
        // noted by its top row alone.
        QList<QMetaObject::Connection> links{
            connect(&list(), &QAbstractItemModel::rowsInserted, this,
                    [&](const QModelIndex &, int a, int b) { seen << QStringLiteral("insert %1-%2").arg(a).arg(b); }),
            connect(&list(), &QAbstractItemModel::rowsRemoved, this,
                    [&](const QModelIndex &, int a, int b) { seen << QStringLiteral("remove %1-%2").arg(a).arg(b); }),
            connect(&list(), &QAbstractItemModel::rowsMoved, this,
                    [&](const QModelIndex &, int a, int, const QModelIndex &, int to) {
                        // Qt counts the destination as the row before which the moved one goes, in
                        // the numbering before the move. The first of four rows going last is
                        // therefore "move 0>4", not "0>3".
                        seen << QStringLiteral("move %1>%2").arg(a).arg(to);
                    }),
            connect(
                &list(), &QAbstractItemModel::dataChanged, this,
                [&](const QModelIndex &a, const QModelIndex &) { seen << QStringLiteral("change %1").arg(a.row()); }),
            connect(&list(), &QAbstractItemModel::modelReset, this, [&] { seen << QStringLiteral("reset"); }),
            connect(&list(), &QAbstractItemModel::layoutChanged, this, [&] { seen << QStringLiteral("layout"); }),
        };
        change();
        // The lambdas write to the local list by reference while their context object is the test
        // itself, which lives on. Left connected, the next signal would write to a list that no
        // longer exists.
        for (const auto &link : links)
            disconnect(link);
        return seen;
    }
    // QVERIFY in a helper returns from the helper only: after a failed refresh the test counts as
    // failed but still runs its next lines.
    void refreshApprovals() { QVERIFY(awaitTask(model().approvals()->refresh(true))); }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<AppModelFixture>();
        // Attached before signing in, so the first fill of the list is checked as well. In QtTest
        // mode a broken model rule fails the running test.
        tester = std::make_unique<QAbstractItemModelTester>(&list(),
                                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
        f->signIn();
    }
    void cleanup()
    {
        tester.reset();
        f.reset();
    }

    void theListShowsTheWaitingDraftsInTheServicesOrder_data()
    {
        // Row 2 has no case here; it is dr-5c01d8, the draft that the decision tests work on.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("tool");
        QTest::newRow("reply") << 0 << "dr-7f3a1c"
                               << "email"
                               << "gmail_send";
        QTest::newRow("invitation") << 1 << "dr-2b9e44"
                                    << "meeting"
                                    << "calendar_create";
        QTest::newRow("invoice") << 3 << "dr-91d2e0"
                                 << "other"
                                 << "qb_send_invoice";
    }
    void theListShowsTheWaitingDraftsInTheServicesOrder()
    {
        QFETCH(int, row);
        QFETCH(QString, id);
        QFETCH(QString, kind);
        QFETCH(QString, tool);
        QVERIFY(drafts().loaded());
        QCOMPARE(list().count(), 4);
        QCOMPARE(role(row, "draftId").toString(), id);
        QCOMPARE(role(row, "kind").toString(), kind);
        QCOMPARE(role(row, "tool").toString(), tool);
        // Compared with the model's own headline instead of a fixed text, so the list and the rest
        // of the application cannot word a draft differently.
        QCOMPARE(role(row, "headline").toString(), model().decisionHeadline(id));
        QCOMPARE(Phase(role(row, "phase").toInt()), Phase::Open);
        QCOMPARE(role(row, "failed").toBool(), false);
    }

    void aListAnsweredNotModifiedChangesNoRow()
    {
        // Drops the requests made while signing in. The count of one below then proves that the
        // refresh did ask the service, and that the silence is not just a request never sent.
        f->server->clearRequestLog();
        const QStringList seen = record([&] { refreshApprovals(); });
        QCOMPARE(countRequests(*f->server, QStringLiteral("/api/dash/approvals")), 1);
        QCOMPARE(seen, QStringList());
    }

    void aChangedListArrivesAsRowChanges_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("expected");
        // Removing row 1 leaves three rows, 0 to 2, so the appended draft arrives as row 3. The
        // removal has to be signalled first for these numbers to hold.
        QTest::newRow("one added, one gone") << "swap" << QStringList{"remove 1-1", "insert 3-3"};
        QTest::newRow("one failed") << "fail" << QStringList{"change 2"};
        QTest::newRow("first to last") << "rotate" << QStringList{"move 0>4"};
    }
    void aChangedListArrivesAsRowChanges()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, expected);
        QJsonArray items = served().value(QLatin1String("items")).toArray();
        if (change == QLatin1String("swap")) {
            // A copy of the last draft under another id: complete like a served one, but a new row
            // to the list, which tells drafts apart by id.
            QJsonObject added = items.at(3).toObject();
            added.insert(QStringLiteral("id"), QStringLiteral("dr-new001"));
            items.removeAt(1);
            items.append(added);
        } else if (change == QLatin1String("fail")) {
            QJsonObject failed = items.at(2).toObject();
            failed.insert(QStringLiteral("failed"), true);
            items.replace(2, failed);
        } else {
            items.append(items.takeAt(0));
        }
        // The array is a copy, so the edits above reach the server only once it is put back.
        served().insert(QStringLiteral("items"), items);
        const QStringList seen = record([&] { refreshApprovals(); });
        QCOMPARE(seen, expected);
        QCOMPARE(list().count(), int(items.size()));
        // Signals can look right while the rows are wrong, so the final order is compared with the
        // served one too.
        for (int row = 0; row < items.size(); ++row)
            QCOMPARE(role(row, "draftId").toString(), items.at(row).toObject().value(QLatin1String("id")).toString());
    }

    // approve or cancel, then take it back inside the window or let it go.
    void aDecisionShowsInItsRow_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("takeBack");
        QTest::newRow("approve, take back") << false << true;
        QTest::newRow("cancel, take back") << true << true;
        QTest::newRow("approve, let go") << false << false;
        QTest::newRow("cancel, let go") << true << false;
    }
    void aDecisionShowsInItsRow()
    {
        QFETCH(bool, cancel);
        QFETCH(bool, takeBack);
        const QString id = QStringLiteral("dr-5c01d8");
        QVERIFY(cancel ? drafts().cancel(id) : drafts().approve(id));
        QCOMPARE(phaseOf(id), cancel ? Phase::Cancelling : Phase::Approving);
        QCOMPARE(drafts().undoableId(), id);
        // The window is six seconds long. Two seconds on, four are left and the decision can still
        // be taken back; five more make seven, which is past the end.
        QCOMPARE(drafts().secondsLeft(id), 6);
        f->clock->advance(2);
        if (takeBack) {
            QVERIFY(drafts().takeBack(id));
            QCOMPARE(phaseOf(id), Phase::Open);
            QCOMPARE(drafts().undoableId(), QString());
            // Far past the end of the window that was taken back: a timer still running would send
            // its decision now and show up in the request count.
            f->clock->advance(10);
            QVERIFY(f->settleDecisions());
            QCOMPARE(countRequests(*f->server, QStringLiteral("/api/dash/resolve")), 0);
            return;
        }
        f->clock->advance(5);
        // The request leaves through the event loop after the clock moves, so the test has to wait
        // for it. Once it has gone, taking back is refused.
        QVERIFY(settleUntil([&] { return countRequests(*f->server, QStringLiteral("/api/dash/resolve")) == 1; }));
        QVERIFY(!drafts().takeBack(id));
        // Decided and taken off the service's list: the row goes.
        QVERIFY(settleUntil([&] { return model().undo()->inFlight().isEmpty(); }));
        refreshApprovals();
        QCOMPARE(list().indexOf(id), -1);
        QCOMPARE(list().count(), 3);
    }

    // One answer of the service builds the list once, also when it settles a
    // decision the service already took.
    void anAnswerBuildsTheListOnce_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<Phase>("phase"); // of the decided draft after the answer; -1: gone
        // Nothing is decided in this case, so the draft keeps its open phase while another one
        // arrives.
        QTest::newRow("a new draft") << "new" << Phase::Open;
        QTest::newRow("the decided draft gone") << "gone" << Phase(-1);
        QTest::newRow("the decided draft failed") << "failed" << Phase::Failed;
    }
    void anAnswerBuildsTheListOnce()
    {
        QFETCH(QString, answer);
        QFETCH(Phase, phase);
        const QString id = QStringLiteral("dr-5c01d8");
        // Read before the list changes, because a draft that is gone has no row to ask for
        // afterwards.
        const int row = list().indexOf(id);
        const QJsonArray items = served().value(QLatin1String("items")).toArray();
        if (answer == QLatin1String("new")) {
            QJsonObject added = items.at(0).toObject();
            added.insert(QStringLiteral("id"), QStringLiteral("dr-new001"));
            f->serveDraft(added);
        } else {
            QVERIFY(drafts().approve(id));
            // One second past the six-second window, so the decision is sent. It must still count
            // as Sending below, so that the refresh is what settles it.
            f->clock->advance(7);
            QVERIFY(f->settleDecisions());
            QCOMPARE(model().undo()->outcomes().value(id).kind, UndoCoordinator::Outcome::Sending);
            QJsonArray next = items;
            QJsonObject failed = items.at(row).toObject();
            failed.insert(QStringLiteral("failed"), true);
            if (answer == QLatin1String("gone"))
                next.removeAt(row);
            else
                next.replace(row, failed);
            served().insert(QStringLiteral("items"), next);
        }
        // The counter runs on over the list's whole life, so only the difference says what this
        // answer cost.
        const int before = list().builds();
        const QStringList seen = record([&] { refreshApprovals(); });
        QCOMPARE(list().builds() - before, 1);
        QCOMPARE(phaseOf(id), phase);
        // arg() fills both places of "%1-%1", so row 2 gives "remove 2-2". The new draft is
        // expected at the front, where serveDraft puts it.
        const QString expected = answer == QLatin1String("new") ? QStringLiteral("insert 0-0")
            : answer == QLatin1String("gone")                   ? QStringLiteral("remove %1-%1").arg(row)
                                                                : QStringLiteral("change %1").arg(row);
        QCOMPARE(seen, QStringList{expected});
    }

    void decisionsWaitForTheLock()
    {
        model().setLocked(true);
        QSignalSpy problem(&drafts(), &DraftsArea::problemChanged);
        // A refused decision returns false, sets the problem text once and leaves the row open.
        // The same call goes through after unlocking, so the lock alone was the cause.
        QVERIFY(!drafts().approve(QStringLiteral("dr-5c01d8")));
        QCOMPARE(drafts().problem(), QStringLiteral("Unlock Vezaru first."));
        QCOMPARE(problem.size(), 1);
        QCOMPARE(phaseOf(QStringLiteral("dr-5c01d8")), Phase::Open);
        model().setLocked(false);
        QVERIFY(drafts().approve(QStringLiteral("dr-5c01d8")));
    }

    void anEditReportsThroughBusyAndEdited_data()
    {
        QTest::addColumn<int>("status"); // 0: the service takes it
        QTest::addColumn<QString>("problem");
        QTest::newRow("taken") << 0 << "";
        QTest::newRow("refused") << 409 << "This draft already went.";
    }
    void anEditReportsThroughBusyAndEdited()
    {
        QFETCH(int, status);
        QFETCH(QString, problem);
        const QString id = QStringLiteral("dr-7f3a1c");
        if (status)
            f->server->scriptReply(QStringLiteral("/api/dash/draft-edit"), status,
                                   R"({"reason":"conflict","error":"This draft already went."})");
        QSignalSpy edited(&drafts(), &DraftsArea::edited);
        QStringList seen;
        // The wait sits inside the recording because the row changes only when the answer comes.
        // Busy is checked before it, while the event loop has not yet run and no answer can have
        // arrived.
        seen = record([&] {
            drafts().edit(id, {{QStringLiteral("subject"), QStringLiteral("Re: 3 pm it is")}});
            QVERIFY(drafts().busy());
            QVERIFY(edited.wait());
        });
        QVERIFY(!drafts().busy());
        QCOMPARE(edited.first().at(0).toString(), id);
        // The second argument tells whether the edit was taken. On a refusal the error text of the
        // reply becomes the area's problem, and no row changes.
        QCOMPARE(edited.first().at(1).toBool(), problem.isEmpty());
        QCOMPARE(drafts().problem(), problem);
        // A rewritten draft changes its own row and nothing else.
        QCOMPARE(seen, problem.isEmpty() ? QStringList{"change 0"} : QStringList());
    }

    void signOutEmptiesTheListAndTheNextSessionFillsTheSameOne()
    {
        // The pointer turns null if the list is destroyed, so a new list that happened to get the
        // same address would not pass for the old one.
        QPointer<DraftsListModel> same(&list());
        QVERIFY(drafts().approve(QStringLiteral("dr-5c01d8")));
        const QStringList out = record([&] { QVERIFY(!awaitTask(model().signOut(false))); });
        // Views stay bound to this list across sessions, so the rows have to leave by removal.
        QVERIFY(!out.contains(QStringLiteral("reset")));
        QCOMPARE(list().count(), 0);
        QVERIFY(!drafts().loaded());
        QCOMPARE(drafts().undoableId(), QString());
        QCOMPARE(model().drafts()->list(), same.data());

        f->signIn();
        QCOMPARE(model().drafts()->list(), same.data());
        // Three and not four: the draft approved before signing out does not come back.
        QCOMPARE(list().count(), 3);
        QCOMPARE(phaseOf(QStringLiteral("dr-7f3a1c")), Phase::Open);
    }
};

// The class declares Q_OBJECT in a source file, so its moc output is included below; without it
// the meta-object would be missing at link time.
VEZARU_TEST_MAIN(TestDraftsArea)
#include "tst_draftsarea.moc"
