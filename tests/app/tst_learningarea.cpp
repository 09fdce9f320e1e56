/*
 * Loads the learning pages from an in-process server and checks the eight list models behind them,
 * along with the load states, signals and files that go with them. The lists live as long as the
 * model, so a refresh or a sign-out changes their rows and never swaps the objects. An item model
 * tester sits on each list from before sign-in, so every row change in a test is also checked for
 * consistency. Most tests call loadAll() first, act, then wait for a signal or a settled state, as
 * the writes and loads finish later.
 */
#include "AppModelFixture.h"
#include "StandinWire.h"
#include "TestMain.h"
#include "app/learning/LearningArea.h"
#include "learning/LearningCalls.h"
#include "learning/Trust.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The learned, rules, skills and trust pages as the views see them: lists
// that take each load row by row, writes that report and reload, and nothing
// left of one person for the next.
class TestLearningArea : public QObject
{
    Q_OBJECT

    using Load = LearningArea::Load;
    std::unique_ptr<AppModelFixture> f;
    // Refilled by init() with one tester per list, and emptied before the fixture that owns the
    // lists.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    LearningArea &learning() { return *f->model->learning(); }
    // The connections list has to stay first: the sign-out test skips it by position, because its
    // tiles are there without any load.
    QList<KeyedListModel *> lists()
    {
        return {learning().connections(), learning().notes(),       learning().heldNotes(),
                learning().receipts(),    learning().noteChanges(), learning().rules(),
                learning().skills(),      learning().claims()};
    }
    // Starts the four loads together and waits for all of them to be Ready. A load that ends as
    // Failed never satisfies the condition, so it shows up as a failed wait.
    void loadAll()
    {
        learning().loadMemory();
        learning().loadRules();
        learning().loadSkills();
        learning().loadTrust();
        QVERIFY(settleUntil([&] {
            return learning().memoryLoad() == Load::Ready && learning().rulesLoad() == Load::Ready
                && learning().skillsLoad() == Load::Ready && learning().trustLoad() == Load::Ready;
        }));
    }
    // Row signals of every list during `change`.
    int rowSignals(const std::function<void()> &change)
    {
        // Counts emissions, not rows: one signal that covers five rows adds one. Zero therefore
        // means the lists stayed entirely quiet.
        int count = 0;
        QList<QMetaObject::Connection> links;
        // These two signals have the same parameters and so the same pointer type, which lets them
        // share one loop. The other three differ and are connected one by one.
        for (KeyedListModel *list : lists())
            for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
                links << connect(list, signal, this, [&count] { ++count; });
        for (KeyedListModel *list : lists()) {
            links << connect(list, &QAbstractItemModel::dataChanged, this, [&count] { ++count; });
            links << connect(list, &QAbstractItemModel::modelReset, this, [&count] { ++count; });
            links << connect(list, &QAbstractItemModel::rowsMoved, this, [&count] { ++count; });
        }
        change();
        // The lambdas hold a reference to the local counter, so every connection has to go before
        // the function returns.
        for (const auto &link : std::as_const(links))
            disconnect(link);
        return count;
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<AppModelFixture>();
        // The testers are attached to the empty lists before signing in, so even the first fill is
        // watched. The QtTest mode reports a broken model as a test failure.
        for (KeyedListModel *list : lists())
            testers.push_back(std::make_unique<QAbstractItemModelTester>(
                list, QAbstractItemModelTester::FailureReportingMode::QtTest));
        f->signIn();
    }
    void cleanup()
    {
        // The testers go first, since they watch lists that belong to the fixture's model.
        // Clearing also keeps the vector from growing with every test and data row.
        testers.clear();
        f.reset();
    }

    // Each row names a list by its property, an item's key, the row it must stand in, and one role
    // with its value. Enum values are written as int because that is how the roles hand them out.
    void eachListReadsItsPage_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("note") << "notes"
                              << "mf-03" << 2 << "groupKey" << QVariant("habits");
        // A group's header stands above its first note only.
        QTest::newRow("note opening its group") << "notes"
                                                << "mf-03" << 2 << "firstOfGroup" << QVariant(true);
        // mf-02 in row 1 belongs to the group that mf-01 opened in row 0, so it carries no header;
        // mf-03 in row 2 opens the next group.
        QTest::newRow("note inside its group") << "notes"
                                               << "mf-02" << 1 << "firstOfGroup" << QVariant(false);
        QTest::newRow("first note") << "notes"
                                    << "mf-01" << 0 << "firstOfGroup" << QVariant(true);
        QTest::newRow("held note") << "heldNotes"
                                   << "ms-01" << 0 << "noteId" << QVariant("ms-01");
        // The four rules stand in rows 0 to 3, one for each stage: active, offered, learning,
        // paused.
        QTest::newRow("active rule") << "rules"
                                     << "cr-signoff01" << 0 << "stage" << QVariant(int(RulesListModel::Stage::Active));
        QTest::newRow("offered rule") << "rules"
                                      << "cr-mornings2" << 1 << "stage"
                                      << QVariant(int(RulesListModel::Stage::Offered));
        QTest::newRow("learning rule") << "rules"
                                       << "cr-shortli03" << 2 << "stage"
                                       << QVariant(int(RulesListModel::Stage::Learning));
        QTest::newRow("paused rule") << "rules"
                                     << "cr-copysam04" << 3 << "stage" << QVariant(int(RulesListModel::Stage::Paused));
        QTest::newRow("receipt") << "receipts"
                                 << "mr-01" << 0 << "text" << QVariant("Noted that Friday afternoons stay free.");
        // A changed note is keyed by its old and new text joined with the character \x1f. In a C++
        // literal such an escape swallows every hex digit that follows; it ends here because "Y"
        // is not one. A text starting with a letter from a to f would need a split literal.
        QTest::newRow("changed note") << "noteChanges"
                                      << "You work from the Oxford office.\x1fYou work from the London office." << 0
                                      << "now" << QVariant("You work from the London office.");
        QTest::newRow("skill") << "skills"
                               << "weekly-summary" << 0 << "isOn" << QVariant(true);
        QTest::newRow("kept promise") << "claims"
                                      << "asks-first" << 0 << "status"
                                      << QVariant(int(TrustClaimsListModel::Status::Pass));
        QTest::newRow("broken promise") << "claims"
                                        << "own-folder" << 1 << "status"
                                        << QVariant(int(TrustClaimsListModel::Status::Fail));
        QTest::newRow("unchecked promise")
            << "claims"
            << "forget" << 2 << "status" << QVariant(int(TrustClaimsListModel::Status::Unknown));
    }
    void eachListReadsItsPage()
    {
        QFETCH(QString, list);
        QFETCH(QString, key);
        QFETCH(int, row);
        QFETCH(QString, role);
        QFETCH(QVariant, value);
        loadAll();
        // The list is looked up by name through the property system, the way a view binds to it. A
        // name that is not a property gives a null pointer, which the next line catches.
        auto *model = qobject_cast<KeyedListModel *>(learning().property(list.toLatin1()).value<QObject *>());
        QVERIFY(model);
        // The key's position is checked before the row is read, so a value cannot match by
        // accident on the wrong item.
        QCOMPARE(model->indexOf(key), row);
        QCOMPARE(model->get(row).value(role), value);
        QCOMPARE(learning().memoryTotal() > 0, true);
        QVERIFY(learning().trust().has_value());
    }

    void theAppTilesFollowTheConnections()
    {
        // The tiles come from a fixed table, so the list is complete before any request; the
        // refresh only changes their state.
        QCOMPARE(learning().connections()->count(), int(ConnectApps::tiles().size()));
        learning().refreshConnections();
        QVERIFY(settleUntil([&] { return learning().connectedCount() > 0; }));
        bool anyConnected = false;
        // Walks the rows to show that the connected count and the tiles agree: a count above zero
        // with no tile marked as connected would fail.
        for (int i = 0; i < learning().connections()->count(); ++i)
            anyConnected |= learning().connections()->get(i).value("connectState").toInt()
                == int(ConnectionsListModel::State::Connected);
        QVERIFY(anyConnected);
    }

    void theSameAnswerAgainChangesNoRow()
    {
        loadAll();
        // The first load fills the lists; the second brings equal data. A model that reset itself
        // or reported unchanged rows as changed would be counted here.
        QCOMPARE(rowSignals([&] { loadAll(); }), 0);
    }

    void aDecidedNoteLeavesItsRowAlone()
    {
        loadAll();
        QSignalSpy changed(&learning(), &LearningArea::changed);
        QSignalSpy removed(learning().heldNotes(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy notesReset(learning().notes(), &QAbstractItemModel::modelReset);
        learning().rejectNote(QStringLiteral("ms-01"));
        QVERIFY(changed.wait());
        // The signal carries the kind of item, its id and whether the service accepted the
        // decision.
        QCOMPARE(changed.first(), (QVariantList{QStringLiteral("note"), QStringLiteral("ms-01"), true}));
        // The report comes before the list is read again, so the row's departure is waited for
        // separately.
        QVERIFY(settleUntil([&] { return learning().heldNotes()->count() == 0; }));
        QCOMPARE(removed.size(), 1);
        QCOMPARE(notesReset.size(), 0);
        // The service refuses a second decision: nothing reloads.
        learning().keepNote(QStringLiteral("ms-01"));
        // The spy already holds the first report, so the refusal is the last entry, with false as
        // its third value.
        QVERIFY(changed.wait());
        QCOMPARE(changed.last().at(2).toBool(), false);
    }

    void whileLockedNothingIsAsked()
    {
        f->model->setLocked(true);
        // Cleared after locking, so the zero below covers just the requests made from here on and
        // not those of signing in.
        f->server->clearRequestLog();
        learning().loadRules();
        // A load under the lock has to end as Failed. If it stayed in progress, a page would wait
        // for an answer to a question never asked.
        QVERIFY(settleUntil([&] { return learning().rulesLoad() == Load::Failed; }));
        QCOMPARE(countRequests(*f->server, QStringLiteral("/api/dash/correction-rules")), 0);
    }

    // The record saved is the one served, byte for byte, for the period chosen:
    // each period is served laid out its own way, so a record written out
    // again, or the other period's, is not the file saved.
    void theActivityRecordIsSavedAsSent_data()
    {
        QTest::addColumn<int>("days");
        QTest::newRow("last 30 days") << 30;
        QTest::newRow("last 90 days") << 90;
    }
    void theActivityRecordIsSavedAsSent()
    {
        QFETCH(int, days);
        QHash<int, QByteArray> served;
        // Both periods are fetched and scripted in each data row, so that asking for the wrong one
        // brings back a valid record with different bytes.
        for (const int period : {30, 90}) {
            const auto record = awaitTask(LearningCalls::trustExport(f->model->api(), period));
            QVERIFY(record);
            served[period] = laidOutAnew(*record);
            // The path includes the period, so each scripted reply answers its own period alone.
            f->server->scriptReply(QStringLiteral("/api/dash/") + Trust::exportPath(period), 200, served[period]);
        }
        // Guards the test itself: were the two records equal, saving the wrong period would go
        // unnoticed.
        QVERIFY(served[30] != served[90]);
        QTemporaryDir dir;
        const QUrl file = QUrl::fromLocalFile(dir.filePath(QStringLiteral("record.json")));
        QSignalSpy saved(&learning(), &LearningArea::saved);
        learning().exportTrust(days, file);
        QVERIFY(saved.wait());
        QCOMPARE(saved.first().at(1).toBool(), true);
        QFile written(file.toLocalFile());
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), served[days]);
        // No local place to write to: nothing is written.
        learning().saveTrustKey(QUrl(QStringLiteral("https://example.com/key")));
        // QSignalSpy::wait() counts only signals that arrive while it waits, so a refused save,
        // too, has to report after the call has returned.
        QVERIFY(saved.wait());
        QCOMPARE(saved.last().at(1).toBool(), false);
    }

    void aSignOutEmptiesTheListsAndTheNextPersonFillsThem()
    {
        loadAll();
        // The pointers are kept to show that signing out empties the very same objects, as a view
        // bound to them would be left with a dead list otherwise.
        const QList<KeyedListModel *> before = lists();
        awaitTask(f->model->signOut(false));
        QCOMPARE(lists(), before);
        // mid(1) leaves out the connections, whose tiles remain for anyone.
        for (KeyedListModel *list : lists().mid(1))
            QCOMPARE(list->count(), 0);
        QCOMPARE(learning().memoryLoad(), Load::Idle);
        QVERIFY(!learning().trust());
        f->signIn();
        loadAll();
        // All four seeded rules are back in the list that had just been emptied, so clearing it
        // did not cut it off from later loads.
        QCOMPARE(learning().rules()->count(), 4);
    }
};

// As the Q_OBJECT class is defined in this .cpp, its generated .moc is included at the end, where
// the class is already known.
VEZARU_TEST_MAIN(TestLearningArea)
#include "tst_learningarea.moc"
