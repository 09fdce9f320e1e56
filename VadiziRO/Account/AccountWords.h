/*
 * Hands QML the fixed English text of the account page and the screens around it, and keeps no
 * state while doing so. A view reads a property, the code moc generates calls the static getter of
 * the same name, and a string literal comes back with any "%1" still in it for the view to fill.
 * Because the properties are CONSTANT and have no notify signal, a binding is not run again for
 * them, so a word cannot change while the program runs. A new word needs both parts: a property
 * without its getter does not compile, and a getter without its property cannot be read as one
 * from QML.
 */
#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The account page, its sheets and the connect-apps page. Their fixed words; "%1" marks where a view puts a name or
// count.
// Each word is a property of its own, so the tools that check the views know them.
class AccountWords : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString about READ about CONSTANT)
    Q_PROPERTY(QString appleWatch READ appleWatch CONSTANT)
    Q_PROPERTY(QString notifications READ notifications CONSTANT)
    Q_PROPERTY(QString celebrations READ celebrations CONSTANT)
    Q_PROPERTY(QString celebrationsDetail READ celebrationsDetail CONSTANT)
    Q_PROPERTY(QString changeTheJob READ changeTheJob CONSTANT)
    Q_PROPERTY(QString chooseAJob READ chooseAJob CONSTANT)
    Q_PROPERTY(QString display READ display CONSTANT)
    Q_PROPERTY(QString helperFaces READ helperFaces CONSTANT)
    Q_PROPERTY(QString helperFacesDetail READ helperFacesDetail CONSTANT)
    Q_PROPERTY(QString itStaysOutOf READ itStaysOutOf CONSTANT)
    Q_PROPERTY(QString justForYou READ justForYou CONSTANT)
    Q_PROPERTY(QString justForYouNote READ justForYouNote CONSTANT)
    Q_PROPERTY(QString loading READ loading CONSTANT)
    Q_PROPERTY(QString noJobYet READ noJobYet CONSTANT)
    Q_PROPERTY(QString yourAssistantsJob READ yourAssistantsJob CONSTANT)
    Q_PROPERTY(QString availableNow READ availableNow CONSTANT)
    Q_PROPERTY(QString blockedPeople READ blockedPeople CONSTANT)
    Q_PROPERTY(QString cancel READ cancel CONSTANT)
    Q_PROPERTY(QString clearSearch READ clearSearch CONSTANT)
    Q_PROPERTY(QString close READ close CONSTANT)
    Q_PROPERTY(QString codeFromTheEmail READ codeFromTheEmail CONSTANT)
    Q_PROPERTY(QString codeWorksOnce READ codeWorksOnce CONSTANT)
    Q_PROPERTY(QString comingSoon READ comingSoon CONSTANT)
    Q_PROPERTY(QString comingSoonNote READ comingSoonNote CONSTANT)
    Q_PROPERTY(QString connect READ connect CONSTANT)
    Q_PROPERTY(QString connectAppsDetail READ connectAppsDetail CONSTANT)
    Q_PROPERTY(QString connectAppsIntro READ connectAppsIntro CONSTANT)
    Q_PROPERTY(QString connectYourApps READ connectYourApps CONSTANT)
    Q_PROPERTY(QString connected READ connected CONSTANT)
    Q_PROPERTY(QString connectedAs READ connectedAs CONSTANT)
    Q_PROPERTY(QString connectedCount READ connectedCount CONSTANT)
    Q_PROPERTY(QString contactAndReportAProblem READ contactAndReportAProblem CONSTANT)
    Q_PROPERTY(QString contactDetail READ contactDetail CONSTANT)
    Q_PROPERTY(QString deleteDetail READ deleteDetail CONSTANT)
    Q_PROPERTY(QString deleteHint READ deleteHint CONSTANT)
    Q_PROPERTY(QString deleteMyAccount READ deleteMyAccount CONSTANT)
    Q_PROPERTY(QString deletingYourAccount READ deletingYourAccount CONSTANT)
    Q_PROPERTY(QString done READ done CONSTANT)
    Q_PROPERTY(QString howYourAssistantIsProtected READ howYourAssistantIsProtected CONSTANT)
    Q_PROPERTY(QString emailMeACode READ emailMeACode CONSTANT)
    Q_PROPERTY(QString everywhereNote READ everywhereNote CONSTANT)
    Q_PROPERTY(QString finishInBrowser READ finishInBrowser CONSTANT)
    Q_PROPERTY(QString finishingInYourBrowser READ finishingInYourBrowser CONSTANT)
    Q_PROPERTY(QString help READ help CONSTANT)
    Q_PROPERTY(QString install READ install CONSTANT)
    Q_PROPERTY(QString installTheNewVersion READ installTheNewVersion CONSTANT)
    Q_PROPERTY(QString installing READ installing CONSTANT)
    Q_PROPERTY(QString later READ later CONSTANT)
    Q_PROPERTY(QString learnedDetail READ learnedDetail CONSTANT)
    Q_PROPERTY(QString memory READ memory CONSTANT)
    Q_PROPERTY(QString needsToSignInAgain READ needsToSignInAgain CONSTANT)
    Q_PROPERTY(QString newUpdateAvailable READ newUpdateAvailable CONSTANT)
    Q_PROPERTY(QString notNow READ notNow CONSTANT)
    Q_PROPERTY(QString privacy READ privacy CONSTANT)
    Q_PROPERTY(QString problemNamed READ problemNamed CONSTANT)
    Q_PROPERTY(QString reconnect READ reconnect CONSTANT)
    Q_PROPERTY(QString reduceMotion READ reduceMotion CONSTANT)
    Q_PROPERTY(QString reduceMotionDetail READ reduceMotionDetail CONSTANT)
    Q_PROPERTY(QString remindMeLater READ remindMeLater CONSTANT)
    Q_PROPERTY(QString noAppMatches READ noAppMatches CONSTANT)
    Q_PROPERTY(QString rulesDetail READ rulesDetail CONSTANT)
    Q_PROPERTY(QString rulesFromYourCorrections READ rulesFromYourCorrections CONSTANT)
    Q_PROPERTY(QString sendANewCode READ sendANewCode CONSTANT)
    Q_PROPERTY(QString signOut READ signOut CONSTANT)
    Q_PROPERTY(QString signOutEverywhere READ signOutEverywhere CONSTANT)
    Q_PROPERTY(QString signOutEverywhereQuestion READ signOutEverywhereQuestion CONSTANT)
    Q_PROPERTY(QString signOutNamed READ signOutNamed CONSTANT)
    Q_PROPERTY(QString signOutOfThisDevice READ signOutOfThisDevice CONSTANT)
    Q_PROPERTY(QString signOutQuestion READ signOutQuestion CONSTANT)
    Q_PROPERTY(QString signedInDevices READ signedInDevices CONSTANT)
    Q_PROPERTY(QString signingOut READ signingOut CONSTANT)
    Q_PROPERTY(QString signingOutNamed READ signingOutNamed CONSTANT)
    Q_PROPERTY(QString sixDigitCode READ sixDigitCode CONSTANT)
    Q_PROPERTY(QString searchApps READ searchApps CONSTANT)
    Q_PROPERTY(QString skillsDetail READ skillsDetail CONSTANT)
    Q_PROPERTY(QString skillsYouTaught READ skillsYouTaught CONSTANT)
    Q_PROPERTY(QString textSize READ textSize CONSTANT)
    Q_PROPERTY(QString trustDetail READ trustDetail CONSTANT)
    Q_PROPERTY(QString tryAgain READ tryAgain CONSTANT)
    Q_PROPERTY(QString typeDeleteToConfirm READ typeDeleteToConfirm CONSTANT)
    Q_PROPERTY(QString typeWordToConfirm READ typeWordToConfirm CONSTANT)
    Q_PROPERTY(QString unblock READ unblock CONSTANT)
    Q_PROPERTY(QString unblockNamed READ unblockNamed CONSTANT)
    Q_PROPERTY(QString weAreOnIt READ weAreOnIt CONSTANT)
    Q_PROPERTY(QString weEmailedACodeTo READ weEmailedACodeTo CONSTANT)
    Q_PROPERTY(QString weEmailedYouACode READ weEmailedYouACode CONSTANT)
    Q_PROPERTY(QString youHaveNotBlockedAnyone READ youHaveNotBlockedAnyone CONSTANT)
    Q_PROPERTY(QString yourAccount READ yourAccount CONSTANT)
    Q_PROPERTY(QString account READ account CONSTANT)
    Q_PROPERTY(QString yourApps READ yourApps CONSTANT)

public:
    using QObject::QObject;

    // QStringLiteral builds the characters into the program, so reading a word allocates nothing.
    // None of the words goes through tr(), so an installed translator leaves them as they are.
    // Being static, the getters can also be called from C++ without an instance.
    static QString about() { return QStringLiteral("About"); }
    static QString appleWatch() { return QStringLiteral("Apple Watch"); }
    static QString notifications() { return QStringLiteral("Notifications"); }
    static QString celebrations() { return QStringLiteral("Celebrations"); }
    static QString celebrationsDetail()
    {
        // Describes the off side of the switch, as the leading "Off:" says. A control with the
        // opposite sense needs the sentence rewritten, not only its value flipped.
        return QStringLiteral("Off: keeps the words and the ring. Drops the pulses, the hairlines and the extra taps.");
    }
    static QString changeTheJob() { return QStringLiteral("Change the job"); }
    // The pair to changeTheJob: this wording assumes that no job is set and the other that one is,
    // so a view has to pick between them by that state.
    static QString chooseAJob() { return QStringLiteral("Choose a job"); }
    // The desktop's stand-ins for the system's text size and motion settings.
    static QString display() { return QStringLiteral("Display"); }
    static QString textSize() { return QStringLiteral("Text size"); }
    static QString reduceMotion() { return QStringLiteral("Reduce motion"); }
    static QString reduceMotionDetail()
    {
        // Starts with "On:" where celebrationsDetail and helperFacesDetail start with "Off:",
        // because here it is switching on that takes something away.
        return QStringLiteral("On: pages, sheets and faces change at once, without sliding, swelling or breathing.");
    }
    static QString helperFaces() { return QStringLiteral("Helper faces and names"); }
    static QString helperFacesDetail()
    {
        // Neighbouring literals are joined at compile time with nothing put between them. The
        // space before the first closing quote keeps "mouth." and "Helpers" from running together;
        // the other split texts rely on the same space.
        return QStringLiteral(
            "Off: each goal shows its initials in its helper's own shape and colour, with no eyes or mouth. "
            "Helpers go by the goal's name instead of their own.");
    }
    static QString itStaysOutOf() { return QStringLiteral("It stays out of"); }
    static QString justForYou() { return QStringLiteral("Just for you"); }
    // Holds only while each setting shown with it is kept for one person. A setting that changes
    // what others see would make the note untrue.
    static QString justForYouNote() { return QStringLiteral("These change what you see. Nobody else."); }
    // Ends in three full stops, not the single ellipsis character, as signingOut and
    // deletingYourAccount do. Code that searches for or compares the text has to use the same
    // three.
    static QString loading() { return QStringLiteral("Loading..."); }
    static QString noJobYet()
    {
        // Three sentences in one string with no line breaks of its own, so the view that shows it
        // has to wrap it.
        return QStringLiteral(
            "No single job yet. It helps with everything, which can get noisy. Give it one job and it stays "
            "in that lane.");
    }
    static QString yourAssistantsJob() { return QStringLiteral("Your assistant's job"); }
    static QString availableNow() { return QStringLiteral("Available now"); }
    static QString blockedPeople() { return QStringLiteral("Blocked people"); }
    static QString cancel() { return QStringLiteral("Cancel"); }
    static QString clearSearch() { return QStringLiteral("Clear search"); }
    static QString close() { return QStringLiteral("Close"); }
    static QString codeFromTheEmail() { return QStringLiteral("Code from the email"); }
    // The 15 minutes are typed into the sentence and read from nowhere, so a change to how long a
    // code lives has to be made here too. The same goes for "once".
    static QString codeWorksOnce() { return QStringLiteral("It works once, for 15 minutes."); }
    static QString comingSoon() { return QStringLiteral("Coming soon"); }
    static QString comingSoonNote()
    {
        return QStringLiteral("We add these one at a time, and only when they are ready.");
    }
    static QString connect() { return QStringLiteral("Connect"); }
    static QString connectAppsDetail()
    {
        // The app names are plain text, tied to no list, so adding or dropping an app means
        // editing this sentence as well.
        return QStringLiteral(
            "Gmail, Calendar, Granola and Bluesky, so your Zurur iv Adoze has something to work with.");
    }
    static QString connectAppsIntro()
    {
        // Makes two promises: nothing is sent or changed without a tap, and an app can be
        // disconnected at will. A change to either behaviour has to change this text.
        return QStringLiteral(
            "The more your Zurur iv Adoze can see, the more it can do. It never sends or changes anything "
            "without your tap, and you can disconnect whenever you like.");
    }
    static QString connectYourApps() { return QStringLiteral("Connect your apps"); }
    static QString connected() { return QStringLiteral("Connected"); }
    // One arg() call fills the marker: "Work" gives "Connected as Work". No word here has more
    // than one marker, so a second call would find nothing to fill, or would fill a "%1" that came
    // in with the name. Where no account name is known, the plain word connected avoids a sentence
    // that stops at "as".
    static QString connectedAs() { return QStringLiteral("Connected as %1"); }
    // Takes a number and needs no plural form: 1 gives "1 connected." and 3 gives "3 connected."
    // Zero would read "0 connected. Add more", which suits only a list that already has something
    // in it.
    static QString connectedCount() { return QStringLiteral("%1 connected. Add more whenever you like."); }
    static QString contactAndReportAProblem() { return QStringLiteral("Contact and report a problem"); }
    static QString contactDetail()
    {
        return QStringLiteral("Something wrong, or someone behaving badly? Write to us and a person answers.");
    }
    static QString deleteDetail()
    {
        return QStringLiteral("Delete your Vezaru account and everything your Zurur iv Adoze keeps about you.");
    }
    // Promises an explanation and a question before anything is deleted, so it stays true only
    // while the control it describes opens such a step and does not delete at once.
    static QString deleteHint() { return QStringLiteral("Explains what is deleted, then asks you to confirm"); }
    static QString deleteMyAccount() { return QStringLiteral("Delete my account"); }
    static QString deletingYourAccount() { return QStringLiteral("Deleting your account..."); }
    static QString done() { return QStringLiteral("Done"); }
    static QString howYourAssistantIsProtected() { return QStringLiteral("How your assistant is protected"); }
    static QString emailMeACode() { return QStringLiteral("Email me a code"); }
    static QString everywhereNote()
    {
        // Names kinds of device in fixed words, so it reads the same whatever is signed in. It
        // includes the device in hand, unlike needsToSignInAgain, which says that this one stays
        // signed in.
        return QStringLiteral("Your phone, your computers and your watch will all need to sign in again.");
    }
    // "There" means the browser, which this sentence does not name. It needs to stand beside text
    // that does, such as finishingInYourBrowser.
    static QString finishInBrowser() { return QStringLiteral("Sign in there and you will come right back here."); }
    static QString finishingInYourBrowser() { return QStringLiteral("Finishing in your browser"); }
    static QString help() { return QStringLiteral("Help"); }
    static QString install() { return QStringLiteral("Install"); }
    static QString installTheNewVersion() { return QStringLiteral("Install the new version"); }
    static QString installing() { return QStringLiteral("Installing"); }
    static QString later() { return QStringLiteral("Later"); }
    static QString learnedDetail()
    {
        return QStringLiteral("Every note it keeps about you, with a way to correct or forget each one.");
    }
    static QString memory() { return QStringLiteral("Memory"); }
    static QString needsToSignInAgain()
    {
        // The name opens the sentence, so its first letter appears just as it was given: "Tablet"
        // gives "Tablet will need to sign in again." The second sentence is true only when the
        // device being signed out is another one.
        return QStringLiteral("%1 will need to sign in again. This device stays signed in.");
    }
    static QString newUpdateAvailable() { return QStringLiteral("New update available"); }
    static QString notNow() { return QStringLiteral("Not now"); }
    static QString privacy() { return QStringLiteral("Privacy"); }
    // Whatever fills the marker follows the colon: "No network" gives "Problem: No network". A
    // message that already starts with "Problem:" would say it twice.
    static QString problemNamed() { return QStringLiteral("Problem: %1"); }
    static QString reconnect() { return QStringLiteral("Reconnect"); }
    static QString remindMeLater() { return QStringLiteral("Remind me later"); }
    static QString noAppMatches() { return QStringLiteral("No app matches that. Try a shorter word."); }
    static QString rulesDetail()
    {
        // Says that a rule is off until the person agrees, as skillsDetail says of skills. A rule
        // that started switched on would make this false.
        return QStringLiteral("What it learned from the drafts you fixed. Only your yes turns one on.");
    }
    static QString rulesFromYourCorrections() { return QStringLiteral("Rules from your corrections"); }
    static QString sendANewCode() { return QStringLiteral("Send a new code"); }
    static QString signOut() { return QStringLiteral("Sign out"); }
    static QString signOutEverywhere() { return QStringLiteral("Sign out everywhere"); }
    static QString signOutEverywhereQuestion() { return QStringLiteral("Sign out of Vezaru on every device?"); }
    // Shares its marker with signOutQuestion and signingOutNamed: "Tablet" gives "Sign out
    // Tablet", "Sign out Tablet?" and "Signing out Tablet". Give all three the same name, or the
    // question will seem to be about another device than the button.
    static QString signOutNamed() { return QStringLiteral("Sign out %1"); }
    static QString signOutOfThisDevice() { return QStringLiteral("Sign out of this device"); }
    static QString signOutQuestion() { return QStringLiteral("Sign out %1?"); }
    static QString signedInDevices() { return QStringLiteral("Signed-in devices"); }
    // Carries no name, so it fits signing out of this device or of all of them; signingOutNamed is
    // the form for one device in a list.
    static QString signingOut() { return QStringLiteral("Signing out..."); }
    static QString signingOutNamed() { return QStringLiteral("Signing out %1"); }
    // The length is spelled out in the label, so it has to change together with the number of
    // digits a code has.
    static QString sixDigitCode() { return QStringLiteral("Six digit code"); }
    static QString searchApps() { return QStringLiteral("Search apps"); }
    static QString skillsDetail()
    {
        return QStringLiteral("Tasks you walked it through. Each stays off until you read it and turn it on.");
    }
    static QString skillsYouTaught() { return QStringLiteral("Skills you taught"); }
    static QString trustDetail()
    {
        // "Six" is typed text that nothing here counts, so adding or dropping a promise means
        // editing it.
        return QStringLiteral("Six promises, each tied to tests that run on the live system. Save your signed "
                              "activity record.");
    }
    static QString tryAgain() { return QStringLiteral("Try again"); }
    // The word to type is part of this text. typeWordToConfirm leaves it open, and with "DELETE"
    // at its marker the two read the same. Whichever is shown, the word in it has to match the one
    // the confirmation accepts.
    static QString typeDeleteToConfirm() { return QStringLiteral("Type DELETE to confirm"); }
    static QString typeWordToConfirm() { return QStringLiteral("Type %1 to confirm"); }
    static QString unblock() { return QStringLiteral("Unblock"); }
    // Carries the person's name so that several such buttons in one list can be told apart when
    // they are read aloud, where a plain "Unblock" on each would sound alike.
    static QString unblockNamed() { return QStringLiteral("Unblock %1"); }
    static QString weAreOnIt() { return QStringLiteral("We are on it"); }
    // Needs an address for its marker. Without one the sentence would end "to .", and
    // weEmailedYouACode says the same with no gap to fill.
    static QString weEmailedACodeTo() { return QStringLiteral("We emailed a code to %1."); }
    static QString weEmailedYouACode() { return QStringLiteral("We emailed you a code."); }
    // States a fact about an empty list, so it is true only once the list has loaded; before that,
    // an empty list proves nothing.
    static QString youHaveNotBlockedAnyone() { return QStringLiteral("You have not blocked anyone."); }
    static QString yourAccount() { return QStringLiteral("Your account"); }
    // The short form of yourAccount, kept as a word of its own so that changing one leaves the
    // other alone.
    static QString account() { return QStringLiteral("Account"); }
    static QString yourApps() { return QStringLiteral("Your apps"); }
};
