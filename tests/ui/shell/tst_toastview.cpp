#include "Controls/Announcer.h"
#include "ShellTestKit.h"
#include "TestMain.h"
#include "app/common/DisplaySettings.h"
#include "base/TextScale.h"
#include "app/nav/WindowPlaces.h"
#include "groups/GroupsModel.h"

#include <QSignalSpy>

#include <algorithm>

// The toast in the window: its undo button is held back for its first half
// second, then undoes; the toast reports where it is, is read out as it
// comes, and goes by itself.
class TestToastView : public QObject
{
    Q_OBJECT

    static void start(ShellWindow &w)
    {
        w.f.signIn();
        QVERIFY(w.load());
        QVERIFY(w.item("windowShell"));
        QVERIFY(!w.shows("toast"));
    }

    static QRectF frameOf(const QQuickItem *item)
    {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }
    // The item a click at `scene` meets first: the highest shown item there,
    // children over their parent, a higher z first among siblings; the
    // popups' overlay only through what it holds. With `takers`, only an item
    // that takes mouse buttons: the one the click goes to.
    static QQuickItem *topmostAt(QQuickItem *item, const QPointF &scene, bool takers = false)
    {
        QList<QQuickItem *> kids = item->childItems();
        std::stable_sort(kids.begin(), kids.end(), [](QQuickItem *a, QQuickItem *b) { return a->z() < b->z(); });
        for (auto kid = kids.rbegin(); kid != kids.rend(); ++kid) {
            if (!(*kid)->isVisible() || (*kid)->opacity() <= 0)
                continue;
            if (QQuickItem *hit = topmostAt(*kid, scene, takers))
                return hit;
        }
        if (item->inherits("QQuickOverlay") || (takers && item->acceptedMouseButtons() == Qt::NoButton))
            return nullptr;
        return item->contains(item->mapFromScene(scene)) ? item : nullptr;
    }

    // A toast whose undo counts its runs.
    static AppModel::ToastOptions countingUndo(int &undone)
    {
        AppModel::ToastOptions options;
        options.undoLabel = QStringLiteral("Undo");
        options.undo = [&undone]() -> QCoro::Task<> {
            ++undone;
            co_return;
        };
        return options;
    }

private Q_SLOTS:
    void undoIsHeldBackForHalfASecondThenUndoes()
    {
        ShellWindow w;
        start(w);
        int undone = 0;
        w.model().showToast(QStringLiteral("Back in about three hours."), countingUndo(undone));
        QTRY_VERIFY(w.shows("toast"));
        QCOMPARE(w.text("toastText"), QStringLiteral("Back in about three hours."));
        QVERIFY(w.shows("toastUndo"));
        QVERIFY(w.item("toast")->width() <= 560);

        // A click in the first half second only says "One moment".
        QVERIFY(w.click("toastUndo"));
        QCOMPARE(undone, 0);
        QVERIFY(w.model().toast());
        QCOMPARE(w.model().nudge()->id, QStringLiteral("toast"));
        QTRY_VERIFY(w.harness->property("toastUndoGate", "nudged").toBool());
        w.pictures(QStringLiteral("toast-held"));

        advanceSettled(*w.f.clock, 0.6);
        QVERIFY(w.model().toastArmed());
        QVERIFY(w.click("toastUndo"));
        QVERIFY(settleUntil([&] { return undone == 1; }));
        QVERIFY(!w.model().toast());
        // The frame it reported is held for a moment after it goes.
        QVERIFY(w.model().toastBandActive());
        QTRY_VERIFY(!w.shows("toast"));
    }

    // A toast over an open sheet, at the largest text size: it lies above the
    // sheet and its dimming at the window's foot, and nothing under the
    // pointer moves as it comes or goes: not the page (its talk bar, its
    // cards), not the sheet. Its undo answers there.
    void aToastMovesNothingUnderThePointer()
    {
        ShellWindow w;
        start(w);
        w.model().display()->setTextScale(TextScale::steps.back());
        QTRY_COMPARE(w.shownPage(), QStringLiteral("HomePage"));
        QTRY_VERIFY(w.shows("talkBar"));
        const QString draft = w.model().approvals()->value()->items.first().id;
        w.model().setSheet(HomeSheet::readApprove(draft));
        QObject *sheet = nullptr;
        QTRY_VERIFY((sheet = w.item("sheetHost")->property("sheet").value<QObject *>())
                    && sheet->property("opened").toBool());
        QTest::qWait(300);
        const QRectF talkBar = frameOf(w.item("talkBar"));
        const QRectF page = frameOf(w.item("detailContent"));
        const QRectF sheetBox(sheet->property("x").toReal(), sheet->property("y").toReal(),
                              sheet->property("width").toReal(), sheet->property("height").toReal());
        const auto nothingMoved = [&] {
            const QRectF nowSheet(sheet->property("x").toReal(), sheet->property("y").toReal(),
                                  sheet->property("width").toReal(), sheet->property("height").toReal());
            return frameOf(w.item("talkBar")) == talkBar && frameOf(w.item("detailContent")) == page
                && nowSheet == sheetBox;
        };

        int undone = 0;
        w.model().showToast(QStringLiteral("Back in about three hours."), countingUndo(undone));
        QTRY_VERIFY(w.shows("toast"));
        QQuickItem *toast = w.item("toast");
        // It rests 18 above the talk bar, not over it.
        QTRY_COMPARE(qRound(frameOf(toast).bottom()), qRound(talkBar.top() - 18));
        // Centred under the detail pane, at most 560 wide.
        const QRectF detail = frameOf(w.item("detail"));
        QVERIFY(toast->width() <= 560);
        QCOMPARE(qRound(frameOf(toast).center().x()), qRound(detail.center().x()));
        QTest::qWait(400);
        QVERIFY2(nothingMoved(), qPrintable(QString::number(frameOf(w.item("talkBar")).top()) + QLatin1String(" was ")
                                            + QString::number(talkBar.top())));
        // A click there meets the toast, not the sheet's dimming.
        const QPointF centre = frameOf(toast).center();
        QQuickItem *hit = topmostAt(w.harness->window()->contentItem(), centre);
        QVERIFY2(hit == toast || toast->isAncestorOf(hit), hit ? hit->metaObject()->className() : "nothing");
        w.pictures(QStringLiteral("toast-over-sheet"));

        advanceSettled(*w.f.clock, 0.6);
        QVERIFY(w.model().toastArmed());
        QVERIFY(w.click("toastUndo"));
        QVERIFY(settleUntil([&] { return undone == 1; }));
        QTRY_VERIFY(!w.shows("toast"));
        QTest::qWait(400);
        QVERIFY(nothingMoved());
        // A press aimed at the toast just after it went is held back.
        QVERIFY(w.model().toastBandActive());
    }

    // A page's foot keeps its controls: the toast rests above the talk bar, a
    // composer or a goal's foot, never over its Send, at every text size,
    // and the bar stays where it was. A window without such a bar has the
    // toast at its foot.
    void aToastLeavesThePageFootUncovered_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("largest");
        for (const bool largest : {false, true}) {
            const char *size = largest ? "largest" : "1";
            QTest::addRow("home talk bar, %s", size) << "home" << "talkBar" << "talkMicrophone" << largest;
            QTest::addRow("chief composer, %s", size) << "chief" << "chatComposer" << "micButton" << largest;
            QTest::addRow("group composer, %s", size) << "group" << "groupComposer" << "groupSend" << largest;
            QTest::addRow("goal foot, %s", size) << "goal" << "goalFoot" << "goalComposerField" << largest;
        }
    }
    void aToastLeavesThePageFootUncovered()
    {
        QFETCH(QString, place);
        QFETCH(QString, bar);
        QFETCH(QString, press);
        QFETCH(bool, largest);
        ShellWindow w;
        start(w);
        if (largest)
            w.model().display()->setTextScale(TextScale::steps.back());
        if (place == u"chief") {
            w.model().setRoute(WindowPlaces::path(WindowPlace::chief()));
        } else if (place == u"group") {
            w.model().groups()->reload();
            QTRY_VERIFY(!w.model().groups()->groups().isEmpty());
            w.model().setRoute(WindowPlaces::path(WindowPlace::group(w.model().groups()->groups().constFirst().id)));
            QTRY_VERIFY(w.shows("rulesAccept"));
            QVERIFY(w.click("rulesAccept"));
            QTRY_VERIFY(!w.shows("rulesAccept"));
        } else if (place == u"goal") {
            w.model().setRoute(WindowPlaces::path(WindowPlace::goal(QStringLiteral("g-launch"))));
        }
        QTRY_VERIFY(w.shows(bar));
        QTRY_VERIFY(w.shows(press));
        QTest::qWait(300);
        const QRectF before = frameOf(w.item(bar));

        int undone = 0;
        w.model().showToast(QStringLiteral("Done. 2 of 6. Moved to tomorrow, Tuesday, March 3, with its reminder."),
                            countingUndo(undone));
        QTRY_VERIFY(w.shows("toast"));
        QTest::qWait(400);
        const QRectF toast = frameOf(w.item("toast"));
        const QRectF now = frameOf(w.item(bar));
        QCOMPARE(now, before);
        QVERIFY2(toast.bottom() <= now.top(), qPrintable(QStringLiteral("toast to %1, bar from %2")
                                                             .arg(toast.bottom())
                                                             .arg(now.top())));
        // A click on the bar's control meets that control.
        QQuickItem *target = w.item(press);
        const QPointF centre = frameOf(target).center();
        QQuickItem *hit = topmostAt(w.harness->window()->contentItem(), centre, true);
        QVERIFY2(hit && (hit == target || target->isAncestorOf(hit) || hit->isAncestorOf(target)),
                 hit ? hit->metaObject()->className() : "nothing");
        w.pictures(QStringLiteral("toast-over-%1-%2").arg(place, largest ? QStringLiteral("largest") : QStringLiteral("1")));
    }

    // A screen reader hears each toast once, as it comes: one that takes
    // another's place too, even with the same words; its going says nothing.
    void eachToastIsReadOutAsItComes()
    {
        ShellWindow w;
        start(w);
        // The window makes its toast with the first one, which is read out all the same.
        QVERIFY(!w.harness->find(QStringLiteral("toastLayer")));
        QSignalSpy said(Announcer::instance(), &Announcer::announced);
        w.model().showToast(QStringLiteral("Saved."));
        QTRY_VERIFY(w.shows("toast"));
        w.model().showToast(QStringLiteral("Back in about three hours."));
        w.model().showToast(QStringLiteral("Back in about three hours."));
        QTRY_COMPARE(w.text("toastText"), QStringLiteral("Back in about three hours."));
        advanceSettled(*w.f.clock, 6.1, 0.2);
        QVERIFY(!w.model().toast());
        QTRY_VERIFY(!w.shows("toast"));
        QStringList texts;
        for (const QList<QVariant> &one : said)
            texts.append(one.first().toString());
        QCOMPARE(texts, (QStringList{QStringLiteral("Saved."), QStringLiteral("Back in about three hours."),
                                     QStringLiteral("Back in about three hours.")}));
    }

    void toastWithoutUndoGoesByItself()
    {
        ShellWindow w;
        start(w);
        w.model().showToast(QStringLiteral("Saved."));
        QTRY_VERIFY(w.shows("toast"));
        QVERIFY(!w.shows("toastUndo"));
        w.pictures(QStringLiteral("toast"));
        advanceSettled(*w.f.clock, 6.1, 0.2);
        QVERIFY(!w.model().toast());
        QTRY_VERIFY(!w.shows("toast"));
    }
};

VEZARU_TEST_GUI_MAIN(TestToastView)
#include "tst_toastview.moc"
