/*
 * Drives the app model through OfflineModel, with a clock that moves only when a test advances it,
 * so the short-lived holds can be checked on either side of their deadlines. A hold on taps starts
 * from a call or from a list layout that changed; while it lasts, a guarded tap is dropped and
 * leaves a log line and a nudge instead. Toasts feed two other parts: a band that holds taps where
 * the toast was, and the Undo item of the drafts area. Expected log lines have to be registered
 * before the call that writes them. The text size tests rebuild the model to make it read the
 * stored value again.
 */
#include "OfflineModel.h"
#include "TaskWait.h"
#include "TestMain.h"
#include "app/common/DisplaySettings.h"
#include "app/drafts/DraftsArea.h"
#include "fakes/FakeOwnerAuth.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using Verb = TapGuard::Verb;

// Taps, nudges, the toast band, text size and the Undo item, without a service.
class TestAppModelTaps : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeOwnerAuth> m_auth;
    // Declared after m_auth because it is built with a raw pointer to it: members are destroyed in
    // reverse order, so the model goes first even without cleanup().
    std::unique_ptr<OfflineModel> m_off;

    // A function with a pointer parameter, not a capturing coroutine lambda: the coroutine frame
    // copies the pointer, while captures would die with the lambda. The counter has to outlive the
    // task.
    static QCoro::Task<> noteUndo(int *runs)
    {
        ++*runs;
        co_return;
    }

    // Gives 1 when guardTap ran the action and 0 when it held the tap back. The action refers to a
    // local, so it must run before guardTap returns or not at all.
    int guarded(Verb verb, const QString &key)
    {
        int runs = 0;
        m_off->model->guardTap(verb, key, [&runs] { ++runs; });
        return runs;
    }

private Q_SLOTS:
    void init()
    {
        m_auth = std::make_unique<FakeOwnerAuth>();
        m_off = std::make_unique<OfflineModel>(m_auth.get());
    }
    void cleanup()
    {
        // The model holds a pointer to the auth, so it has to be gone before the auth is.
        m_off.reset();
        m_auth.reset();
    }

    void heldTapIsDroppedLoggedAnnouncedAndNudged()
    {
        QSignalSpy announced(m_off->model.get(), &AppModel::announce);
        m_off->model->holdTaps(0); // quiet until 0.8 s
        advanceSettled(*m_off->clock, 0.5);
        // The test also fails if this exact line is not logged. It names "approve" but not the
        // draft's id.
        QTest::ignoreMessage(QtInfoMsg, "held back a tap on approve: the screen moved under it a moment ago");
        QCOMPARE(guarded(Verb::Approve, "approve/dr-1"), 0);
        QCOMPARE(announced.count(), 1);
        QCOMPARE(announced.first().first().toString(), QStringLiteral("One moment"));
        QCOMPARE(m_off->model->nudge()->id, QStringLiteral("approve/dr-1"));
        // Undo is never held back.
        QCOMPARE(guarded(Verb::Undo, "undo/dr-1"), 1);
        // 0.5 s + 0.4 s = 0.9 s, just past the 0.8 s deadline, so the same tap now runs.
        advanceSettled(*m_off->clock, 0.4);
        QCOMPARE(guarded(Verb::Approve, "approve/dr-1"), 1);
    }

    // The logged name is the first part between slashes that is not empty: "/later/dr-2" gives
    // "later". A key with no such part, such as "//", is logged whole.
    void logNamesOnlyTheKeysPrefix_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("logged");
        QTest::newRow("prefix and id") << "approve/dr-9"
                                       << "approve";
        QTest::newRow("no slash") << "refresh"
                                  << "refresh";
        QTest::newRow("leading slash") << "/later/dr-2"
                                       << "later";
        QTest::newRow("only slashes") << "//"
                                      << "//";
    }

    void logNamesOnlyTheKeysPrefix()
    {
        QFETCH(QString, key);
        QFETCH(QString, logged);
        QTest::ignoreMessage(
            QtInfoMsg,
            qPrintable(QStringLiteral("held back a tap on %1: the screen moved under it a moment ago").arg(logged)));
        // Called directly, this logs and nudges without any hold in force. The nudge keeps the
        // full key, since the view has to find the control by it; only the log is shortened.
        m_off->model->holdBackTap(key);
        QCOMPARE(m_off->model->nudge()->id, key);
    }

    void nudgeStaysUntilAfterTheLastHoldBack()
    {
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("held back a tap"));
        m_off->model->holdBackTap("done/s1");
        const QUuid first = m_off->model->nudge()->token;
        advanceSettled(*m_off->clock, 1.0);
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("held back a tap"));
        // Created after the first hold-back, so it counts the second one alone.
        QSignalSpy nudges(m_off->model.get(), &AppModel::nudgeChanged);
        m_off->model->holdBackTap("done/s1");
        // Same control, new nudge.
        QCOMPARE(nudges.count(), 1);
        // The id is the same for both nudges, so the token is what tells a repeated nudge from the
        // one before.
        QVERIFY(m_off->model->nudge()->token != first);
        advanceSettled(*m_off->clock, 1.1);
        QVERIFY(m_off->model->nudge()); // 2.1 s: the first timer found a newer nudge
        // Now at 2.25 s, which is 1.25 s after the second hold-back at 1.0 s, and the nudge is
        // gone.
        advanceSettled(*m_off->clock, 0.15);
        QVERIFY(!m_off->model->nudge());
    }

    // A second hold at 0.5 s moves the end from 0.8 s to 1.3 s. The list is still settling at 1.25
    // s and has stopped at 1.35 s, and the extension itself sends no change signal.
    void settlingLastsUntilTheLatestQuietDeadline()
    {
        QSignalSpy settling(m_off->model.get(), &AppModel::listSettlingChanged);
        m_off->model->holdTaps(0);
        QVERIFY(m_off->model->listSettling());
        advanceSettled(*m_off->clock, 0.5);
        m_off->model->holdTaps(0); // quiet until 1.3 s
        advanceSettled(*m_off->clock, 0.75);
        QVERIFY(m_off->model->listSettling());
        advanceSettled(*m_off->clock, 0.1);
        QVERIFY(!m_off->model->listSettling());
        QCOMPARE(settling.count(), 2); // on once, off once
    }

    void rowsMovingUnderThePointerHoldTaps()
    {
        const QUuid view = QUuid::createUuid();
        // When "a" leaves, "b" moves from y 40 to y 0, so a tap meant for "a" would land on "b".
        const QHash<QString, QRectF> before{{"a", QRectF(0, 0, 100, 40)}, {"b", QRectF(0, 40, 100, 40)}};
        const QHash<QString, QRectF> after{{"b", QRectF(0, 0, 100, 40)}};
        m_off->model->listAppeared("home", view);
        // The first layout after the list appears is only the baseline to compare with, so it
        // holds nothing.
        m_off->model->noteListLayout("home", view, before, 1);
        QVERIFY(!m_off->model->listSettling());
        m_off->model->noteListLayout("home", view, after, 1);
        QVERIFY(m_off->model->listSettling());
        // The probe lies at the top left, where "b" has just arrived. Undo passes at the same spot
        // because it is exempt from holds.
        QVERIFY(m_off->model->isTapHeld(Verb::Approve, QRectF(0, 0, 10, 10)));
        QVERIFY(!m_off->model->isTapHeld(Verb::Undo, QRectF(0, 0, 10, 10)));
        advanceSettled(*m_off->clock, 0.9);
        QVERIFY(!m_off->model->listSettling());
        QVERIFY(!m_off->model->isTapHeld(Verb::Approve, QRectF(0, 0, 10, 10)));
    }

    // The toast covers y 500 to 540, so a control at y 510 to 530 is over it. The empty frame
    // starts inside that band but has no area, and counts as not over it.
    void toastBandHoldsOnlyControlsOverTheToast_data()
    {
        QTest::addColumn<QRectF>("frame"); // null: no frame
        QTest::addColumn<bool>("held");
        QTest::newRow("over the toast") << QRectF(10, 510, 40, 20) << true;
        QTest::newRow("elsewhere") << QRectF(10, 100, 40, 20) << false;
        QTest::newRow("no frame") << QRectF() << false;
        QTest::newRow("empty frame") << QRectF(10, 510, 0, 0) << false;
    }

    void toastBandHoldsOnlyControlsOverTheToast()
    {
        QFETCH(QRectF, frame);
        QFETCH(bool, held);
        int runs = 0;
        m_off->model->showToast("Snoozed",
                                {.undoLabel = QStringLiteral("Undo"), .undo = [&runs] { return noteUndo(&runs); }});
        // The frame is noted while the toast is up, because the band that stays after dismissal is
        // taken from it.
        m_off->model->noteToastFrame(QRectF(0, 500, 300, 40));
        m_off->model->dismissToast();
        // Dismissing a toast does not make the list settle. The band is a separate hold, limited
        // to the place the toast had.
        QVERIFY(!m_off->model->listSettling());
        QVERIFY(m_off->model->toastBandActive());
        QCOMPARE(m_off->model->tapHeld("approve", frame), held);
        // The band has run out after 1.2 s, also for the control that was over the toast.
        // Dismissing must not have run the undo, so runs stays 0.
        advanceSettled(*m_off->clock, 1.2);
        QVERIFY(!m_off->model->tapHeld("approve", frame));
        QCOMPARE(runs, 0);
    }

    void textScaleSnapsAndWritesOnlyOnChange_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("asked");
        QTest::addColumn<double>("expected");
        QTest::addColumn<bool>("written");
        // 1.2 is 0.05 from the step 1.15 and 0.1 from 1.3, so it snaps down.
        QTest::newRow("between steps") << 1.0 << 1.2 << 1.15 << true;
        QTest::newRow("a tie keeps the lower") << 1.0 << 1.625 << 1.5 << true;
        QTest::newRow("too large") << 1.0 << 3.0 << 1.75 << true;
        // Starts at 1.3 so that falling back to 1.0 is a real change; from 1.0 nothing would be
        // written.
        QTest::newRow("too small") << 1.3 << 0.2 << 1.0 << true;
        QTest::newRow("not finite") << 1.3 << qQNaN() << 1.0 << true;
        QTest::newRow("already there") << 1.75 << 1.75 << 1.75 << false;
        QTest::newRow("actual size at 1.0") << 1.0 << 1.0 << 1.0 << false;
    }

    void textScaleSnapsAndWritesOnlyOnChange()
    {
        QFETCH(double, start);
        QFETCH(double, asked);
        QFETCH(double, expected);
        QFETCH(bool, written);
        // A stored scale is read when the model is built, so it is set first and the model built
        // again. 1.0 is what a model has with nothing stored.
        if (start != 1.0) {
            m_off->defaults->setValue("vezaru.textScale", start);
            m_off->build();
        }
        QCOMPARE(m_off->model->display()->textScale(), start);
        // With the key removed, its presence afterwards shows whether setTextScale wrote. The
        // model keeps its current scale, so asking for 1.75 at 1.75 still counts as no change.
        m_off->defaults->remove("vezaru.textScale");
        QSignalSpy changed(m_off->model->display(), &DisplaySettings::textScaleChanged);
        m_off->model->display()->setTextScale(asked);
        QCOMPARE(m_off->model->display()->textScale(), expected);
        QCOMPARE(changed.count(), written ? 1 : 0);
        QCOMPARE(m_off->defaults->contains("vezaru.textScale"), written);
        if (written)
            QCOMPARE(m_off->defaults->value("vezaru.textScale").toDouble(), expected);
    }

    void textSizeCommandsStopAtTheEnds()
    {
        QVERIFY(!m_off->model->display()->canShrinkText());
        m_off->model->display()->smallerText();
        QCOMPARE(m_off->model->display()->textScale(), 1.0);
        // Commands past the largest step change nothing, so more of them than needed still end at
        // 1.75.
        for (int i = 0; i < 6; ++i)
            m_off->model->display()->biggerText();
        QCOMPARE(m_off->model->display()->textScale(), 1.75);
        QVERIFY(!m_off->model->display()->canGrowText());
        m_off->model->display()->smallerText();
        QCOMPARE(m_off->model->display()->textScale(), 1.5);
        m_off->model->display()->actualTextSize();
        QCOMPARE(m_off->model->display()->textScale(), 1.0);
        // A stored value that is no step reads as its nearest step.
        m_off->defaults->setValue("vezaru.textScale", 1.4);
        // The rebuilt model reads 1.4, which lies midway between the steps 1.3 and 1.5, and takes
        // the lower.
        m_off->build();
        QCOMPARE(m_off->model->display()->textScale(), 1.3);
    }

    void undoItemFallsBackToTheToast_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("menu");
        QTest::addColumn<QString>("title"); // empty: none
        QTest::newRow("named") << "Snooze" << true << "Undo Snooze";
        QTest::newRow("unnamed") << "" << true << "Undo";
        // menuUndo set to false keeps the undo out of the menu only; the toast still offers it.
        QTest::newRow("kept out of the menu") << "Snooze" << false << "";
    }

    void undoItemFallsBackToTheToast()
    {
        QFETCH(QString, name);
        QFETCH(bool, menu);
        QFETCH(QString, title);
        int runs = 0;
        // Attached before the toast is shown: a toast with a menu title gives one change when it
        // appears and a second when its undo is used.
        QSignalSpy titles(m_off->model->drafts(), &DraftsArea::undoActionTitleChanged);
        m_off->model->showToast(
            "Snoozed", {.undoLabel = QStringLiteral("Undo"), .undoName = name, .menuUndo = menu, .undo = [&runs] {
                            return noteUndo(&runs);
                        }});
        QCOMPARE(m_off->model->drafts()->undoActionTitle().value_or(QString()), title);
        QCOMPARE(titles.count(), title.isEmpty() ? 0 : 1);
        // No decision has been taken in this test, so undoLastDecision has only the toast to fall
        // back on.
        awaitTask(m_off->model->undoLastDecision());
        if (title.isEmpty()) {
            // Nothing for the menu: the toast and its undo stay.
            QVERIFY(m_off->model->toast());
            QCOMPARE(runs, 0);
        } else {
            QVERIFY(!m_off->model->toast());
            QCOMPARE(runs, 1);
            QVERIFY(!m_off->model->drafts()->undoActionTitle());
            QCOMPARE(titles.count(), 2);
        }
    }

    void menuUndoChosenOnTheDraftsAreaRunsTheToastsUndo()
    {
        int runs = 0;
        m_off->model->showToast("Snoozed", {.undoLabel = QStringLiteral("Undo"),
                                            .undoName = QStringLiteral("Snooze"),
                                            .menuUndo = true,
                                            .undo = [&runs] { return noteUndo(&runs); }});
        DraftsArea *drafts = m_off->model->drafts();
        QVERIFY(drafts->hasUndoAction());
        // Read by property name, the way a QML binding reads it, so a renamed property fails here
        // and not just in the view.
        QCOMPARE(drafts->property("undoActionTitle").toString(), QStringLiteral("Undo Snooze"));
        // chooseUndo hands back no task to wait for, so the result is polled for.
        drafts->chooseUndo();
        QTRY_COMPARE(runs, 1);
        QVERIFY(!m_off->model->toast());
        QVERIFY(!drafts->hasUndoAction());
    }

    void lockNeedsASession()
    {
        QTest::ignoreMessage(QtInfoMsg, "lock skipped: lock off or signed out");
        awaitTask(m_off->model->lock());
        QVERIFY(!m_off->model->locked());
        // Without a session the lock stops before it reaches the owner check, so the fake has
        // recorded no call.
        QVERIFY(m_auth->calls().isEmpty());
        // Nothing to open either.
        awaitTask(m_off->model->unlock());
        QCOMPARE(m_auth->evaluations(), 0);
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in a source file.
VEZARU_TEST_MAIN(TestAppModelTaps)
#include "tst_appmodeltaps.moc"
