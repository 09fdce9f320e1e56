/*
 * Supplies the wording of several pages to QML through a singleton whose read-only properties call
 * static getters of the same name. The texts are literals returned unchanged, so a "%1" reaches
 * the view still in place and must be filled there. Nothing is stored and no getter calls another,
 * so order doesn't matter and C++ can use them without an instance. The properties are CONSTANT,
 * which leaves it to the view to switch to another word when a state changes. The getters and the
 * property lines both run in the same alphabetical order, capitals before small letters, which
 * makes a missing partner easy to spot.
 */
#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The learned, rules and trust pages. Their fixed words; "%1" marks where a view puts a name or count.
// Each word is a property of its own, so the tools that check the views know them.
class LearningWords : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString active READ active CONSTANT)
    Q_PROPERTY(QString askToForget READ askToForget CONSTANT)
    Q_PROPERTY(QString back READ back CONSTANT)
    Q_PROPERTY(QString behaviorTests READ behaviorTests CONSTANT)
    Q_PROPERTY(QString changedRecently READ changedRecently CONSTANT)
    Q_PROPERTY(QString codeMatch READ codeMatch CONSTANT)
    Q_PROPERTY(QString correct READ correct CONSTANT)
    Q_PROPERTY(QString couldNotRead READ couldNotRead CONSTANT)
    Q_PROPERTY(QString couldNotReadRules READ couldNotReadRules CONSTANT)
    Q_PROPERTY(QString couldNotReadSkills READ couldNotReadSkills CONSTANT)
    Q_PROPERTY(QString didNotGoThrough READ didNotGoThrough CONSTANT)
    Q_PROPERTY(QString done READ done CONSTANT)
    Q_PROPERTY(QString dryRun READ dryRun CONSTANT)
    Q_PROPERTY(QString forget READ forget CONSTANT)
    Q_PROPERTY(QString hideTheTests READ hideTheTests CONSTANT)
    Q_PROPERTY(QString hideVersion READ hideVersion CONSTANT)
    Q_PROPERTY(QString howYourAssistantIsProtected READ howYourAssistantIsProtected CONSTANT)
    Q_PROPERTY(QString itStagedNothing READ itStagedNothing CONSTANT)
    Q_PROPERTY(QString keepIt READ keepIt CONSTANT)
    Q_PROPERTY(QString last90Days READ last90Days CONSTANT)
    Q_PROPERTY(QString learnedIntro READ learnedIntro CONSTANT)
    Q_PROPERTY(QString learnedOff READ learnedOff CONSTANT)
    Q_PROPERTY(QString learning READ learning CONSTANT)
    Q_PROPERTY(QString loading READ loading CONSTANT)
    Q_PROPERTY(QString looksRight READ looksRight CONSTANT)
    Q_PROPERTY(QString makeThisARule READ makeThisARule CONSTANT)
    Q_PROPERTY(QString noThanks READ noThanks CONSTANT)
    Q_PROPERTY(QString notInPlaceYet READ notInPlaceYet CONSTANT)
    Q_PROPERTY(QString notOnThisPage READ notOnThisPage CONSTANT)
    Q_PROPERTY(QString notRight READ notRight CONSTANT)
    Q_PROPERTY(QString notTrue READ notTrue CONSTANT)
    Q_PROPERTY(QString off READ off CONSTANT)
    Q_PROPERTY(QString preparing READ preparing CONSTANT)
    Q_PROPERTY(QString promisesKeptLastMonth READ promisesKeptLastMonth CONSTANT)
    Q_PROPERTY(QString readVersion READ readVersion CONSTANT)
    Q_PROPERTY(QString recentRuns READ recentRuns CONSTANT)
    Q_PROPERTY(QString replaced READ replaced CONSTANT)
    Q_PROPERTY(QString rulesFromYourCorrections READ rulesFromYourCorrections CONSTANT)
    Q_PROPERTY(QString rulesOff READ rulesOff CONSTANT)
    Q_PROPERTY(QString runIt READ runIt CONSTANT)
    Q_PROPERTY(QString saveTheLast30Days READ saveTheLast30Days CONSTANT)
    Q_PROPERTY(QString saveThePublicKey READ saveThePublicKey CONSTANT)
    Q_PROPERTY(QString saving READ saving CONSTANT)
    Q_PROPERTY(QString skillsOff READ skillsOff CONSTANT)
    Q_PROPERTY(QString skillsYouTaught READ skillsYouTaught CONSTANT)
    Q_PROPERTY(QString teachATask READ teachATask CONSTANT)
    Q_PROPERTY(QString teachAnotherTask READ teachAnotherTask CONSTANT)
    Q_PROPERTY(QString theTestsThatProveIt READ theTestsThatProveIt CONSTANT)
    Q_PROPERTY(QString theWatchdog READ theWatchdog CONSTANT)
    Q_PROPERTY(QString trustIntro READ trustIntro CONSTANT)
    Q_PROPERTY(QString trustOff READ trustOff CONSTANT)
    Q_PROPERTY(QString tryAgain READ tryAgain CONSTANT)
    Q_PROPERTY(QString turnBackOn READ turnBackOn CONSTANT)
    Q_PROPERTY(QString turnOff READ turnOff CONSTANT)
    Q_PROPERTY(QString turningOff READ turningOff CONSTANT)
    Q_PROPERTY(QString turningOn READ turningOn CONSTANT)
    Q_PROPERTY(QString versions READ versions CONSTANT)
    Q_PROPERTY(QString waitingForYourOk READ waitingForYourOk CONSTANT)
    Q_PROPERTY(QString waitingForYourReview READ waitingForYourReview CONSTANT)
    Q_PROPERTY(QString waitingForYourYes READ waitingForYourYes CONSTANT)
    Q_PROPERTY(QString watchingAllTheTime READ watchingAllTheTime CONSTANT)
    Q_PROPERTY(QString yourActivityRecord READ yourActivityRecord CONSTANT)

public:
    using QObject::QObject;

    // Only a word: neither this nor off is tied to a rule's or skill's state here, so the view
    // maps the state to the text.
    static QString active() { return QStringLiteral("Active"); }
    static QString askToForget() { return QStringLiteral("Ask to forget"); }
    static QString back() { return QStringLiteral("Back"); }
    static QString behaviorTests() { return QStringLiteral("Behavior tests"); }
    static QString changedRecently() { return QStringLiteral("Changed recently"); }
    static QString codeMatch() { return QStringLiteral("Code match"); }
    static QString correct() { return QStringLiteral("Correct"); }
    // The general form, with "it" standing for whatever the view was loading. couldNotReadRules
    // and couldNotReadSkills name their subject, and all three are separate literals to be
    // reworded together.
    static QString couldNotRead() { return QStringLiteral("Could not read it just now."); }
    static QString couldNotReadRules() { return QStringLiteral("Could not read your rules just now."); }
    static QString couldNotReadSkills() { return QStringLiteral("Could not read your skills just now."); }
    // The sentence already asks the person to try again, independently of the tryAgain label.
    // Rewording that label doesn't change this text.
    static QString didNotGoThrough() { return QStringLiteral("That did not go through. Try again."); }
    static QString done() { return QStringLiteral("Done"); }
    static QString dryRun() { return QStringLiteral("Dry run"); }
    static QString forget() { return QStringLiteral("Forget"); }
    static QString hideTheTests() { return QStringLiteral("Hide the tests"); }
    // Pairs with readVersion, and both need the version filled in by the view: "Hide version %1"
    // with 3 gives "Hide version 3". Shown unfilled, the "%1" would appear on screen.
    static QString hideVersion() { return QStringLiteral("Hide version %1"); }
    static QString howYourAssistantIsProtected() { return QStringLiteral("How your assistant is protected"); }
    static QString itStagedNothing() { return QStringLiteral("It staged nothing."); }
    static QString keepIt() { return QStringLiteral("Keep it"); }
    // The number is part of the text. It doesn't set the period that is shown, so a change of
    // period must be made here as well.
    static QString last90Days() { return QStringLiteral("Last 90 days"); }
    static QString learnedIntro()
    {
        // The compiler sees one literal, so there is no line break in the text that is shown.
        return QStringLiteral(
            "Every note it keeps about you, where it came from when it knows, and a way to fix or remove each one.");
    }
    // Gives one cause only, that the page is switched off. A failed read needs couldNotRead
    // instead, or the person would be told something untrue.
    static QString learnedOff() { return QStringLiteral("This page is switched off for your account."); }
    static QString learning() { return QStringLiteral("Learning"); }
    // Has no dots at the end, unlike preparing, saving, turningOff and turningOn. Add none in a
    // view that should match the others on its page.
    static QString loading() { return QStringLiteral("Loading"); }
    static QString looksRight() { return QStringLiteral("Looks right"); }
    static QString makeThisARule() { return QStringLiteral("Make this a rule"); }
    static QString noThanks() { return QStringLiteral("No thanks"); }
    static QString notInPlaceYet() { return QStringLiteral("Not in place yet"); }
    static QString notOnThisPage() { return QStringLiteral("Not on this page"); }
    // Not the same as notTrue: the two are separate answers with separate text, so a view must not
    // use one for the other.
    static QString notRight() { return QStringLiteral("Not right"); }
    static QString notTrue() { return QStringLiteral("Not true"); }
    static QString off() { return QStringLiteral("Off"); }
    static QString preparing() { return QStringLiteral("Preparing..."); }
    static QString promisesKeptLastMonth() { return QStringLiteral("Promises kept last month"); }
    // The marker must stay when this is reworded. Without a "%1", arg() has nowhere to put the
    // version and the number is lost from the label.
    static QString readVersion() { return QStringLiteral("Read version %1"); }
    static QString recentRuns() { return QStringLiteral("Recent runs"); }
    // The filled-in part may be any text, so fill it last if more is ever added: a second arg()
    // call would also replace a "%1" that came in with that text.
    static QString replaced() { return QStringLiteral("Replaced: %1"); }
    static QString rulesFromYourCorrections() { return QStringLiteral("Rules from your corrections"); }
    // Speaks of rules alone. learnedOff and skillsOff cover their own pages, so one being switched
    // off says nothing about the others.
    static QString rulesOff() { return QStringLiteral("Rules from corrections are switched off for your account."); }
    static QString runIt() { return QStringLiteral("Run it"); }
    // As with last90Days, the 30 is only wording. The code that saves the record decides the real
    // range, and the two have to agree.
    static QString saveTheLast30Days() { return QStringLiteral("Save the last 30 days"); }
    static QString saveThePublicKey() { return QStringLiteral("Save the public key"); }
    // Meant for the time while the work runs, so the view has to put another word back when it
    // ends, whether it succeeded or failed.
    static QString saving() { return QStringLiteral("Saving..."); }
    static QString skillsOff() { return QStringLiteral("Teaching skills is switched off for your account."); }
    static QString skillsYouTaught() { return QStringLiteral("Skills you taught"); }
    static QString teachATask() { return QStringLiteral("Teach a task"); }
    static QString teachAnotherTask() { return QStringLiteral("Teach another task"); }
    static QString theTestsThatProveIt() { return QStringLiteral("The tests that prove it"); }
    static QString theWatchdog() { return QStringLiteral("The watchdog"); }
    static QString trustIntro()
    {
        // Neighbouring literals are joined with nothing between them, so the space after "If" at
        // the end of the first piece is needed. Without it the page would read "Ifone fails". The
        // text also states how often the tests run and that failures are shown, which must stay
        // true of the system.
        return QStringLiteral(
            "Each promise below is tied to a named test, and those tests run on the live system every few hours. If "
            "one fails, this page says so.");
    }
    static QString trustOff()
    {
        // Covers two causes in one sentence, not switched on or not readable, so it fits when the
        // view can't tell which one happened. The other switched-off texts here name a single
        // cause.
        return QStringLiteral("This page is not switched on for your account yet, or it could not be read just now.");
    }
    static QString tryAgain() { return QStringLiteral("Try again"); }
    // Goes with turnOff as the action that undoes it. turningOff and turningOn are the words for
    // the time in between, and the view moves from one to the next.
    static QString turnBackOn() { return QStringLiteral("Turn back on"); }
    static QString turnOff() { return QStringLiteral("Turn off"); }
    static QString turningOff() { return QStringLiteral("Turning off..."); }
    static QString turningOn() { return QStringLiteral("Turning on..."); }
    static QString versions() { return QStringLiteral("Versions"); }
    // The three waiting texts differ in what they ask for: an OK, a review or a yes. They are
    // separate properties, and nothing here links them to a stage, so the view must match them.
    static QString waitingForYourOk() { return QStringLiteral("Waiting for your OK"); }
    static QString waitingForYourReview() { return QStringLiteral("Waiting for your review"); }
    static QString waitingForYourYes() { return QStringLiteral("Waiting for your yes"); }
    // A fixed claim, shown whatever the watchdog's real state is. A view should choose it only
    // when that state is known to hold.
    static QString watchingAllTheTime() { return QStringLiteral("Watching all the time"); }
    static QString yourActivityRecord() { return QStringLiteral("Your activity record"); }
};
