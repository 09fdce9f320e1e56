/*
 * Forwards each of the group screens' words to the copy that owns it, so the texts themselves are
 * not written here. Most come from GroupsCopy; the section labels and the helper word come from
 * GroupAgentsCopy, and initials from GroupText. Two functions do more than forward: one turns the
 * report reasons into values QML can list, the other builds the address of a view's file.
 */
#include "Groups/GroupWords.h"

#include "groups/GroupAgentsCopy.h"
#include "groups/GroupText.h"
#include "groups/GroupsCopy.h"
#include "groups/GroupsCopyPage.h"
#include "groups/TeamPeople.h"


QString GroupWords::people()
{
    return GroupsCopy::people;
}

QString GroupWords::invitePeople()
{
    return GroupsCopy::invitePeople;
}

QString GroupWords::leaveGroup()
{
    return GroupsCopy::leaveGroup;
}

QString GroupWords::leaveQuestion()
{
    return GroupsCopy::leaveQuestion;
}

QString GroupWords::stay()
{
    return GroupsCopy::stay;
}

QString GroupWords::more()
{
    return GroupsCopy::more;
}

QString GroupWords::loadingGroup()
{
    return GroupsCopy::loadingGroup;
}

QString GroupWords::loadingChat()
{
    return GroupsCopy::loadingChat;
}

QString GroupWords::tryAgain()
{
    return GroupsCopy::tryAgain;
}

QString GroupWords::chatTab()
{
    // The three tab names and sectionsLabel() come from GroupAgentsCopy, not GroupsCopy, so that
    // is where to reword them.
    return GroupAgentsCopy::chatTab;
}

QString GroupWords::tasksTab()
{
    return GroupAgentsCopy::tasksTab;
}

QString GroupWords::helpersTab()
{
    return GroupAgentsCopy::helpersTab;
}

QString GroupWords::sectionsLabel()
{
    return GroupAgentsCopy::sectionsLabel;
}

QString GroupWords::membersHidden()
{
    return GroupsCopy::membersHidden;
}

QString GroupWords::removeFromGroup()
{
    return GroupsCopy::removeFromGroup;
}

QString GroupWords::emptyChatTitle()
{
    return GroupsCopy::emptyChatTitle;
}

QString GroupWords::emptyChatBody()
{
    return GroupsCopy::emptyChatBody;
}

QString GroupWords::guestNote()
{
    return GroupsCopy::guestNote;
}

QString GroupWords::composerPrompt()
{
    return GroupsCopy::composerPrompt;
}

QString GroupWords::tooLong()
{
    return GroupsCopy::tooLong;
}

QString GroupWords::send()
{
    return GroupsCopy::send;
}

QString GroupWords::sendHelp()
{
    return GroupsCopy::sendHelp;
}

QString GroupWords::sending()
{
    return GroupsCopy::sending;
}

QString GroupWords::retry()
{
    return GroupsCopy::retry;
}

QString GroupWords::deleteLabel()
{
    return GroupsCopy::deleteLabel;
}

QString GroupWords::report()
{
    return GroupsCopy::report;
}

QString GroupWords::reportMessage()
{
    return GroupsCopy::reportMessage;
}

QString GroupWords::reportPrompt()
{
    return GroupsCopy::reportPrompt;
}

QString GroupWords::reportThanks()
{
    return GroupsCopy::reportThanks;
}

QString GroupWords::blockPerson()
{
    return GroupsCopy::blockPerson;
}

QString GroupWords::blockBody()
{
    return GroupsCopy::blockBody;
}

QString GroupWords::blockedMessage()
{
    return GroupsCopy::blockedMessage;
}

QString GroupWords::removeMessage()
{
    return GroupsCopy::removeMessage;
}

QString GroupWords::rulesTitle()
{
    return GroupsCopy::rulesTitle;
}

QString GroupWords::rulesBody()
{
    return GroupsCopy::rulesBody;
}

QString GroupWords::soundsGood()
{
    return GroupsCopy::soundsGood;
}

QString GroupWords::cancel()
{
    return GroupsCopy::cancel;
}

QString GroupWords::helper()
{
    // Also owned by GroupAgentsCopy, although its neighbours here read GroupsCopy.
    return GroupAgentsCopy::helper;
}

QString GroupWords::makeGroup()
{
    return GroupsCopy::makeGroup;
}

QString GroupWords::nameHint()
{
    return GroupsCopy::nameHint;
}

QString GroupWords::groupKindQuestion()
{
    return GroupsCopy::groupKindQuestion;
}

QString GroupWords::nameTitle()
{
    return GroupsCopy::nameTitle;
}

QString GroupWords::namePrompt()
{
    // QML's name for this differs from the constant's: a search for "namePrompt" in the copy will
    // not find namePlaceholder.
    return GroupsCopy::namePlaceholder;
}

QString GroupWords::aboutTitle()
{
    return GroupsCopy::aboutTitle;
}

QString GroupWords::aboutPrompt()
{
    // Both halves of the name differ here: "about" in QML is "description" in the copy, and
    // "prompt" is "placeholder".
    return GroupsCopy::descriptionPlaceholder;
}

QString GroupWords::inviteTitle()
{
    return GroupsCopy::inviteTitle;
}

QString GroupWords::inviteBody()
{
    return GroupsCopy::inviteBody;
}

QString GroupWords::rowName()
{
    return GroupsCopy::rowName;
}

QString GroupWords::rowEmail()
{
    return GroupsCopy::rowEmail;
}

QString GroupWords::part()
{
    return GroupsCopy::part;
}

QString GroupWords::removePerson()
{
    return GroupsCopy::removePerson;
}

QString GroupWords::addAnother()
{
    return GroupsCopy::addAnother;
}

QString GroupWords::checkAddresses()
{
    return GroupsCopy::checkAddresses;
}

QString GroupWords::openGroup()
{
    return GroupsCopy::openGroup;
}

QString GroupWords::untrustedMark()
{
    return GroupsCopy::untrustedMark;
}

QList<ReportReasonChoice> GroupWords::reportReasons()
{
    QList<ReportReasonChoice> reasons;
    // Follows the order of allCases(), so reordering the cases there reorders what the user sees.
    // The braces fill each choice by position: the raw value must stay first and the label second.
    for (const ReportReason &reason : ReportReason::allCases())
        reasons.append({reason.rawValue(), reason.label()});
    // The list is built afresh on each call, so a caller may change its own without touching
    // another's.
    return reasons;
}

QString GroupWords::blockTitle(const QString &name)
{
    // The name goes into the sentence inside GroupsCopy, so word order around it is settled there.
    // youBlocked() and changePerson() work the same way.
    return GroupsCopy::blockTitle(name);
}

QString GroupWords::youBlocked(const QString &name)
{
    return GroupsCopy::youBlocked(name);
}

QString GroupWords::changePerson(const QString &name)
{
    return GroupsCopy::changePerson(name);
}

QString GroupWords::initials(const QString &name)
{
    return GroupText::initials(name);
}

QUrl GroupWords::viewSource(const QString &name)
{
    // "GroupTasksTab" gives "qrc:/qt/qml/VadiziRO/Groups/GroupTasksTab.qml", so the name is passed
    // without folder or extension. The fixed part must match the QML module's name and folder:
    // moving the views elsewhere breaks each address built here, and only when the view is loaded.
    return QUrl(QStringLiteral("qrc:/qt/qml/VadiziRO/Groups/") + name + QStringLiteral(".qml"));
}
