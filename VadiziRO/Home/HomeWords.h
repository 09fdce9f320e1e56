/*
 * Supplies the home page's text to QML through a singleton whose read-only properties call static
 * getters of the same name. The wording is written here as literals, except for later, which comes
 * from ChiefCard. No state is held and no getter depends on another, so they can be called in any
 * order, and from C++ without an instance. The properties are CONSTANT: a view reads its text
 * without watching for changes, so wording that depends on the moment has to be chosen by the
 * view.
 */
#pragma once
#include "app/home/ChiefCard.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The home page's fixed words: its header, sections, rows, the talk bar and
// the assistant's card. Each word is a property of its own, so the tools that
// check the views know them.
class HomeWords : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString account READ account CONSTANT)
    Q_PROPERTY(QString loadingDay READ loadingDay CONSTANT)
    Q_PROPERTY(QString tryAgain READ tryAgain CONSTANT)
    Q_PROPERTY(QString yourGoals READ yourGoals CONSTANT)
    Q_PROPERTY(QString newGoal READ newGoal CONSTANT)
    Q_PROPERTY(QString open READ open CONSTANT)
    Q_PROPERTY(QString close READ close CONSTANT)
    Q_PROPERTY(QString back READ back CONSTANT)
    Q_PROPERTY(QString chiefSubtitle READ chiefSubtitle CONSTANT)
    Q_PROPERTY(QString justYou READ justYou CONSTANT)
    Q_PROPERTY(QString nothingNeedsYou READ nothingNeedsYou CONSTANT)
    Q_PROPERTY(QString messages READ messages CONSTANT)
    Q_PROPERTY(QString needsYou READ needsYou CONSTANT)
    Q_PROPERTY(QString goThrough READ goThrough CONSTANT)
    Q_PROPERTY(QString expired READ expired CONSTANT)
    Q_PROPERTY(QString yourDay READ yourDay CONSTANT)
    Q_PROPERTY(QString expanded READ expanded CONSTANT)
    Q_PROPERTY(QString collapsed READ collapsed CONSTANT)
    Q_PROPERTY(QString detailsShown READ detailsShown CONSTANT)
    Q_PROPERTY(QString showsDetails READ showsDetails CONSTANT)
    Q_PROPERTY(QString hidesDetails READ hidesDetails CONSTANT)
    Q_PROPERTY(QString scrollsToIt READ scrollsToIt CONSTANT)
    Q_PROPERTY(QString yourDrafts READ yourDrafts CONSTANT)
    Q_PROPERTY(QString draftsAbsent READ draftsAbsent CONSTANT)
    Q_PROPERTY(QString nothingWaiting READ nothingWaiting CONSTANT)
    Q_PROPERTY(QString nextUp READ nextUp CONSTANT)
    Q_PROPERTY(QString yourGoalsWhat READ yourGoalsWhat CONSTANT)
    Q_PROPERTY(QString goalsAbsent READ goalsAbsent CONSTANT)
    Q_PROPERTY(QString nothingDue READ nothingDue CONSTANT)
    Q_PROPERTY(QString seeAllGoals READ seeAllGoals CONSTANT)
    Q_PROPERTY(QString markDonePrefix READ markDonePrefix CONSTANT)
    Q_PROPERTY(QString markDone READ markDone CONSTANT)
    Q_PROPERTY(QString showLess READ showLess CONSTANT)
    Q_PROPERTY(QString readItAll READ readItAll CONSTANT)
    Q_PROPERTY(QString rewrite READ rewrite CONSTANT)
    Q_PROPERTY(QString later READ later CONSTANT)
    Q_PROPERTY(QString laterHint READ laterHint CONSTANT)
    Q_PROPERTY(QString cancelDraft READ cancelDraft CONSTANT)
    Q_PROPERTY(QString previewHint READ previewHint CONSTANT)
    Q_PROPERTY(QString done READ done CONSTANT)
    Q_PROPERTY(QString cameIn READ cameIn CONSTANT)
    Q_PROPERTY(QString remindMonday READ remindMonday CONSTANT)

public:
    using QObject::QObject;

    // QStringLiteral builds the string data at compile time, so a getter that is read often
    // doesn't allocate a new copy of its text on each call.
    static QString account() { return QStringLiteral("Account and devices"); }
    static QString loadingDay() { return QStringLiteral("Loading your day"); }
    // A literal of its own, not the GroupsCopy constant that the groups sidebar uses, so rewording
    // one leaves the other unchanged.
    static QString tryAgain() { return QStringLiteral("Try again"); }
    static QString yourGoals() { return QStringLiteral("Your goals"); }
    static QString newGoal() { return QStringLiteral("New goal"); }
    static QString open() { return QStringLiteral("Open"); }
    static QString close() { return QStringLiteral("Close"); }
    static QString back() { return QStringLiteral("Back"); }
    // The words after "Your" are written out again in draftsAbsent and goalsAbsent. A new name has
    // to be put in all three.
    static QString chiefSubtitle() { return QStringLiteral("Your Zurur iv Adoze"); }
    static QString justYou() { return QStringLiteral("Just you. Same conversation as Telegram."); }
    static QString nothingNeedsYou() { return QStringLiteral("Nothing needs you today."); }
    static QString messages() { return QStringLiteral("Messages"); }
    static QString needsYou() { return QStringLiteral("Needs you"); }
    static QString goThrough() { return QStringLiteral("Go through them"); }
    static QString expired() { return QStringLiteral("Expired"); }
    static QString yourDay() { return QStringLiteral("Your day"); }
    // This and collapsed name a state. The view must choose between them, as nothing here knows
    // which one holds.
    static QString expanded() { return QStringLiteral("Expanded"); }
    static QString collapsed() { return QStringLiteral("Collapsed"); }
    // Says how things stand, while showsDetails and hidesDetails say what an action will do.
    // Swapping them would tell the person the wrong thing.
    static QString detailsShown() { return QStringLiteral("Details shown"); }
    static QString showsDetails() { return QStringLiteral("Shows the details"); }
    static QString hidesDetails() { return QStringLiteral("Hides the details"); }
    static QString scrollsToIt() { return QStringLiteral("Scrolls to it"); }
    // Starts with a small letter, as yourGoalsWhat does, unlike the heading in yourGoals. Keep the
    // case when rewording, since the text is returned just as written.
    static QString yourDrafts() { return QStringLiteral("your drafts"); }
    static QString draftsAbsent()
    {
        return QStringLiteral("Drafts waiting for your approval will appear here once your Zurur iv Adoze is set up.");
    }
    // Differs from draftsAbsent, which speaks of drafts that will appear only after setup. This
    // one says there is nothing to approve now, so a view must know which case it has.
    static QString nothingWaiting() { return QStringLiteral("Nothing is waiting for your approval."); }
    static QString nextUp() { return QStringLiteral("Next up"); }
    static QString yourGoalsWhat() { return QStringLiteral("your goals"); }
    static QString goalsAbsent()
    {
        return QStringLiteral(
            "Your goals and their steps will appear here once you set them with your Zurur iv Adoze.");
    }
    static QString nothingDue() { return QStringLiteral("Nothing is due today."); }
    static QString seeAllGoals() { return QStringLiteral("See all goals"); }
    // The space at the end is part of the text: "Mark done: " followed by "Call" reads "Mark done:
    // Call". Without it the two would run together. markDone is the same wording with nothing to
    // follow.
    static QString markDonePrefix() { return QStringLiteral("Mark done: "); }
    static QString markDone() { return QStringLiteral("Mark done"); }
    static QString showLess() { return QStringLiteral("Show less"); }
    static QString readItAll() { return QStringLiteral("Read it all"); }
    static QString rewrite() { return QStringLiteral("Rewrite"); }
    // Shares ChiefCard's constant instead of repeating the word, so a change there reaches this
    // property too.
    static QString later() { return ChiefCard::laterWord; }
    // "About three hours" is only text. Changing how long a draft is really hidden doesn't update
    // it, so the two must be kept in step by hand.
    static QString laterHint()
    {
        return QStringLiteral("Hides this draft for about three hours. Nothing is sent or canceled.");
    }
    static QString cancelDraft() { return QStringLiteral("Cancel draft"); }
    static QString previewHint() { return QStringLiteral("Opens the whole draft."); }
    static QString done() { return QStringLiteral("Done"); }
    static QString cameIn() { return QStringLiteral("It came in"); }
    // The day is part of the fixed text. Whatever sets the reminder must mean Monday as well,
    // since no date is worked out here.
    static QString remindMonday() { return QStringLiteral("Remind me Monday"); }
};
