#include "AppModelFixture.h"
#include "TestMain.h"
#include "app/home/ChiefCard.h"
#include "app/home/ChiefItemState.h"
#include "app/home/ChiefRowState.h"
#include "app/drafts/DraftCardState.h"
#include "app/drafts/DraftFacts.h"
#include "app/drafts/DraftsArea.h"
#include "app/goals/GoalsArea.h"
#include "app/home/HomeArea.h"
#include "decisions/ApprovalRules.h"
#include "decisions/UndoCoordinator.h"
#include "goals/Plan.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

// The words and actions of the assistant's card and of the rows under it,
// against the stand-in's seeded home (Saturday, December 6, in London): what
// each kind of item shows, which buttons a draft offers, the day words of the
// rows, and what each action changes, is held back or leaves alone.
class TestChiefCardModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppModelFixture> f;
    AppModel &model() { return *f->model; }
    ChiefCard &chief() { return *f->model->home()->chief(); }
    // A card or a row of one item, as a view holds it.
    std::unique_ptr<ChiefItemState> card(const QString &itemId, int waitingCount = 0)
    {
        auto state = std::make_unique<ChiefItemState>(&chief());
        state->setItemId(itemId);
        state->setWaitingCount(waitingCount);
        return state;
    }
    std::unique_ptr<ChiefRowState> row(const QString &itemId)
    {
        auto state = std::make_unique<ChiefRowState>(&chief());
        state->setItemId(itemId);
        return state;
    }
    int taskWrites() { return countRequests(*f->server, QStringLiteral("/api/dash/goal-task-set")); }
    void putOffDrafts()
    {
        for (const QString &pid : QStringList{"dr-5c01d8", "dr-7f3a1c", "dr-2b9e44", "dr-91d2e0"})
            model().undo()->later(pid);
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<AppModelFixture>();
        f->signIn();
        model().setHomeAvailable(true);
    }
    void cleanup() { f.reset(); }

    void aDraftCardSaysWhatApprovingDoes()
    {
        const auto card = this->card(QStringLiteral("a:dr-7f3a1c"));
        const Approval draft = *model().approval(QStringLiteral("dr-7f3a1c"));
        QCOMPARE(card->kind(), ChiefItemState::Kind::ApprovalItem);
        QVERIFY(card->draft());
        // No goal: the kind label and the day, and the assistant's own mark.
        QCOMPARE(card->eyebrow(), ApprovalRules::kind(draft).label + QStringLiteral(" · Today"));
        QVERIFY(!card->face()->hasGoal());
        QCOMPARE(card->title(), ApprovalRules::headline(draft));
        QVERIFY(card->body().startsWith(u'\u201C'));
        QVERIFY(card->body().endsWith(u'\u201D'));
        QCOMPARE(card->decision(), ChiefItemState::Decision::DecisionRow);
        QVERIFY(card->rowEnabled());
        // Not measured yet: read first; measured at six lines or fewer: approve in place.
        QCOMPARE(card->layout(), ChiefItemState::Layout::ReadFirst);
        card->setLineHeight(22);
        card->setBodyHeight(110);
        QCOMPARE(card->layout(), ChiefItemState::Layout::Fits);

        // With a goal: the goal and its helper, and the goal's face.
        const auto launch = this->card(QStringLiteral("a:dr-5c01d8"));
        QCOMPARE(launch->eyebrow(), QStringLiteral("Launch the Northwind beta · Mira drafted"));
        QCOMPARE(launch->face()->goalId(), QStringLiteral("g-launch"));
        QCOMPARE(launch->openLabel(), QStringLiteral("Open Launch the Northwind beta"));

        // A decision under way: pending, then on its way; the card follows without being asked again.
        QSignalSpy changed(card.get(), &ChiefItemState::changed);
        model().undo()->start(QStringLiteral("dr-7f3a1c"), DecisionAction::Approve);
        QCOMPARE(card->decision(), ChiefItemState::Decision::PendingUndo);
        QVERIFY(card->hairline());
        QVERIFY(changed.count() > 0);
        model().undo()->undo(QStringLiteral("dr-7f3a1c"));
        QCOMPARE(card->decision(), ChiefItemState::Decision::DecisionRow);
    }

    // The draft item, and its row under the card, say what the draft's
    // approval card says: the same title, effect of approving, button and
    // decision, also for a draft the service words with a display block (the
    // invoice).
    void aDraftItemWordsTheDraftAsItsApprovalCardDoes_data()
    {
        QTest::addColumn<QString>("pid");
        for (const char *pid : {"dr-7f3a1c", "dr-2b9e44", "dr-5c01d8", "dr-91d2e0"})
            QTest::newRow(pid) << QString::fromLatin1(pid);
    }
    void aDraftItemWordsTheDraftAsItsApprovalCardDoes()
    {
        QFETCH(QString, pid);
        const auto item = card(QStringLiteral("a:") + pid);
        DraftCardState approvalCard(model().drafts());
        approvalCard.setDraftId(pid);
        const DraftFacts facts = approvalCard.facts();
        QVERIFY(item->draft());
        QVERIFY(facts.listed);
        QCOMPARE(item->title(), facts.title);
        QCOMPARE(item->effect(), facts.effect);
        QCOMPARE(item->approveLabel(), facts.approveLabel);
        QCOMPARE(item->hairline(), facts.hairline);
        QVERIFY(!item->body().isEmpty());
        QCOMPARE(row(QStringLiteral("a:") + pid)->title(), facts.title);
        model().undo()->start(pid, DecisionAction::Approve);
        QCOMPARE(approvalCard.facts().decision, DraftCardState::Decision::PendingUndo);
        QCOMPARE(item->decision(), ChiefItemState::Decision::PendingUndo);
    }

    void theFitsRule_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("fits");
        QTest::newRow("empty body") << true << 0.0 << true;
        QTest::newRow("not measured yet") << false << 0.0 << false;
        QTest::newRow("six lines exactly") << false << 132.0 << true;
        QTest::newRow("a point taller") << false << 133.0 << false;
    }
    void theFitsRule()
    {
        QFETCH(bool, empty);
        QFETCH(double, height);
        QFETCH(bool, fits);
        QCOMPARE(ChiefItemState::fits(empty, height, 22), fits);
    }

    void stepAndWaitingCards()
    {
        const auto late = card(QStringLiteral("s:g-launch/t-notes"));
        QCOMPARE(late->kind(), ChiefItemState::Kind::StepItem);
        QCOMPARE(late->title(), QStringLiteral("Draft the release notes"));
        QCOMPARE(late->eyebrow(), QStringLiteral("Launch the Northwind beta · Was due Friday"));
        QCOMPARE(late->estimate(), QStringLiteral("About 45 minutes"));
        QCOMPARE(late->moveLabel(), QStringLiteral("Move to another day"));
        QCOMPARE(late->layout(), ChiefItemState::Layout::NoLayout);
        QCOMPARE(card(QStringLiteral("s:g-launch/t-staging"))->moveLabel(), QStringLiteral("Move to tomorrow"));
        const auto waiting = card(QStringLiteral("w:g-launch/t-legal"));
        QCOMPARE(waiting->kind(), ChiefItemState::Kind::WaitingItem);
        QCOMPARE(waiting->eyebrow(), QStringLiteral("Launch the Northwind beta · Waiting on Jonas Weber"));
        QCOMPARE(waiting->asked(), QStringLiteral("Asked Thursday"));
        const auto unknown = card(QStringLiteral("s:nothing/here"));
        QCOMPARE(unknown->kind(), ChiefItemState::Kind::NoItem);
        QCOMPARE(unknown->title(), QString());

        // The picker shows only for the step being moved.
        QVERIFY(!late->picking());
        chief().startMove(QStringLiteral("g-launch"), QStringLiteral("t-notes"));
        QVERIFY(late->picking());
        QCOMPARE(late->dayChoices().size(), 3);
        chief().keepDay();
        QVERIFY(!model().goalsArea()->movingStep());
        QVERIFY(!late->picking());
    }

    void rowsAndTheClosedLine()
    {
        QCOMPARE(row(QStringLiteral("s:g-launch/t-notes"))->detail(),
                 QStringLiteral("Launch the Northwind beta · was due Friday"));
        QCOMPARE(row(QStringLiteral("s:g-launch/t-staging"))->detail(),
                 QStringLiteral("Launch the Northwind beta · due today"));
        const auto draft = row(QStringLiteral("a:dr-91d2e0"));
        QCOMPARE(draft->detail(),
                 ApprovalRules::kind(*model().approval(QStringLiteral("dr-91d2e0"))).label
                     + QStringLiteral(" · since Friday"));
        QCOMPARE(draft->action(), ChiefRowState::Action::Read);
        QVERIFY(!draft->guarded());
        const auto waiting = row(QStringLiteral("w:g-launch/t-legal"));
        QCOMPARE(waiting->actionLabel(), QStringLiteral("It came in"));
        QCOMPARE(waiting->tapKey(), QStringLiteral("done/g-launch/t-legal"));
        QCOMPARE(waiting->face()->goalId(), QStringLiteral("g-launch"));
        // Four drafts: the card counts them and the list holds the five others.
        QCOMPARE(model().home()->mode(), HomeArea::Mode::Waiting);
        QCOMPARE(chief().moreLine(), QStringLiteral("5 steps when you're ready"));
        const auto counting = card(QString(), 4);
        QCOMPARE(counting->sentence(), QStringLiteral("Go through all 4 in about 2 minutes."));
        QCOMPARE(counting->eyebrow(), QStringLiteral("Waiting for you"));
        QVERIFY(!counting->face()->hasGoal());
        model().undo()->later(QStringLiteral("dr-91d2e0"));
        QCOMPARE(chief().moreLine(), QStringLiteral("7 more when you're ready"));
    }

    // A row's one action is the one its item asks for: reading a draft opens
    // its sheet, an answer opens the goal's questions.
    void aRowActs()
    {
        row(QStringLiteral("a:dr-91d2e0"))->act();
        QCOMPARE(model().sheet(), std::optional(HomeSheet::readApprove(QStringLiteral("dr-91d2e0"))));
    }

    // Each step action writes once with its own words; a step that cannot be
    // found, or a tap while the screen settles, changes nothing.
    void stepActions_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("taskId");
        QTest::addColumn<QString>("toast");
        QTest::newRow("done") << "done"
                              << "t-staging"
                              << "Done. ";
        QTest::newRow("came in") << "cameIn"
                                 << "t-legal"
                                 << "Marked done. Nothing is late.";
        QTest::newRow("tomorrow") << "tomorrow"
                                  << "t-staging"
                                  << "Moved to tomorrow, Sunday, December 7.";
        QTest::newRow("monday") << "monday"
                                << "t-legal"
                                << "On your list for Monday.";
    }
    void stepActions()
    {
        QFETCH(QString, action);
        QFETCH(QString, taskId);
        QFETCH(QString, toast);
        const QString goal = QStringLiteral("g-launch");
        const auto act = [&](const QString &g) {
            if (action == u"done")
                chief().markDone(g, taskId);
            else if (action == u"cameIn")
                chief().itCameIn(g, taskId);
            else if (action == u"tomorrow")
                chief().moveToTomorrow(g, taskId);
            else
                chief().remindMonday(g, taskId);
        };
        // No such plan: nothing at all, not even the nudge.
        act(QStringLiteral("g-none"));
        QVERIFY(!model().toast());
        QVERIFY(!model().nudge());

        // While the screen settles the tap is held back with its key.
        model().holdTaps(1);
        act(goal);
        QVERIFY(!model().toast());
        QVERIFY(model().nudge());
        QVERIFY(model().nudge()->id.endsWith(goal + u'/' + taskId));
        f->clock->advance(3);

        const int before = taskWrites();
        act(goal);
        QVERIFY(settleUntil([&] { return taskWrites() == before + 1; }));
        QVERIFY(model().toast());
        QVERIFY2(model().toast()->text.startsWith(toast), qPrintable(model().toast()->text));
        if (action == u"monday") {
            const auto plan = model().goalPlan(goal);
            for (const GoalTask &task : plan->tasks)
                if (task.id == taskId)
                    QCOMPARE(task.day, QStringLiteral("2025-12-08"));
        }
    }

    void laterTodayAndAnswer()
    {
        putOffDrafts();
        QCOMPARE(model().home()->cardItemId(), QStringLiteral("s:g-launch/t-notes"));
        chief().laterToday(QStringLiteral("s:g-launch/t-notes"));
        QCOMPARE(model().toast()->text, QStringLiteral("At the end of today's list."));
        QCOMPARE(model().laterItems().last().id(), QStringLiteral("s:g-launch/t-notes"));
        QCOMPARE(model().home()->cardItemId(), QStringLiteral("s:g-launch/t-staging"));

        chief().answer(QStringLiteral("g-launch"));
        QCOMPARE(model().goalsArea()->questionScrollGoal(), std::optional<QString>(QStringLiteral("g-launch")));
        QCOMPARE(model().route(), QList<Route>{Route::goal(QStringLiteral("g-launch"))});
        chief().readItAll(QStringLiteral("dr-7f3a1c"));
        QCOMPARE(model().sheet()->id(), QStringLiteral("read/dr-7f3a1c"));
        chief().openWaiting();
        QCOMPARE(model().sheet()->id(), QStringLiteral("waiting"));
    }

    // Snoozing a draft from the card hides it for three hours and says so;
    // rewriting opens it for editing.
    void draftActions()
    {
        chief().snooze(QStringLiteral("dr-7f3a1c"));
        QCOMPARE(model().toast()->text, QStringLiteral("Back in about three hours."));
        QVERIFY(!model().undo()->isVisible(QStringLiteral("dr-7f3a1c")));
        chief().rewrite(QStringLiteral("dr-91d2e0"));
        QVERIFY(model().editRequest());
        QCOMPARE(model().editRequest()->pid, QStringLiteral("dr-91d2e0"));
        QCOMPARE(model().sheet()->id(), QStringLiteral("read/dr-91d2e0"));
    }
};

VEZARU_TEST_MAIN(TestChiefCardModel)
#include "tst_chiefcardmodel.moc"
