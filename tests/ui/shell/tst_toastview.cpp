#include "Controls/Announcer.h"
#include "ShellTestKit.h"
#include "TestMain.h"
#include "app/DisplaySettings.h"
#include "base/TextScale.h"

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
    // children over their parent, a higher z first among siblings.
    static QQuickItem *topmostAt(QQuickItem *item, const QPointF &scene)
    {
        QList<QQuickItem *> kids = item->childItems();
        std::stable_sort(kids.begin(), kids.end(), [](QQuickItem *a, QQuickItem *b) { return a->z() < b->z(); });
        for (auto kid = kids.rbegin(); kid != kids.rend(); ++kid) {
            if (!(*kid)->isVisible() || (*kid)->opacity() <= 0)
                continue;
            if (QQuickItem *hit = topmostAt(*kid, scene))
                return hit;
        }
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
        const qreal foot = w.harness->window()->height();
        QTRY_COMPARE(qRound(frameOf(toast).bottom()), qRound(foot - 18));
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

    // A screen reader hears each toast once, as it comes: one that takes
    // another's place too, even with the same words; its going says nothing.
    void eachToastIsReadOutAsItComes()
    {
        ShellWindow w;
        start(w);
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
