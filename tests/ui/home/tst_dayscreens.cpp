#include "HomeViewFixture.h"
#include "QmlHarness.h"
#include "SimulatedRun.h"
#include "TestMain.h"
#include "Theme/Calm.h"
#include "app/DraftsArea.h"
#include "app/HomeArea.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

// The assistant's page with its tray and the day's events, and the Today
// page, against the stand-in's seeded home, in light and dark.
class TestDayScreens : public QObject, public HomeViewFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<AppModelFixture>();
        f->adjust = [](AppModel::Setup &setup) { setup.windowOnScreen = [] { return true; }; };
        f->rebuild();
    }
    void cleanup()
    {
        harness.reset();
        AppModel::setShared(nullptr);
        f.reset();
    }

    void theChiefPageOpensWithItsTrayAndYourDay()
    {
        f->signIn();
        QVERIFY(load());
        QVERIFY(harness->click(QStringLiteral("talkOpen")));
        QCOMPARE(model().route(), QList<GoalRoute>{GoalRoute::chief()});
        QVERIFY(model().chiefFocus());
        QTRY_VERIFY(shown(QStringLiteral("needsYouTray")));
        QCOMPARE(harness->property(QStringLiteral("needsYouCount"), "text").toString(), QStringLiteral("9"));
        QCOMPARE(text(QStringLiteral("needsYouSummary")), QStringLiteral("4 to approve, 5 more"));
        QVERIFY(!shown(QStringLiteral("needsYouList")));
        QVERIFY(harness->click(QStringLiteral("needsYouHeader")));
        QVERIFY(shown(QStringLiteral("needsYouGoThrough")));
        QVERIFY(shown(QStringLiteral("needsYouRow_s:g-launch/t-notes")));
        // Drafts are gone through one at a time, not listed (a search for a missing item walks the whole tree).
        QCOMPARE(model().home()->tray()->indexOf(QStringLiteral("a:dr-5c01d8")), -1);

        // Your day: times in London, and a row unfolds to its details.
        QVERIFY(shown(QStringLiteral("yourDay")));
        QCOMPARE(text(QStringLiteral("yourDayTime_ev-birthday")), QStringLiteral("All day"));
        QCOMPARE(text(QStringLiteral("yourDayTime_ev-standup")), QStringLiteral("9:30 AM"));
        QVERIFY(!shown(QStringLiteral("yourDayDetails_ev-standup")));
        QVERIFY(harness->click(QStringLiteral("yourDayHeader_ev-standup")));
        QVERIFY(harness->click(QStringLiteral("yourDayHeader_ev-lunch")));
        QVERIFY(shown(QStringLiteral("yourDayDetails_ev-standup")));
        QVERIFY(shown(QStringLiteral("yourDayJoin_ev-standup")));
        QCOMPARE(harness->property(QStringLiteral("yourDayJoin_ev-standup"), "text").toString(),
                 QStringLiteral("Join on Zoom"));
        QVERIFY(shown(QStringLiteral("yourDayDetails_ev-lunch")));
        QVERIFY(!shown(QStringLiteral("yourDayJoin_ev-lunch")));
        pictures(QStringLiteral("chief-page"));

        QVERIFY(harness->click(QStringLiteral("yourDayJoin_ev-standup")));
        QCOMPARE(f->opened.last(), QUrl(QStringLiteral("https://northwind.zoom.us/j/84512093317")));
        QVERIFY(harness->click(QStringLiteral("yourDayAsk_ev-lunch")));
        QCOMPARE(model().chatPrefill(),
                 std::optional<QString>(QStringLiteral("Help me prepare for \"Lunch with Sam\" at 12:30 PM.")));
    }

    void theTodayPageShowsWhatWaitsAndWhatIsDue()
    {
        f->signIn();
        QVERIFY(load(todayView));
        QCOMPARE(text(QStringLiteral("todayDate")), QStringLiteral("Saturday, December 6"));
        QVERIFY(shown(QStringLiteral("glanceRow")));
        QCOMPARE(text(QStringLiteral("glanceWaitingText")), QStringLiteral("4 waiting for you"));
        QCOMPARE(text(QStringLiteral("glanceDueText")), model().home()->dueChip());
        QTRY_VERIFY(shown(QStringLiteral("approvalCard_dr-5c01d8")));
        QVERIFY(!shown(QStringLiteral("needsYouNothing")));
        const QString first = model().home()->nextUp()->get(0).value(QStringLiteral("rowId")).toString();
        QTRY_VERIFY(shown(QStringLiteral("nextUp_") + first));
        QVERIFY(shown(QStringLiteral("yourDay")));
        // Sections in the page's order.
        QVERIFY(sceneY(QStringLiteral("glanceRow")) < sceneY(QStringLiteral("needsYouSection")));
        QVERIFY(sceneY(QStringLiteral("needsYouSection")) < sceneY(QStringLiteral("nextUpSection")));
        QVERIFY(sceneY(QStringLiteral("nextUpSection")) < sceneY(QStringLiteral("yourDay")));
        pictures(QStringLiteral("today"));

        // The due chip scrolls "Next up" into view (its rows lie below the
        // window's edge); a tap on a row that has just moved is held back.
        const QVariantMap row = model().home()->nextUp()->get(0);
        const QString doneKey = QStringLiteral("done/") + row.value(QStringLiteral("goalId")).toString() + u'/'
            + row.value(QStringLiteral("taskId")).toString();
        const QString doneButton = QStringLiteral("nextUpDone_") + first;
        const int due = model().home()->dueCount();
        QVERIFY(sceneY(doneButton) > harness->window()->height());
        QVERIFY(harness->click(QStringLiteral("glanceDue")));
        QVERIFY(model().listSettling());
        QQuickItem *scroller = harness->item(QStringLiteral("todayScroller"));
        QVERIFY(scroller);
        const qreal target = std::min(harness->item(QStringLiteral("nextUpSection"))->y(),
                                      scroller->property("contentHeight").toReal() - scroller->height());
        QTRY_COMPARE(scroller->property("contentY").toReal(), target);
        QVERIFY(sceneY(doneButton) > 0 && sceneY(doneButton) < harness->window()->height());
        pictures(QStringLiteral("today-next-up"));
        QVERIFY(harness->click(doneButton));
        QTRY_VERIFY(model().nudge().has_value());
        QCOMPARE(model().nudge()->id, doneKey);
        QCOMPARE(model().home()->dueCount(), due);

        // Come to rest, the same tap marks the step done.
        f->clock->advance(2);
        QTRY_VERIFY(!model().listSettling());
        QVERIFY(harness->click(doneButton));
        QTRY_COMPARE(model().home()->dueCount(), due - 1);
        QCOMPARE(model().home()->nextUp()->indexOf(first), -1);
    }

    // Cancelled drafts ask why between the drafts and the steps, the smaller
    // id first; a draft sent here to be edited comes to the top of the page.
    void theTodayPageAsksWhyAndFollowsEditRequests()
    {
        f->signIn();
        DraftsArea &drafts = *model().drafts();
        for (const QString &id : {QStringLiteral("dr-7f3a1c"), QStringLiteral("dr-2b9e44")})
            QVERIFY(!drafts.tapCancel(id, false));
        f->clock->advance(7);
        QVERIFY(settleUntil([&] { return drafts.reasonAsks().size() == 2; }));
        QVERIFY(load(todayView));
        QTRY_VERIFY(shown(QStringLiteral("reasonStrip_dr-2b9e44")));
        QVERIFY(shown(QStringLiteral("reasonStrip_dr-7f3a1c")));
        QVERIFY(sceneY(QStringLiteral("needsYouSection")) < sceneY(QStringLiteral("reasonStrip_dr-2b9e44")));
        QVERIFY(sceneY(QStringLiteral("reasonStrip_dr-2b9e44")) < sceneY(QStringLiteral("reasonStrip_dr-7f3a1c")));
        QVERIFY(sceneY(QStringLiteral("reasonStrip_dr-7f3a1c")) < sceneY(QStringLiteral("nextUpSection")));

        const QString pid = QStringLiteral("dr-91d2e0");
        QTRY_VERIFY(shown(QStringLiteral("approvalCard_") + pid));
        QQuickItem *scroller = harness->item(QStringLiteral("todayScroller"));
        QVERIFY(scroller);
        QCOMPARE(scroller->property("contentY").toReal(), 0.0);
        model().requestEdit(pid);
        QVERIFY(model().listSettling());
        QQuickItem *card = harness->item(QStringLiteral("approvalCard_") + pid);
        const qreal target = std::min(card->mapToItem(harness->item(QStringLiteral("todayColumn")), QPointF(0, 0)).y(),
                                      scroller->property("contentHeight").toReal() - scroller->height());
        QVERIFY(target > 0);
        QTRY_COMPARE(scroller->property("contentY").toReal(), target);
    }

    void aMeetingLinkThatIsNotOnTheWebIsNoLink()
    {
        f->signIn();
        QJsonObject &events = f->server->state().payload(QStringLiteral("events"));
        QJsonArray list = events.value(QLatin1String("events")).toArray();
        QJsonObject standup = list[1].toObject();
        standup.insert(QStringLiteral("location"), QStringLiteral("javascript:alert(1)"));
        list[1] = standup;
        events.insert(QStringLiteral("events"), list);
        QVERIFY(awaitTask(model().events()->refresh(true)));
        QVERIFY(load());
        model().openChief(std::nullopt, false);
        QTRY_VERIFY(harness->item(QStringLiteral("yourDayHeader_ev-standup")));
        QVERIFY(harness->click(QStringLiteral("yourDayHeader_ev-standup")));
        QVERIFY(shown(QStringLiteral("yourDayDetails_ev-standup")));
        QVERIFY(!shown(QStringLiteral("yourDayJoin_ev-standup")));
        QVERIFY(f->opened.isEmpty());
    }
};

VEZARU_TEST_GUI_MAIN(TestDayScreens)
#include "tst_dayscreens.moc"
