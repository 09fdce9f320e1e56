#include "ShellTestKit.h"
#include "TestMain.h"

// The toast in the window: its undo button is held back for its first half
// second, then undoes; the toast reports where it is, and goes by itself.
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

private Q_SLOTS:
    void undoIsHeldBackForHalfASecondThenUndoes()
    {
        ShellWindow w;
        start(w);
        int undone = 0;
        AppModel::ToastOptions options;
        options.undoLabel = QStringLiteral("Undo");
        options.undo = [&undone]() -> QCoro::Task<> {
            ++undone;
            co_return;
        };
        w.model().showToast(QStringLiteral("Back in about three hours."), options);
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
