/*
 * Supplies the goal views with fixed English text through a QML singleton that holds no data of
 * its own. A view reads a property, the property calls the static getter of the same name, and the
 * getter returns either a literal or a word shared through GoalSettingsCopy or OutcomeCopy. The
 * properties are CONSTANT and have no change signal, so a getter has to return the same text for
 * as long as the app runs. A new word needs both a Q_PROPERTY line and a getter, and both lists
 * run alphabetically with case ignored.
 */
#pragma once
#include "goals/GoalSettingsCopy.h"
#include "home/OutcomeCopy.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The goal screens' fixed words (`GoalsWords.addAStep`); "%1" marks where a
// view puts a message's text.
// Each word is a property of its own, so the tools that check the views know them.
class GoalsWords : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString add READ add CONSTANT)
    Q_PROPERTY(QString addAStep READ addAStep CONSTANT)
    Q_PROPERTY(QString adding READ adding CONSTANT)
    Q_PROPERTY(QString addStep READ addStep CONSTANT)
    Q_PROPERTY(QString alsoLate READ alsoLate CONSTANT)
    Q_PROPERTY(QString aNewName READ aNewName CONSTANT)
    Q_PROPERTY(QString anotherDay READ anotherDay CONSTANT)
    Q_PROPERTY(QString askAgain READ askAgain CONSTANT)
    Q_PROPERTY(QString backToHome READ backToHome CONSTANT)
    Q_PROPERTY(QString cancel READ cancel CONSTANT)
    Q_PROPERTY(QString change READ change CONSTANT)
    Q_PROPERTY(QString close READ close CONSTANT)
    Q_PROPERTY(QString collapsed READ collapsed CONSTANT)
    Q_PROPERTY(QString comingUp READ comingUp CONSTANT)
    Q_PROPERTY(QString day READ day CONSTANT)
    Q_PROPERTY(QString dismiss READ dismiss CONSTANT)
    Q_PROPERTY(QString done READ done CONSTANT)
    Q_PROPERTY(QString expanded READ expanded CONSTANT)
    Q_PROPERTY(QString finishIt READ finishIt CONSTANT)
    Q_PROPERTY(QString giveItADay READ giveItADay CONSTANT)
    Q_PROPERTY(QString goalGone READ goalGone CONSTANT)
    Q_PROPERTY(QString goalsAbsent READ goalsAbsent CONSTANT)
    Q_PROPERTY(QString goalSettings READ goalSettings CONSTANT)
    Q_PROPERTY(QString gotIt READ gotIt CONSTANT)
    Q_PROPERTY(QString guardNote READ guardNote CONSTANT)
    Q_PROPERTY(QString guardrails READ guardrails CONSTANT)
    Q_PROPERTY(QString handAStepOver READ handAStepOver CONSTANT)
    Q_PROPERTY(QString handItOver READ handItOver CONSTANT)
    Q_PROPERTY(QString hideDoneSteps READ hideDoneSteps CONSTANT)
    Q_PROPERTY(QString hideTheWholePlan READ hideTheWholePlan CONSTANT)
    Q_PROPERTY(QString keepGoing READ keepGoing CONSTANT)
    Q_PROPERTY(QString keepItHere READ keepItHere CONSTANT)
    Q_PROPERTY(QString keepTheDay READ keepTheDay CONSTANT)
    Q_PROPERTY(QString loadingMessages READ loadingMessages CONSTANT)
    Q_PROPERTY(QString loadingThisGoal READ loadingThisGoal CONSTANT)
    Q_PROPERTY(QString messages READ messages CONSTANT)
    Q_PROPERTY(QString moveItHere READ moveItHere CONSTANT)
    Q_PROPERTY(QString moveToADay READ moveToADay CONSTANT)
    Q_PROPERTY(QString namesRule READ namesRule CONSTANT)
    Q_PROPERTY(QString nextDay READ nextDay CONSTANT)
    Q_PROPERTY(QString noDay READ noDay CONSTANT)
    Q_PROPERTY(QString noForNow READ noForNow CONSTANT)
    Q_PROPERTY(QString noGoals READ noGoals CONSTANT)
    Q_PROPERTY(QString onThePlan READ onThePlan CONSTANT)
    Q_PROPERTY(QString onThePlaque READ onThePlaque CONSTANT)
    Q_PROPERTY(QString open READ open CONSTANT)
    Q_PROPERTY(QString pause READ pause CONSTANT)
    Q_PROPERTY(QString paused READ paused CONSTANT)
    Q_PROPERTY(QString pausedForBudget READ pausedForBudget CONSTANT)
    Q_PROPERTY(QString pauseIt READ pauseIt CONSTANT)
    Q_PROPERTY(QString pickADay READ pickADay CONSTANT)
    Q_PROPERTY(QString pickAnother READ pickAnother CONSTANT)
    Q_PROPERTY(QString previousDay READ previousDay CONSTANT)
    Q_PROPERTY(QString progress READ progress CONSTANT)
    Q_PROPERTY(QString raising READ raising CONSTANT)
    Q_PROPERTY(QString readIt READ readIt CONSTANT)
    Q_PROPERTY(QString remove READ remove CONSTANT)
    Q_PROPERTY(QString removeNamed READ removeNamed CONSTANT)
    Q_PROPERTY(QString rename READ rename CONSTANT)
    Q_PROPERTY(QString resume READ resume CONSTANT)
    Q_PROPERTY(QString save READ save CONSTANT)
    Q_PROPERTY(QString saveAndClose READ saveAndClose CONSTANT)
    Q_PROPERTY(QString seeThePlanAndMessages READ seeThePlanAndMessages CONSTANT)
    Q_PROPERTY(QString seeTheWholePlan READ seeTheWholePlan CONSTANT)
    Q_PROPERTY(QString send READ send CONSTANT)
    Q_PROPERTY(QString stepExample READ stepExample CONSTANT)
    Q_PROPERTY(QString talkAboutAGoal READ talkAboutAGoal CONSTANT)
    Q_PROPERTY(QString tapToTurnBack READ tapToTurnBack CONSTANT)
    Q_PROPERTY(QString today READ today CONSTANT)
    Q_PROPERTY(QString tryAgain READ tryAgain CONSTANT)
    Q_PROPERTY(QString tryAgainNamed READ tryAgainNamed CONSTANT)
    Q_PROPERTY(QString whatIsTheStep READ whatIsTheStep CONSTANT)
    Q_PROPERTY(QString whatNeedsDoing READ whatNeedsDoing CONSTANT)
    Q_PROPERTY(QString when READ when CONSTANT)
    Q_PROPERTY(QString wins READ wins CONSTANT)
    Q_PROPERTY(QString yesItHappened READ yesItHappened CONSTANT)
    Q_PROPERTY(QString you READ you CONSTANT)
    Q_PROPERTY(QString yourGoalsWhat READ yourGoalsWhat CONSTANT)
    Q_PROPERTY(QString yourStep READ yourStep CONSTANT)

public:
    using QObject::QObject;

    // Being static, a getter can be called from C++ without an object, while the read code that
    // moc generates calls the same function for QML. QStringLiteral lays the text out at compile
    // time, so a call copies no characters; its argument must be a literal, not a variable.
    static QString add() { return QStringLiteral("Add"); }
    // Differs from addStep() by one small word: "Add a step" here, "Add step" there. They are
    // separate properties, so rewording one leaves the views that read the other as they were.
    static QString addAStep() { return QStringLiteral("Add a step"); }
    // The dots are three plain full stops, as in raising(), not the single ellipsis character. A
    // test or search that compares the text has to use the same three.
    static QString adding() { return QStringLiteral("Adding..."); }
    static QString addStep() { return QStringLiteral("Add step"); }
    static QString alsoLate() { return QStringLiteral("Also late"); }
    static QString aNewName() { return QStringLiteral("A new name"); }
    static QString anotherDay() { return QStringLiteral("Another day"); }
    static QString askAgain() { return QStringLiteral("Ask again"); }
    static QString backToHome() { return QStringLiteral("Back to Home"); }
    static QString cancel() { return QStringLiteral("Cancel"); }
    static QString change() { return QStringLiteral("Change"); }
    static QString close() { return QStringLiteral("Close"); }
    // Names a state, as expanded() does, not an action. The singleton does not know whether
    // anything is open, so the view picks between the two.
    static QString collapsed() { return QStringLiteral("Collapsed"); }
    static QString comingUp() { return QStringLiteral("Coming up"); }
    static QString day() { return QStringLiteral("Day"); }
    static QString dismiss() { return QStringLiteral("Dismiss"); }
    static QString done() { return QStringLiteral("Done"); }
    static QString expanded() { return QStringLiteral("Expanded"); }
    static QString finishIt() { return QStringLiteral("Finish it"); }
    static QString giveItADay() { return QStringLiteral("Give it a day"); }
    // A whole sentence with its own full stop, unlike the short labels around it, so a view should
    // not add punctuation after it.
    static QString goalGone() { return QStringLiteral("This goal is not on your list any more."); }
    // Close in meaning to noGoals(), but it says where goals will appear instead of asking the
    // reader to start one. Both literals spell out the same name after "your", so a change of that
    // name has to be made in both.
    static QString goalsAbsent()
    {
        return QStringLiteral(
            "Your goals and their steps will appear here once you set them with your Zurur iv Adoze.");
    }
    // Reads a shared constant whose name differs from the property's, so a search for the property
    // name will not find the text. A rewording in GoalSettingsCopy reaches this property too,
    // where a literal typed here could drift from it.
    static QString goalSettings() { return GoalSettingsCopy::title; }
    static QString gotIt() { return QStringLiteral("Got it"); }
    // This text promises behaviour: the plan and its steps go on working while the helper waits.
    // It has to be reworded if that ever stops being true.
    static QString guardNote() { return QStringLiteral("The plan and its steps still work. Only the helper waits."); }
    static QString guardrails() { return QStringLiteral("Guardrails"); }
    // Carries its own question mark, as whatIsTheStep() and whatNeedsDoing() do, so a view shows
    // it as it stands.
    static QString handAStepOver() { return QStringLiteral("Hand a step to another goal?"); }
    static QString handItOver() { return QStringLiteral("Hand it over"); }
    static QString hideDoneSteps() { return QStringLiteral("Hide done steps"); }
    static QString hideTheWholePlan() { return QStringLiteral("Hide the whole plan"); }
    static QString keepGoing() { return QStringLiteral("Keep going"); }
    static QString keepItHere() { return QStringLiteral("Keep it here"); }
    static QString keepTheDay() { return QStringLiteral("Keep the day"); }
    static QString loadingMessages() { return QStringLiteral("Loading the messages"); }
    static QString loadingThisGoal() { return QStringLiteral("Loading this goal"); }
    static QString messages() { return QStringLiteral("Messages"); }
    static QString moveItHere() { return QStringLiteral("Move it here"); }
    static QString moveToADay() { return QStringLiteral("Move to a day"); }
    // The rule's wording lives in GoalSettingsCopy. Change it there, so that the other readers of
    // that constant keep saying the same as the goal views.
    static QString namesRule() { return GoalSettingsCopy::namesRule; }
    static QString nextDay() { return QStringLiteral("Next day"); }
    static QString noDay() { return QStringLiteral("No day"); }
    // Shares its text with OutcomeCopy, as yesItHappened() does, so both answers are reworded
    // there and not here.
    static QString noForNow() { return OutcomeCopy::noForNow; }
    static QString noGoals()
    {
        // The compiler joins the two adjacent literals into one before the string is built. The
        // space after "get" must stay: without it the text would read "getdone".
        return QStringLiteral("No goals yet. Tell your Zurur iv Adoze what you want to get "
                              "done, and it will build the plan with you.");
    }
    static QString onThePlan() { return QStringLiteral("On the plan it will look like this"); }
    static QString onThePlaque() { return QStringLiteral("On the plaque"); }
    static QString open() { return QStringLiteral("Open"); }
    // Three words here are easy to mix up: pause() is "Pause", pauseIt() is "Pause it", and
    // paused() is the state "Paused". Picking the wrong one still compiles and loads, so only the
    // screen would show it.
    static QString pause() { return QStringLiteral("Pause"); }
    static QString paused() { return QStringLiteral("Paused"); }
    // A longer alternative to paused(). Nothing here looks at a budget, so the view has to decide
    // which of the two applies.
    static QString pausedForBudget() { return QStringLiteral("Paused for budget"); }
    static QString pauseIt() { return QStringLiteral("Pause it"); }
    static QString pickADay() { return QStringLiteral("Pick a day"); }
    // Another word owned by GoalSettingsCopy; only the name under which QML reads it is set here.
    static QString pickAnother() { return GoalSettingsCopy::pickAnother; }
    static QString previousDay() { return QStringLiteral("Previous day"); }
    static QString progress() { return QStringLiteral("Progress"); }
    static QString raising() { return QStringLiteral("Raising..."); }
    static QString readIt() { return QStringLiteral("Read it"); }
    static QString remove() { return QStringLiteral("Remove"); }
    // A template, not finished text: the view replaces "%1". With "Order flowers" it becomes
    // "Remove: Order flowers"; shown as it stands, the marker itself would appear on screen. For a
    // label without a name there is remove().
    static QString removeNamed() { return QStringLiteral("Remove: %1"); }
    static QString rename() { return QStringLiteral("Rename"); }
    static QString resume() { return QStringLiteral("Resume"); }
    static QString save() { return QStringLiteral("Save"); }
    // Only the words: reading this saves and closes nothing, so the view has to do both for the
    // label to be true.
    static QString saveAndClose() { return QStringLiteral("Save and close"); }
    static QString seeThePlanAndMessages() { return QStringLiteral("See the plan and messages"); }
    // The counterpart of hideTheWholePlan(). Each names what a tap would do, not what is showing
    // now, so the hidden plan goes with this one.
    static QString seeTheWholePlan() { return QStringLiteral("See the whole plan"); }
    static QString send() { return QStringLiteral("Send"); }
    // Sample wording for a step. It is ordinary text to this class, so a view must keep it apart
    // from what the user typed.
    static QString stepExample() { return QStringLiteral("Order flowers for the tables"); }
    static QString talkAboutAGoal() { return QStringLiteral("Talk about a goal"); }
    static QString tapToTurnBack() { return QStringLiteral("Tap to turn back"); }
    static QString today() { return QStringLiteral("Today"); }
    static QString tryAgain() { return QStringLiteral("Try again"); }
    // Follows the same "%1" rule as removeNamed(): with "Book the hall" it becomes "Try again:
    // Book the hall". A translation or rewording must keep the marker, or the name has nowhere to
    // go.
    static QString tryAgainNamed() { return QStringLiteral("Try again: %1"); }
    static QString whatIsTheStep() { return QStringLiteral("What is the step?"); }
    static QString whatNeedsDoing() { return QStringLiteral("What needs doing?"); }
    static QString when() { return QStringLiteral("When"); }
    static QString wins() { return QStringLiteral("Wins"); }
    // The property name is longer than the constant it reads, which is plain `yes`. Its wording
    // belongs to OutcomeCopy, so the text may differ from what the property name suggests.
    static QString yesItHappened() { return OutcomeCopy::yes; }
    static QString you() { return QStringLiteral("You"); }
    // Lower case and without a full stop, unlike the labels around it, because it is a fragment. A
    // capital letter here would look wrong in the middle of a sentence.
    static QString yourGoalsWhat() { return QStringLiteral("your goals"); }
    static QString yourStep() { return QStringLiteral("Your step"); }
};
