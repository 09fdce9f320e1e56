#include "HomeViewFixture.h"
#include "QmlHarness.h"
#include "SimulatedRun.h"
#include "TestMain.h"
#include "Theme/Calm.h"
#include "app/conversation/ConversationArea.h"
#include "app/drafts/DraftsArea.h"
#include "app/home/HomeArea.h"
#include "base/TextScale.h"
#include "decisions/UndoCoordinator.h"
#include "home/NeedsNowListModel.h"

#include <QAccessible>
#include <QJsonArray>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

// The assistant's page with its tray and the day's events, and the Today
// page, against the stand-in's seeded home, in light and dark.
class TestDayScreens : public QObject, public HomeViewFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init() { makeModel(); }
    void cleanup() { dropViewAndModel(); }

    void theChiefPageOpensWithItsTrayAndYourDay()
    {
        f->signIn();
        QVERIFY(load());
        QVERIFY(harness->click(QStringLiteral("talkOpen")));
        QCOMPARE(model().route(), QList<Route>{Route::chief()});
        // The page takes the focus request: the message field has the keys.
        QTRY_VERIFY(harness->item(QStringLiteral("messageEdit"))
                    && harness->item(QStringLiteral("messageEdit"))->hasActiveFocus());
        QVERIFY(!model().chiefFocus());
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
        // The conversation on the page takes the words into its message field.
        QTRY_COMPARE(harness->property(QStringLiteral("messageEdit"), "text").toString(),
                     QStringLiteral("Help me prepare for \"Lunch with Sam\" at 12:30 PM."));
        // The caret after the words, so what the person types follows them.
        QCOMPARE(harness->property(QStringLiteral("messageEdit"), "cursorPosition").toInt(),
                 harness->property(QStringLiteral("messageEdit"), "length").toInt());
        QVERIFY(!model().conversation()->prefill());
    }

    // The tray unfolded and scrolled to its end shows its last row whole,
    // between its header and the composer, at the window's usual and smallest
    // sizes (the home stack placed as the window shell places it: beside a
    // 230-point sidebar, under a 52-point toolbar).
    void theTrayShowsItsLastRowWhole_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("1120x800") << 1120 << 800;
        QTest::newRow("820x580") << 820 << 580;
    }
    void theTrayShowsItsLastRowWhole()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        f->signIn();
        QVERIFY(load(QByteArray(R"(
import QtQuick
import VadiziRO

Item {
    width: %1
    height: %2
    property var calm: Calm
    CalmBackground {
        anchors.fill: parent
    }
    HomeStack {
        x: 230
        y: 52
        width: parent.width - 230
        height: parent.height - 52
    }
}
)")
                         .replace("%1", QByteArray::number(width))
                         .replace("%2", QByteArray::number(height))));
        harness->window()->resize(width, height);
        model().openChief(std::nullopt, false);
        QTRY_VERIFY(shown(QStringLiteral("needsYouTray")));
        QVERIFY(harness->click(QStringLiteral("needsYouHeader")));
        QTRY_VERIFY(shown(QStringLiteral("needsYouList")));
        const NeedsNowListModel &tray = *model().home()->tray();
        QVERIFY(tray.count() >= 2);
        const QString last
            = QStringLiteral("needsYouRow_") + tray.get(tray.count() - 1).value(QStringLiteral("itemId")).toString();
        QTRY_VERIFY(harness->item(last));

        QQuickItem *list = harness->item(QStringLiteral("needsYouList"));
        const auto top = [](QQuickItem *item) { return item->mapToScene(QPointF(0, 0)).y(); };
        const auto bottom = [](QQuickItem *item) { return item->mapToScene(QPointF(0, item->height())).y(); };
        list->setProperty("contentY", list->property("contentHeight").toReal() - list->height());
        QTRY_VERIFY2(
            bottom(harness->item(last)) <= bottom(list) + 0.5,
            qPrintable(
                QStringLiteral("row ends at %1, list at %2").arg(bottom(harness->item(last))).arg(bottom(list))));
        QVERIFY(top(harness->item(last)) >= top(list) - 0.5);
        // The tray leaves the composer on screen, below it.
        QQuickItem *composer = harness->item(QStringLiteral("chatComposer"));
        QVERIFY(composer && composer->isVisible());
        QVERIFY(bottom(list) <= top(composer));
        QVERIFY(bottom(composer) <= height);
        pictures(QStringLiteral("chief-tray-") + QString::number(width) + u'x' + QString::number(height));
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

    // At the theme's largest text size the Today page's column grows and the
    // labels of its chips and of a draft card's buttons grow without being cut.
    void atTheLargestTextSizeTheTodayPageGrows()
    {
        f->signIn();
        QVERIFY(load(todayView));
        QTRY_VERIFY(shown(QStringLiteral("approvalCard_dr-5c01d8")));
        QQuickItem *card = harness->item(QStringLiteral("approvalCard_dr-5c01d8"));
        QTRY_VERIFY(QmlHarness::findIn(card, QStringLiteral("approveButton")));
        const qreal usual = harness->item(QStringLiteral("todayColumn"))->width();
        calm().setTextScale(TextScale::steps.back());
        QVERIFY(harness->item(QStringLiteral("todayColumn"))->width() > usual);
        pictures(QStringLiteral("today-largest-text"));
        const int least = int(15 * TextScale::steps.back());
        for (const QString &button : {QStringLiteral("approveButton"), QStringLiteral("editButton"),
                                      QStringLiteral("laterButton"), QStringLiteral("cancelButton")}) {
            const QString cut = labelCut(button, card, least);
            QVERIFY2(cut.isEmpty(), qPrintable(cut));
        }
        for (const QString &chip : {QStringLiteral("glanceWaiting"), QStringLiteral("glanceDue")}) {
            QQuickItem *text = harness->item(chip + QStringLiteral("Text"));
            QVERIFY(text);
            QVERIFY(text->property("font").value<QFont>().pixelSize() >= least);
            QVERIFY(!text->property("truncated").toBool());
        }
        calm().setTextScale(1.0);
    }

    // A due step reads as one element whose own action is "Mark done": held
    // back while the list moves, like the button, then marking the step done.
    void aDueStepIsMarkedDoneThroughItsAccessibleAction()
    {
        f->signIn();
        QVERIFY(load(todayView));
        QTRY_VERIFY(model().home()->nextUp()->count() > 0);
        const QVariantMap row = model().home()->nextUp()->get(0);
        const QString first = row.value(QStringLiteral("rowId")).toString();
        QTRY_VERIFY(shown(QStringLiteral("nextUp_") + first));
        QAccessibleInterface *face
            = QAccessible::queryAccessibleInterface(harness->item(QStringLiteral("nextUp_") + first));
        QVERIFY(face && face->actionInterface());
        QCOMPARE(face->role(), QAccessible::ListItem);
        QCOMPARE(face->text(QAccessible::Name),
                 row.value(QStringLiteral("title")).toString() + QStringLiteral(", ")
                     + row.value(QStringLiteral("detail")).toString());
        const QString markDone = QStringLiteral("Mark done");
        QCOMPARE(face->actionInterface()->actionNames(), QStringList{markDone});
        const int due = model().home()->dueCount();

        // Taps are held while the page scrolls to a section.
        QVERIFY(harness->click(QStringLiteral("glanceDue")));
        face->actionInterface()->doAction(markDone);
        QTRY_VERIFY(model().nudge().has_value());
        QCOMPARE(model().nudge()->id,
                 QStringLiteral("done/") + row.value(QStringLiteral("goalId")).toString() + u'/'
                     + row.value(QStringLiteral("taskId")).toString());
        QCOMPARE(model().home()->dueCount(), due);

        f->clock->advance(2);
        QTRY_VERIFY(!model().listSettling());
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(model().home()->dueCount(), due); // not one of the row's actions
        face->actionInterface()->doAction(markDone);
        QTRY_COMPARE(model().home()->dueCount(), due - 1);
        QCOMPARE(model().home()->nextUp()->indexOf(first), -1);
    }

    // Cancelled drafts ask why in the drafts' section, in their cards' order,
    // before the steps; a draft sent here to be edited comes to the top of the page.
    void theTodayPageAsksWhyAndFollowsEditRequests()
    {
        f->signIn();
        DraftsArea &drafts = *model().drafts();
        const QStringList listed = model().home()->visibleDrafts();
        for (const QString &id : {QStringLiteral("dr-7f3a1c"), QStringLiteral("dr-2b9e44")})
            QVERIFY(!drafts.tapCancel(id, false));
        f->clock->advance(7);
        QVERIFY(settleUntil([&] { return drafts.reasonAsks().size() == 2; }));
        QVERIFY(load(todayView));
        QTRY_VERIFY(shown(QStringLiteral("reasonStrip_dr-2b9e44")));
        QVERIFY(shown(QStringLiteral("reasonStrip_dr-7f3a1c")));
        const bool sevenFirst = listed.indexOf(QStringLiteral("dr-7f3a1c")) < listed.indexOf(QStringLiteral("dr-2b9e44"));
        const QString first = sevenFirst ? QStringLiteral("reasonStrip_dr-7f3a1c") : QStringLiteral("reasonStrip_dr-2b9e44");
        const QString second = sevenFirst ? QStringLiteral("reasonStrip_dr-2b9e44") : QStringLiteral("reasonStrip_dr-7f3a1c");
        QVERIFY(sceneY(QStringLiteral("needsYouSection")) < sceneY(first));
        QVERIFY(sceneY(first) < sceneY(second));
        QVERIFY(sceneY(second) < sceneY(QStringLiteral("nextUpSection")));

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

    // A draft cancelled on Today asks why where its card stood, between the
    // cards around it, and the page brings the question into view.
    void aCancelledDraftAsksWhyInItsCardsPlace()
    {
        f->signIn();
        QVERIFY(load(shortToday));
        const QStringList cards = model().home()->visibleDrafts();
        QVERIFY(cards.size() >= 3);
        const QString gone = cards.at(1);
        const QString strip = QStringLiteral("reasonStrip_") + gone;
        QTRY_VERIFY(shown(QStringLiteral("approvalCard_") + gone));
        QQuickItem *scroller = harness->item(QStringLiteral("todayScroller"));
        QVERIFY(scroller);
        QVERIFY(!model().drafts()->tapCancel(gone, false));
        f->clock->advance(7);
        QVERIFY(settleUntil([&] { return model().undo()->reasonAsks().contains(gone); }));
        f->dropServedDraft(gone);
        QVERIFY(awaitTask(model().approvals()->refresh(true)));
        QTRY_VERIFY(!shown(QStringLiteral("approvalCard_") + gone));
        QTRY_VERIFY(shown(strip));
        QVERIFY2(sceneY(QStringLiteral("approvalCard_") + cards.at(0)) < sceneY(strip)
                     && sceneY(strip) < sceneY(QStringLiteral("approvalCard_") + cards.at(2)),
                 qPrintable(QStringLiteral("%1 %2 %3")
                                .arg(sceneY(QStringLiteral("approvalCard_") + cards.at(0)))
                                .arg(sceneY(strip))
                                .arg(sceneY(QStringLiteral("approvalCard_") + cards.at(2)))));
        // Whole within the page's view.
        QQuickItem *asked = harness->item(strip);
        const auto inView = [&] {
            const QRectF box = asked->mapRectToItem(scroller, QRectF(0, 0, asked->width(), asked->height()));
            return box.top() >= 0 && box.bottom() <= scroller->height();
        };
        QTRY_VERIFY(inView());
        pictures(QStringLiteral("today-reason-in-place"));
    }

    // The Today page's cards and reason strips are rows keyed by draft id: a
    // draft put off or a strip answered takes its own row away and the others
    // stay the same items (their state kept), in their order.
    void todayRowsKeepTheirItemsWhenTheListMoves()
    {
        f->signIn();
        DraftsArea &drafts = *model().drafts();
        for (const QString &id : {QStringLiteral("dr-7f3a1c"), QStringLiteral("dr-2b9e44")})
            QVERIFY(!drafts.tapCancel(id, false));
        f->clock->advance(7);
        QVERIFY(settleUntil([&] { return drafts.reasonAsks().size() == 2; }));
        QVERIFY(load(todayView));
        const QStringList cards = model().home()->visibleDrafts();
        QVERIFY(cards.size() >= 2);
        QTRY_VERIFY(shown(QStringLiteral("approvalCard_") + cards.last()));
        QTRY_VERIFY(shown(QStringLiteral("reasonStrip_dr-7f3a1c")));
        const QPointer<QQuickItem> lastCard = harness->item(QStringLiteral("approvalCard_") + cards.last());
        const QPointer<QQuickItem> laterStrip = harness->item(QStringLiteral("reasonStrip_dr-7f3a1c"));
        // On screen: the card sits in its row, which is what moves.
        const auto screenY = [&] { return lastCard->mapToScene(QPointF(0, 0)).y(); };
        const qreal cardY = screenY();

        model().undo()->later(cards.first());
        QTRY_VERIFY(!shown(QStringLiteral("approvalCard_") + cards.first()));
        QVERIFY(lastCard);
        QCOMPARE(harness->item(QStringLiteral("approvalCard_") + cards.last()), lastCard.data());
        QTRY_VERIFY(screenY() < cardY);

        // Come to rest (taps on a list that just moved are held), Skip closes one ask.
        f->clock->advance(2);
        QTRY_VERIFY(!model().listSettling());
        drafts.sendReason(QStringLiteral("dr-2b9e44"), QString());
        QTRY_VERIFY(!harness->item(QStringLiteral("reasonStrip_dr-2b9e44")));
        QVERIFY(laterStrip);
        QCOMPARE(harness->item(QStringLiteral("reasonStrip_dr-7f3a1c")), laterStrip.data());
        pictures(QStringLiteral("today-after-moves"));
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
