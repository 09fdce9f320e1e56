// The groups model against the stand-in's team service: the list, a group's
// page and chat, the outbox through a failing and recovering service, people,
// reports and blocks, and the two loops on an injected clock.
#include "StandinHarness.h"
#include "TaskWait.h"
#include "TeamSampleIds.h"
#include "TestMain.h"
#include "groups/GroupsCopy.h"
#include "groups/GroupsModel.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace TeamSampleIds;

// Every test gets its own harness, settings file and model, so no order between tests matters. A
// test drives the model with awaitTask, scripts the service's next replies through h->server, and
// reads what arrived through h->team(). Effects that may follow after the awaited task, such as
// read marks or the zone report, are polled for with the QTRY macros.
class TestGroupsModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinHarness> h;
    // Holds the settings file, so a remembered zone cannot pass from one test to the next or reach
    // the user's real settings.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<QSettings> defaults;
    // Takes raw pointers to the harness clock and to defaults, so it must be destroyed before
    // both. Declaring it after them gives that order even when cleanup has not run.
    std::unique_ptr<GroupsModel> model;
    // The model holds a callback that reads this field, not a copy of its value. A test changes it
    // and then calls refreshAvailability to have the model act on the change.
    bool signedIn = true;

    // Returns a copy of the author's first line in display order, so it stays usable after the
    // model's messages change; reportsAndBlocks blocks the same copy twice. With no match the
    // result is a default-built Line, so check something on it before relying on it.
    GroupsModel::Line lineBy(const QString &authorId) const
    {
        for (const GroupsModel::Line &line : model->lines()) {
            if (line.authorId == authorId)
                return line;
        }
        return {};
    }

    // Reads lines() and not messages(), so outbox entries the service has not accepted appear too,
    // in the order they are shown.
    QStringList texts() const
    {
        QStringList all;
        for (const GroupsModel::Line &line : model->lines())
            all.append(line.text);
        return all;
    }

private Q_SLOTS:
    void init()
    {
        // The harness comes first because the model is built from its team API and its clock. The
        // fixed start time keeps time-dependent results the same on every run.
        h = std::make_unique<StandinHarness>(QDateTime(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC));
        dir = std::make_unique<QTemporaryDir>();
        defaults = std::make_unique<QSettings>(dir->filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat);
        signedIn = true;
        GroupsModel::Options options;
        // A fixed zone keeps the test independent of the machine's own setting, and listAndOpen
        // expects exactly this text at the service.
        options.zone = [] { return QStringLiteral("Europe/London"); };
        model = std::make_unique<GroupsModel>(
            h->teamAPI(), [this] { return signedIn; }, h->clock.get(), defaults.get(), options);
    }
    void cleanup()
    {
        // Goes in the reverse order of init. The model points at the settings and the clock, and
        // QSettings may still write its file while being destroyed, so the directory has to
        // outlast it.
        model.reset();
        defaults.reset();
        dir.reset();
        h.reset();
    }

    void listAndOpen()
    {
        QSignalSpy groupsChanged(model.get(), &GroupsModel::groupsChanged);
        awaitTask(model->refreshList());
        QCOMPARE(model->listState(), GroupLoad::makeReady());
        QCOMPARE(model->groups().size(), 4); // the sample groups and the one shared with Ben
        QCOMPARE(model->groups().at(0).id, kHarvest);
        QCOMPARE(model->groups().at(0).role, GroupRole(GroupRole::manager));
        QCOMPARE(model->groups().at(0).memberCount, 4);
        // Four messages of others and the helper's note.
        QCOMPARE(model->groups().at(0).unread, 5);
        // Advisory's one, and Ben's in the group he shares with Ada.
        QCOMPARE(model->totalUnread(), 7);
        // The zone went out once and is remembered.
        QTRY_COMPARE(h->team().zones(), QStringList{QStringLiteral("Europe/London")});
        // Polled for separately, because the service can already hold the zone before the model
        // has seen the answer and stored the value.
        QTRY_COMPARE(defaults->value(GroupsModel::zoneKey).toString(), QStringLiteral("Europe/London"));

        // Only the difference matters, so the first load may signal as often as it likes without
        // upsetting the check.
        const int before = groupsChanged.count();
        awaitTask(model->refreshList());
        QCOMPARE(groupsChanged.count(), before); // the same list notifies nobody
        QCOMPARE(h->team().zones().size(), 1);

        awaitTask(model->open(kHarvest));
        QCOMPARE(model->pageState(), GroupLoad::makeReady());
        QCOMPARE(model->chatState(), GroupLoad::makeReady());
        QVERIFY(model->page().has_value());
        QCOMPARE(model->page()->members.size(), 4);
        QCOMPARE(model->messages().size(), 5);
        QCOMPARE(model->messages().last().kind, AuthorKind::agent);
        // The model's own count drops to zero with the open. The service's count is checked below
        // by polling, since the read mark travels in its own request.
        QCOMPARE(model->group(kHarvest)->unread, 0);
        QVERIFY(model->canWrite());
        // The read mark reaches the service: nothing of this group is unread.
        QTRY_COMPARE(h->team().unreadCount(kHarvest), 0);
        const QList<GroupsModel::Line> lines = model->lines();
        QCOMPARE(lines.size(), 5);
        QVERIFY(std::none_of(lines.cbegin(), lines.cend(), [](const auto &line) { return line.isMine; }));

        // Opening the open group again asks nothing.
        const int pages = h->requests("GET", QStringLiteral("/api/team/groups/") + kHarvest);
        awaitTask(model->open(kHarvest));
        QCOMPARE(h->requests("GET", QStringLiteral("/api/team/groups/") + kHarvest), pages);

        // Closing clears the chat; nothing can be written then.
        awaitTask(model->open(QString()));
        // Opening an empty id is how a group is closed. The page goes back to idle rather than to
        // a failure, and sendCheck then refuses a text that would be fine in an open group.
        QCOMPARE(model->pageState(), GroupLoad::makeIdle());
        QVERIFY(model->lines().isEmpty());
        QCOMPARE(model->sendCheck(QStringLiteral("hi")), GroupsModel::SendCheck::notAllowed);
    }

    void unknownGroupClosesWithNotice()
    {
        awaitTask(model->refreshList());
        awaitTask(model->open(QStringLiteral("g-000000000099")));
        QCOMPARE(model->pageState(),
                 GroupLoad::makeFailed(QStringLiteral(
                     "That group is not available anymore. It may have been closed, or you were removed.")));
        // The selection is dropped while the failed page state stays, so there is still a notice
        // to show once the group has closed.
        QVERIFY(!model->selectedId());
    }

    void signedOutShowsOnTheList()
    {
        // Without a count the scripted reply is used once, so the second refresh gets the normal
        // answer. The signedIn field stays true throughout: signedOut() here comes from the
        // service's 401 and is cleared by the next success.
        h->server->scriptReply(QStringLiteral("/api/team/groups"), 401, {});
        awaitTask(model->refreshList());
        QVERIFY(model->signedOut());
        QCOMPARE(model->listState(), GroupLoad::makeFailed(GroupsCopy::message(APIError::unauthorized())));
        awaitTask(model->refreshList());
        QVERIFY(!model->signedOut());
        QCOMPARE(model->listState(), GroupLoad::makeReady());
    }

    void outboxThroughFailures()
    {
        awaitTask(model->refreshList());
        awaitTask(model->open(kStudio));
        QVERIFY(model->canWrite());
        const QString posts = QStringLiteral("/api/team/groups/") + kStudio + QStringLiteral("/messages");

        // The service fails the first two posts, then recovers.
        h->server->scriptReply(posts, 500, {}, 2);
        // The spy is set up before the first send, so each of the three accepted messages has its
        // signal counted.
        QSignalSpy outbox(model.get(), &GroupsModel::outboxChanged);
        // The text is trimmed before it is queued: " first \n" is stored and posted as "first".
        QVERIFY(model->send(QStringLiteral(" first \n")));
        QVERIFY(model->send(QStringLiteral("second")));
        QVERIFY(model->send(QStringLiteral("third")));
        // Blanks alone trim to nothing and are refused. So is the next text, at 2001 characters.
        // Both calls return false and leave the outbox at three entries.
        QVERIFY(!model->send(QStringLiteral("  \n ")));
        QVERIFY(!model->send(QString(2001, QLatin1Char('x'))));
        QCOMPARE(model->outbox(kStudio).size(), 3);
        // A lower bound, because later status changes may signal as well as the sends.
        QVERIFY(outbox.count() >= 3);

        // A failed post does not stop the queue. The two scripted 500s use up "first" and
        // "second", and the drain still goes on to deliver "third".
        QTRY_VERIFY(!model->isDraining());
        // A snapshot taken before the retries. Its statuses grow stale below, and only the ids in
        // it are used from then on.
        const QList<GroupsModel::Outgoing> after = model->outbox(kStudio);
        QCOMPARE(after.at(0).status.kind, GroupsModel::Outgoing::Status::failed);
        QCOMPARE(after.at(0).text, QStringLiteral("first"));
        QCOMPARE(after.at(1).status,
                 GroupsModel::Outgoing::Status::makeFailed(QStringLiteral("Not sent. Tap Try again.")));
        QCOMPARE(after.at(2).status.kind, GroupsModel::Outgoing::Status::delivered);
        QCOMPARE(h->team().postedTexts(), QStringList{QStringLiteral("third")});

        // Failed lines keep their order after the service's copy of "third".
        QTRY_COMPARE(texts(),
                     (QStringList{QStringLiteral("third"), QStringLiteral("first"), QStringLiteral("second")}));
        const QList<GroupsModel::Line> lines = model->lines();
        QCOMPARE(lines.at(1).state.kind, GroupsModel::Line::State::failed);
        QVERIFY(lines.at(0).isMine);
        // A failed line has not reached the service, so there is no message there to report or
        // remove, and its author is the user, who cannot be blocked.
        QVERIFY(!lines.at(1).canReport() && !lines.at(1).canBlock() && !model->canRemove(lines.at(1)));

        // Try again sends them in their order; nothing goes twice.
        model->retry(after.at(0).id);
        model->retry(after.at(1).id);
        model->retry(after.at(2).id); // delivered: left alone
        QTRY_VERIFY(!model->isDraining());
        QCOMPARE(h->team().postedTexts(),
                 (QStringList{QStringLiteral("third"), QStringLiteral("first"), QStringLiteral("second")}));
        // The answer to a post and the service's copies in messages() arrive separately, so an
        // idle outbox does not yet mean three messages.
        QTRY_COMPARE(model->messages().size(), 3);
        // Delivered entries stay in the outbox, as the size check below shows. Three entries and
        // three service copies must still give three lines, not six, so each delivered entry is
        // shown once.
        QCOMPARE(model->lines().size(), 3);

        // Only failed messages can be deleted.
        model->discard(after.at(0).id);
        QCOMPARE(model->outbox(kStudio).size(), 3);
    }

    void signOutDropsTheOutboxAndBlocks()
    {
        awaitTask(model->refreshList());
        awaitTask(model->open(kHarvest));
        // Blocks someone first, so that the blocked list has an entry for the sign-out to clear.
        awaitTask(model->block(lineBy(kSam)));
        QCOMPARE(model->blocked().size(), 1);
        // The 503 leaves "later" in the outbox as a failed message. Without it the outbox check
        // after the sign-out would pass on an outbox that was empty anyway.
        h->server->scriptReply(QStringLiteral("/api/team/groups/") + kHarvest + QStringLiteral("/messages"), 503, {});
        QVERIFY(model->send(QStringLiteral("later")));
        QTRY_VERIFY(!model->isDraining());

        signedIn = false;
        model->refreshAvailability();
        QVERIFY(!model->available());
        QVERIFY(model->outbox(kHarvest).isEmpty());
        QVERIFY(model->groups().isEmpty());
        QVERIFY(model->blocked().isEmpty());
        QCOMPARE(model->blockedState(), GroupLoad::makeIdle());
        // The remembered zone goes with the person. If it stayed, the next person's equal zone
        // would look as if it had been sent already.
        QVERIFY(!defaults->contains(GroupsModel::zoneKey));
        // The service would still answer with groups here, so an empty list shows that the model
        // itself respects the sign-out.
        awaitTask(model->refreshList());
        QVERIFY(model->groups().isEmpty());
    }

    void loops()
    {
        const QString list = QStringLiteral("/api/team/groups");
        // Becoming active starts the list loop, and its first read goes out at once: the count is
        // 1 before the clock has moved.
        model->setAppActive(true);
        QVERIFY(model->hasListTask());
        QTRY_COMPARE(model->listState(), GroupLoad::makeReady());
        const int first = h->requests("GET", list);
        QCOMPARE(first, 1);

        // Brackets the interval: nothing new after 29 seconds, one more read by 30.1.
        // advanceSettled moves the injected clock, so the test does not wait in real time.
        advanceSettled(*h->clock, 29);
        QCOMPARE(h->requests("GET", list), first);
        advanceSettled(*h->clock, 1.1);
        QTRY_COMPARE(h->requests("GET", list), first + 1);

        // The chat loop needs the group's page on screen.
        awaitTask(model->open(kHarvest));
        // Opening a group reads its chat once but starts no loop. Polling begins when pageVisible
        // reports the page on screen.
        QVERIFY(!model->hasPollTask());
        const QString chat = QStringLiteral("/api/team/groups/") + kHarvest + QStringLiteral("/messages");
        // Taken after the open, so the read that the open made is not counted as a poll.
        const int reads = h->requests("GET", chat);
        model->pageVisible(true, kHarvest);
        QVERIFY(model->hasPollTask());
        // Becoming visible does not read at once. Nothing goes out within 4.9 seconds, and the 0.2
        // added below passes the five-second mark.
        advanceSettled(*h->clock, 4.9);
        QCOMPARE(h->requests("GET", chat), reads);

        // Someone else writes; the next poll brings it and marks it read.
        h->team().addMessage(kHarvest, kJonas, QStringLiteral("Jonas Reyes"), QStringLiteral("Room booked."),
                             h->clock->now());
        advanceSettled(*h->clock, 0.2);
        QTRY_COMPARE(model->messages().size(), 6);
        QCOMPARE(model->messages().last().text, QStringLiteral("Room booked."));
        QTRY_COMPARE(h->team().unreadCount(kHarvest), 0);
        // The next poll asks only for messages after this cursor. If it lagged behind the last
        // message shown, the poll would fetch that message again.
        QCOMPARE(*model->lastCursor(), model->messages().last().cursor);

        // A failing poll changes nothing shown and the loop goes on.
        h->server->scriptReply(chat + QStringLiteral("?limit=50&after=") + *model->lastCursor(), 500, {});
        // The scripted path carries the exact query of the next poll, so the 500 hits that poll
        // and no other read of the chat.
        advanceSettled(*h->clock, 5);
        // Two reads since the baseline: the poll that brought the new message and the one that
        // failed. The request count goes by path and leaves the query out.
        QTRY_COMPARE(h->requests("GET", chat), reads + 2);
        QCOMPARE(model->chatState(), GroupLoad::makeReady());
        QCOMPARE(model->messages().size(), 6);

        model->pageVisible(false, kHarvest);
        QVERIFY(!model->hasPollTask());
        // The two loops stop separately: hiding the page ends the chat poll, while the list loop
        // runs until the app is inactive.
        QVERIFY(model->hasListTask());
        model->setAppActive(false);
        QVERIFY(!model->hasListTask());
        const int settled = h->requests("GET", chat);
        // Sixty seconds would hold about twelve chat polls, so a loop that had survived would show
        // in the count.
        advanceSettled(*h->clock, 60);
        QCOMPARE(h->requests("GET", chat), settled);
    }

    void people()
    {
        awaitTask(model->refreshList());
        awaitTask(model->open(kHarvest));

        QCOMPARE(
            awaitTask(model->invite(QStringLiteral("Lee"), QStringLiteral("lee@example"), GroupRole::member)).failure(),
            QStringLiteral("Enter a valid email address."));
        // The same rule as the invite sheet's: a non-breaking space is a blank too.
        QCOMPARE(awaitTask(model->invite(QStringLiteral("Lee"), QString::fromUtf8("lee\u00A0x@example.com"),
                                         GroupRole::member))
                     .failure(),
                 QStringLiteral("Enter a valid email address."));
        // A name of blanks counts as missing even when the address is good.
        QCOMPARE(awaitTask(model->invite(QStringLiteral(" "), QStringLiteral("lee@example.com"), GroupRole::member))
                     .failure(),
                 QStringLiteral("Enter their name."));
        // Name and address are both trimmed, so " Lee " is stored as "Lee" and the blank after the
        // address does not make it invalid.
        const auto invited
            = awaitTask(model->invite(QStringLiteral(" Lee "), QStringLiteral("lee@example.com "), GroupRole::member));
        QVERIFY(invited.isDone());
        QCOMPARE(invited.value().name, QStringLiteral("Lee"));
        QVERIFY(invited.value().emailSent);
        QCOMPARE(model->page()->members.size(), 5); // the page was read again

        // A manager may not change roles; the owner may.
        QCOMPARE(awaitTask(model->setRole(kSam, GroupRole::guest)),
                 std::optional(QStringLiteral("You cannot do that in this group.")));
        // Ada manages Harvest but owns Studio, so the same call that was refused there is allowed
        // here.
        awaitTask(model->open(kStudio));
        // For these calls an empty optional means success, and a value is the text to show the
        // user.
        QCOMPARE(awaitTask(model->setRole(kJonas, GroupRole::manager)), std::optional<QString>());
        QCOMPARE(model->page()->members.at(1).role, GroupRole(GroupRole::manager));
        QCOMPARE(awaitTask(model->removePerson(kJonas)), std::optional<QString>());
        QCOMPARE(model->page()->members.size(), 1);
        // The owner cannot leave the group they run.
        QCOMPARE(awaitTask(model->leave()),
                 std::optional(
                     QStringLiteral("You run this group, so you cannot leave it. Ask someone to take over first.")));

        awaitTask(model->open(kAdvisory));
        QCOMPARE(awaitTask(model->leave()), std::optional<QString>());
        QVERIFY(!model->selectedId());
        // The four groups from the first load less Advisory. leave takes the group out of the list
        // itself; no refresh is asked for here.
        QCOMPARE(model->groups().size(), 3);
        QVERIFY(!model->group(kAdvisory));
        // Nothing is open any more, so a second leave answers with the notice instead of acting on
        // some other group.
        QCOMPARE(awaitTask(model->leave()),
                 std::optional(QStringLiteral(
                     "That group is not available anymore. It may have been closed, or you were removed.")));
    }

    void createWithInvitations()
    {
        awaitTask(model->refreshList());
        // Harvest is open on purpose: the last check shows that the invitations went to the new
        // group and not to the one open before.
        awaitTask(model->open(kHarvest));
        QCOMPARE(awaitTask(model->addGroup(QStringLiteral("   "), {})).failure(),
                 QStringLiteral("Give the group a name."));
        QCOMPARE(awaitTask(model->addGroup(QString(81, QLatin1Char('n')), {})).failure(),
                 QStringLiteral("Keep the name to 80 characters."));

        // Covers the three kinds of row. A wholly blank one is skipped without a word, one with
        // only an address is invited, and one with only a name becomes a problem.
        InviteDraft blank;
        InviteDraft byAddress;
        byAddress.email = QStringLiteral("blue.river@example.com");
        InviteDraft noAddress;
        noAddress.name = QStringLiteral("Kim");
        const auto made
            = awaitTask(model->create(QStringLiteral(" Book club "), QString(), {blank, byAddress, noAddress}));
        QVERIFY(made.isDone());
        const CreatedGroup &created = made.value();
        QCOMPARE(created.group.name, QStringLiteral("Book club"));
        QCOMPARE(created.invited, QStringList{QStringLiteral("blue.river@example.com")});
        QCOMPARE(created.emailsSent, 1);
        QCOMPARE(created.problems.size(), 1);
        // The row had no address, so its name stands in the email field and the summary still has
        // something to call it by.
        QCOMPARE(created.problems.at(0).email, QStringLiteral("Kim"));
        QCOMPARE(created.summary(),
                 QStringLiteral("Your group is ready and one person was invited. These did not "
                                "go: Kim (Enter a valid email address.). You can invite them "
                                "again from the group page."));
        // The new group is open and its invitation went into it.
        QCOMPARE(model->selectedId(), std::optional(created.group.id));
        // The four groups from the first load and the new one.
        QCOMPARE(model->groups().size(), 5);
        const auto page = h->team().page(created.group.id);
        QCOMPARE(page->members.size(), 2);
        // The row gave no name, so it comes from the part before the @: blue.river becomes "Blue
        // River".
        QCOMPARE(page->members.at(1).name, QStringLiteral("Blue River"));
        QCOMPARE(h->team().page(kHarvest)->members.size(), 4);
    }

    void reportsAndBlocks()
    {
        awaitTask(model->refreshList());
        awaitTask(model->open(kHarvest));
        const GroupsModel::Line sam = lineBy(kSam);
        QVERIFY(sam.canReport() && sam.canBlock());
        // The last line is the helper's, an agent. It can be reported like a person's message, but
        // there is no person to block.
        const GroupsModel::Line helper = model->lines().last();
        QVERIFY(helper.canReport() && !helper.canBlock());

        QCOMPARE(awaitTask(model->report(sam, ReportReason::spam)), std::optional<QString>());
        // The service notes the group id, the message's cursor and the reason, which shows that
        // the report names the message and not only its author.
        QCOMPARE(h->team().reports(), QStringList{kHarvest + QLatin1Char(' ') + sam.cursor + QStringLiteral(" spam")});

        // A manager cannot take down the owner's message, but can another's.
        const GroupsModel::Line maya = lineBy(kMaya);
        QVERIFY(!model->canRemove(maya));
        // Called although canRemove has said no: removeMessage gives a refusal of its own and does
        // not count on the caller having asked.
        QCOMPARE(awaitTask(model->removeMessage(maya)),
                 std::optional(QStringLiteral(
                     "That group is not available anymore. It may have been closed, or you were removed.")));
        const GroupsModel::Line jonas = lineBy(kJonas);
        QCOMPARE(awaitTask(model->removeMessage(jonas)), std::optional<QString>());
        // A removed message keeps its place with a replacement text, so the positions used further
        // down do not shift.
        QCOMPARE(model->messages().at(2).text, QStringLiteral("This message was removed."));
        QVERIFY(model->messages().at(2).removed);

        QSignalSpy messages(model.get(), &GroupsModel::messagesChanged);
        QCOMPARE(awaitTask(model->block(sam)), std::optional<QString>());
        // One block changes the messages at positions 1 and 3, but observers hear of it once.
        QCOMPARE(messages.count(), 1);
        QCOMPARE(model->messages().at(1).authorName, QStringLiteral("A message from someone you blocked"));
        QVERIFY(model->messages().at(3).hidden);
        QVERIFY(!model->lines().at(1).canReport());
        // Blocking the same person again adds no second entry.
        awaitTask(model->block(sam));
        QCOMPARE(model->blocked(), (QList<BlockedPerson>{{kSam, QStringLiteral("Sam Lindqvist")}}));

        // The service's list replaces the local one. Were it appended, Sam would be there twice.
        awaitTask(model->loadBlocked());
        QCOMPARE(model->blockedState(), GroupLoad::makeReady());
        QCOMPARE(model->blocked().size(), 1);

        QCOMPARE(awaitTask(model->unblock(kSam)), std::optional<QString>());
        QVERIFY(model->blocked().isEmpty());
        QCOMPARE(model->chatState(), GroupLoad::makeReady());
        QVERIFY(!model->messages().at(1).hidden);
    }

    void blockedListKeepsItsStateOnFailure()
    {
        h->server->scriptReply(QStringLiteral("/api/team/people/blocked"), 500, {});
        awaitTask(model->loadBlocked());
        // Only the kind is compared, so the wording of the failure is free to change. The second
        // load shows that a failure does not stick.
        QCOMPARE(model->blockedState().kind, GroupLoad::failed);
        awaitTask(model->loadBlocked());
        QCOMPARE(model->blockedState(), GroupLoad::makeReady());
    }
};

// The class with Q_OBJECT is declared in this .cpp, so the moc output has to be included here,
// after the class.
VEZARU_TEST_MAIN(TestGroupsModel)
#include "tst_groupsmodel.moc"
