// The groups model's lists as QML reads them: list models that live as long
// as the model, change row by row, stay quiet when nothing changed, empty at
// sign-out and fill again for the next person.
#include "StandinHarness.h"
#include "TaskWait.h"
#include "TeamSampleIds.h"
#include "TestMain.h"
#include "groups/BlockedListModel.h"
#include "groups/GroupChatListModel.h"
#include "groups/GroupListModel.h"
#include "groups/GroupMembersListModel.h"
#include "groups/GroupsModel.h"

#include <QAbstractItemModelTester>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace TeamSampleIds;

class TestGroupsLists : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinHarness> h;
    // A new folder for each test, so settings written by one test cannot reach the next.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<QSettings> defaults;
    // Uses the clock and the settings through raw pointers, so both must outlive it.
    std::unique_ptr<GroupsModel> model;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;

    // The order is fixed, because the sign-out test compares two of these results pointer by
    // pointer.
    QList<KeyedListModel *> lists() const
    {
        return {model->groupList(), model->memberList(), model->chat(), model->blockedList()};
    }
    // Finds the row by key first, so a check holds wherever the row stands.
    static QVariant role(KeyedListModel *list, const QString &key, const char *name)
    {
        return list->get(list->indexOf(key)).value(QString::fromLatin1(name));
    }
    // Structural and data signals of every list during `change`, as short words.
    QStringList record(const std::function<void()> &change)
    {
        QStringList seen;
        // Kept so that the links can be cut before this function returns.
        QList<QMetaObject::Connection> links;
        for (KeyedListModel *list : lists()) {
            // The class name starts each entry, for example "GroupChatListModel insert 5-5".
            const QString name = list->metaObject()->className();
            links << connect(list, &QAbstractItemModel::rowsInserted, this,
                             [&seen, name](const QModelIndex &, int a, int b) {
                                 seen << QStringLiteral("%1 insert %2-%3").arg(name).arg(a).arg(b);
                             })
                  << connect(list, &QAbstractItemModel::rowsRemoved, this,
                             [&seen, name](const QModelIndex &, int a, int b) {
                                 seen << QStringLiteral("%1 remove %2-%3").arg(name).arg(a).arg(b);
                             })
                  << connect(list, &QAbstractItemModel::rowsMoved, this,
                             [&seen, name] { seen << QStringLiteral("%1 move").arg(name); })
                  << connect(list, &QAbstractItemModel::dataChanged, this,
                             [&seen, name](const QModelIndex &a) {
                                 // Notes just the first row of a changed range: a change of rows 2
                                 // to 4 is written as "change 2".
                                 seen << QStringLiteral("%1 change %2").arg(name).arg(a.row());
                             })
                  << connect(list, &QAbstractItemModel::modelReset, this,
                             [&seen, name] { seen << QStringLiteral("%1 reset").arg(name); });
        }
        // Signals that arrive while `change` waits for a task are recorded too, as the links stay
        // in place until it returns.
        change();
        // The lambdas hold a reference to the local `seen`; a signal after the return would write
        // to a list that no longer exists.
        for (const auto &link : std::as_const(links))
            disconnect(link);
        return seen;
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<StandinHarness>(QDateTime(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC));
        dir = std::make_unique<QTemporaryDir>();
        defaults = std::make_unique<QSettings>(dir->filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat);
        GroupsModel::Options options;
        options.reportsTimeZone = false;
        model = std::make_unique<GroupsModel>(
            h->teamAPI(), [] { return true; }, h->clock.get(), defaults.get(), options);
        // Attached while the lists are still empty, so the first fill below is checked as well.
        for (KeyedListModel *list : lists())
            testers.push_back(std::make_unique<QAbstractItemModelTester>(
                list, QAbstractItemModelTester::FailureReportingMode::QtTest));
        awaitTask(model->refreshList());
    }
    void cleanup()
    {
        // The testers go before the lists they watch, and the model before its settings. The
        // settings then go before their folder, since QSettings may still write to its file when
        // it is destroyed.
        testers.clear();
        model.reset();
        defaults.reset();
        dir.reset();
        h.reset();
    }

    void theGroupsShowWithTheirRoles_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("rank");
        QTest::addColumn<int>("members");
        QTest::addColumn<int>("unread");
        QTest::newRow("harvest") << kHarvest << 0 << int(GroupListModel::Rank::Manager) << 4 << 5;
        // A rank of -1 means that rank, member count and unread have no fixed expectation in this
        // row; the test body then skips those three numbers.
        QTest::newRow("advisory") << kAdvisory << 1 << -1 << -1 << -1;
        QTest::newRow("studio") << kStudio << 2 << -1 << -1 << -1;
    }
    void theGroupsShowWithTheirRoles()
    {
        QFETCH(QString, group);
        QFETCH(int, row);
        QFETCH(int, rank);
        QFETCH(int, members);
        QFETCH(int, unread);
        GroupListModel *list = model->groupList();
        // The sample groups, then the one Ada shares with Ben.
        QCOMPARE(list->count(), 4);
        QCOMPARE(list->indexOf(group), row);
        // The dereference needs a group that the model holds; the row check above has already
        // ended the test if the list lacks it.
        const TeamGroup held = *model->group(group);
        QCOMPARE(role(list, group, "name").toString(), held.name);
        QCOMPARE(role(list, group, "rank").toInt(), int(GroupListModel::rankOf(held.role)));
        QCOMPARE(role(list, group, "rankTitle").toString(), held.role.title());
        QCOMPARE(role(list, group, "canChat").toBool(), held.canChat());
        // The checks above compare the list with the model's own group. These compare it with
        // numbers written in the table, so a mistake shared by both would still show.
        if (rank >= 0) {
            QCOMPARE(role(list, group, "rank").toInt(), rank);
            QCOMPARE(role(list, group, "memberCount").toInt(), members);
            QCOMPARE(role(list, group, "unread").toInt(), unread);
        }
    }

    void anUnchangedListOrChatEmitsNothing()
    {
        awaitTask(model->open(kHarvest));
        // Once the read mark is in, the service's list matches the one shown.
        QVERIFY(settleUntil([&] { return h->team().unreadCount(kHarvest) == 0; }));
        // A full refresh and one poll must leave all four lists silent. A needless change signal
        // would make QML update rows that look the same.
        QCOMPARE(record([&] {
                     awaitTask(model->refreshList());
                     awaitTask(model->pollOnce());
                 }),
                 QStringList());
    }

    void theOpenGroupsPeopleAndChatFollowRowByRow()
    {
        awaitTask(model->open(kHarvest));
        GroupMembersListModel *people = model->memberList();
        QCOMPARE(people->count(), 4);
        // The person's own id is needed to tell which member row is "me", and it comes with the
        // page of the open group.
        QVERIFY(!model->page()->meId.isEmpty());
        QCOMPARE(role(people, model->page()->meId, "isMe").toBool(), true);
        QCOMPARE(role(people, kSam, "isMe").toBool(), false);
        QCOMPARE(model->groupName(), model->group(kHarvest)->name);

        GroupChatListModel *chat = model->chat();
        QCOMPARE(chat->count(), 5);
        // The last of the five lines was written by a helper, so it must carry the helper's name
        // as well as the mark.
        const QVariantMap last = chat->get(4);
        QVERIFY(last.value("isHelper").toBool());
        QVERIFY(!last.value("helperName").toString().isEmpty());
        // A lambda called on the spot, so the first line by Sam can be kept in a const.
        const QString samLine = [&] {
            for (int i = 0; i < chat->count(); ++i)
                if (chat->get(i).value("authorId") == kSam)
                    return chat->get(i).value("lineId").toString();
            return QString();
        }();
        QVERIFY(role(chat, samLine, "canBlock").toBool());
        QCOMPARE(role(chat, samLine, "sendState").toInt(), int(GroupChatListModel::State::Sent));

        // A message of the person goes in at the end, then takes the service's copy.
        const QStringList sending = record([&] { QVERIFY(model->sendMessage(QStringLiteral("On my way"))); });
        // The chat held rows 0 to 4, so the new message enters as row 5. Just the first signal is
        // compared; what follows it is left open.
        QCOMPARE(sending.first(), QStringLiteral("GroupChatListModel insert 5-5"));
        // The message is on show as sending before the service has answered.
        QCOMPARE(chat->get(5).value("sendState").toInt(), int(GroupChatListModel::State::Sending));
        QVERIFY(chat->get(5).value("isMine").toBool());
        QVERIFY(settleUntil([&] { return !model->isDraining(); }));
        // The count is 6 and not 7: the service's copy takes the place of the local line and is
        // not added beside it.
        QCOMPARE(chat->count(), 6);
        QCOMPARE(chat->get(5).value("text").toString(), QStringLiteral("On my way"));
        QCOMPARE(chat->get(5).value("sendState").toInt(), int(GroupChatListModel::State::Sent));

        // Closing the group empties its people and chat.
        const QStringList closing = record([&] { model->closeGroup(); });
        // The rows must be removed, not reset, because a reset makes a view drop its delegates and
        // its scroll position.
        QVERIFY(!closing.contains(QStringLiteral("GroupChatListModel reset")));
        QCOMPARE(people->count(), 0);
        QCOMPARE(chat->count(), 0);
    }

    void aBlockFromQmlReportsAndTheBlockedListFills()
    {
        awaitTask(model->open(kHarvest));
        QString samLine;
        // Runs to the end without a break, so the last line by Sam is the one used.
        for (int i = 0; i < model->chat()->count(); ++i)
            if (model->chat()->get(i).value("authorId") == kSam)
                samLine = model->chat()->get(i).value("lineId").toString();
        // Both spies must exist before the call, because busy turns on within it.
        QSignalSpy done(model.get(), &GroupsModel::done);
        QSignalSpy busy(model.get(), &GroupsModel::busyChanged);
        model->blockAuthor(samLine);
        QVERIFY(model->busy());
        // wait() needs a signal that comes after it is called, so this also relies on the answer
        // arriving later than the blockAuthor() call itself.
        QVERIFY(done.wait());
        QCOMPARE(done.first().at(0).value<GroupsModel::Action>(), GroupsModel::Action::Block);
        // The call was given the id of a chat line, but the answer names the person who wrote it.
        QCOMPARE(done.first().at(1).toString(), kSam);
        QCOMPARE(done.first().at(2).toString(), QString());
        QVERIFY(!model->busy());
        // One signal for turning busy and one for turning idle again.
        QCOMPARE(busy.size(), 2);
        // The block does not load this list by itself here; it is asked for and then waited for.
        model->loadBlockedList();
        QVERIFY(settleUntil([&] { return model->blockedLoad() == GroupsModel::LoadState::Ready; }));
        QCOMPARE(model->blockedList()->indexOf(kSam), 0);

        // A refused change leaves its sentence in `problem` too.
        model->unblockPerson(QStringLiteral("p-nobody"));
        // The spy still holds the answer of the block, so the second entry belongs to the unblock.
        QVERIFY(settleUntil([&] { return done.size() == 2; }));
        QCOMPARE(done.last().at(0).value<GroupsModel::Action>(), GroupsModel::Action::Unblock);
        QVERIFY(!done.last().at(2).toString().isEmpty());
        QCOMPARE(model->problem(), done.last().at(2).toString());
    }

    void aSignOutEmptiesTheSameListsAndTheNextPersonFillsThem()
    {
        awaitTask(model->open(kHarvest));
        model->loadBlockedList();
        QVERIFY(settleUntil([&] { return model->blockedLoad() == GroupsModel::LoadState::Ready; }));
        // The pointers are kept to prove that the same objects are there afterwards; QML bindings
        // hold on to them.
        const QList<KeyedListModel *> before = lists();
        const QStringList seen = record([&] { model->reset(); });
        // Joins the entries into one text to look for the word in any of them. The list class
        // names do not contain it, so a match can come from a modelReset signal alone.
        QVERIFY(!seen.join(u' ').contains(QStringLiteral("reset")));
        QCOMPARE(lists(), before);
        for (KeyedListModel *list : lists())
            QCOMPARE(list->count(), 0);
        // Back to the unloaded state and not to an empty "ready" one, so the lists do not pass for
        // the next person's.
        QCOMPARE(model->listLoad(), GroupsModel::LoadState::Idle);

        // The same model is filled again without being rebuilt, and the testers are still attached
        // while it fills.
        awaitTask(model->refreshList());
        QCOMPARE(model->groupList()->count(), 4);
        QCOMPARE(model->listLoad(), GroupsModel::LoadState::Ready);
    }
};

// As this test class is defined in a .cpp file, its generated meta-object code has to be included
// here.
VEZARU_TEST_MAIN(TestGroupsLists)
#include "tst_groupslists.moc"
