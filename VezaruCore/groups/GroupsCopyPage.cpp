/*
 * Builds the member menu's labels that need a role or name filled in.
 */
#include "groups/GroupsCopyPage.h"

namespace GroupsCopy {

QString makeRole(GroupRole role)
{
    return QStringLiteral("Make ") + role.title().toLower();
}

QString changePerson(const QString &name)
{
    return QStringLiteral("Change ") + name;
}

} // namespace GroupsCopy
