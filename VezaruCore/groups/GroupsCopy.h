#pragma once
#include "groups/GroupKind.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QTimeZone>

#include <optional>

class APIError;

// Every sentence of the groups feature: group, chat, safety and account screens.
namespace GroupsCopy {

using Kind = GroupKind;
// The kinds of group offered when one is made, in order.
const QList<Kind> &kinds();

inline constexpr int nameLimit = 80;
// A chat message, in characters as the person sees them.
inline constexpr int messageLimit = 2000;
inline constexpr int descriptionLimit = 200;

// Community rules, the chat bubble menu, report and block.
inline const QString rulesTitle = QStringLiteral("A few kind rules");
inline const QString rulesBody
    = QStringLiteral("Groups work best when everyone feels welcome. Be kind, keep it on topic, and never share "
                     "anything hateful, harassing, sexual or illegal. If a message bothers you, you can report it or "
                     "block the person who sent it, and the group's owner can take it down. We read every report.");
inline const QString soundsGood = QStringLiteral("Sounds good");
inline const QString report = QStringLiteral("Report");
inline const QString reportMessage = QStringLiteral("Report this message");
inline const QString reportPrompt
    = QStringLiteral("What is wrong with it? Your report goes to the Vezaru team, not to the person who wrote it.");
inline const QString reportThanks = QStringLiteral("Thank you. We will take a look.");
inline const QString blockPerson = QStringLiteral("Block this person");
inline const QString blockBody
    = QStringLiteral("You will stop seeing their messages in every group you share. They will not be told. "
                     "You can unblock them any time in Account.");
inline const QString blockedMessage = QStringLiteral("A message from someone you blocked");
inline const QString removeMessage = QStringLiteral("Remove message");
inline const QString removedMessage = QStringLiteral("This message was removed.");

// Account page: blocked people and support.
inline const QString unblock = QStringLiteral("Unblock");
inline const QString blockedPeople = QStringLiteral("Blocked people");
inline const QString noneBlocked = QStringLiteral("You have not blocked anyone.");
inline const QString contactTitle = QStringLiteral("Contact and report a problem");
inline const QString contactBody
    = QStringLiteral("Something wrong, or someone behaving badly? Write to us and a person answers.");
QString supportAddress(); // a deployment value
inline const QString contactSubject = QStringLiteral("Vezaru: a problem to report");

// Groups list and sidebar.
inline const QString title = QStringLiteral("Groups");
inline const QString newGroup = QStringLiteral("New group");
inline const QString noGroups = QStringLiteral("No groups yet");
inline const QString noGroupsBody
    = QStringLiteral("A group is a small circle of people who talk and work toward something together. "
                     "Make one, or open the invite in your email.");
inline const QString loadFailed = QStringLiteral("Could not load your groups just now.");
inline const QString tryAgain = QStringLiteral("Try again");
inline const QString signInAgain = QStringLiteral("Sign in again to see your groups.");
inline const QString groupGone
    = QStringLiteral("That group is not available anymore. It may have been closed, or you were removed.");

// Create-group sheet.
inline const QString makeGroup = QStringLiteral("Make a group");
inline const QString nameHint = QStringLiteral("Give it a name your people will know.");
inline const QString namePlaceholder = QStringLiteral("For example, Harvest Circle");
inline const QString descriptionPlaceholder = QStringLiteral("One line about what this group is for (optional)");
inline const QString createGroup = QStringLiteral("Create group");
inline const QString inviteTitle = QStringLiteral("Invite your people");
inline const QString inviteBody
    = QStringLiteral("They get an email with a link. You can always add more people later.");
inline const QString addAnother = QStringLiteral("Add another person");
inline const QString groupKindQuestion = QStringLiteral("What kind of group?");
inline const QString nameTitle = QStringLiteral("Name");
inline const QString aboutTitle = QStringLiteral("What it is for");
inline const QString rowName = QStringLiteral("Name (optional)");
inline const QString rowEmail = QStringLiteral("Email");
inline const QString part = QStringLiteral("Their part");
inline const QString removePerson = QStringLiteral("Remove this person");
inline const QString checkAddresses = QStringLiteral("Check the email addresses. Each one needs an @.");
inline const QString openGroup = QStringLiteral("Open your group");

// Group page, people and leaving, invite sheet.
inline const QString people = QStringLiteral("People");
inline const QString invitePeople = QStringLiteral("Invite people");
inline const QString leaveGroup = QStringLiteral("Leave group");
inline const QString leaveQuestion = QStringLiteral("Leave this group?");
inline const QString ownerCannotLeave
    = QStringLiteral("You run this group, so you cannot leave it. Ask someone to take over first.");
inline const QString inviteSheetTitle = QStringLiteral("Invite people");
inline const QString inviteHint = QStringLiteral("They get a friendly email with a button that opens the group.");
inline const QString theirName = QStringLiteral("Their name");
inline const QString emailPlaceholder = QStringLiteral("name@example.com");
inline const QString sendInvite = QStringLiteral("Send invite");

// Group chat.
inline const QString emptyChatTitle = QStringLiteral("Say hello to your group");
inline const QString emptyChatBody = QStringLiteral("Messages here go to everyone in the group.");
inline const QString guestNote = QStringLiteral("You can read along here. Members can write.");
inline const QString composerPrompt = QStringLiteral("Write to the group");
inline const QString sending = QStringLiteral("Sending");
inline const QString retry = QStringLiteral("Try again");
inline const QString deleteLabel = QStringLiteral("Delete"); // "delete" is taken by the language
inline const QString tooLong = QStringLiteral("That message is a bit long. Keep it under 2,000 characters.");
inline const QString you = QStringLiteral("You");

QString blockTitle(const QString &name);
QString youBlocked(const QString &name);
QString members(int count);
QString newMessages(int count);
QString leaveBody(const QString &groupName);
QString invited(const QString &name, bool emailSent);
// A sentence when the trimmed name is longer than the limit, else none.
std::optional<QString> nameProblem(const QString &name);

// The one sentence every groups operation shows for a failed service call.
QString message(const APIError &error);
// The sentence of a chat message that did not go out.
QString sendError(const APIError &error);

// The time under a chat bubble: the time alone today, weekday and time within
// the past six days, month, day and time otherwise.
QString timeLabel(const QDateTime &at, const QDateTime &now, const QTimeZone &zone, const QLocale &locale = QLocale());
// "Today", "Yesterday", or the full weekday with month and day.
QString dayHeader(const QDateTime &at, const QDateTime &now, const QTimeZone &zone, const QLocale &locale = QLocale());

} // namespace GroupsCopy
