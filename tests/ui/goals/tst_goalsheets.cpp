/*
 * Covers what opens over a goal's page and what goes on in its conversation: a sheet for a new
 * step, one for the settings, a message with its reply, dictation, and an id without a goal. The
 * tests open the page through the base class, act on items by object name and compare the page
 * with the model in f. Sheets come and go over time, so both are awaited; a closed sheet means
 * that its item is gone, not just hidden. Dictation runs on speech made by the machine itself and
 * is skipped where it cannot speak.
 */
#include "Controls/Buttons.h"
#include "GoalPageViewTest.h"
#include "KeyboardReach.h"
#include "MissingDependency.h"
#include "SpokenAudio.h"
#include "TestMain.h"
#include "app/goals/GoalsArea.h"
#include "conversation/ChatSession.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QtQuickTest/quicktest.h>

// A goal page's sheets: adding a step, the settings with rename and face; and
// the goal's conversation and a missing goal.
class TestGoalSheets : public GoalPageViewTest
{
    Q_OBJECT

private Q_SLOTS:
    void init() { setUpPage(); }
    void cleanup() { tearDownPage(); }

    // Adds a step for today. The sheet first turns to its added state and stays up until
    // addStepBack is tapped.
    void addAStep()
    {
        QVERIFY(open(QStringLiteral("g-lisbon")));
        QTRY_VERIFY(harness->item(QStringLiteral("addStep")));
        QVERIFY(tap(QStringLiteral("addStep")));
        QTRY_VERIFY(harness->item(QStringLiteral("addStepSheet")));
        // Without a title there is nothing to add, so the button starts out disabled.
        QVERIFY(!harness->item(QStringLiteral("addStepAdd"))->isEnabled());
        harness->item(QStringLiteral("addStepTitle"))->setProperty("text", QStringLiteral("Book the airport taxi"));
        QVERIFY(tap(QStringLiteral("addStepToday")));
        QCOMPARE(text(QStringLiteral("addStepPreviewDetails")), QStringLiteral("Today · yours"));
        pictures(QStringLiteral("add-step"));
        QVERIFY(tap(QStringLiteral("addStepAdd")));
        QTRY_VERIFY(harness->item(QStringLiteral("addStepDone"))->isVisible());
        pictures(QStringLiteral("add-step-added"));
        QVERIFY(tap(QStringLiteral("addStepBack")));
        QTRY_VERIFY(!harness->item(QStringLiteral("addStepSheet")));
        // Six counts the new step, so the model's plan has taken it in and not just the sheet.
        QTRY_VERIFY(f->model->goalPlan("g-lisbon")->tasks.size() == 6);
    }

    // The add-step sheet's day picker: the three days side by side when they
    // fit, else one under the other, never two and one; the day picked looks
    // chosen and is read as checked; "Move it here" takes the picker's width.
    void theDayPickerInTheAddStepSheet_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("oneLine");
        QTest::newRow("wide") << 820 << true;
        QTest::newRow("narrow") << 340 << false;
    }
    void theDayPickerInTheAddStepSheet()
    {
        QFETCH(int, width);
        QFETCH(bool, oneLine);
        QVERIFY(open(QStringLiteral("g-lisbon"), width));
        QTRY_VERIFY(harness->item(QStringLiteral("addStep")));
        QVERIFY(tap(QStringLiteral("addStep")));
        QTRY_VERIFY(harness->item(QStringLiteral("addStepSheet")));
        QQuickItem *picker = harness->item(QStringLiteral("dayPicker"));
        QQuickItem *chips = harness->item(QStringLiteral("dayChoices"));
        QVERIFY(picker && chips);
        QList<QQuickItem *> days;
        for (QQuickItem *child : chips->childItems())
            if (child->objectName().startsWith(QLatin1String("dayChoice_")))
                days.append(child);
        QCOMPARE(days.size(), 3);
        // The chips get their places when the window is polished. Measured before that, they could
        // still stand at 0 and pass for a row or a column alike.
        QVERIFY(QQuickTest::qWaitForPolish(harness->window()));
        QCOMPARE(chips->property("oneLine").toBool(), oneLine);
        // One row or one column: the three share their tops, or their left edges.
        for (QQuickItem *day : days) {
            QCOMPARE(oneLine ? day->y() : day->x(), 0.0);
            // The chip's right edge in the picker's coordinates, with half a pixel allowed for
            // rounding: in a picker 300 wide, an edge at 300.4 passes and one at 300.6 does not.
            QVERIFY(day->mapToItem(picker, QPointF(day->width(), 0)).x() <= picker->width() + 0.5);
        }
        // None is chosen until one is picked; then that one looks and reads chosen.
        const QString day = days.at(1)->objectName().mid(10);
        for (QQuickItem *chip : days)
            QCOMPARE(chip->property("kind").toInt(), int(Buttons::Kind::Secondary));
        QVERIFY(tap(days.at(1)->objectName()));
        // The sheet's day has to be the part of the chip's name after "dayChoice_", which is 10
        // characters long.
        QCOMPARE(harness->item(QStringLiteral("addStepSheet"))->property("day").toString(), day);
        for (QQuickItem *chip : days) {
            // The middle chip alone may be chosen, in looks and in what is read out, so the two
            // others are checked as well.
            const bool chosen = chip == days.at(1);
            QCOMPARE(chip->property("kind").toInt(), int(chosen ? Buttons::Kind::Primary : Buttons::Kind::Secondary));
            QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(chip);
            QVERIFY(spoken);
            QCOMPARE(spoken->state().checked, chosen);
        }
        // Another day: the calendar, and under it "Move it here" as wide as the picker.
        QVERIFY(tap(QStringLiteral("anotherDay")));
        QQuickItem *move = harness->item(QStringLiteral("moveItHere"));
        QTRY_VERIFY(move->isVisible());
        QCOMPARE(move->width(), picker->width());
        pictures(QStringLiteral("add-step-days-%1").arg(width));
    }

    // Each sheet takes the keyboard as it comes up, however it was opened: a
    // tap on the page, or the model's sheet as the toolbar and a screen
    // reader's press set it, with the focus left where it was.
    void aSheetHoldsTheKeyboardUntilEscapeClosesIt_data()
    {
        QTest::addColumn<QString>("goal");
        // Empty where the model's sheet is set directly, otherwise the item to tap.
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("sheetName");
        // A control inside the sheet, from which the name of the dialog around it is looked up.
        QTest::addColumn<QString>("inside");
        QTest::newRow("add a step, tapped") << "g-lisbon"
                                            << "addStep"
                                            << "addStepSheet"
                                            << "addStepAdd";
        QTest::newRow("settings, from the model") << "g-10k"
                                                  << ""
                                                  << "goalSettingsSheet"
                                                  << "settingsPause";
        QTest::newRow("settings, tapped") << "g-10k"
                                          << "goalFaceButton"
                                          << "goalSettingsSheet"
                                          << "settingsPause";
    }
    void aSheetHoldsTheKeyboardUntilEscapeClosesIt()
    {
        QFETCH(QString, goal);
        QFETCH(QString, opener);
        QFETCH(QString, sheetName);
        QFETCH(QString, inside);
        QVERIFY(open(goal));
        QTRY_VERIFY(harness->item(QStringLiteral("goalFaceButton")) && harness->item(QStringLiteral("addStep")));
        // The count is -1 when the model has no plan, so a plan that went missing cannot pass for
        // one with its steps unchanged.
        const auto steps = [&] {
            const auto plan = f->model->goalPlan(goal);
            return plan ? plan->tasks.size() : -1;
        };
        const auto before = steps();
        if (opener.isEmpty())
            f->model->setSheet(HomeSheet::goalSettings(goal));
        else
            QVERIFY(tap(opener));
        QQuickItem *sheet = nullptr;
        QTRY_VERIFY((sheet = harness->item(sheetName)));
        QVERIFY(!KeyboardReach::dialogName(harness->item(inside)).isEmpty());
        QQuickWindow *window = harness->window();
        // The focus may arrive a little after the sheet, so it is awaited before Tab is tried.
        // Starting from outside, the Tab check would fail for the wrong reason.
        QTRY_VERIFY(KeyboardReach::within(window->activeFocusItem(), sheet));
        QVERIFY(KeyboardReach::tabStaysWithin(window, sheet, 10));
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!harness->item(sheetName));
        // The page and the model have to agree: a sheet left set in the model would count as open
        // with nothing on screen.
        QVERIFY(!f->model->sheet());
        // Closed, nothing else: no step added, the goal still on the list.
        QCOMPARE(steps(), before);
        QVERIFY(!goalGone(goal));
    }

    // Goes through the settings in one visit: a rename with its question, a new face, then a
    // pause, which closes the sheet and takes the goal off the list. The steps build on one
    // another, so their order matters.
    void settingsRenameAndFace()
    {
        QVERIFY(open(QStringLiteral("g-10k")));
        QTRY_VERIFY(harness->item(QStringLiteral("goalFaceButton"))->isVisible());
        QVERIFY(harness->click(QStringLiteral("goalFaceButton")));
        QTRY_VERIFY(harness->item(QStringLiteral("goalSettingsSheet")));
        QCOMPARE(text(QStringLiteral("settingsName")), QStringLiteral("Stride"));
        // Opening the sheet neither stamps the face nor taps.
        QObject *nameTap = harness->find(QStringLiteral("settingsNameTap"));
        QVERIFY(nameTap);
        QCOMPARE(nameTap->property("tap").toInt(), 0);
        // Listening starts with the sheet already open, and the rename has to bring at least one
        // signal. The signal is given as text because a QQuickItem has no member of that name to
        // point to.
        QSignalSpy stamped(harness->item(QStringLiteral("settingsFaceStamp")), SIGNAL(stampScaleChanged()));
        pictures(QStringLiteral("settings"));
        QVERIFY(tap(QStringLiteral("helperRename")));
        QCOMPARE(text(QStringLiteral("helperNameField")), QStringLiteral("Stride"));
        harness->item(QStringLiteral("helperNameField"))->setProperty("text", QStringLiteral("pacer"));
        // In Qt Quick textEdited stands for an edit by the person and is not sent when the text is
        // set from code, so it is called by hand.
        QMetaObject::invokeMethod(harness->item(QStringLiteral("helperNameField")), "textEdited");
        QVERIFY(tap(QStringLiteral("helperSave")));
        // Saving brings up a question first, with a button that repeats the typed name. The new
        // name is looked for after that button is tapped.
        QTRY_VERIFY(harness->item(QStringLiteral("helperQuestion"))->isVisible());
        QCOMPARE(text(QStringLiteral("helperForce")), QStringLiteral("Use pacer"));
        pictures(QStringLiteral("settings-rename-question"));
        QVERIFY(tap(QStringLiteral("helperForce")));
        QTRY_COMPARE(text(QStringLiteral("settingsName")), QStringLiteral("pacer"));
        // The new name plays one tap and stamps the face with its new initial.
        QTRY_COMPARE(nameTap->property("tap").toInt(), 1);
        QVERIFY(!stamped.isEmpty());
        // The rename is the helper's: the goal's own title has to stay as it was.
        QTRY_COMPARE(text(QStringLiteral("goalTitle")), QStringLiteral("Run 10 km in under 55 minutes"));
        QVERIFY(tap(QStringLiteral("helperFace")));
        QTRY_COMPARE(text(QStringLiteral("helperFace")), QStringLiteral("Back to the first"));
        pictures(QStringLiteral("settings-new-face"));
        QVERIFY(tap(QStringLiteral("settingsPause")));
        QTRY_VERIFY(harness->item(QStringLiteral("settingsConfirm"))->isVisible());
        pictures(QStringLiteral("settings-pause-question"));
        // Pausing asks first as well. The answer has two effects, awaited in turn: the sheet
        // closes and the goal leaves the list.
        QVERIFY(tap(QStringLiteral("settingsConfirmAction")));
        QTRY_VERIFY(!harness->item(QStringLiteral("goalSettingsSheet")));
        QTRY_VERIFY(goalGone("g-10k"));
    }

    // Follows a message from the composer to its reply, then shows what the microphone says when
    // it has no voice model to work with.
    void sendAMessageAndSeeTheReply()
    {
        QVERIFY(open(QStringLiteral("g-launch"), 1120));
        QTRY_VERIFY(harness->item(QStringLiteral("goalComposerField")));
        harness->item(QStringLiteral("goalComposerField"))
            ->setProperty("text", QStringLiteral("Can we move the demo?"));
        QVERIFY(harness->click(QStringLiteral("goalSend")));
        // Compared without a wait: sending empties the field itself and does not leave that to the
        // server's answer.
        QCOMPARE(text(QStringLiteral("goalComposerField")), QString());
        pictures(QStringLiteral("message-sending"));
        ThreadStore *thread = f->model->goalsArea()->goalThread(QStringLiteral("g-launch"));
        // Each try reads the thread again and wants three signs together: the writing line is
        // there, the chat waits for no reply, and nothing is outgoing. One alone is not enough,
        // since nothing may be outgoing while the reply is still awaited.
        QVERIFY(settleUntil(
            [&] {
                QTest::qWait(10);
                awaitTask(thread->refresh(false, false));
                return harness->item(QStringLiteral("writingLine")) && !f->model->goalsArea()->goalChat("g-launch")->waitingSince()
                    && f->model->goalsArea()->goalChat("g-launch")->outgoing().isEmpty();
            },
            15000));
        pictures(QStringLiteral("message-replied"));
        // Without the recogniser's model the microphone says so.
        QTemporaryDir empty;
        // Kept so that the speech object gets its own folder back at the end. The empty one is a
        // QTemporaryDir and is deleted when the test returns.
        const QString folder = f->model->speech()->modelFolder();
        f->model->speech()->setModelFolder(empty.path());
        QVERIFY(harness->click(QStringLiteral("goalMic")));
        QTRY_VERIFY(harness->item(QStringLiteral("dictationNote"))->isVisible());
        QCOMPARE(text(QStringLiteral("dictationNote")),
                 QStringLiteral("Voice is not available right now. Type instead."));
        f->model->speech()->setModelFolder(folder);
    }

    // Plays a spoken sentence into a fed microphone and looks for it in the composer. One word,
    // "weather", is enough, as a recogniser may write the others differently.
    void dictateIntoTheComposer()
    {
        if (!SpokenWav::canSpeak())
            VEZARU_SKIP_MISSING(SpokenWav::cannotSpeak);
        const std::optional<SpokenWav> said = SpokenWav::say(QStringLiteral("what is the weather like today"));
        QVERIFY(said);
        FedMicrophone mic;
        // The feed takes the format of the spoken sound, and it is plugged in before the page
        // opens, so it is in place when the microphone button is pressed.
        mic.format = said->format;
        mic.plugInto(*f->model->speech());
        QVERIFY(open(QStringLiteral("g-launch"), 1120));
        QTRY_VERIFY(harness->item(QStringLiteral("goalComposerField")));
        harness->item(QStringLiteral("goalComposerField"))->setProperty("text", QStringLiteral("typed before"));
        QVERIFY(harness->click(QStringLiteral("goalMic")));
        QQuickItem *mic0 = harness->item(QStringLiteral("goalMic"));
        // Real speech recognition can take far longer than the five seconds QTRY allows by
        // default, so these waits go up to 90 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(mic0->property("listening").toBool(), true, 90000);
        // Sound may be pushed once there is a feed and a live dictation. Before that the pointer
        // could be null, or the words would reach no one.
        QTRY_VERIFY_WITH_TIMEOUT(mic.feed && f->model->speech()->live() != 0, 90000);
        pictures(QStringLiteral("composer-listening"));
        // The whole sound goes in at once and finish() marks its end, so the dictation stops by
        // itself without a second press.
        mic.feed->push(said->pcm);
        mic.feed->finish();
        // The heard words replace what was typed; the dictation ends with the sound.
        QTRY_VERIFY_WITH_TIMEOUT(
            text(QStringLiteral("goalComposerField")).toLower().contains(QStringLiteral("weather")), 90000);
        QTRY_COMPARE_WITH_TIMEOUT(mic0->property("listening").toBool(), false, 90000);
        pictures(QStringLiteral("composer-dictated"));
    }

    // Opens an id that has no goal behind it: the page says so and offers the way home.
    void missingAndLoading()
    {
        QVERIFY(open(QStringLiteral("g-gone")));
        QTRY_VERIFY(harness->item(QStringLiteral("goalMissing"))->isVisible());
        pictures(QStringLiteral("missing"));
        QVERIFY(harness->click(QStringLiteral("backToHome")));
    }
};

VEZARU_TEST_GUI_MAIN(TestGoalSheets)
#include "tst_goalsheets.moc"
