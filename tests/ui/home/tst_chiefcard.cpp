#include "Controls/SteadyList.h"
#include "HomeViewFixture.h"
#include "QmlHarness.h"
#include "StandinWire.h"
#include "TestMain.h"
#include "Theme/Calm.h"
#include "app/account/AccountArea.h"
#include "app/home/ChiefCard.h"
#include "app/home/ChiefItemState.h"
#include "app/goals/GoalsArea.h"
#include "app/home/HomeArea.h"
#include "base/TextScale.h"
#include "decisions/ApprovalRules.h"
#include "decisions/TapGuard.h"
#include "decisions/UndoCoordinator.h"
#include "decisions/UndoHairline.h"
#include "goals/GoalEdits.h"
#include "goals/Plan.h"

#include <QAccessible>
#include <QImage>
#include <QJsonArray>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cstdlib>

// The assistant's card and the list under it against the stand-in's seeded
// home: a draft approved from the card (once, however often it is clicked),
// taken back and let go; each step action reaching the service once; the
// list that acts in place; the all-clear moment; the rows the tap guard
// watches. Light and dark pictures of each state.
class TestChiefCard : public QObject, public HomeViewFixture
{
    Q_OBJECT

    static inline const QString resolvePath = QStringLiteral("/api/dash/resolve");
    static inline const QString taskSetPath = QStringLiteral("/api/dash/goal-task-set");
    static inline const QString crewPath = QStringLiteral("/api/dash/crew");

    ChiefCard &chief() { return *model().home()->chief(); }
    int writes(const QString &path) { return countRequests(*f->server, path); }
    QPointF centreOf(const QString &name)
    {
        QQuickItem *item = harness->item(name);
        return item ? item->mapToScene(QPointF(item->width() / 2, item->height() / 2)) : QPointF();
    }
    // A person's pause before clicking: what moved comes to rest (in real time)
    // and the tap guard's quiet time after it passes (on the test's clock). A
    // frame is drawn after each step; the screen is at rest once a step ends
    // with the guard taking taps. Without it a toast leaving after the clock
    // moved on could hold the clicks back, more often the busier the machine.
    bool restBeforeClicking()
    {
        const TapGuard &guard = model().tapGuard();
        for (int step = 0; step < 40; ++step) {
            f->clock->advance(1);
            if (!harness->drawFrame())
                return false;
            const qint64 now = f->clock->elapsedMs();
            const auto vacancy = guard.vacancy();
            if (guard.acceptsTaps(now) && (!vacancy || now >= vacancy->until))
                return true;
        }
        return false;
    }
    // A person's double click: two clicks at one spot, the screen drawn in between.
    void doubleClick(const QString &name)
    {
        const QPoint at = centreOf(name).toPoint();
        QTest::mouseClick(harness->window(), Qt::LeftButton, {}, at);
        QVERIFY(harness->drawFrame());
        QTest::mouseClick(harness->window(), Qt::LeftButton, {}, at);
    }
    // What a move left behind, for a failure's message.
    QString afterMove(const QString &item)
    {
        const QStringList parts = item.mid(2).split(u'/');
        QString held;
        if (const std::optional<Plan> plan = model().goalPlan(parts.value(0)))
            for (const GoalTask &task : plan->tasks)
                if (task.id == parts.value(1))
                    held = task.day + u' ' + task.status;
        const GoalEdits *edits = model().goalEdits();
        return QStringLiteral("card %1; shown step %2; served day %3; toast %4; edits idle %5 settled %6 pending %7")
            .arg(model().home()->cardItemId(), held,
                 heldStepField(*f->server, parts.value(0), parts.value(1), QStringLiteral("day")),
                 model().toast() ? model().toast()->text : QString(), QString::number(edits && edits->isIdle()),
                 QString::number(edits && edits->isSettled()), QString::number(edits ? edits->pendingCount() : -1));
    }
    // Everything before `itemId` goes to the end of today's list.
    void bringFirst(const QString &itemId)
    {
        for (int guard = 0; guard < 20 && model().laterItems().first().id() != itemId; ++guard)
            model().putOff(model().laterItems().first());
        QCOMPARE(model().home()->cardItemId(), itemId);
    }
    // The served draft as the stand-in lists it.
    QJsonObject servedDraft(const QString &id)
    {
        for (const QJsonValue &item :
             f->server->state().payload(QStringLiteral("approvals")).value(QLatin1String("items")).toArray())
            if (item.toObject().value(QLatin1String("id")).toString() == id)
                return item.toObject();
        return {};
    }
    QStringList steadyRows(const QString &listName)
    {
        QQuickItem *list = harness->item(listName);
        auto *attached
            = list ? qobject_cast<SteadyList *>(qmlAttachedPropertiesObject<SteadyList>(list, false)) : nullptr;
        return attached ? attached->measure().keys() : QStringList();
    }

private Q_SLOTS:
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(qrc:|file:|QML|qml)")));
        makeSignedInModel();
    }
    void cleanup() { dropViewAndModel(); }

    // Approve on the card: the hairline counts down and a second click is
    // held; undo inside the window brings the draft back with its toast;
    // approved again, it is sent once, shows as sending, then the next item
    // takes the card.
    void aDraftIsApprovedFromTheCardOnce()
    {
        // Three drafts: the card shows the first rather than counting them.
        model().undo()->later(QStringLiteral("dr-91d2e0"));
        const QString pid = QStringLiteral("dr-5c01d8");
        QVERIFY(load());
        QCOMPARE(model().home()->cardItemId(), QString(QStringLiteral("a:") + pid));
        const Approval draft = *model().approval(pid);
        QTRY_VERIFY(shown(QStringLiteral("chiefApprove")));
        QCOMPARE(text(QStringLiteral("chiefTitle")), ApprovalRules::headline(draft));
        QCOMPARE(harness->property(QStringLiteral("chiefEyebrow"), "line").toString(),
                 QStringLiteral("Launch the Northwind beta · Mira drafted"));
        QCOMPARE(harness->property(QStringLiteral("chiefEyebrow"), "openLabel").toString(),
                 QStringLiteral("Open Launch the Northwind beta"));
        QVERIFY(shown(QStringLiteral("chiefPreview")));
        QVERIFY(shown(QStringLiteral("chiefLater")));
        QVERIFY(!shown(QStringLiteral("chiefReadAll")));
        QCOMPARE(harness->property(QStringLiteral("chiefApprove"), "text").toString(),
                 ApprovalRules::approveLabel(ApprovalRules::kind(draft).key));
        pictures(QStringLiteral("chief-card-draft"));

        QVERIFY(restBeforeClicking());
        doubleClick(QStringLiteral("chiefApprove"));
        QVERIFY(model().undo()->pending().contains(pid));
        QTRY_VERIFY(shown(QStringLiteral("sendHairline")));
        QVERIFY(!shown(QStringLiteral("chiefApprove")));
        // The second click landed on the hairline before it armed: held, not an undo.
        QVERIFY(model().undo()->pending().contains(pid));
        pictures(QStringLiteral("chief-card-hairline"));

        f->clock->advance(1);
        QVERIFY(harness->click(QStringLiteral("hairlineButton")));
        QTRY_VERIFY(shown(QStringLiteral("chiefApprove")));
        QCOMPARE(model().toast()->text,
                 UndoHairline::undoneLine(ApprovalRules::kind(draft).key, DecisionAction::Approve));
        f->clock->advance(10);
        QCOMPARE(writes(resolvePath), 0);

        // Again, and this time it goes: one send, however the clicks fell.
        QVERIFY(restBeforeClicking());
        doubleClick(QStringLiteral("chiefApprove"));
        const QJsonObject original = servedDraft(pid);
        f->clock->advance(7);
        QVERIFY(settleUntil(
            [&] { return model().undo()->outcomes().contains(pid) && !model().undo()->inFlight().contains(pid); }));
        QCOMPARE(writes(resolvePath), 1);
        // The service took it but still lists it: the card says it is on its way.
        f->serveDraft(original);
        QVERIFY(awaitTask(model().approvals()->refresh(true)));
        QTRY_VERIFY(shown(QStringLiteral("chiefSending")));
        QCOMPARE(text(QStringLiteral("chiefSendingText")),
                 ApprovalRules::progressWord(ApprovalRules::kind(draft).key) + QStringLiteral("..."));
        pictures(QStringLiteral("chief-card-sending"));

        // Gone from the list: the next item takes the card.
        f->dropServedDraft(pid);
        QVERIFY(awaitTask(model().approvals()->refresh(true)));
        QTRY_COMPARE(model().home()->cardItemId(), QStringLiteral("a:dr-7f3a1c"));
        QTRY_COMPARE(text(QStringLiteral("chiefTitle")), ApprovalRules::headline(*model().approval("dr-7f3a1c")));
        QCOMPARE(writes(resolvePath), 1);
    }

    // A draft cancelled on the card asks why right below the card, where the
    // person was looking, in view above the talk bar. The card offers Cancel
    // for a draft whose "today" was written on an earlier day.
    void aDraftCancelledOnTheCardAsksWhyBelowIt()
    {
        model().undo()->later(QStringLiteral("dr-91d2e0"));
        const QString pid = QStringLiteral("dr-5c01d8");
        QJsonObject draft = servedDraft(pid);
        QVERIFY(draft.value(QLatin1String("args")).toObject().value(QLatin1String("text")).toString().contains(
            QLatin1String("today")));
        draft.insert(QStringLiteral("created"), f->clock->now().addDays(-2).toString(Qt::ISODate));
        f->dropServedDraft(pid);
        f->serveDraft(draft);
        QVERIFY(awaitTask(model().approvals()->refresh(true)));
        QVERIFY(load());
        QCOMPARE(model().home()->cardItemId(), QString(QStringLiteral("a:") + pid));
        QTRY_VERIFY(shown(QStringLiteral("chiefCancel")));
        f->clock->advance(2);
        QTRY_VERIFY(!model().listSettling());
        QVERIFY(harness->click(QStringLiteral("chiefCancel")));
        QVERIFY(model().undo()->pending().contains(pid));
        f->clock->advance(7);
        QVERIFY(settleUntil([&] { return model().undo()->reasonAsks().contains(pid); }));
        f->dropServedDraft(pid);
        QVERIFY(awaitTask(model().approvals()->refresh(true)));
        const QString strip = QStringLiteral("reasonStrip_") + pid;
        QTRY_VERIFY(shown(strip));
        QTRY_VERIFY(sceneY(QStringLiteral("homeCard")) < sceneY(strip));
        const QQuickItem *card = harness->item(QStringLiteral("homeCard"));
        QVERIFY(sceneY(strip) - (sceneY(QStringLiteral("homeCard")) + card->height()) < 40);
        QQuickItem *asked = harness->item(strip);
        QQuickItem *scroller = harness->item(QStringLiteral("homeScroller"));
        const qreal barTop = sceneY(QStringLiteral("talkBar"));
        QTRY_VERIFY(asked->mapToScene(QPointF(0, asked->height())).y() <= barTop
                    && asked->mapToScene(QPointF(0, 0)).y() >= scroller->mapToScene(QPointF(0, 0)).y());
        pictures(QStringLiteral("home-reason-strip"));
        // The card's next item moved the strip; a tap waits until it holds still.
        f->clock->advance(2);
        QTRY_VERIFY(!model().listSettling());
        QVERIFY(harness->click(QStringLiteral("reasonSkip")));
        QTRY_VERIFY(!harness->item(strip));
    }

    // A draft's text too long for the card fades out into the card itself:
    // at the foot of the cut text the card's own colour, as just below it,
    // with the words still showing above, in either appearance.
    void aCutPreviewFadesIntoTheCard()
    {
        model().undo()->later(QStringLiteral("dr-91d2e0"));
        const QString pid = QStringLiteral("dr-5c01d8");
        QJsonObject draft = servedDraft(pid);
        QJsonObject args = draft.value(QLatin1String("args")).toObject();
        QString text;
        for (int i = 0; i < 12; ++i)
            text += QStringLiteral("Staging is up at the usual link; please try sign-in, the invite flow and the "
                                   "billing page, and note anything odd in the launch doc. ");
        args.insert(QStringLiteral("text"), text.trimmed());
        draft.insert(QStringLiteral("args"), args);
        f->dropServedDraft(pid);
        f->serveDraft(draft);
        QVERIFY(awaitTask(model().approvals()->refresh(true)));
        QVERIFY(load());
        QCOMPARE(model().home()->cardItemId(), QString(QStringLiteral("a:") + pid));
        QTRY_VERIFY(shown(QStringLiteral("chiefPreviewFade")));
        QQuickItem *preview = harness->item(QStringLiteral("chiefPreview"));
        const auto gap = [](const QColor &a, const QColor &b) {
            return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                              std::abs(a.blue() - b.blue())});
        };
        for (const bool dark : {false, true}) {
            calm().forceDark(dark);
            QVERIFY(harness->drawFrame());
            const QImage shot = harness->window()->grabWindow();
            const QRect box = preview->mapRectToScene(QRectF(0, 0, preview->width(), preview->height())).toRect();
            int inked = 0;
            for (int x = box.left() + 2; x < box.right() - 2; ++x) {
                const QColor foot = shot.pixelColor(x, box.bottom() - 1);
                const QColor card = shot.pixelColor(x, box.bottom() + 4);
                QVERIFY2(gap(foot, card) <= 2, qPrintable(QStringLiteral("%1 at x %2: %3 over %4")
                                                              .arg(dark ? "dark" : "light")
                                                              .arg(x)
                                                              .arg(foot.name(), card.name())));
                // The first line, above the fade, still carries the words.
                inked += gap(shot.pixelColor(x, box.top() + box.height() / 6), card) > 60 ? 1 : 0;
            }
            QVERIFY(inked > 0);
            // The last line fades as a whole: its letters still show near
            // their feet, not cut off by a solid band through their middle.
            int feet = 0;
            for (int y = box.top() + int(box.height() * 0.87); y <= box.top() + int(box.height() * 0.93); ++y)
                for (int x = box.left() + 2; x < box.right() - 2; ++x)
                    feet = std::max(feet, gap(shot.pixelColor(x, y), shot.pixelColor(x, box.bottom() + 4)));
            QVERIFY2(feet >= 50, qPrintable(QStringLiteral("%1: the last line's feet show %2 from the card")
                                                .arg(dark ? "dark" : "light")
                                                .arg(feet)));
        }
        calm().forceDark(false);
        pictures(QStringLiteral("chief-card-preview-fade"));
    }

    // A send that fails leaves the draft on the card with its buttons.
    // The hairline's tip ("Undo (Ctrl+Z)") opens under the pointer, closes
    // when its card leaves the window, and does not open again in another
    // window until the pointer comes in there.
    void theHairlineTipStaysWithItsWindow()
    {
        model().undo()->later(QStringLiteral("dr-91d2e0"));
        const QString pid = QStringLiteral("dr-5c01d8");
        QVERIFY(load());
        QCOMPARE(model().home()->cardItemId(), QString(QStringLiteral("a:") + pid));
        QTRY_VERIFY(shown(QStringLiteral("chiefApprove")));
        QVERIFY(harness->click(QStringLiteral("chiefApprove")));
        QTRY_VERIFY(shown(QStringLiteral("sendHairline")));
        QQuickItem *hairline = harness->item(QStringLiteral("sendHairline"));
        QQuickItem *button = harness->item(QStringLiteral("hairlineButton"));
        QVERIFY(hairline && button);
        // The pointer comes in from outside the button.
        QTest::mouseMove(harness->window(), QPoint(2, 2));
        QTest::mouseMove(harness->window(), centreOf(QStringLiteral("hairlineButton")).toPoint());
        QTRY_VERIFY(button->property("hovered").toBool());
        QTRY_VERIFY(button->property("tipShown").toBool());
        // It stands clear of the line that says what the decision does.
        QQuickItem *effect = harness->item(QStringLiteral("chiefEffect"));
        QVERIFY(effect && effect->isVisible());
        const QRectF tip = button->mapRectToScene(button->property("tipBox").toRectF());
        const QRectF said = effect->mapRectToScene(QRectF(0, 0, effect->width(), effect->height()));
        QVERIFY2(!tip.intersects(said), qPrintable(QStringLiteral("tip at y %1, the effect line ends at %2")
                                                       .arg(tip.top())
                                                       .arg(said.bottom())));
        pictures(QStringLiteral("chief-card-hairline-tip"));

        QQuickItem *home = hairline->parentItem();
        hairline->setParentItem(nullptr);
        QVERIFY(!button->property("tipShown").toBool());

        QQuickWindow other;
        other.resize(600, 200);
        hairline->setParentItem(other.contentItem());
        QVERIFY(!button->property("tipShown").toBool());
        hairline->setParentItem(home);
        QVERIFY(!button->property("tipShown").toBool());
        QVERIFY(model().undo()->pending().contains(pid));
    }

    void aFailedSendShowsTheDraftAgain()
    {
        model().undo()->later(QStringLiteral("dr-91d2e0"));
        const QString pid = QStringLiteral("dr-5c01d8");
        QVERIFY(load());
        QTRY_VERIFY(shown(QStringLiteral("chiefApprove")));
        f->server->scriptReply(resolvePath, 503, "{}", 10);
        QVERIFY(harness->click(QStringLiteral("chiefApprove")));
        f->clock->advance(7);
        QVERIFY(settleUntil(
            [&] { return model().undo()->outcomes().contains(pid) && !model().undo()->inFlight().contains(pid); }));
        QCOMPARE(model().undo()->outcomes().value(pid).kind, UndoCoordinator::Outcome::Failed);
        QTRY_VERIFY(shown(QStringLiteral("chiefApprove")));
        QVERIFY(model().approval(pid));
        pictures(QStringLiteral("chief-card-failed"));
    }

    // Four drafts or more: the card counts them and opens the waiting sheet.
    void manyDraftsAreCounted()
    {
        QVERIFY(load());
        QCOMPARE(model().home()->mode(), HomeArea::Mode::Waiting);
        QTRY_VERIFY(shown(QStringLiteral("chiefSummary")));
        QCOMPARE(text(QStringLiteral("chiefSummary")), QStringLiteral("Go through all 4 in about 2 minutes."));
        QCOMPARE(harness->property(QStringLiteral("chiefEyebrow"), "line").toString(),
                 QStringLiteral("Waiting for you"));
        QVERIFY(!shown(QStringLiteral("chiefTitle")));
        pictures(QStringLiteral("chief-card-waiting"));
        QVERIFY(harness->click(QStringLiteral("chiefGoThrough")));
        QCOMPARE(model().sheet()->id(), QStringLiteral("waiting"));
    }

    // Each action of a step or a wait reaches the service once, however
    // often it is clicked, and says what it did.
    void stepActionsReachTheServiceOnce_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("sent");
        QTest::addColumn<QString>("toast");
        // Whether the item leaves the card (the second click then meets the next card).
        QTest::addColumn<bool>("moves");
        QTest::newRow("done") << "s:g-launch/t-notes"
                              << "chiefDone" << 1 << "Done. " << true;
        QTest::newRow("move to tomorrow") << "s:g-launch/t-staging"
                                          << "chiefMove" << 1 << "Moved to tomorrow, Sunday, December 7." << true;
        QTest::newRow("it came in") << "w:g-launch/t-legal"
                                    << "chiefCameIn" << 1 << "Marked done. Nothing is late." << true;
        QTest::newRow("remind me Monday")
            << "w:g-launch/t-legal"
            << "chiefRemind" << 1 << "On your list for Monday." << false; // already due on Monday: it stays
        QTest::newRow("later today") << "s:g-launch/t-notes"
                                     << "chiefStepLater" << 0 << "At the end of today's list." << true;
    }
    void stepActionsReachTheServiceOnce()
    {
        QFETCH(QString, item);
        QFETCH(QString, button);
        QFETCH(int, sent);
        QFETCH(QString, toast);
        QFETCH(bool, moves);
        for (const QString &pid : QStringList{"dr-5c01d8", "dr-7f3a1c", "dr-2b9e44", "dr-91d2e0"})
            model().undo()->later(pid);
        bringFirst(item);
        QVERIFY(load());
        QTRY_VERIFY(shown(button));
        QCOMPARE(text(QStringLiteral("chiefTitle")), model().home()->itemLine(item));
        if (QTest::currentDataTag() == QLatin1String("done"))
            pictures(QStringLiteral("chief-card-step"));
        if (QTest::currentDataTag() == QLatin1String("it came in"))
            pictures(QStringLiteral("chief-card-waiting-on"));
        const int before = writes(taskSetPath);
        const int homeReads = writes(crewPath);
        // The card has come to rest, as it has when a person reaches it: a
        // slow machine still draws the load's move when the click comes.
        QVERIFY(restBeforeClicking());
        if (moves)
            doubleClick(button);
        else
            QVERIFY(harness->click(button));
        QTRY_VERIFY(model().toast().has_value());
        QVERIFY2(model().toast()->text.startsWith(toast), qPrintable(model().toast()->text));
        if (sent > 0)
            QVERIFY(settleUntil([&] { return writes(taskSetPath) >= before + sent; }));
        if (moves) {
            QTRY_VERIFY2_WITH_TIMEOUT(model().home()->cardItemId() != item, qPrintable(afterMove(item)), 20000);
            // Once the service answered and the home was read again, the step stays off the card.
            QVERIFY(sent == 0
                    || settleUntil(
                        [&] {
                            return writes(crewPath) > homeReads && model().goalEdits()->isSettled()
                                && !model().crew()->isLoading();
                        },
                        20000));
            QVERIFY2(model().home()->cardItemId() != item, qPrintable(afterMove(item)));
            // The second click met the next card while it was settling: held back.
            QVERIFY(model().nudge().has_value());
        }
        QCOMPARE(writes(taskSetPath), before + sent);
    }

    // A late step offers another day: the picker opens in the card and the
    // day picked is sent once, then the picker closes.
    void aLateStepMovesToAPickedDay()
    {
        for (const QString &pid : QStringList{"dr-5c01d8", "dr-7f3a1c", "dr-2b9e44", "dr-91d2e0"})
            model().undo()->later(pid);
        const QString item = QStringLiteral("s:g-launch/t-notes");
        bringFirst(item);
        QVERIFY(load());
        QTRY_VERIFY(shown(QStringLiteral("chiefMove")));
        QCOMPARE(harness->property(QStringLiteral("chiefMove"), "text").toString(),
                 QStringLiteral("Move to another day"));
        QVERIFY(harness->click(QStringLiteral("chiefMove")));
        QCOMPARE(model().goalsArea()->movingStep()->taskId, QStringLiteral("t-notes"));
        QTRY_VERIFY(shown(QStringLiteral("dayPicker")));
        pictures(QStringLiteral("chief-card-day-picker"));
        const int before = writes(taskSetPath);
        ChiefItemState card(&chief());
        card.setItemId(item);
        const QString day = card.dayChoices().value(1).day;
        QVERIFY2(harness->click(QStringLiteral("dayChoice_") + day), qPrintable(day));
        QVERIFY(settleUntil([&] { return writes(taskSetPath) == before + 1 && !model().goalsArea()->movingStep(); }));
        QTRY_VERIFY(!shown(QStringLiteral("dayPicker")));
    }

    // The list under the card: closed, one line sums it up; open, each row
    // acts where it stands; "Show less" closes it.
    void theListActsInPlace()
    {
        model().undo()->later(QStringLiteral("dr-91d2e0"));
        QVERIFY(load());
        QTRY_VERIFY(shown(QStringLiteral("inPlaceToggle")));
        QVERIFY(!shown(QStringLiteral("inPlaceRows")));
        QCOMPARE(text(QStringLiteral("inPlaceToggleText")), QStringLiteral("7 more when you're ready"));
        pictures(QStringLiteral("home-list-closed"));

        QVERIFY(harness->click(QStringLiteral("inPlaceToggle")));
        QTRY_VERIFY(shown(QStringLiteral("inPlaceRows")));
        QCOMPARE(text(QStringLiteral("inPlaceToggleText")), QStringLiteral("Show less"));
        const QString step = QStringLiteral("s:g-launch/t-notes");
        QTRY_VERIFY(shown(QStringLiteral("moreRow_") + step));
        QCOMPARE(text(QStringLiteral("moreRowTitle_") + step), QStringLiteral("Draft the release notes"));
        QCOMPARE(text(QStringLiteral("moreRowDetail_") + step),
                 QStringLiteral("Launch the Northwind beta · was due Friday"));
        QCOMPARE(text(QStringLiteral("moreRowDetail_w:g-launch/t-legal")),
                 QStringLiteral("Launch the Northwind beta · waiting on Jonas Weber"));
        QCOMPARE(text(QStringLiteral("moreRowDetail_a:dr-7f3a1c")),
                 ApprovalRules::kind(*model().approval(QStringLiteral("dr-7f3a1c"))).label
                     + QStringLiteral(" · today"));
        pictures(QStringLiteral("home-list-open"));

        // "Read it" opens the draft; "Done" ticks the step once.
        QVERIFY(harness->click(QStringLiteral("moreRowOpen_a:dr-7f3a1c")));
        QCOMPARE(model().sheet()->id(), QStringLiteral("read/dr-7f3a1c"));
        model().setSheet(std::nullopt);
        // Assistive technologies meet each row as one element whose action
        // bears its button's word, and that action does what the button does.
        const QList<std::pair<QString, QString>> actions{
            {step, QStringLiteral("Done")},
            {QStringLiteral("w:g-launch/t-legal"), QStringLiteral("It came in")},
            {QStringLiteral("a:dr-7f3a1c"), QStringLiteral("Read it")}};
        for (const auto &[id, word] : actions) {
            QAccessibleInterface *face
                = QAccessible::queryAccessibleInterface(harness->item(QStringLiteral("moreRow_") + id));
            QVERIFY(face && face->actionInterface());
            QCOMPARE(face->actionInterface()->actionNames(), QStringList{word});
            QCOMPARE(face->text(QAccessible::Name),
                     text(QStringLiteral("moreRowTitle_") + id) + QStringLiteral(", ")
                         + text(QStringLiteral("moreRowDetail_") + id));
        }
        QAccessible::queryAccessibleInterface(harness->item(QStringLiteral("moreRow_a:dr-7f3a1c")))
            ->actionInterface()
            ->doAction(QStringLiteral("Read it"));
        QCOMPARE(model().sheet()->id(), QStringLiteral("read/dr-7f3a1c"));
        model().setSheet(std::nullopt);
        // The rows just appeared and the sheet just went: let the list come to
        // rest first, time passing until no row moved for a while.
        const auto rested = [&] {
            f->clock->advance(0.5);
            return !model().listSettling();
        };
        QTRY_VERIFY(rested());
        const int before = writes(taskSetPath);
        QVERIFY(harness->click(QStringLiteral("moreRowAction_") + step));
        QTRY_VERIFY(model().toast().has_value());
        QVERIFY(model().toast()->text.startsWith(QStringLiteral("Done. ")));
        QVERIFY(settleUntil([&] { return writes(taskSetPath) == before + 1; }));
        QTRY_COMPARE(model().home()->more()->indexOf(step), -1);

        QVERIFY(harness->click(QStringLiteral("inPlaceToggle")));
        QTRY_VERIFY(!shown(QStringLiteral("inPlaceRows")));
    }

    // At the theme's largest text size the card's button labels grow with
    // the text and none is cut or runs out of the card.
    void atTheLargestTextSizeTheLabelsGrow_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("draft") << "a:dr-5c01d8" << QStringList{"chiefApprove", "chiefLater"};
        QTest::newRow("step") << "s:g-launch/t-notes" << QStringList{"chiefDone", "chiefMove", "chiefStepLater"};
        QTest::newRow("waiting") << "w:g-launch/t-legal" << QStringList{"chiefCameIn", "chiefRemind", "chiefStepLater"};
    }
    void atTheLargestTextSizeTheLabelsGrow()
    {
        QFETCH(QString, item);
        QFETCH(QStringList, buttons);
        const bool draft = item.startsWith(QLatin1String("a:"));
        for (const QString &pid : QStringList{"dr-5c01d8", "dr-7f3a1c", "dr-2b9e44", "dr-91d2e0"})
            if (!draft || pid == QLatin1String("dr-91d2e0"))
                model().undo()->later(pid);
        if (!draft)
            bringFirst(item);
        QVERIFY(load());
        QCOMPARE(model().home()->cardItemId(), item);
        QTRY_VERIFY(shown(buttons.first()));
        QQuickItem *card = harness->item(QStringLiteral("homeCard"));
        QVERIFY(card);
        const qreal before = card->height();
        // The size changes while the card shows, as from the View menu.
        calm().setTextScale(TextScale::steps.back());
        const int least = int(15 * TextScale::steps.back());
        QTRY_VERIFY(card->height() > before);
        // The page makes room for the grown card: the rows under it come to
        // rest one spacing below it.
        QTRY_COMPARE(sceneY(QStringLiteral("homeMore")), card->mapToScene(QPointF(0, card->height())).y() + 18);
        pictures(QStringLiteral("chief-card-largest-text-") + QString::fromLatin1(QTest::currentDataTag()));
        for (const QString &button : buttons) {
            const QString cut = labelCut(button, card, least);
            QVERIFY2(cut.isEmpty(), qPrintable(cut));
        }
        calm().setTextScale(1.0);
    }

    // The rows the tap guard watches report under their places' names.
    void rowsReportTheirFrames()
    {
        model().undo()->later(QStringLiteral("dr-91d2e0"));
        QVERIFY(load());
        QTRY_VERIFY(steadyRows(QStringLiteral("homeColumn")).contains(QStringLiteral("chief/a:dr-5c01d8")));
        QVERIFY(steadyRows(QStringLiteral("homeColumn")).contains(SteadyList::contentId));
        QVERIFY(harness->click(QStringLiteral("inPlaceToggle")));
        QTRY_VERIFY(steadyRows(QStringLiteral("homeColumn")).contains(QStringLiteral("more/s:g-launch/t-notes")));
        QVERIFY(steadyRows(QStringLiteral("homeColumn")).contains(QStringLiteral("more/a:dr-7f3a1c")));

        harness.reset();
        QVERIFY(load(todayView));
        QTRY_VERIFY(steadyRows(QStringLiteral("todayColumn")).contains(QStringLiteral("approval/dr-7f3a1c")));
        QTRY_VERIFY(steadyRows(QStringLiteral("todayColumn")).contains(QStringLiteral("next/g-launch/t-staging")));
        QVERIFY(shown(QStringLiteral("approvalCard_dr-7f3a1c")));
        pictures(QStringLiteral("today-cards"));
    }

    // Done with the last thing this visit: the all-clear moment plays, with
    // its sweep only when motion and celebrations are both allowed.
    void theAllClearMoment_data()
    {
        QTest::addColumn<bool>("reduceMotion");
        QTest::addColumn<bool>("celebrations");
        QTest::addColumn<bool>("sweeps");
        QTest::newRow("motion") << false << true << true;
        QTest::newRow("reduce motion") << true << true << false;
        QTest::newRow("celebrations off") << false << false << false;
    }
    void theAllClearMoment()
    {
        QFETCH(bool, reduceMotion);
        QFETCH(bool, celebrations);
        QFETCH(bool, sweeps);
        f->defaults->setValue(AccountArea::celebrationsKey, celebrations);
        // One step left today; once it is done the home has nothing more.
        QJsonObject &crew = f->server->state().payload(QStringLiteral("crew"));
        QJsonObject chiefPart = crew.value(QLatin1String("chief")).toObject();
        QJsonArray only;
        for (const QJsonValue &item : chiefPart.value(QLatin1String("items")).toArray())
            if (item.toObject().value(QLatin1String("taskId")).toString() == u"t-staging")
                only << item;
        chiefPart.insert(QStringLiteral("items"), only);
        chiefPart.insert(QStringLiteral("count"), 1);
        chiefPart.insert(QStringLiteral("approvals"), 0);
        crew.insert(QStringLiteral("chief"), chiefPart);
        QVERIFY(awaitTask(model().crew()->refresh(true)));
        QVERIFY(load());
        calm().setReduceMotion(reduceMotion);
        QTRY_VERIFY(shown(QStringLiteral("chiefDone")));
        QVERIFY(!harness->property(QStringLiteral("homeAllClear"), "isClear").toBool());

        chiefPart.insert(QStringLiteral("items"), QJsonArray());
        chiefPart.insert(QStringLiteral("count"), 0);
        crew.insert(QStringLiteral("chief"), chiefPart);
        QVERIFY(harness->click(QStringLiteral("chiefDone")));
        QVERIFY(settleUntil([&] { return model().home()->allClear(); }));
        QTRY_COMPARE(harness->property(QStringLiteral("homeAllClear"), "fired").toInt(), 1);
        // The sweep starts with the moment or not at all.
        QCOMPARE(harness->property(QStringLiteral("homeAllClear"), "sweeping").toBool(), sweeps);
        QVERIFY(!shown(QStringLiteral("homeCard")));
        if (sweeps)
            QTRY_VERIFY(!harness->property(QStringLiteral("homeAllClear"), "sweeping").toBool());
        if (!reduceMotion && celebrations)
            pictures(QStringLiteral("home-all-clear"));
        calm().setReduceMotion(false);
    }
};

VEZARU_TEST_GUI_MAIN(TestChiefCard)
#include "tst_chiefcard.moc"
