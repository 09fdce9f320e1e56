/*
 * Gives each group role its stored word, title and short description, and reads a role back from
 * text. rawValue() serves both directions, because lenient() compares incoming text with it for
 * each entry of allCases().
 */
#include "groups/GroupRole.h"

QString GroupRole::rawValue() const
{
    switch (m_value) {
    case owner:
        return QStringLiteral("owner");
    case manager:
        return QStringLiteral("manager");
    case member:
        return QStringLiteral("member");
    case guest:
        // Guest shares the return after the switch, so a value outside the enum also reads as
        // guest.
        break;
    }
    return QStringLiteral("guest");
}

QString GroupRole::title() const
{
    switch (m_value) {
    case owner:
        return QStringLiteral("Owner");
    case manager:
        return QStringLiteral("Manager");
    case member:
        return QStringLiteral("Member");
    case guest:
        break;
    }
    return QStringLiteral("Guest");
}

QString GroupRole::blurb() const
{
    switch (m_value) {
    case owner:
        return QStringLiteral("Runs the group.");
    case manager:
        return QStringLiteral("Can invite people and set goals.");
    case member:
        return QStringLiteral("Can read and chat.");
    case guest:
        break;
    }
    return QStringLiteral("Can read along, no chat.");
}

QList<GroupRole> GroupRole::allCases()
{
    return {owner, manager, member, guest};
}

QList<GroupRole> GroupRole::invitable()
{
    // Owner is left out, and member comes first, unlike in allCases().
    return {member, manager, guest};
}

GroupRole GroupRole::lenient(const std::optional<QString> &text)
{
    if (!text)
        return guest;
    // Only case is evened out: "Manager" matches, while " manager" with its leading space gives
    // guest.
    const QString word = text->toLower();
    for (GroupRole role : allCases()) {
        if (role.rawValue() == word)
            return role;
    }
    return guest;
}
