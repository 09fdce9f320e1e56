#pragma once
#include "groups/GroupRole.h"

#include <QString>

// The words of one group's page, its people column, its chat and the chat's
// safety menus that GroupsCopy.h does not hold yet.
namespace GroupsCopy {

inline const QString groupTitle = QStringLiteral("Group"); // a page without a name yet
inline const QString stay = QStringLiteral("Stay");
inline const QString thisGroup = QStringLiteral("this group");
inline const QString more = QStringLiteral("More");
inline const QString backToHome = QStringLiteral("Back to Home");
inline const QString loadingGroup = QStringLiteral("Loading the group");
inline const QString loadingChat = QStringLiteral("Loading the chat");
inline const QString send = QStringLiteral("Send");
inline const QString sendHelp = QStringLiteral("Send (Return). Shift+Return for a new line.");
inline const QString membersHidden = QStringLiteral("The member list is not shown to guests.");
inline const QString removeFromGroup = QStringLiteral("Remove from group");
inline const QString cancel = QStringLiteral("Cancel");
inline const QString youSuffix = QStringLiteral(" (you)");
// Over a line the service marks as outside text: shown as written, no links.
inline const QString untrustedMark = QStringLiteral("Outside text, links are off");

// "Make manager": a role choice in a member's menu.
QString makeRole(GroupRole role);
// "Change Maya Okafor": the member menu's accessible name.
QString changePerson(const QString &name);

} // namespace GroupsCopy
